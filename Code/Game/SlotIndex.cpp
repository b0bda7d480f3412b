#include "Code/Game/SlotIndex.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/SafeFile.h"
#include "Code/Common/PictureCells.h"
#include "Code/Game/SaveGameFile.h"

const char* const SlotIndex::kEmpty = "[EMPTY]";
const char* const SlotIndex::kEndOfName = "@@@";

namespace {

// Three or more '@' and nothing else: the end mark or an escaped word.
bool isAtRun(const char* word, std::size_t length) {
    // One or two '@' are ordinary text, neither escaped on writing nor shortened on reading.
    return length >= 3 && std::all_of(word, word + length, [](char c) { return c == '@'; });
}

// These are the six blanks that stream extraction splits on in the classic locale, so the parser
// finds the same words that recordOf() writes.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// What a slot shows of a name, built word by word: each run of bytes the
// font cannot show as one stand-in, no wider than a slot's text.
class ShownName {
public:
    void add(const char* word, std::size_t length) {
        if (m_cut || length == 0) {
            return;
        }
        // The blank goes in before the next word is known to fit, so it can be left at the end;
        // finish() takes it off.
        if (!m_text.empty()) {
            append(' ');
        }
        bool inRun = false;
        for (std::size_t i = 0; i < length && !m_cut; ++i) {
            if (SlotIndex::isNameCharacter(word[i])) {
                append(word[i]);
                inRun = false;
            } else if (!inRun) {
                append(SlotIndex::kStandIn);
                m_standIns = true;
                inRun = true;
            }
        }
    }
    bool hasStandIns() const { return m_standIns; }
    bool isCut() const { return m_cut; }
    // The label: the empty-slot mark when no word was given.
    std::string finish() {
        while (!m_text.empty() && m_text.back() == ' ') {
            m_text.pop_back();
        }
        return m_text.empty() ? std::string(SlotIndex::kEmpty) : m_text;
    }

private:
    // The first character that does not fit ends the label for good, even if a narrower one
    // follows, so the label is a true start of the name. At width 498 a glyph of 4 still fits
    // (502), while one of 5 cuts the text.
    void append(char c) {
        const auto width = static_cast<unsigned>(picture_cells::fontGlyph(c).width);
        if (m_width + width > SlotIndex::kMaxNameWidth) {
            m_cut = true;
            return;
        }
        m_text += c;
        m_width += width;
    }

    std::string m_text;
    unsigned m_width = 0;
    bool m_standIns = false;
    bool m_cut = false;
};

// The label of a name given as text (a new name): its words as a slot shows
// them.
std::string labelOf(const std::string& name) {
    ShownName shown;
    std::size_t at = 0;
    while (at < name.size()) {
        while (at < name.size() && isSpace(name[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < name.size() && !isSpace(name[at])) {
            ++at;
        }
        // No '@' is taken off here, since a new name is not escaped yet: "@@@" is shown as typed,
        // while recordOf() writes it as "@@@@". Blanks at the end of the name yield a word of
        // length 0, which add() ignores.
        shown.add(name.data() + start, at - start);
    }
    return shown.finish();
}

}  // namespace

// There are no records yet, so renaming any slot makes text() write all five.
SlotIndex::SlotIndex() {
    m_labels = emptyLabels();
}

SlotIndex SlotIndex::fromText(const std::string& text) {
    return parseText(text, true);
}

// One pass over the words, where each end mark closes a record. For "A  B @@@" and a line end, the
// record has begin 0, start 0 and end 8, the label is "A B", and the line end belongs to the next
// record or to the tail.
SlotIndex SlotIndex::parseText(const std::string& text, bool logFaults) {
    SlotIndex index;
    index.m_text = text;
    std::size_t at = 0;
    std::size_t begin = 0;                    // after the last end mark
    std::size_t start = std::string::npos;    // the record's first word
    ShownName shown;
    while (index.m_records.size() < static_cast<std::size_t>(kSlots)) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        const std::size_t wordStart = at;
        while (at < text.size() && !isSpace(text[at])) {
            ++at;
        }
        const char* word = text.data() + wordStart;
        std::size_t length = at - wordStart;
        // The end mark itself counts as the first word when nothing precedes it. The record then
        // starts at its mark, and storedName() returns an empty string.
        if (start == std::string::npos) {
            start = wordStart;
        }
        // Only exactly three '@' end a name; a longer run is an escaped word.
        if (length == 3 && text.compare(wordStart, 3, kEndOfName) == 0) {
            const int slot = static_cast<int>(index.m_records.size()) + 1;
            index.m_records.push_back({begin, start, at});
            if (logFaults && shown.hasStandIns()) {
                KM_LOG("Name in saved games list with characters the game font cannot show, shown with '?': slot ",
                       slot);
            }
            if (logFaults && shown.isCut()) {
                KM_LOG("Name in saved games list too wide for its slot, its start shown: slot ", slot);
            }
            index.m_labels[static_cast<std::size_t>(slot - 1)] = shown.finish();
            shown = ShownName();
            begin = at;
            start = std::string::npos;
            continue;
        }
        // A run of three was handled above, so this one has at least four, and dropping one undoes
        // the escape: "@@@@" shows as "@@@".
        if (isAtRun(word, length)) {
            --length;
        }
        shown.add(word, length);
    }
    // The tail begins right after the last end mark, so it includes line ends and an unfinished
    // name.
    index.m_tailStart = begin;
    if (logFaults && start != std::string::npos && index.m_records.size() < static_cast<std::size_t>(kSlots)) {
        // The writer ends every name with its mark: a file cut inside a name,
        // or not written by the game.
        KM_LOG("Saved games list ends inside a name, not taken: slot ", index.m_records.size() + 1);
    }
    return index;
}

SlotIndex SlotIndex::readFile(const std::string& path) {
    std::string text;
    // One byte more than the limit is asked for, which tells a file that is too long from one of
    // exactly kMaxFileSize bytes.
    if (SafeFile::read(path, kMaxFileSize + 1, text) != 0) {
        // A file that does not exist is not logged: there is simply no list yet.
        if (errno != ENOENT) {
            KM_LOG("Failed to read saved games list: ", path);
        }
        return SlotIndex();
    }
    bool cut = false;
    if (text.size() > kMaxFileSize) {
        KM_LOG("Saved games list too long, reading its start: ", path);
        text.resize(kMaxFileSize);
        cut = true;
    }
    SlotIndex index = fromText(text);
    // Set after parsing, because fromText() returns a fresh index whose flag is false.
    index.m_cut = cut;
    return index;
}

SlotIndex::Labels SlotIndex::choosableLabels() const {
    // Works on a copy, so labels() still reports the slot as "[EMPTY]".
    Labels labels = m_labels;
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string& label = labels[static_cast<std::size_t>(slot - 1)];
        std::error_code error;
        // With the error argument, a file that cannot be examined counts as absent instead of
        // throwing, and the slot stays "[EMPTY]".
        if (label == kEmpty && std::filesystem::is_regular_file(SaveGameFile::path(slot), error)) {
            KM_LOG("Saved game without a name in the list, slot ", slot);
            label.clear();
        }
    }
    return labels;
}

std::string SlotIndex::storedName(int slot) const {
    if (slot < 1 || slot > kSlots) {
        return std::string();
    }
    const auto i = static_cast<std::size_t>(slot - 1);
    if (m_renamed[i]) {
        const std::string record = recordOf(m_newNames[i]);
        // The last four characters are the blank and the end mark that recordOf() adds.
        return record.substr(0, record.size() - 4);
    }
    if (i >= m_records.size()) {
        return std::string();
    }
    const Record& record = m_records[i];
    // Steps back over the three-character mark, then over the blanks before it. For "A  B @@@" the
    // end goes from 8 to 5 to 4, and the name keeps both inner blanks.
    std::size_t end = record.end - 3;
    while (end > record.start && isSpace(m_text[end - 1])) {
        --end;
    }
    return m_text.substr(record.start, end - record.start);
}

void SlotIndex::rename(int slot, const std::string& name) {
    if (slot < 1 || slot > kSlots) {
        return;
    }
    const auto i = static_cast<std::size_t>(slot - 1);
    // Nothing is compared with the old name: giving a slot the same name again also marks the
    // index as changed.
    m_renamed[i] = true;
    m_newNames[i] = name;
    m_labels[i] = labelOf(name);
    m_changed = true;
}

// Splitting into words drops outer blanks and joins the rest by single ones: "A  @@@ B" becomes "A
// @@@@ B @@@". A name without words is written as the empty-slot mark, so the record still holds
// its place.
std::string SlotIndex::recordOf(const std::string& name) {
    std::string record;
    std::istringstream words(name);
    std::string word;
    while (words >> word) {
        if (isAtRun(word.data(), word.size())) {
            word += '@';
        }
        if (!record.empty()) {
            record += ' ';
        }
        record += word;
    }
    if (record.empty()) {
        record = kEmpty;
    }
    record += ' ';
    record += kEndOfName;
    return record;
}

std::string SlotIndex::text() const {
    if (!m_changed) {
        return m_text;
    }
    std::string text;
    const std::size_t read = m_records.size();
    for (std::size_t i = 0; i < read; ++i) {
        const Record& record = m_records[i];
        // The blanks before a record are copied even when it is renamed, which keeps the line
        // breaks of the file.
        text.append(m_text, record.begin, record.start - record.begin);
        if (m_renamed[i]) {
            text += recordOf(m_newNames[i]);
        } else {
            text.append(m_text, record.start, record.end - record.start);
        }
    }
    if (!renamesUnreadSlot()) {
        // The rest as read: names after the fifth, a cut name, line ends.
        text.append(m_text, m_tailStart, std::string::npos);
        return text;
    }
    // The records the file lacks are written, the renamed slot's among them;
    // of what followed the last record only its blanks stay.
    std::size_t blanks = m_tailStart;
    // Stops at the first byte that is not blank, which is where a cut name would begin; from there
    // on the old text is left out.
    while (blanks < m_text.size() && isSpace(m_text[blanks])) {
        ++blanks;
    }
    text.append(m_text, m_tailStart, blanks - m_tailStart);
    // Without a blank here, a new record would run into the end mark before it and that mark would
    // no longer be a word.
    if (!text.empty() && !isSpace(text.back())) {
        text += '\n';
    }
    // A slot is known only by its record's position, so the gaps must be filled. With two records
    // read and slot 4 renamed, slots 3 and 5 are written as "[EMPTY]".
    for (std::size_t i = read; i < m_renamed.size(); ++i) {
        text += recordOf(m_renamed[i] ? m_newNames[i] : std::string(kEmpty));
        text += '\n';
    }
    return text;
}

bool SlotIndex::renamesUnreadSlot() const {
    for (std::size_t i = m_records.size(); i < m_renamed.size(); ++i) {
        if (m_renamed[i]) {
            return true;
        }
    }
    return false;
}

// A renamed slot beyond the records means that fewer than five were read, so any text in the tail
// is an unfinished name and not something after the fifth.
bool SlotIndex::dropsCutName() const {
    if (!m_changed || !renamesUnreadSlot()) {
        return false;
    }
    return std::any_of(m_text.begin() + static_cast<std::ptrdiff_t>(m_tailStart), m_text.end(),
                       [](char c) { return !isSpace(c); });
}

// The index is replaced only after a successful write, so a failed one leaves the renames pending
// for another call. Parsing the written text again clears the rename marks and m_cut, without
// logging the same faults twice.
int SlotIndex::writeFile(const std::string& path) {
    if (!m_changed) {
        return 0;
    }
    KM_LOG("Writing saved games list to: ", path);
    const std::string content = text();
    if (m_cut) {
        KM_LOG("Saved games list written from the start read, the rest of the old file dropped after byte ",
               kMaxFileSize);
    }
    if (dropsCutName()) {
        KM_LOG("Saved games list: the cut name at its end is not kept, slots written after it");
    }
    if (SafeFile::write(path, content) != 0) {
        KM_LOG("Failed to write saved games list: ", path);
        return -1;
    }
    // From now on the index is the file as written.
    *this = parseText(content, false);
    return 0;
}

std::string SlotIndex::path() {
    return PathManager::instance()->getUserDataFolder() + PathManager::getSeparator() + "save_index.txt";
}

SlotIndex::Labels SlotIndex::emptyLabels() {
    Labels labels;
    labels.fill(kEmpty);
    return labels;
}

SlotIndex::Labels SlotIndex::parse(const std::string& text) {
    return fromText(text).labels();
}

std::string SlotIndex::format(const Labels& labels) {
    // Starts with no records, so the renames make text() write five lines in slot order.
    SlotIndex index;
    for (int slot = 1; slot <= kSlots; ++slot) {
        index.rename(slot, labels[static_cast<std::size_t>(slot - 1)]);
    }
    return index.text();
}

SlotIndex::Labels SlotIndex::readSlots(const std::string& path) {
    return readFile(path).choosableLabels();
}

bool SlotIndex::isNameCharacter(char c) {
    // Where char is signed, bytes above 127 are negative; the cast puts them above 126, so the
    // range test rejects them.
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 126;
}

// Adds the same glyph widths that ShownName counts, but without its limit, so the result can
// exceed kMaxNameWidth.
unsigned SlotIndex::nameWidth(const std::string& name) {
    unsigned width = 0;
    for (char c : name) {
        width += static_cast<unsigned>(picture_cells::fontGlyph(c).width);
    }
    return width;
}

std::string SlotIndex::normalizeName(const std::string& typed) {
    std::istringstream words(typed);
    std::string word;
    std::string name;
    while (words >> word) {
        if (!name.empty()) {
            name += ' ';
        }
        name += word;
    }
    if (name.size() > kMaxLabelLength) {
        // The cut can fall right after a blank between words, which must go as well, since a name
        // read back does not end in one.
        name.resize(kMaxLabelLength);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
    }
    // Tested after the blanks are gone, so "[EMPTY]" typed with blanks around it is caught too;
    // kept as a name, it would make a used slot look free.
    return name == kEmpty ? std::string() : name;
}
