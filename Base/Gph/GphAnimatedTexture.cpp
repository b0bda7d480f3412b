/*
 * Plays a sequence of owned textures: a map holds them by number, m_currentFrame names the one
 * shown and m_currentTick holds the time already spent on it. Frames come in through
 * addFrame(GphTexture*), where the constructors that load or copy, the other addFrame and read all
 * end up. Each change to the map also refreshes m_singleFrame, a shortcut that spares still
 * pictures the lookup. bind and the size getters go through getCurrentTexture, whose result may be
 * null. write and read carry the counters and the frames as one tagged record.
 */
#include "Base/Gph/GphAnimatedTexture.h"

#include <istream>
#include <new>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/TagText.h"

GphAnimatedTexture::GphAnimatedTexture(const std::string& fileName, bool transparency, bool modulate) {
    GphTexture* texture = new (std::nothrow) GphTexture(fileName, transparency, modulate);
    KM_CHECK_NEW(texture);
    addFrame(texture);
}

GphAnimatedTexture::GphAnimatedTexture(const std::string& fileName, bool transparency, int x, int y,
                                       int width, int height, bool modulate) {
    addFrame(fileName, transparency, x, y, width, height, modulate);
}

// Clones the textures, because each object deletes its own frames. The counters are copied
// directly, as setCurrentFrame would clear the tick.
GphAnimatedTexture::GphAnimatedTexture(const GphAnimatedTexture& other) {
    for (const auto& frame : other.m_frames) {
        GphTexture* texture = new (std::nothrow) GphTexture(*frame.second);
        KM_CHECK_NEW(texture);
        addFrame(texture);
    }
    m_currentFrame = other.m_currentFrame;
    m_millisecondsPerFrame = other.m_millisecondsPerFrame;
    m_currentTick = other.m_currentTick;
}

GphAnimatedTexture::~GphAnimatedTexture() {
    clearFrames();
}

// Has to run after a frame is added or removed; a stale pointer would keep getCurrentTexture from
// looking at the map.
void GphAnimatedTexture::updateSingleFrame() {
    m_singleFrame = m_frames.size() == 1 ? m_frames.begin()->second : nullptr;
}

void GphAnimatedTexture::addFrame(GphTexture* texture) {
    if (texture == nullptr) {
        return;
    }
    // After a removal the numbers may have a gap; a new frame goes after the
    // highest number so that no frame is ever overwritten.
    std::uint32_t number = getFrameCount();
    // Frames 0, 1, 2 without 1 give a count of 2, which is taken, so the new number is 3; without
    // 2 the count is free and is used.
    if (m_frames.count(number) != 0) {
        number = m_frames.rbegin()->first + 1;
    }
    m_frames[number] = texture;
    updateSingleFrame();
}

void GphAnimatedTexture::addFrame(const std::string& fileName, bool transparency, int x, int y, int width,
                                  int height, bool modulate) {
    GphTexture* texture =
        new (std::nothrow) GphTexture(fileName, transparency, x, y, width, height, modulate);
    KM_CHECK_NEW(texture);
    addFrame(texture);
}

// Deletes the texture too, so the caller's pointer is dead afterwards; a pointer that is not a
// frame is left alone.
void GphAnimatedTexture::removeFrame(GphTexture* texture) {
    if (texture == nullptr) {
        return;
    }
    if (m_singleFrame == texture) {
        m_singleFrame = nullptr;
    }
    for (auto frame = m_frames.begin(); frame != m_frames.end(); ++frame) {
        if (frame->second == texture) {
            delete frame->second;
            m_frames.erase(frame);
            // The erase has invalidated the iterator, so the loop must not step on.
            break;
        }
    }
    updateSingleFrame();
}

bool GphAnimatedTexture::hasFrame(const GphTexture* texture) const {
    for (const auto& frame : m_frames) {
        if (frame.second == texture) {
            return true;
        }
    }
    return false;
}

void GphAnimatedTexture::clearFrames() {
    for (auto& frame : m_frames) {
        delete frame.second;
    }
    m_frames.clear();
    m_singleFrame = nullptr;
}

void GphAnimatedTexture::setCurrentFrame(std::uint32_t frame) {
    const std::uint32_t count = getFrameCount();
    if (frame < count) {
        m_currentFrame = frame;
    } else {
        // The empty case is split off because count - 1 would wrap to the largest unsigned value.
        m_currentFrame = count == 0 ? 0 : count - 1;
    }
    // The selected frame starts with its full display time.
    m_currentTick = 0;
}

// With 40 ms per frame and a tick of 30, advance(25) makes 55, steps one frame and keeps 15. After
// a long pause the surplus stays in the tick, and later calls work it off one frame at a time.
void GphAnimatedTexture::advance(std::uint32_t milliseconds) {
    m_currentTick += milliseconds;
    if (m_currentTick >= m_millisecondsPerFrame) {
        m_currentTick -= m_millisecondsPerFrame;
        ++m_currentFrame;
        if (m_currentFrame >= getFrameCount()) {
            m_currentFrame = 0;
        }
    }
}

GphTexture* GphAnimatedTexture::getCurrentTexture() const {
    // A lone frame is returned whatever m_currentFrame says.
    if (m_singleFrame != nullptr) {
        return m_singleFrame;
    }
    auto found = m_frames.find(m_currentFrame);
    return found == m_frames.end() ? nullptr : found->second;
}

int GphAnimatedTexture::getWidth() const {
    const GphTexture* texture = getCurrentTexture();
    if (texture == nullptr) {
        KM_LOG("ERROR!  Failed to find current frame!");
        return 0;
    }
    return texture->getWidth();
}

int GphAnimatedTexture::getHeight() const {
    const GphTexture* texture = getCurrentTexture();
    if (texture == nullptr) {
        KM_LOG("ERROR!  Failed to find current frame!");
        return 0;
    }
    return texture->getHeight();
}

void GphAnimatedTexture::bind() {
    GphTexture* texture = getCurrentTexture();
    if (texture == nullptr) {
        KM_LOG("ERROR! Failed to find current frame!");
        return;
    }
    texture->bind();
}

int GphAnimatedTexture::write(std::ostream& out) const {
    TagText::writeLines(out, "<ANIMATED_TEXTURE>", "<CURRENT_FRAME>", m_currentFrame, "</CURRENT_FRAME>",
                        "<MILLISECONDS_PER_FRAME>", m_millisecondsPerFrame, "</MILLISECONDS_PER_FRAME>",
                        "<CURRENT_TICK>", m_currentTick, "</CURRENT_TICK>");
    int result = 0;
    // Frame numbers are not written; the map's ascending order is what lets read number the frames
    // again through addFrame.
    for (const auto& frame : m_frames) {
        TagText::writeLines(out, "<FRAME>");
        result = frame.second->write(out);
        if (result != 0) {
            break;
        }
        TagText::writeLines(out, "</FRAME>");
    }
    TagText::writeLines(out, "</ANIMATED_TEXTURE>");
    return result;
}

int GphAnimatedTexture::read(std::istream& in) {
    TagRecord record(in, "</ANIMATED_TEXTURE>");
    auto readFrame = [this](std::istream& stream) {
        std::string tag;
        // Takes the texture's own opening tag, which is not checked, so that texture->read starts
        // at the content.
        if (!TagText::readValue(stream, tag)) {
            return -1;
        }
        GphTexture* texture = new (std::nothrow) GphTexture();
        KM_CHECK_NEW(texture);
        int result = texture->read(stream);
        // Added before the result is looked at, so a partly read texture has an owner and is freed
        // with the rest.
        addFrame(texture);
        // After a good read the next value is the closing "</FRAME>"; a stream that ends here
        // makes the frame fail.
        if (result == 0 && !TagText::readValue(stream, tag)) {
            result = -1;
        }
        return result;
    };
    while (record.next()) {
        if (!(record.field("<CURRENT_FRAME>", m_currentFrame) ||
              record.field("<MILLISECONDS_PER_FRAME>", m_millisecondsPerFrame) ||
              record.field("<CURRENT_TICK>", m_currentTick) || record.record("<FRAME>", readFrame))) {
            record.unknown();
        }
    }
    return record.result();
}
