/*
 * Checks the high-score file format and its failure behaviour from both ends: encoded bytes are
 * compared with hand-worked values, and damaged bytes are fed back through decode and read. Most
 * tests start from one known table whose first name has three letters and whose first number has
 * four digits, so the offsets into the encoded string are fixed sums. Filler bytes are drawn from
 * the shared Random source, which the fixture restarts before each test and frees of any script
 * afterwards. The file tests work in a temporary folder and use a log capture to tell a missing
 * file from a damaged one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Code/Game/HighScoreFile.h"
#include "Code/Game/HighScoreTable.h"
#include "Code/Game/Score.h"
#include "tests/support/TestSupport.h"

namespace {

// Offset of the first entry's name-length byte, because the lead filler takes up everything before
// it.
constexpr int kLead = HighScoreFile::kLeadFiller;

// The cast keeps bytes from 0x80 up positive where char is signed; without it 0x83 would compare
// as -125. An offset past the end throws instead of reading stray memory.
unsigned char at(const std::string& bytes, std::size_t offset) {
    return static_cast<unsigned char>(bytes.at(offset));
}

// A table of ten entries whose top entry is "ABC" with 5000 points.
void fillKnownTable(HighScoreTable& table) {
    // The other entries score 4999 down to 4991, so there are no ties and "ABC" is the first entry
    // encoded.
    table.add(new Score("ABC", 5000));
    for (int i = 1; i < 10; ++i) {
        table.add(new Score("P" + std::to_string(i), 5000 - i));
    }
}

std::vector<std::pair<std::string, int>> contents(const HighScoreTable& table) {
    std::vector<std::pair<std::string, int>> result;
    for (int i = 0; i < table.size(); ++i) {
        result.emplace_back(table.entryAt(i)->name, table.entryAt(i)->points);
    }
    return result;
}

// Listed in rank order, since the tests compare the whole sequence and not just the set of
// entries.
const std::vector<std::pair<std::string, int>> kDefaults = {
    {"KREL MORVISH", 50000}, {"VESPA NOLL", 45000},   {"DOCTOR QUILL", 40000}, {"LADY SABLE", 35000},
    {"OTTO BRESK", 30000},   {"MISS HAVERLY", 25000}, {"CAPTAIN RUST", 20000}, {"THE FOREMAN", 15000},
    {"PIP TANNER", 10000},   {"BARON GLIM", 5000},
};

class HighScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override { Random::restart(1234); }
    // Runs even when a test body stops early, so scripted values cannot leak into the next test.
    void TearDown() override { Random::clearScript(); }
};

}  // namespace

TEST_F(HighScoreFileTest, KnownEntryIsStoredAsKnownBytes) {
    HighScoreTable table;
    fillKnownTable(table);
    const std::string bytes = HighScoreFile::encode(table);

    // The name length is stored plus 0x41: 3 becomes 0x44.
    EXPECT_EQ(0x44, at(bytes, kLead));
    // Each letter is stored plus 0x21 plus twice its position: 'A' gives 0x62, 'B' 0x42 + 0x21 + 2
    // = 0x65, 'C' 0x43 + 0x21 + 4 = 0x68.
    EXPECT_EQ(0x62, at(bytes, kLead + 1));
    EXPECT_EQ(0x65, at(bytes, kLead + 2));
    EXPECT_EQ(0x68, at(bytes, kLead + 3));
    // The 4 covers the length byte and three letters; a first name of another length would move
    // this offset.
    const std::size_t digits = kLead + 4 + HighScoreFile::kNameFiller;
    // The digit count is stored plus 0x36, and each digit plus 0x4E plus its position: '5' gives
    // 0x83, then the three zeros give 0x7F, 0x80 and 0x81.
    EXPECT_EQ(0x3A, at(bytes, digits));
    EXPECT_EQ(0x83, at(bytes, digits + 1));
    EXPECT_EQ(0x7F, at(bytes, digits + 2));
    EXPECT_EQ(0x80, at(bytes, digits + 3));
    EXPECT_EQ(0x81, at(bytes, digits + 4));
    // The second entry "P1" / 4999 starts right after the entry's filler.
    const std::size_t second = digits + 5 + HighScoreFile::kEntryFiller;
    EXPECT_EQ(0x43, at(bytes, second));
    EXPECT_EQ('P' + 0x21, at(bytes, second + 1));
    EXPECT_EQ('1' + 0x21 + 2, at(bytes, second + 2));

    // 137453 bytes plus the ten names and the ten numbers.
    EXPECT_EQ(137453u + 3 + 9 * 2 + 4 * 10, bytes.size());
}

TEST_F(HighScoreFileTest, FillerComesFromTheRandomSourceAndNeverReaches255) {
    HighScoreTable table;
    fillKnownTable(table);
    // Filler is the random value modulo 255: 254 stays, 255 wraps to 0, 509 becomes 254 and 7
    // stays.
    Random::script({254, 255, 509, 7});
    const std::string scripted = HighScoreFile::encode(table);
    EXPECT_EQ(254, at(scripted, 0));
    EXPECT_EQ(0, at(scripted, 1));
    EXPECT_EQ(254, at(scripted, 2));
    EXPECT_EQ(7, at(scripted, 3));
    Random::clearScript();

    Random::restart(77);
    const std::string first = HighScoreFile::encode(table);
    Random::restart(77);
    EXPECT_EQ(first, HighScoreFile::encode(table));
    Random::restart(78);
    const std::string other = HighScoreFile::encode(table);
    EXPECT_NE(first, other);  // new filler for every write
    EXPECT_EQ(first.size(), other.size());
    for (unsigned char byte : first.substr(0, kLead)) {
        ASSERT_NE(255, byte);
    }
}

TEST_F(HighScoreFileTest, FullTableWithTiesSurvivesAWriteAndARead) {
    TempDir dir;
    const std::string path = dir.file("scores.dat");
    HighScoreTable table;
    table.add(new Score("FIRST", 9000));
    table.add(new Score("", 7000));  // an empty name comes back as " "
    table.add(new Score("SECOND", 9000));
    // Written as a subtraction because 2147483648 does not fit in int. With its sign this value
    // takes 11 characters, the longest an int can need.
    table.add(new Score("NEG", -2147483647 - 1));
    table.add(new Score("MAX", 2147483647));
    // 49 characters is the longest name shown to survive; the damage test expects a length of 50
    // to be refused.
    table.add(new Score(std::string(49, 'W'), 0));
    table.add(new Score("~{}|^_`", 12));
    table.add(new Score("THIRD", 9000));
    table.add(new Score("LOW", 1));
    table.add(new Score("ZERO", 0));
    // Ties with "NEG" on points but was added later, and equal scores keep the order in which they
    // were added, so it ranks last.
    table.add(new Score("DROPPED", -2147483647 - 1));  // eleventh: not written
    ASSERT_EQ(0, HighScoreFile::write(path, table));

    HighScoreTable back;
    LogCapture log;
    HighScoreFile::read(path, back);
    EXPECT_FALSE(log.contains("Damaged"));
    const std::vector<std::pair<std::string, int>> expected = {
        {"MAX", 2147483647}, {"FIRST", 9000},          {"SECOND", 9000}, {"THIRD", 9000},
        {" ", 7000},         {"~{}|^_`", 12},          {"LOW", 1},       {std::string(49, 'W'), 0},
        {"ZERO", 0},         {"NEG", -2147483647 - 1},
    };
    EXPECT_EQ(expected, contents(back));
}

TEST_F(HighScoreFileTest, MissingFileGivesTheDefaultsWithoutComplaint) {
    TempDir dir;
    LogCapture log;
    HighScoreTable table;
    HighScoreFile::read(dir.file("scores.dat"), table);
    EXPECT_EQ(kDefaults, contents(table));
    // Comparing the full message list also proves that no damage message was logged.
    EXPECT_EQ(std::vector<std::string>{"Reading high scores from: " + dir.file("scores.dat")},
              log.messages());
}

TEST_F(HighScoreFileTest, DamagedFilesGiveTheDefaults) {
    HighScoreTable table;
    fillKnownTable(table);
    const std::string good = HighScoreFile::encode(table);
    std::vector<Score> entries;
    // Proves the undamaged bytes decode, so each refusal below comes from the change made to them.
    // It also leaves ten entries behind, which the first failing decode must clear.
    ASSERT_EQ(0, HighScoreFile::decode(good, entries));
    ASSERT_EQ(10u, entries.size());

    const std::size_t name = kLead;
    const std::size_t digits = name + 4 + HighScoreFile::kNameFiller;
    // Returns a copy with one byte changed, so the size stays right and only that value can cause
    // the refusal.
    auto with = [&good](std::size_t offset, unsigned char value) {
        std::string bytes = good;
        bytes[offset] = static_cast<char>(value);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // As long as a good file, so its size alone does not give it away.
    std::string garbage;
    for (std::size_t i = 0; i < good.size(); ++i) {
        garbage.push_back(static_cast<char>(Random::next() & 0xFF));
    }
    // The cut-off cases end in each part of the layout in turn. The changed bytes undo to values
    // just outside the limits: 0x40 is a name length of -1, and 0x36 a digit count of 0. The bad
    // characters sit at the second digit, hence the extra 1 in their shift.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"inside the lead filler", good.substr(0, 100)},
        {"before the first length", good.substr(0, name)},
        {"inside a name", good.substr(0, name + 2)},
        {"inside the name filler", good.substr(0, name + 100)},
        {"before the digit count", good.substr(0, digits)},
        {"inside the digits", good.substr(0, digits + 3)},
        {"inside the entry filler", good.substr(0, digits + 5 + 10)},
        {"before the trailing filler", good.substr(0, good.size() - HighScoreFile::kTrailFiller)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"one byte extra", good + "x"},
        {"name length below range", with(name, 0x40)},
        {"name length negative", with(name, 0x80)},
        {"name length 0xFF", with(name, 0xFF)},
        {"name longer than the entry box takes", with(name, 0x41 + 50)},
        {"digit count zero", with(digits, 0x36)},
        {"digit count twelve", with(digits, 0x36 + 12)},
        {"digit count negative", with(digits, 0xC0)},
        {"a digit that is no digit", with(digits + 2, 'x' + 0x4E + 1)},
        {"a minus sign inside the number", with(digits + 2, '-' + 0x4E + 1)},
        {"garbage", garbage},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(-1, HighScoreFile::decode(c.bytes, entries));
        EXPECT_TRUE(entries.empty());
        const std::string path = dir.file("scores.dat");
        writeFile(path, c.bytes);
        // Created anew for each case, so a message from an earlier case cannot satisfy the check.
        LogCapture log;
        HighScoreTable read;
        HighScoreFile::read(path, read);
        EXPECT_EQ(kDefaults, contents(read));
        EXPECT_TRUE(log.contains("Damaged high-score file, using the default scores: " + path));
    }
}

TEST_F(HighScoreFileTest, NumbersOutsideTheRangeOfIntAreDamage) {
    // "2147483648" and "-2147483649" have at most 11 characters but do not fit.
    for (const std::string& number : {std::string("2147483648"), std::string("-2147483649"), std::string("-"),
                                      std::string("99999999999")}) {
        SCOPED_TRACE(number);
        HighScoreTable table;
        fillKnownTable(table);
        std::string bytes = HighScoreFile::encode(table);
        // Replace the first entry's four digits of 5000 by the number.
        const std::size_t digits = kLead + 4 + HighScoreFile::kNameFiller;
        // Builds the count and characters with the encoder's own shifts, so the number's value is
        // the only thing wrong: ten characters give a count byte of 0x40, eleven give 0x41.
        std::string stored(1, static_cast<char>(number.size() + 0x36));
        for (std::size_t k = 0; k < number.size(); ++k) {
            stored.push_back(static_cast<char>(number[k] + 0x4E + k));
        }
        // The 5 is the count byte plus four digits. Replacing exactly these keeps the filler and
        // later entries intact behind a longer or shorter number.
        bytes.replace(digits, 5, stored);
        std::vector<Score> entries;
        EXPECT_EQ(-1, HighScoreFile::decode(bytes, entries));
    }
}

TEST_F(HighScoreFileTest, FailedWriteKeepsTheOldFileAndIsLogged) {
    TempDir dir;
    HighScoreTable table;
    fillKnownTable(table);
    LogCapture log;
    // A folder in the way cannot be replaced by the file.
    const std::string path = dir.file("scores.dat");
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    // A file inside makes the folder non-empty and gives the test something to find unchanged
    // after the failed write.
    writeFile(path + "/keep", "old");
    EXPECT_EQ(-1, HighScoreFile::write(path, table));
    EXPECT_EQ("old", readFile(path + "/keep"));
    EXPECT_TRUE(log.contains("Failed to write high scores to: " + path));
    // A missing folder: nothing is created.
    EXPECT_EQ(-1, HighScoreFile::write(dir.file("missing/scores.dat"), table));
}
