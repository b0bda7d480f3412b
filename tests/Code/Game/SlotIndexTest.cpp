// The slot index "save_index.txt": the written form, names that would break
// it, short, damaged, binary and oversized files, names kept byte for byte
// when their slot is not saved into.

#include <gtest/gtest.h>

#include <filesystem>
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

// What the save screen cannot have written is still a name: the screens show
// it bounded (a stand-in for each run of bytes the font cannot show, the
// start of one too wide), and the file keeps it byte for byte. Only a slot
// saved into gets a new record; a short file gets the records it lacks.
TEST(SlotIndex, NamesNotSavedIntoAreKeptByteForByte) {
    const std::string wide(20, 'W');      // 20 x 31 > 502
    const std::string widest(16, 'W');    // 16 x 31 <= 502
    const std::string binary = bytes("\x7f"
                                     "ELF\x02\x01\x01\0\0 @@@ x @@@");
    const std::string fiveEmpty = "[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n";
    const struct {
        const char* name;
        std::string text;
        SlotIndex::Labels shown;
        const char* logged;
        int slot;  // saved into, with the name "NEW"
        std::string written;
    } rows[] = {
        {"UTF-8", "Caf\xc3\xa9 run @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n",
         labels("Caf? run", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"),
         "Name in saved games list with characters the game font cannot show, shown with '?': slot 1", 2,
         "Caf\xc3\xa9 run @@@\nNEW @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n"},
        {"Latin-1 and UTF-8 in one name", "ONE @@@\nJos\xe9 \xe6\x97\xa5\xe6\x9c\xac! @@@\n",
         labels("ONE", "Jos? ?!", "[EMPTY]", "[EMPTY]", "[EMPTY]"), "shown with '?': slot 2", 1,
         "NEW @@@\nJos\xe9 \xe6\x97\xa5\xe6\x9c\xac! @@@\n"},
        {"names after zero bytes", bytes("ONE @@@\n\0\0\0\0TWO @@@\nTHREE @@@\n"),
         labels("ONE", "?TWO", "THREE", "[EMPTY]", "[EMPTY]"), "shown with '?': slot 2", 1,
         bytes("NEW @@@\n\0\0\0\0TWO @@@\nTHREE @@@\n")},
        {"a control byte inside a name", "A\x01" "B\x1b[2J @@@ TWO @@@",
         labels("A?B?[2J", "TWO", "[EMPTY]", "[EMPTY]", "[EMPTY]"), "shown with '?': slot 1", 2,
         "A\x01" "B\x1b[2J @@@ NEW @@@"},
        {"a binary file", binary, labels("?ELF?", "x", "[EMPTY]", "[EMPTY]", "[EMPTY]"), "slot 1", 2,
         bytes("\x7f"
               "ELF\x02\x01\x01\0\0 @@@ NEW @@@")},
        {"a name wider than its slot", wide + " @@@\n" + widest + " @@@\n",
         labels(widest.c_str(), widest.c_str(), "[EMPTY]", "[EMPTY]", "[EMPTY]"),
         "Name in saved games list too wide for its slot, its start shown: slot 1", 2, wide + " @@@\nNEW @@@\n"},
        {"blanks and line ends of another system", "  two   blanks\t @@@\r\n[EMPTY] @@@\r\n",
         labels("two blanks", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"), "", 2,
         "  two   blanks\t @@@\r\nNEW @@@\r\n"},
        {"escaped marks and an end mark alone", "A @@@@ B @@@ @@@ C @@@",
         labels("A @@@ B", "[EMPTY]", "C", "[EMPTY]", "[EMPTY]"), "", 3, "A @@@@ B @@@ @@@ NEW @@@"},
        {"names after the fifth", "1 @@@ 2 @@@ 3 @@@ 4 @@@ 5 @@@ 6 @@@ \xff",
         labels("1", "2", "3", "4", "5"), "", 5, "1 @@@ 2 @@@ 3 @@@ 4 @@@ NEW @@@ 6 @@@ \xff"},
        {"a short file", "ONE @@@", labels("ONE", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"), "", 3,
         "ONE @@@\n[EMPTY] @@@\nNEW @@@\n[EMPTY] @@@\n[EMPTY] @@@\n"},
        {"a cut name, a slot before it saved into", "ONE @@@\nTW",
         labels("ONE", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"),
         "Saved games list ends inside a name, not taken: slot 2", 1, "NEW @@@\nTW"},
        {"a cut name, its slot saved into", "ONE @@@\nTW",
         labels("ONE", "[EMPTY]", "[EMPTY]", "[EMPTY]", "[EMPTY]"), "not taken: slot 2", 2,
         "ONE @@@\nNEW @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n"},
        {"no file", "", SlotIndex::emptyLabels(), "", 4,
         "[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\nNEW @@@\n[EMPTY] @@@\n"},
        {"text that is no list", "Lorem ipsum dolor sit amet,\nconsectetur adipiscing elit.\n",
         SlotIndex::emptyLabels(), "Saved games list ends inside a name, not taken: slot 1", 1,
         "NEW @@@\n" + fiveEmpty.substr(12)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        SlotIndex index = SlotIndex::fromText(row.text);
        EXPECT_EQ(row.shown, index.labels());
        EXPECT_TRUE(log.contains(row.logged)) << log.text();
        for (const std::string& label : index.labels()) {
            EXPECT_LE(SlotIndex::nameWidth(label), SlotIndex::kMaxNameWidth) << label;
            EXPECT_FALSE(label.empty());
            for (char c : label) {
                EXPECT_TRUE(SlotIndex::isNameCharacter(c)) << label;
            }
        }
        // Nothing saved: the same bytes.
        EXPECT_FALSE(index.isChanged());
        EXPECT_EQ(row.text, index.text());
        // One slot saved into: that record is new, every other byte kept.
        index.rename(row.slot, "NEW");
        EXPECT_TRUE(index.isChanged());
        EXPECT_EQ(row.written, index.text());
        SlotIndex::Labels expected = row.shown;
        expected[static_cast<std::size_t>(row.slot - 1)] = "NEW";
        EXPECT_EQ(expected, index.labels());
        EXPECT_EQ(expected, SlotIndex::parse(index.text()));
    }
}

// The stored bytes of each name, as the file holds them.
TEST(SlotIndex, StoredNamesAreTheFilesBytes) {
    SlotIndex index = SlotIndex::fromText(bytes("  Caf\xc3\xa9  run\t@@@\r\n\0X @@@\n@@@\n"));
    EXPECT_EQ("Caf\xc3\xa9  run", index.storedName(1));
    EXPECT_EQ(bytes("\0X"), index.storedName(2));
    EXPECT_EQ("", index.storedName(3));
    EXPECT_EQ("", index.storedName(4));
    EXPECT_EQ("", index.storedName(0));
    index.rename(4, "A  @@@ B");
    EXPECT_EQ("A @@@@ B", index.storedName(4));
    EXPECT_EQ("A @@@ B", index.labels()[3]);
}

TEST(SlotIndex, LongWordsAndNamesAreShownCutNotOverrun) {
    const std::string word(5000, 'W');
    const SlotIndex::Labels read = SlotIndex::parse(word + " " + word + " @@@ SECOND @@@");
    EXPECT_EQ(std::string(16, 'W'), read[0]);
    EXPECT_EQ("SECOND", read[1]);
    // Many short words make one name too wide for a slot; a long run of
    // bytes the font cannot show is one stand-in.
    std::string many;
    for (int i = 0; i < 1000; ++i) {
        many += "ab ";
    }
    const std::string cut = SlotIndex::parse(many + "@@@")[0];
    EXPECT_EQ(0u, cut.find("ab ab ab"));
    EXPECT_LE(SlotIndex::nameWidth(cut), SlotIndex::kMaxNameWidth);
    EXPECT_NE(' ', cut.back());
    EXPECT_EQ("A?B", SlotIndex::parse("A" + std::string(40000, '\x80') + "B @@@")[0]);
}

TEST(SlotIndex, FilesMissingOversizedUnchangedOrUnwritable) {
    TempDir dir;
    LogCapture log;
    EXPECT_EQ(SlotIndex::emptyLabels(), SlotIndex::readFile(dir.file("missing.txt")).labels());

    // Only the start of a huge file is read.
    const std::string path = dir.file("save_index.txt");
    const std::string huge = "BIG @@@ " + std::string(SlotIndex::kMaxFileSize * 2, 'x') + " @@@ LOST @@@";
    writeFile(path, huge);
    SlotIndex big = SlotIndex::readFile(path);
    EXPECT_EQ("BIG", big.labels()[0]);
    EXPECT_EQ("[EMPTY]", big.labels()[1]);
    EXPECT_EQ("[EMPTY]", big.labels()[2]);
    // Nothing changed: nothing written, not even a file that is not there.
    EXPECT_EQ(0, big.writeFile(path));
    EXPECT_EQ(huge, readFile(path));
    EXPECT_EQ(0, SlotIndex::readFile(dir.file("missing.txt")).writeFile(dir.file("missing.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.txt")));
    EXPECT_FALSE(log.contains("Writing saved games list")) << log.text();

    const std::string odd = "Jos\xe9 @@@\nB C @@@\n";
    writeFile(path, odd);
    SlotIndex index = SlotIndex::readFile(path);
    index.rename(4, "D");
    ASSERT_EQ(0, index.writeFile(path));
    EXPECT_FALSE(index.isChanged());
    EXPECT_EQ(odd + "[EMPTY] @@@\nD @@@\n[EMPTY] @@@\n", readFile(path));
    EXPECT_TRUE(log.contains("Writing saved games list to: " + path));
    // What was written is what the index now holds: another name changes
    // only its own record.
    index.rename(2, "E");
    ASSERT_EQ(0, index.writeFile(path));
    EXPECT_EQ("Jos\xe9 @@@\nE @@@\n[EMPTY] @@@\nD @@@\n[EMPTY] @@@\n", readFile(path));
    EXPECT_EQ(labels("Jos?", "E", "[EMPTY]", "D", "[EMPTY]"), SlotIndex::readFile(path).labels());

    // A folder that does not exist cannot take the file; the change stays to
    // be written.
    index.rename(5, "F");
    EXPECT_EQ(-1, index.writeFile(dir.file("none/save_index.txt")));
    EXPECT_TRUE(log.contains("Failed to write saved games list: "));
    EXPECT_TRUE(index.isChanged());
    ASSERT_EQ(0, index.writeFile(path));
    EXPECT_EQ("F", SlotIndex::readFile(path).labels()[4]);
}
