/*
 * Turns four on/off flags into one line of text and back. Writing formats the whole line and hands
 * it to SafeFile; reading loads the file into memory first and parses that text, so the parser
 * works on any stream. The text holds no names, so the order in read and in format has to match.
 */
#include "Code/Game/GameOptions.h"

#include <cerrno>
#include <istream>
#include <sstream>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/SafeFile.h"
#include "Base/Shp/TagText.h"

std::string GameOptions::path() {
    return PathManager::instance()->getUserDataFolder() + PathManager::getSeparator() + "config.dat";
}

GameOptions GameOptions::read(std::istream& in, int* flagsRead) {
    GameOptions options;
    bool* const flags[] = {&options.fullScreen, &options.scoreBox, &options.music, &options.effects};
    int count = 0;
    for (bool* flag : flags) {
        // For "1 0 x 1" the loop ends at x with a count of 2: scoreBox is off, music and effects
        // stay on.
        if (!TagText::readValue(in, *flag)) {
            break;
        }
        ++count;
    }
    if (flagsRead != nullptr) {
        *flagsRead = count;
    }
    return options;
}

GameOptions GameOptions::readFile(const std::string& path) {
    std::string text;
    if (SafeFile::read(path, kMaxFileSize, text) != 0) {
        if (errno != ENOENT) {
            KM_LOG("Options file not read, every option on: ", path);
        }
        return GameOptions();
    }
    std::istringstream in(text);
    int flagsRead = 0;
    const GameOptions options = read(in, &flagsRead);
    if (flagsRead < 4) {
        KM_LOG("Options file damaged, the options from its first bad value on are on: ", path);
    }
    return options;
}

std::string GameOptions::format() const {
    std::string line;
    for (bool flag : {fullScreen, scoreBox, music, effects}) {
        line += flag ? "1 " : "0 ";
    }
    line += '\n';
    return line;
}

int GameOptions::writeFile(const std::string& path) const {
    return SafeFile::write(path, format());
}
