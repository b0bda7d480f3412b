/*
 * Keeps a map's dialogue pictures in three deques in which one index stands for one picture and
 * its pop-up position. Reading appends to all three, next takes the front of each, and restoring a
 * finished cut-scene empties them, so a change to one must be made to the others. Restoring has to
 * follow reading, or the pictures read later would still be shown.
 */
#include "Code/Common/CutScene.h"

#include <istream>
#include <ostream>

#include "Base/App/PathManager.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Hint.h"

CutScene::CutScene() = default;

CutScene::~CutScene() = default;

int CutScene::read(std::istream& in) {
    TagRecord record(in, "</CUTSCENE>");
    while (record.next()) {
        if (record.is("<DIALOGUE>")) {
            std::string picture;
            int x = 0;
            int y = 0;
            std::string closing;
            // Nothing is pushed until the whole record has parsed and the name is accepted, so a
            // broken entry cannot leave the deques at different lengths.
            if (TagText::readValues(in, picture, x, y, closing) && PathManager::acceptResourceName(picture)) {
                m_pictures.push_back(picture);
                m_xs.push_back(x);
                m_ys.push_back(y);
            } else {
                record.fail();
            }
        } else {
            record.unknown();
        }
    }
    return record.result();
}

std::unique_ptr<Hint> CutScene::next(int& x, int& y) {
    if (m_pictures.empty()) {
        // With two pictures queued it is the third call that sets the flag, not the one handing
        // out the last picture.
        m_done = true;
        return nullptr;
    }
    x = m_xs.front();
    y = m_ys.front();
    auto hint = std::make_unique<Hint>(m_pictures.front(), std::string());
    hint->setPosition(x, y, DrawDepth::hints);
    // A pop-up without sound, nearly faded: only the hint's box is seen.
    hint->setCollected(true, false);
    hint->setPopupAlpha(0.02f);
    m_pictures.pop_front();
    m_xs.pop_front();
    m_ys.pop_front();
    return hint;
}

int CutScene::saveState(std::ostream& out) {
    out << "<CUTSCENE>" << ' ' << (m_done ? 1 : 0) << ' ' << "</CUTSCENE>" << std::endl;
    return out ? 0 : -1;
}

int CutScene::restoreState(std::istream& in) {
    bool done = false;
    std::string closing;
    if (!TagText::readValues(in, done, closing)) {
        return -1;
    }
    if (done) {
        // Finished before the game was saved: not shown again.
        m_pictures.clear();
        m_xs.clear();
        m_ys.clear();
        m_done = true;
    }
    return 0;
}
