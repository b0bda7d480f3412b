#include "Code/Game/SlotIndex.h"

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/SafeFile.h"
#include "Code/Game/SaveGameFile.h"

const char* const SlotIndex::kEmpty = "[EMPTY]";
const char* const SlotIndex::kEndOfName = "@@@";

namespace {

// Three or more '@' and nothing else: the end mark or an escaped word.
bool isAtRun(const std::string& word) {
    return word.size() >= 3 && word.find_first_not_of('@') == std::string::npos;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string SlotIndex::path() {
    return PathManager::instance()->getUserDataFolder() + PathManager::getSeparator() + "save_index.txt";
}

SlotIndex::Labels SlotIndex::emptyLabels() {
    Labels labels;
    labels.fill(kEmpty);
    return labels;
}

SlotIndex::Labels SlotIndex::parse(const std::string& text) {
    Labels labels = emptyLabels();
    int slot = 0;
    std::string label;
    bool open = false;  // words of a name read since the last end mark
    std::size_t at = 0;
    while (slot < kSlots) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        const std::size_t start = at;
        while (at < text.size() && !isSpace(text[at])) {
            ++at;
        }
        std::string word = text.substr(start, at - start);
        if (word == kEndOfName) {
            // An end mark without a word before it names nothing: the slot
            // stays empty.
            if (open) {
                labels[slot] = label;
            }
            ++slot;
            label.clear();
            open = false;
            continue;
        }
        if (isAtRun(word)) {
            word.pop_back();
        }
        if (open) {
            label += ' ';
        }
        label += word;
        open = true;
        if (label.size() > kMaxLabelLength) {
            label.resize(kMaxLabelLength);
            while (label.back() == ' ') {
                label.pop_back();
            }
        }
    }
    if (open && slot < kSlots) {
        KM_LOG("Saved games list ends inside a name: ", label);
        labels[slot] = label;
    }
    return labels;
}

std::string SlotIndex::format(const Labels& labels) {
    std::string text;
    for (const std::string& label : labels) {
        std::istringstream words(label);
        std::string word;
        bool first = true;
        while (words >> word) {
            if (isAtRun(word)) {
                word += '@';
            }
            if (!first) {
                text += ' ';
            }
            text += word;
            first = false;
        }
        if (first) {
            text += kEmpty;
        }
        text += " ";
        text += kEndOfName;
        text += "\n";
    }
    return text;
}

SlotIndex::Labels SlotIndex::readFile(const std::string& path) {
    std::string text;
    if (SafeFile::read(path, kMaxFileSize + 1, text) != 0) {
        if (errno != ENOENT) {
            KM_LOG("Failed to read saved games list: ", path);
        }
        return emptyLabels();
    }
    if (text.size() > kMaxFileSize) {
        KM_LOG("Saved games list too long, reading its start: ", path);
        text.resize(kMaxFileSize);
    }
    return parse(text);
}

SlotIndex::Labels SlotIndex::readSlots(const std::string& path) {
    Labels labels = readFile(path);
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string& label = labels[static_cast<std::size_t>(slot - 1)];
        std::error_code error;
        if (label == kEmpty && std::filesystem::is_regular_file(SaveGameFile::path(slot), error)) {
            KM_LOG("Saved game without a name in the list, slot ", slot);
            label.clear();
        }
    }
    return labels;
}

int SlotIndex::writeFile(const std::string& path, const Labels& labels) {
    if (SafeFile::write(path, format(labels)) != 0) {
        KM_LOG("Failed to write saved games list: ", path);
        return -1;
    }
    return 0;
}

std::string SlotIndex::normalizeName(const std::string& typed) {
    std::istringstream words(typed);
    std::string word;
    std::string name;
    while (words >> word) {
        if (!name.empty()) {
            name += ' ';
        }
        name += word;
    }
    if (name.size() > kMaxLabelLength) {
        name.resize(kMaxLabelLength);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
    }
    return name == kEmpty ? std::string() : name;
}
