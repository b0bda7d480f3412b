/*
 * Maps save slots to file paths, checks names against the chapter tables and the picture-name
 * rules, and reads and writes whole save files through SafeFile. The methods keep no state between
 * calls; failures come back as an empty string, 0, false or -1.
 */
#include "Code/Game/SaveGameFile.h"

#include <cstring>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/SafeFile.h"
#include "Code/Game/ChapterRules.h"

std::string SaveGameFile::fileName(int slot) {
    if (slot < 1 || slot > kSlots) {
        return std::string();
    }
    return "save" + std::to_string(slot) + ".dat";
}

// The empty name is passed on as it is; joined to the folder it would give a path to the folder
// itself.
std::string SaveGameFile::path(int slot) {
    const std::string name = fileName(slot);
    if (name.empty()) {
        return name;
    }
    return PathManager::instance()->getUserDataFolder() + PathManager::getSeparator() + name;
}

bool SaveGameFile::isLevelName(const std::string& name) {
    return chapterOfLevel(name) != 0;
}

int SaveGameFile::chapterOfLevel(const std::string& name) {
    for (int chapter = 1; chapter <= 5; ++chapter) {
        const ChapterRules* rules = findChapterRules(chapter);
        if (rules == nullptr) {
            continue;
        }
        for (const ChapterLevel& level : rules->levels) {
            // Entries without a file are skipped first, since a std::string must not be compared
            // with a null pointer.
            if (level.file != nullptr && name == level.file) {
                return chapter;
            }
        }
    }
    return 0;
}

// With no slash, backslash or colon allowed, a name cannot lead into another folder. The extension
// is compared by case: "map.pcx" passes, "map.PCX" does not.
bool SaveGameFile::isPictureName(const std::string& name) {
    if (name.empty() || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    for (const char* extension : {".pcx", ".png", ".jpg", ".bmp"}) {
        const std::size_t length = std::strlen(extension);
        if (name.size() > length && name.compare(name.size() - length, length, extension) == 0) {
            return true;
        }
    }
    return false;
}

int SaveGameFile::readText(const std::string& path, std::string& text) {
    std::string content;
    // One byte more than the limit is asked for, so that a file of exactly kMaxFileSize can be
    // told from a longer one. The caller's text is replaced only after both checks pass.
    if (SafeFile::read(path, kMaxFileSize + 1, content) != 0) {
        KM_LOG("Failed to load save game file: ", path);
        return -1;
    }
    if (content.size() > kMaxFileSize) {
        KM_LOG("Saved game file too large: ", path);
        return -1;
    }
    text = std::move(content);
    return 0;
}

int SaveGameFile::writeText(const std::string& path, const std::string& text) {
    if (SafeFile::write(path, text) != 0) {
        KM_LOG("Failed to write saved game: ", path);
        return -1;
    }
    return 0;
}
