// Bodies come with the class's implementation.
#include "Code/Krel/Treasure.h"

// Hands everything to Item except the points, which stay here; Item's parameters run y before x
// size, so height precedes width in both the icon and popup groups.
Treasure::Treasure(int kind, const std::string& iconFile, const std::string& popupFile,
                   const std::string& soundFile, double iconX, double iconY, double iconHeight,
                   double iconWidth, double popupX, double popupY, double popupHeight, double popupWidth,
                   int points)
    : Item(kind, iconFile, popupFile, soundFile, iconX, iconY, iconHeight, iconWidth, popupX, popupY,
           popupHeight, popupWidth),
      m_points(points) {}
