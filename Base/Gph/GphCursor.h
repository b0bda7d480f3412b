#pragma once
// An SDL mouse cursor with an id and a hot spot. The window makes one current
// with GphWindow::setCursor.

struct SDL_Cursor;

class GphCursor {
public:
    GphCursor() = default;
    GphCursor(int id, int hotX, int hotY) : m_id(id), m_hotX(hotX), m_hotY(hotY) {}
    virtual ~GphCursor();
    GphCursor(const GphCursor&) = delete;
    GphCursor& operator=(const GphCursor&) = delete;

    void setId(int id) { m_id = id; }
    int getId() const { return m_id; }
    void setHotSpot(int x, int y) {
        m_hotX = x;
        m_hotY = y;
    }
    void getHotSpot(int& x, int& y) const {
        x = m_hotX;
        y = m_hotY;
    }
    // The SDL cursor, or null. The cursor owns it and frees it on destruction.
    SDL_Cursor* getHandle() const { return m_handle; }
    // Builds the SDL cursor from SDL_CreateCursor's data and mask (width a
    // multiple of 8) with the stored hot spot; 0, or -1 when SDL refuses.
    int createHandle(const unsigned char* data, const unsigned char* mask, int width, int height);

private:
    SDL_Cursor* m_handle = nullptr;
    int m_id = 0;
    int m_hotX = 0;
    int m_hotY = 0;
};
