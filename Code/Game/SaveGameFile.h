#pragma once
// The files of the five saved-game slots, "save1.dat" to "save5.dat" in the
// user data folder, and the checks that the saved-game reader makes on the
// names a file holds. The content is written and read by the game screen
// (GameScreen::saveGame, GameScreen::loadGame):
//
//   chapter (1 to 6)
//   chapter pages 1 to 5, each its own block
//   overlay: objective picture (or "<NO_OBJECTIVE>"), total, found, percent
//   score box: power-up bar value and maximum
//   1 when a level runs, else 0
//   with a level: the level's block (file name, maps, current map id), then
//                 camera x and y
//   the player record "<PLAYER>" ... "</PLAYER>"
//
// Nothing but whitespace follows the player record. A save is built in
// memory and written atomically; a load reads the whole file first.

#include <string>

class SaveGameFile {
public:
    static constexpr int kSlots = 5;
    // Far above any level's saved state; a larger file is not read.
    static constexpr std::size_t kMaxFileSize = 32u * 1024u * 1024u;

    // "save<slot>.dat"; empty for a slot outside 1 to 5.
    static std::string fileName(int slot);
    // The slot's file in the user data folder; empty for a slot outside 1 to 5.
    static std::string path(int slot);

    // One of the game's level files ("level1-1.xml" ... "level5-x.xml"), as
    // the chapter pages start them.
    static bool isLevelName(const std::string& name);
    // The chapter (1 to 5) whose page starts that level file; 0 for none.
    static int chapterOfLevel(const std::string& name);
    // A bare picture file name below "Textures/": letters, digits, '_', '-'
    // and '.', not starting with '.', ending in ".pcx", ".png", ".jpg" or
    // ".bmp".
    static bool isPictureName(const std::string& name);

    // The whole file. -1 (logged) when it cannot be opened or read, or is
    // larger than kMaxFileSize.
    static int readText(const std::string& path, std::string& text);
    // Replaces the file atomically; -1 (logged) with the old file kept.
    static int writeText(const std::string& path, const std::string& text);
};
