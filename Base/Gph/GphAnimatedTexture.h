#pragma once
// The picture every drawable carries: numbered GphTexture frames (owned),
// a frame time in milliseconds and a running tick. A still picture is one
// frame. advance steps at most one frame per call and carries the rest of
// the time; stepping past the last frame wraps to 0. setCurrentFrame past the
// last frame selects the last frame.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

class GphTexture;

class GphAnimatedTexture {
public:
    using FrameMap = std::map<std::uint32_t, GphTexture*>;

    GphAnimatedTexture() = default;
    GphAnimatedTexture(const std::string& fileName, bool transparency, bool modulate);
    GphAnimatedTexture(const std::string& fileName, bool transparency, int x, int y, int width, int height,
                       bool modulate);
    GphAnimatedTexture(const GphAnimatedTexture& other);
    GphAnimatedTexture& operator=(const GphAnimatedTexture&) = delete;
    virtual ~GphAnimatedTexture();

    virtual int read(std::istream& in);
    virtual int write(std::ostream& out) const;

    // Takes ownership and appends the texture as the next frame.
    void addFrame(GphTexture* texture);
    void addFrame(const std::string& fileName, bool transparency, int x, int y, int width, int height,
                  bool modulate);
    void removeFrame(GphTexture* texture);
    bool hasFrame(const GphTexture* texture) const;
    void clearFrames();
    std::uint32_t getFrameCount() const { return static_cast<std::uint32_t>(m_frames.size()); }
    const FrameMap& getFrames() const { return m_frames; }

    void setCurrentFrame(std::uint32_t frame);
    std::uint32_t getCurrentFrame() const { return m_currentFrame; }
    void setMillisecondsPerFrame(std::uint32_t milliseconds) { m_millisecondsPerFrame = milliseconds; }
    std::uint32_t getMillisecondsPerFrame() const { return m_millisecondsPerFrame; }
    std::uint32_t getCurrentTick() const { return m_currentTick; }
    void advance(std::uint32_t milliseconds);

    GphTexture* getCurrentTexture() const;
    int getWidth() const;
    int getHeight() const;
    void bind();

private:
    void updateSingleFrame();

    FrameMap m_frames;
    GphTexture* m_singleFrame = nullptr;
    std::uint32_t m_currentFrame = 0;
    std::uint32_t m_millisecondsPerFrame = 1;
    std::uint32_t m_currentTick = 0;
};
