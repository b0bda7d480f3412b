/*
 * Creates and frees the SDL cursor behind a cursor object.
 */
#include "Base/Gph/GphCursor.h"

#include <SDL/SDL.h>

#include "Base/App/Log.h"

GphCursor::~GphCursor() {
    if (m_handle != nullptr) {
        SDL_FreeCursor(m_handle);
    }
}

int GphCursor::createHandle(const unsigned char* data, const unsigned char* mask, int width, int height) {
    SDL_Cursor* handle =
        SDL_CreateCursor(const_cast<Uint8*>(data), const_cast<Uint8*>(mask), width, height, m_hotX, m_hotY);
    if (handle == nullptr) {
        KM_LOG("ERROR! Failed to create cursor: ", SDL_GetError());
        return -1;
    }
    // The old cursor is freed only once the new one exists, so a failed call leaves the previous
    // one usable.
    if (m_handle != nullptr) {
        SDL_FreeCursor(m_handle);
    }
    m_handle = handle;
    return 0;
}
