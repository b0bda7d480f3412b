#pragma once
// A box in a map that ends the level with its exit code when the player
// reaches it: 1 the main exit, any other code a side exit (2 the secret
// exit). Not saved.

#include <iosfwd>

class Exit {
public:
    Exit();
    ~Exit();

    // The positional record after "<EXIT>": code, left, right, top, bottom
    // and one closing token; 0, -1 when the stream ends or a value fails.
    int read(std::istream& in);

    int getCode() const { return m_code; }
    void setCode(int code) { m_code = code; }
    double left() const { return m_left; }
    double right() const { return m_right; }
    double top() const { return m_top; }
    double bottom() const { return m_bottom; }

private:
    int m_code = 0;
    double m_left = -1.0;
    double m_right = -1.0;
    double m_top = -1.0;
    double m_bottom = -1.0;
};
