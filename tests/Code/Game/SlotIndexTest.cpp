// The slot index "save_index.txt": the written form, names that would break
// it, short, damaged and oversized files.

#include <gtest/gtest.h>

#include <string>

#include "Code/Game/SlotIndex.h"
#include "tests/support/TestSupport.h"

namespace {

SlotIndex::Labels labels(const char* a, const char* b, const char* c, const char* d, const char* e) {
    return {a, b, c, d, e};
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
        // A name cut before its end mark ends at the end of the file.
        {"ONE @@@\nTW", labels("ONE", "TW", "[EMPTY]", "[EMPTY]", "[EMPTY]")},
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
    // A zero byte inside a word is kept as it is (the font shows its fallback).
    EXPECT_EQ(std::string("N\0UL", 4), SlotIndex::parse(std::string("N\0UL @@@", 8))[0]);
}

TEST(SlotIndex, LongWordsAndNamesAreCutNotOverrun) {
    const std::string word(5000, 'W');
    const SlotIndex::Labels read = SlotIndex::parse(word + " " + word + " @@@ SECOND @@@");
    EXPECT_EQ(std::string(SlotIndex::kMaxLabelLength, 'W'), read[0]);
    EXPECT_EQ("SECOND", read[1]);
    // Many words make one name of the bounded length.
    std::string many;
    for (int i = 0; i < 1000; ++i) {
        many += "ab ";
    }
    EXPECT_EQ(SlotIndex::kMaxLabelLength, SlotIndex::parse(many + "@@@")[0].size());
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
    EXPECT_EQ(SlotIndex::kMaxLabelLength, big[1].size());
    EXPECT_EQ("[EMPTY]", big[2]);

    const SlotIndex::Labels named = labels("A", "B C", "[EMPTY]", "D", "E");
    ASSERT_EQ(0, SlotIndex::writeFile(path, named));
    EXPECT_EQ(named, SlotIndex::readFile(path));
    // A folder that does not exist cannot take the file.
    EXPECT_EQ(-1, SlotIndex::writeFile(dir.file("none/save_index.txt"), named));
    EXPECT_TRUE(log.contains("Failed to write saved games list: "));
    EXPECT_EQ(named, SlotIndex::readFile(path));
}
