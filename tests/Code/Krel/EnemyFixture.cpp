/*
 * Sets up the player's place and facing for the guards' tests, and builds the text of a saved
 * character.
 */
#include "tests/Code/Krel/EnemyFixture.h"

#include "Code/Krel/Player.h"

void EnemyWorld::putPlayer(double x, double y, bool facingLeft) {
    placePlayer(x, y);
    if (facingLeft) {
        player().faceLeft();
    } else {
        player().faceRight();
    }
}

std::string characterBlock(int hitPoints, int wanderMode, int state, bool facingLeft, double x, double y,
                           double z, double height, double width) {
    // The stream keeps its default of six significant digits, so longer coordinates come out
    // rounded.
    std::ostringstream out;
    out << "<CHARACTER> " << hitPoints << " 2 " << wanderMode << ' ' << state << ' ' << (facingLeft ? 1 : 0)
        << " <SPRITE> " << x << ' ' << y << ' ' << z << ' ' << height << ' ' << width << " 1 </SPRITE>\n"
        << "</CHARACTER>\n";
    return out.str();
}
