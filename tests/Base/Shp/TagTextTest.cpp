/*
 * Exercises the helpers that read and write tagged text: TagText for single tokens and runs of
 * values, TagRecord for a loop over named fields. Failures show up in the return value, and
 * several tests also compare the log or the values left behind. A small record with another one
 * nested inside shows how an inner failure travels outwards.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Base/Shp/TagText.h"
#include "tests/support/TestSupport.h"

TEST(TagText, ParseAcceptsOnlyWholeTokens) {
    int i = 7;
    EXPECT_TRUE(TagText::parse("-42", i));
    EXPECT_EQ(-42, i);
    // The rejected tokens cover empty text, trailing characters, a fraction, a hex prefix and a
    // number too large for a 32-bit int. A failed parse must leave the output as it was, hence the
    // check for 7.
    for (const char* bad : {"", "4x", "1.5", "x", "99999999999", "0x10"}) {
        int untouched = 7;
        EXPECT_FALSE(TagText::parse(bad, untouched)) << bad;
        EXPECT_EQ(7, untouched) << bad;
    }
    unsigned u = 0;
    // This is the largest 32-bit unsigned value. "-1" must be refused, since a C-style conversion
    // would wrap it round to the very same number.
    EXPECT_TRUE(TagText::parse("4294967295", u));
    EXPECT_FALSE(TagText::parse("-1", u));
    double d = 0;
    EXPECT_TRUE(TagText::parse("1e-07", d));
    EXPECT_DOUBLE_EQ(1e-7, d);
    // Text that is not finite is refused, and so is 1e999, which overflows a double.
    for (const char* bad : {"inf", "nan", "1e999", "2.5.1", ""}) {
        EXPECT_FALSE(TagText::parse(bad, d)) << bad;
    }
    bool flag = false;
    EXPECT_TRUE(TagText::parse("1", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(TagText::parse("0", flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(TagText::parse("2", flag));
    EXPECT_FALSE(TagText::parse("true", flag));
}

TEST(TagText, CompactRecordOfValues) {
    // Values in a compact record have no tags of their own, so the argument order alone decides
    // their meaning: 40 goes to height and 60 to width.
    std::istringstream in("1.5 -2 0 40 60 1 </SPRITE>");
    double x = 0, y = 0, z = 0, height = 0, width = 0;
    bool visible = false;
    EXPECT_TRUE(TagText::readValues(in, x, y, z, height, width, visible));
    EXPECT_TRUE(TagText::expect(in, "</SPRITE>"));
    EXPECT_EQ(1.5, x);
    EXPECT_EQ(60, width);
    EXPECT_TRUE(visible);

    LogCapture log;
    // The stream ends after x, y and z, so height is the first value that cannot be read.
    std::istringstream truncated("1.5 -2 0");
    EXPECT_FALSE(TagText::readValues(truncated, x, y, z, height, width, visible));
    EXPECT_TRUE(log.contains("Unexpected end of data"));

    std::istringstream wrongEnd("</SPRITE2>");
    EXPECT_FALSE(TagText::expect(wrongEnd, "</SPRITE>"));
    EXPECT_TRUE(log.contains("Unknown tag: </SPRITE2>"));
}

TEST(TagText, WritersLayOutTokens) {
    std::ostringstream line;
    TagText::writeLine(line, "<SPRITE>", 1.5, -2, 0, 2.3456789, 60, 1, "</SPRITE>");
    EXPECT_EQ("<SPRITE> 1.5 -2 0 2.34568 60 1 </SPRITE>\n", line.str());
    std::ostringstream lines;
    TagText::writeLines(lines, "<A>", 3, "</A>");
    EXPECT_EQ("<A>\n3\n</A>\n", lines.str());
}

// A record with a nested record and a string field, written with the same
// helpers any record reader uses.
namespace {
struct Door {
    std::string picture;
    int state = 0;
    double inner = 0;

    // Runs after the outer loop has consumed <INNER>, and stops at </INNER>, so the outer loop
    // carries on with the tag behind it.
    int readInner(std::istream& in) {
        TagRecord record(in, "</INNER>");
        // The loop ends both at the closing tag and on failure; result() tells the two apart.
        while (record.next()) {
            if (!record.field("<V>", inner)) {
                record.unknown();
            }
        }
        return record.result();
    }

    int read(std::istream& in) {
        TagRecord record(in, "</DOOR>");
        while (record.next()) {
            // The || chain stops at the first name that matches, so unknown() is reached only when
            // no name fits the tag. A new field must join this chain or its tag will fail the
            // record.
            if (!(record.field("<PICTURE>", picture) || record.field("<STATE>", state) ||
                  record.record("<INNER>", [this](std::istream& s) { return readInner(s); }))) {
                record.unknown();
            }
        }
        return record.result();
    }
};
}  // namespace

TEST(TagRecord, NestedRecordsAndTheirFailures) {
    {
        std::istringstream in(
            "<PICTURE> door.pcx </PICTURE> <INNER> <V> 2 </V> </INNER> <STATE> 3 </STATE> </DOOR>");
        Door door;
        EXPECT_EQ(0, door.read(in));
        EXPECT_EQ("door.pcx", door.picture);
        EXPECT_EQ(2, door.inner);
        EXPECT_EQ(3, door.state);
    }
    {
        LogCapture log;
        // The nested record fails: so does the outer one, and it stops there.
        std::istringstream in("<INNER> <Q> 2 </Q> </INNER> <STATE> 3 </STATE> </DOOR>");
        Door door;
        EXPECT_EQ(-1, door.read(in));
        // State keeps its initial 0, because the outer loop stops before it gets to <STATE>.
        EXPECT_EQ(0, door.state);
        ASSERT_EQ(1u, log.messages().size());
        EXPECT_EQ("Unknown tag: <Q>", log.messages()[0]);
    }
    {
        // The nested record's stream ends: -1 from both, no endless loop.
        std::istringstream in("<INNER> <V> 2 </V>");
        Door door;
        EXPECT_EQ(-1, door.read(in));
    }
}
