#pragma once
// Draws whole numbers with one digit rectangle (10 long by 20 wide) whose
// picture has ten frames, frame k showing digit k. A number is drawn as its
// decimal text from the last character to the first: the rectangle is put at
// the start point, shows the character's digit, is drawn, and moves 10 to
// the left, so numbers are right-aligned on their start point. Only the
// digits 0 to 9 are drawn; any other character (the sign of a negative
// number) leaves its place empty.
//
// The score box and the handheld computer each own one. Every digit drawn
// since the last forgetDrawn is remembered (up to kMaxDrawn, without
// allocating), so tests can read the layout without a window.

#include <memory>

class GphAnimatedTexture;
class GphRect;

class DigitRow {
public:
    struct Drawn {
        double x;
        double y;
        int digit;
    };
    static constexpr int kMaxDrawn = 64;
    static constexpr double kDigitLength = 10.0;
    static constexpr double kDigitWidth = 20.0;

    // Takes the ten-frame picture.
    explicit DigitRow(std::unique_ptr<GphAnimatedTexture> digits);
    ~DigitRow();
    DigitRow(const DigitRow&) = delete;
    DigitRow& operator=(const DigitRow&) = delete;

    // value right-aligned on (x, y) at depth z.
    void draw(int value, double x, double y, double z);
    void forgetDrawn() { m_drawnCount = 0; }
    int getDrawnCount() const { return m_drawnCount; }
    const Drawn& getDrawn(int index) const { return m_drawn[index]; }

    GphRect* getRect() const { return m_rect.get(); }
    GphAnimatedTexture* getTexture() const { return m_texture.get(); }

private:
    std::unique_ptr<GphAnimatedTexture> m_texture;
    // Shows m_texture without owning it; goes first.
    std::unique_ptr<GphRect> m_rect;
    Drawn m_drawn[kMaxDrawn] = {};
    int m_drawnCount = 0;
};
