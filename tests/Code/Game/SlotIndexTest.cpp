// The slot index "save_index.txt": the written form, names that would break
// it, short, damaged, binary and oversized files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Game/SlotIndex.h"
#include "tests/support/TestSupport.h"

namespace {

SlotIndex::Labels labels(const char* a, const char* b, const char* c, const char* d, const char* e) {
    return {a, b, c, d, e};
}

// A literal's bytes, zero bytes included.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

}  // namespace

TEST(SlotIndex, WritesFiveLinesAndReadsThemBack) {
    EXPECT_EQ("[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n",
              SlotIndex::format(SlotIndex::emptyLabels()));
    const SlotIndex::Labels named = labels("BEFORE THE BRIDGE", "[EMPTY]", "x", "Untitled", "UNTITLED");
    const std::string text = SlotIndex::format(named);
    EXPECT_EQ("BEFORE THE BRIDGE @@@\n[EMPTY] @@@\nx @@@\nUntitled @@@\nUNTITLED @@@\n", text);
    EXPECT_EQ(named, SlotIndex::parse(text));
}

TEST(SlotIndex, NamesThatWouldBreakTheIndexComeBackWhole) {
    // Each name in slot 2: it reads back as the same name, and every other
    // slot keeps its own.
    const struct {
        const char* name;
        const char* readBack;
    } rows[] = {
        {"A @@@ B", "A @@@ B"},
        {"@@@", "@@@"},
        {"@@@@", "@@@@"},
        {"@@@ @@@@ @@@@@", "@@@ @@@@ @@@@@"},
        {"a@@@b", "a@@@b"},
        {"  two   blanks  ", "two blanks"},
        {"   ", "[EMPTY]"},
        {"", "[EMPTY]"},
        {"[EMPTY] TOO", "[EMPTY] TOO"},
        {"tab\there", "tab here"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SlotIndex::Labels written = labels("ONE", row.name, "THREE", "FOUR", "FIVE");
        const SlotIndex::Labels read = SlotIndex::parse(SlotIndex::format(written));
        EXPECT_EQ(labels("ONE", row.readBack, "THREE", "FOUR", "FIVE"), read);
    }
}

TEST(SlotIndex, TypedNamesAreNormalisedAndTheEmptyMarkIsRefused) {
    EXPECT_EQ("MY GAME", SlotIndex::normalizeName("  MY   GAME "));
    EXPECT_EQ("", SlotIndex::normalizeName(""));
    EXPECT_EQ("", SlotIndex::normalizeName("    "));
    EXPECT_EQ("", SlotIndex::normalizeName("[EMPTY]"));
    EXPECT_EQ("", SlotIndex::normalizeName(" [EMPTY] "));
    EXPECT_EQ("[EMPTY]1", SlotIndex::normalizeName("[EMPTY]1"));
    EXPECT_EQ("@@@", SlotIndex::normalizeName("@@@"));
    const std::string longName(300, 'N');
    EXPECT_EQ(SlotIndex::kMaxLabelLength, SlotIndex::normalizeName(longName).size());
}

TEST(SlotIndex, ShortOrDamagedIndexGivesEmptyForTheMissingSlots) {
    const SlotIndex::Labels empty = SlotIndex::emptyLabels();
    const struct {
        const char* text;
        SlotIndex::Labels expected;
    } rows[] = {
        {"", empty},
        {"   \n\n ", empty},
        {"ONE @@@\nTWO @@@\n", labels("ONE", "TWO", "[EMPTY]", "[EMPTY]", "[EMPTY]")},
        // A name cut before its end mark is not taken.
        {"ONE @@@\nTW", labels("ONE", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]")},
        // An end mark without a name leaves that slot empty.
        {"@@@ @@@ THREE @@@", labels("[EMPTY]", "[EMPTY]", "THREE", "[EMPTY]", "[EMPTY]")},
        // Names after the fifth are ignored.
        {"1 @@@ 2 @@@ 3 @@@ 4 @@@ 5 @@@ 6 @@@ 7", labels("1", "2", "3", "4", "5")},
        {"\r\nA\r\n@@@\r\n", labels("A", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.expected, SlotIndex::parse(row.text));
    }
}

// What the save screen cannot have written is not taken, with a log line:
// a control character ends the list there; a name the font cannot show or
// too wide for its slot is skipped, the names after it are taken.
TEST(SlotIndex, GarbageOrBinaryIsRefusedAndNothingUnshowableIsTaken) {
    const std::string wide(17, 'W');  // 17 x 31 > 502
    const std::string widest(16, 'W');
    const struct {
        const char* name;
        std::string text;
        SlotIndex::Labels expected;
        const char* logged;
    } rows[] = {
        {"binary from the start",
         bytes("\x7f"
               "ELF\x02\x01\x01\0\0 @@@ x @@@"),
         labels("[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"),
         "Saved games list damaged, not text at byte 0: slots from 1 on not named"},
        {"a zero byte inside a name", bytes("ONE @@@ N\0UL @@@ THREE @@@"),
         labels("ONE", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"),
         "Saved games list damaged, not text at byte 9: slots from 2 on not named"},
        {"binary after two names",
         "ONE @@@\nTWO @@@\nTHR\x01\x02"
         "EE @@@\n",
         labels("ONE", "TWO", "[EMPTY]", "[EMPTY]", "[EMPTY]"), "not text at byte 19: slots from 3 on"},
        {"bytes the font has no cell for", "ONE @@@\nM\xdcLLER @@@\n\xc3\xa9t\xc3\xa9 @@@\nFOUR @@@\n",
         labels("ONE", "[EMPTY]", "[EMPTY]", "FOUR", "[EMPTY]"),
         "Name in saved games list with characters the game font cannot show, not taken: slot 3"},
        {"a name wider than its slot",
         "ONE @@@ " + wide + " @@@ " + widest + " @@@ A " + widest + " @@@ FIVE @@@",
         labels("ONE", "[EMPTY]", widest.c_str(), "[EMPTY]", "FIVE"),
         "Name in saved games list too wide for its slot, not taken: slot 4"},
        {"text that is no list", "Lorem ipsum dolor sit amet,\nconsectetur adipiscing elit.\n",
         labels("[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"),
         "Saved games list ends inside a name, not taken: slot 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const SlotIndex::Labels read = SlotIndex::parse(row.text);
        EXPECT_EQ(row.expected, read);
        EXPECT_TRUE(log.contains(row.logged)) << log.text();
        for (const std::string& label : read) {
            EXPECT_LE(SlotIndex::nameWidth(label), SlotIndex::kMaxNameWidth) << label;
            for (char c : label) {
                EXPECT_TRUE(SlotIndex::isNameCharacter(c)) << label;
            }
        }
    }
    // What the game writes stays readable: every character a name may hold,
    // the widest names, marks escaped inside a name.
    std::vector<std::string> names;
    std::string name;
    for (int code = 33; code <= 126; ++code) {
        const char c = static_cast<char>(code);
        if (SlotIndex::nameWidth(name + c) > SlotIndex::kMaxNameWidth) {
            names.push_back(name);
            name.clear();
        }
        name += c;
    }
    names.push_back(name);
    names.push_back(widest);
    names.push_back("A @@@ B @@@@");
    names.push_back(std::string(50, '.'));
    LogCapture log;
    for (std::size_t first = 0; first < names.size(); first += SlotIndex::kSlots) {
        SlotIndex::Labels written = SlotIndex::emptyLabels();
        for (std::size_t i = 0; i < written.size() && first + i < names.size(); ++i) {
            written[i] = names[first + i];
        }
        EXPECT_EQ(written, SlotIndex::parse(SlotIndex::format(written)));
    }
    EXPECT_FALSE(log.contains("aved games list")) << log.text();
}

TEST(SlotIndex, LongWordsAndNamesAreRefusedNotOverrun) {
    const std::string word(5000, 'W');
    const SlotIndex::Labels read = SlotIndex::parse(word + " " + word + " @@@ SECOND @@@");
    EXPECT_EQ("[EMPTY]", read[0]);
    EXPECT_EQ("SECOND", read[1]);
    // Many short words make one name too wide for a slot.
    std::string many;
    for (int i = 0; i < 1000; ++i) {
        many += "ab ";
    }
    EXPECT_EQ("[EMPTY]", SlotIndex::parse(many + "@@@")[0]);
}

TEST(SlotIndex, FilesMissingOversizedOrUnwritable) {
    TempDir dir;
    LogCapture log;
    EXPECT_EQ(SlotIndex::emptyLabels(), SlotIndex::readFile(dir.file("missing.txt")));

    // Only the start of a huge file is read.
    const std::string path = dir.file("save_index.txt");
    writeFile(path, "BIG @@@ " + std::string(SlotIndex::kMaxFileSize * 2, 'x') + " @@@ LOST @@@");
    const SlotIndex::Labels big = SlotIndex::readFile(path);
    EXPECT_EQ("BIG", big[0]);
    EXPECT_EQ("[EMPTY]", big[1]);
    EXPECT_EQ("[EMPTY]", big[2]);

    const SlotIndex::Labels named = labels("A", "B C", "[EMPTY]", "D", "E");
    ASSERT_EQ(0, SlotIndex::writeFile(path, named));
    EXPECT_EQ(named, SlotIndex::readFile(path));
    // A folder that does not exist cannot take the file.
    EXPECT_EQ(-1, SlotIndex::writeFile(dir.file("none/save_index.txt"), named));
    EXPECT_TRUE(log.contains("Failed to write saved games list: "));
    EXPECT_EQ(named, SlotIndex::readFile(path));
}
