#pragma once
// A passage to another map of the level (or another place in the same one):
// where it leads, whether it is locked, and its two-frame picture (frame 0
// locked, frame 1 unlocked) taken from the map's image table. Switches lock
// and unlock it; the map update walks the player through it.

#include <iosfwd>

#include "Code/Krel/MapPiece.h"

class Map;

class Door : public MapPiece {
public:
    // Unlocked, open, enterable, leading to map 0 at (0, 0). map is not owned.
    explicit Door(Map* map);
    ~Door() override;

    // Renders the picture when there is one.
    void draw() override;
    // "<DOOR>" locked, open, the sprite record, "</DOOR>". read is entered
    // after the opening tag and puts the picture back above the box.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    // The body of a level file's "<DOOR>" record, entered after the opening
    // tag, up to "</DOOR>"; 0, or -1 after logging the cause.
    int readLevel(std::istream& in);

    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }
    void lock() { m_locked = true; }
    void unlock() { m_locked = false; }
    void setEnterable(bool enterable) { m_enterable = enterable; }
    bool isEnterable() const { return m_enterable; }
    void open() { m_open = true; }
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }
    void setCode(int code) { m_code = code; }
    int getCode() const { return m_code; }
    void setDestinationMap(int id) { m_destinationMap = id; }
    int getDestinationMap() const { return m_destinationMap; }
    void setDestinationX(double x) { m_destinationX = x; }
    double getDestinationX() const { return m_destinationX; }
    void setDestinationY(double y) { m_destinationY = y; }
    double getDestinationY() const { return m_destinationY; }
    // With a picture: frame 0 while locked, frame 1 otherwise.
    void updateLockFrame();

private:
    // The picture of that image of the map's table, 110 above the box
    // centre; -1 (logged) when the map has no such image.
    int attachPicture(int imageId);

    int m_code = 0;
    bool m_locked = false;
    bool m_open = true;
    bool m_enterable = true;
    int m_destinationMap = 0;
    double m_destinationX = 0.0;
    double m_destinationY = 0.0;
};
