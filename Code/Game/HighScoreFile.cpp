/*
 * Turns the first ten entries of a high-score table into the bytes of "scores.dat" and back.
 * Writing goes from write through encode to SafeFile; reading goes from read through decode, which
 * hands one ByteReader to decodeEntry for entry after entry. The reader's position is all that
 * links one field to the next, so both directions have to keep the same field order and filler
 * sizes. A file that does not decode adds none of its entries, and the table gets the default ones
 * instead.
 */
#include "Code/Game/HighScoreFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/Random.h"
#include "Base/App/SafeFile.h"
#include "Code/Game/HighScoreTable.h"

namespace {

// encode adds these four offsets and decodeEntry subtracts them, so a changed value makes files
// already written count as damaged or come out with other text.
constexpr unsigned char kNameLengthBase = 0x41;
constexpr unsigned char kNameByteBase = 0x21;
constexpr unsigned char kDigitCountBase = 0x36;
constexpr unsigned char kDigitByteBase = 0x4E;

// The longest file the writer can produce; larger files are damaged.
constexpr std::size_t kMaxFileSize =
    HighScoreFile::kLeadFiller + HighScoreFile::kTrailFiller +
    HighScoreFile::kEntries * (2 + HighScoreFile::kMaxNameLength + HighScoreFile::kNameFiller +
                               HighScoreFile::kMaxDigits + HighScoreFile::kEntryFiller);

struct DefaultEntry {
    const char* name;
    int points;
};

// All ten places need a value: a shorter list would still compile and leave null names with 0
// points at its end.
const DefaultEntry kDefaults[HighScoreFile::kEntries] = {
    {"KREL MORVISH", 50000}, {"VESPA NOLL", 45000},   {"DOCTOR QUILL", 40000}, {"LADY SABLE", 35000},
    {"OTTO BRESK", 30000},   {"MISS HAVERLY", 25000}, {"CAPTAIN RUST", 20000}, {"THE FOREMAN", 15000},
    {"PIP TANNER", 10000},   {"BARON GLIM", 5000},
};

void appendFiller(std::string& out, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<char>(Random::next() % 255));
    }
}

// Reads the bytes of the file from a position, never past its end.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : m_bytes(bytes) {}

    bool skip(std::size_t count) {
        // m_pos never passes the size, so the subtraction cannot wrap, as a sum of m_pos and a
        // huge count could.
        if (count > m_bytes.size() - m_pos) {
            return false;
        }
        m_pos += count;
        return true;
    }
    bool byte(unsigned char& value) {
        if (m_pos >= m_bytes.size()) {
            return false;
        }
        value = static_cast<unsigned char>(m_bytes[m_pos++]);
        return true;
    }
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    // Only a reference: the string has to outlive the reader.
    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

// "%d" text back to an int: an optional minus sign and at least one digit,
// nothing else, within the range of int.
bool parsePoints(const std::string& text, int& points) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        i = 1;
    }
    if (i >= text.size()) {
        return false;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value cannot overflow however long the text is. The limit
        // is one above the largest int because the sign is applied later: 2147483648 passes here,
        // becomes valid as -2147483648, and is refused below when there is no minus sign.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return false;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max()) {
        return false;
    }
    points = static_cast<int>(value);
    return true;
}

int decodeEntry(ByteReader& in, std::vector<Score>& entries) {
    unsigned char stored = 0;
    if (!in.byte(stored)) {
        return -1;
    }
    // The signed reading turns bytes from 0x80 up into negative lengths, which are refused. A
    // stored 0x4D is 77 - 65 = 12 name bytes.
    const int length = static_cast<signed char>(stored) - kNameLengthBase;
    if (length < 0 || length > HighScoreFile::kMaxNameLength) {
        return -1;
    }
    std::string name;
    for (int j = 0; j < length; ++j) {
        if (!in.byte(stored)) {
            return -1;
        }
        // Undoes the shift of encode; the cast back to char drops any wrap past 255. For "KREL"
        // the second byte is stored as 82 + 33 + 2 = 117 and comes back as 117 - 33 - 2 = 82, 'R'.
        name.push_back(static_cast<char>(stored - kNameByteBase - 2 * j));
    }
    if (name.empty()) {
        // The next write then stores this name with length 1 instead of 0.
        name = " ";
    }
    if (!in.skip(HighScoreFile::kNameFiller) || !in.byte(stored)) {
        return -1;
    }
    const int digits = static_cast<signed char>(stored) - kDigitCountBase;
    if (digits < 1 || digits > HighScoreFile::kMaxDigits) {
        return -1;
    }
    std::string text;
    for (int k = 0; k < digits; ++k) {
        if (!in.byte(stored)) {
            return -1;
        }
        text.push_back(static_cast<char>(stored - kDigitByteBase - k));
    }
    int points = 0;
    if (!parsePoints(text, points) || !in.skip(HighScoreFile::kEntryFiller)) {
        return -1;
    }
    // Reached only when the whole entry has read, so a failed one adds nothing.
    entries.emplace_back(name, points);
    return 0;
}

}  // namespace

std::string HighScoreFile::encode(const HighScoreTable& table) {
    std::string out;
    out.reserve(kMaxFileSize);
    appendFiller(out, kLeadFiller);
    for (int i = 0; i < kEntries; ++i) {
        const Score* entry = table.entryAt(i);
        // The table should hold at least kEntries entries, as it does after read. With fewer,
        // decode refuses the result: the 5771 trailing bytes are too few for the 12690 filler
        // bytes of one more entry.
        if (entry == nullptr) {
            break;
        }
        // Names come from the entry box and never exceed kMaxNameLength; a
        // longer one is cut so that the file stays readable.
        const std::size_t length =
            std::min<std::size_t>(entry->name.size(), static_cast<std::size_t>(kMaxNameLength));
        out.push_back(static_cast<char>(length + kNameLengthBase));
        for (std::size_t j = 0; j < length; ++j) {
            const unsigned char c = static_cast<unsigned char>(entry->name[j]);
            out.push_back(static_cast<char>((c + kNameByteBase + 2 * j) & 0xFF));
        }
        appendFiller(out, kNameFiller);
        char digits[16];
        const int count = std::snprintf(digits, sizeof digits, "%d", entry->points);
        // 50000 has five digits, stored as 5 + 54 = 59; its first digit '5' becomes 53 + 78 = 131
        // and the '0' after it 48 + 78 + 1 = 127.
        out.push_back(static_cast<char>(count + kDigitCountBase));
        for (int k = 0; k < count; ++k) {
            const unsigned char d = static_cast<unsigned char>(digits[k]);
            out.push_back(static_cast<char>((d + kDigitByteBase + k) & 0xFF));
        }
        appendFiller(out, kEntryFiller);
    }
    appendFiller(out, kTrailFiller);
    return out;
}

int HighScoreFile::decode(const std::string& bytes, std::vector<Score>& entries) {
    entries.clear();
    ByteReader in(bytes);
    if (!in.skip(kLeadFiller)) {
        return -1;
    }
    for (int i = 0; i < kEntries; ++i) {
        if (decodeEntry(in, entries) != 0) {
            entries.clear();
            return -1;
        }
    }
    if (!in.skip(kTrailFiller) || !in.atEnd()) {
        entries.clear();
        return -1;
    }
    return 0;
}

void HighScoreFile::read(const std::string& path, HighScoreTable& table) {
    KM_LOG("Reading high scores from: ", path);
    // At most one byte more than the largest valid file.
    std::string bytes;
    if (SafeFile::read(path, kMaxFileSize + 1, bytes) != 0) {
        if (errno != ENOENT) {
            KM_LOG("Unreadable high-score file, using the default scores: ", path);
        }
        addDefaults(table);
        return;
    }
    std::vector<Score> entries;
    // decode consumes at most kMaxFileSize bytes, so the one extra byte of an oversized file is
    // enough for atEnd to fail.
    if (decode(bytes, entries) != 0) {
        KM_LOG("Damaged high-score file, using the default scores: ", path);
        addDefaults(table);
        return;
    }
    // Entries are added in file order, which keeps equal points in the order they had. The table
    // is not emptied first: what it already holds stays.
    for (const Score& entry : entries) {
        Score* score = new (std::nothrow) Score(entry.name, entry.points);
        KM_CHECK_NEW(score);
        table.add(score);
    }
}

int HighScoreFile::write(const std::string& path, const HighScoreTable& table) {
    KM_LOG("Writing high scores to: ", path);
    if (SafeFile::write(path, encode(table)) != 0) {
        KM_LOG("Failed to write high scores to: ", path);
        return -1;
    }
    return 0;
}

void HighScoreFile::addDefaults(HighScoreTable& table) {
    for (const DefaultEntry& entry : kDefaults) {
        Score* score = new (std::nothrow) Score(entry.name, entry.points);
        KM_CHECK_NEW(score);
        table.add(score);
    }
}

std::string HighScoreFile::defaultPath() {
    return PathManager::instance()->getUserDataFolder() + PathManager::getSeparator() + "scores.dat";
}
