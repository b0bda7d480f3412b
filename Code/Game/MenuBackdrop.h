#pragma once
// The moving picture behind every menu screen: a still background with a
// column of 22 picture strips (1024 by 50 units, touching edge to edge) that
// scrolls down at 30 units per second; a strip that passes below y -550
// re-enters 1100 units higher, so the column never shows a seam.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GphAnimatedTexture;
class GphRect;
class KrelApplication;

class MenuBackdrop {
public:
    static constexpr int kStripCount = 22;

    explicit MenuBackdrop(KrelApplication* app);
    // The pictures the backdrop is made of, each with the transparency it is
    // loaded with (the start-up decodes them ahead).
    static std::vector<std::pair<std::string, bool>> pictures();
    virtual ~MenuBackdrop();
    MenuBackdrop(const MenuBackdrop&) = delete;
    MenuBackdrop& operator=(const MenuBackdrop&) = delete;

    void update(std::uint32_t ms);
    void draw();

    const std::vector<GphRect*>& getStrips() const { return m_strips; }
    // Frames drawn so far (the application draws the backdrop only under
    // menu screens).
    std::uint64_t getDrawCount() const { return m_drawCount; }

private:
    GphAnimatedTexture* m_backgroundTexture = nullptr;
    GphAnimatedTexture* m_stripTexture = nullptr;
    GphRect* m_background = nullptr;
    std::vector<GphRect*> m_strips;
    std::uint64_t m_drawCount = 0;
};
