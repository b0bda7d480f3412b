#pragma once
// A rectangle of four whole numbers, kept in the order they are given.

class ShpRect {
public:
    ShpRect() = default;
    ShpRect(int a, int b, int c, int d) : m_values{a, b, c, d} {}
    ShpRect(const ShpRect&) = default;
    ShpRect& operator=(const ShpRect&) = default;
    virtual ~ShpRect() = default;

    void assign(const ShpRect& other) { *this = other; }
    int value(int index) const { return m_values[index]; }

private:
    int m_values[4] = {0, 0, 0, 0};
};
