#include "Code/Game/SlotIndex.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/SafeFile.h"
#include "Code/Common/PictureCells.h"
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

// A control character that is not white space (a zero byte among them).
bool isControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 32 || code == 127) && !isSpace(c);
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

bool SlotIndex::isNameCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 126;
}

unsigned SlotIndex::nameWidth(const std::string& name) {
    unsigned width = 0;
    for (char c : name) {
        width += static_cast<unsigned>(picture_cells::fontGlyph(c).width);
    }
    return width;
}

SlotIndex::Labels SlotIndex::parse(const std::string& text) {
    Labels labels = emptyLabels();
    int slot = 0;
    std::string label;
    bool open = false;  // words of a name read since the last end mark
    // What keeps the name being read from its slot: characters the font
    // cannot show, or more width than the slot has.
    enum class Fault { None, NotShown, TooWide };
    Fault fault = Fault::None;
    std::size_t at = 0;
    while (slot < kSlots) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        const std::size_t start = at;
        while (at < text.size() && !isSpace(text[at]) && !isControl(text[at])) {
            ++at;
        }
        if (at < text.size() && isControl(text[at])) {
            // No name holds a control character: this is not a list of
            // names (a binary or damaged file). Nothing from here on is
            // taken.
            KM_LOG("Saved games list damaged, not text at byte " + std::to_string(at) + ": slots from " +
                   std::to_string(slot + 1) + " on not named");
            return labels;
        }
        std::string word = text.substr(start, at - start);
        if (word == kEndOfName) {
            // An end mark without a word before it names nothing: the slot
            // stays empty.
            if (open && fault == Fault::None) {
                labels[slot] = label;
            } else if (fault == Fault::NotShown) {
                KM_LOG("Name in saved games list with characters the game font cannot show, not taken: slot ",
                       slot + 1);
            } else if (fault == Fault::TooWide) {
                KM_LOG("Name in saved games list too wide for its slot, not taken: slot ", slot + 1);
            }
            ++slot;
            label.clear();
            open = false;
            fault = Fault::None;
            continue;
        }
        if (isAtRun(word)) {
            word.pop_back();
        }
        if (fault == Fault::None) {
            if (!std::all_of(word.begin(), word.end(), isNameCharacter)) {
                fault = Fault::NotShown;
            } else if (nameWidth(label) + nameWidth(open ? " " + word : word) > kMaxNameWidth) {
                fault = Fault::TooWide;
            } else {
                if (open) {
                    label += ' ';
                }
                label += word;
            }
        }
        open = true;
    }
    if (open && slot < kSlots) {
        // The writer ends every name with its mark: a file cut inside a name,
        // or not written by the game.
        KM_LOG("Saved games list ends inside a name, not taken: slot ", slot + 1);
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
