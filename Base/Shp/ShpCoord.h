#pragma once
// A point of three doubles; every position in the program is one. Reads and
// writes itself as a "<COORD>" record.

#include <iosfwd>

class ShpCoord {
public:
    ShpCoord() = default;
    ShpCoord(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    ShpCoord(const ShpCoord&) = default;
    ShpCoord& operator=(const ShpCoord&) = default;
    virtual ~ShpCoord() = default;

    void assign(const ShpCoord& other) { *this = other; }
    bool equals(const ShpCoord& other) const {
        return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
    }
    void translate(double dx, double dy, double dz) {
        m_x += dx;
        m_y += dy;
        m_z += dz;
    }
    void set(double x, double y, double z) {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    void setZ(double z) { m_z = z; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    void get(double& x, double& y, double& z) const {
        x = m_x;
        y = m_y;
        z = m_z;
    }
    double distance(const ShpCoord& other) const;

    // Reads the content of a "<COORD>" record after its opening tag: fields
    // "<X>", "<Y>", "<Z>" in any order (the last value wins), up to "</COORD>".
    virtual int read(std::istream& in);
    // Writes the whole record, one token a line.
    virtual int write(std::ostream& out) const;

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
