#pragma once
// A treasure pick-up (kinds 0 to 5: coin, money, money bag, ring, gem, cash
// register) worth its points; the map reader gives each kind its cells,
// sound and points.

#include <string>

#include "Code/Krel/Item.h"

class Treasure : public Item {
public:
    Treasure(int kind, const std::string& iconFile, const std::string& popupFile,
             const std::string& soundFile, double iconX, double iconY, double iconHeight, double iconWidth,
             double popupX, double popupY, double popupHeight, double popupWidth, int points);

    void setPoints(int points) { m_points = points; }
    int getPoints() const { return m_points; }

private:
    int m_points;
};
