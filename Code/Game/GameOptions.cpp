#include "Code/Game/GameOptions.h"

#include <istream>
#include <sstream>

#include "Base/App/PathManager.h"
#include "Base/App/SafeFile.h"
#include "Base/Shp/TagText.h"

std::string GameOptions::path() {
    return PathManager::instance()->getUserDataFolder() + PathManager::getSeparator() + "config.dat";
}

GameOptions GameOptions::read(std::istream& in) {
    GameOptions options;
    bool* const flags[] = {&options.fullScreen, &options.scoreBox, &options.music, &options.effects};
    for (bool* flag : flags) {
        if (!TagText::readValue(in, *flag)) {
            break;
        }
    }
    return options;
}

GameOptions GameOptions::readFile(const std::string& path) {
    std::string text;
    if (SafeFile::read(path, kMaxFileSize, text) != 0) {
        return GameOptions();
    }
    std::istringstream in(text);
    return read(in);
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
