/*
 * Checks how a ShpCoord is read from tagged text, written back and used for simple geometry. A
 * table of inputs drives one parameterized test, which compares the return value, the three
 * fields, the captured log and the stream position after each read. Two further tests tie write to
 * read: one fixes the exact text, the other sends points through both directions. The caller
 * consumes the opening <COORD>, so read is handed a stream that starts just behind it, in the
 * table as well as in the round trip.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Base/Shp/ShpCoord.h"
#include "tests/support/TestSupport.h"

namespace {

struct CoordReadCase {
    const char* name;
    const char* input;  // everything after the opening "<COORD>"
    int result;
    // A failing row still lists the fields stored before the failure. "<X> 4 </X>" without the
    // record's end gives -1 with x at 4, whereas "<X> 4" without its closing tag leaves x at 10.
    double x, y, z;          // expected coordinate (starts at 10, 20, 30)
    const char* logMessage;  // expected message of the one log line, or nullptr
    // A null here skips the check; it does not claim that the stream is used up.
    const char* rest;        // the next token left in the stream, or nullptr
};

// The rest column shows where a failed read stops. A bad value is consumed but its closing tag is
// not, so "</X>" follows "abc"; after an unknown tag its value is still waiting, as the "4" behind
// <SPRITE>.
const CoordReadCase kCoordReads[] = {
    {"full record", "<X> 1 </X> <Y> 2.5 </Y> <Z> -3 </Z> </COORD> next", 0, 1, 2.5, -3, nullptr, "next"},
    {"one field keeps the others", "<Y> 5 </Y> </COORD>", 0, 10, 5, 30, nullptr, nullptr},
    {"any order, last value wins", "<Z> 1 </Z> <X> 2 </X> <Z> 3 </Z> </COORD>", 0, 2, 20, 3, nullptr,
     nullptr},
    {"field closing tag is not compared", "<X> 1 </Y> </COORD>", 0, 1, 20, 30, nullptr, nullptr},
    {"layout over lines does not matter", "\n<X>\n\t7\n</X>\n\n</COORD>", 0, 7, 20, 30, nullptr, nullptr},
    {"empty record", "</COORD>", 0, 10, 20, 30, nullptr, nullptr},
    {"unknown tag stops the record", "<X> 1 </X> <SPRITE> 4 </SPRITE> </COORD>", -1, 1, 20, 30,
     "Unknown tag: <SPRITE>", "4"},
    {"tags are case-sensitive", "<x> 1 </x> </COORD>", -1, 10, 20, 30, "Unknown tag: <x>", "1"},
    {"stream ends after a field tag", "<X>", -1, 10, 20, 30, "Unexpected end of data", nullptr},
    {"stream ends before the closing field tag", "<X> 4", -1, 10, 20, 30, "Unexpected end of data", nullptr},
    {"stream ends before the record's end", "<X> 4 </X>", -1, 4, 20, 30,
     "Unexpected end of data before </COORD>", nullptr},
    {"value that does not parse", "<X> abc </X> </COORD>", -1, 10, 20, 30, "Bad value: abc", "</X>"},
    {"value with trailing garbage", "<Y> 5px </Y> </COORD>", -1, 10, 20, 30, "Bad value: 5px", "</Y>"},
    {"value that is not finite", "<Z> nan </Z> </COORD>", -1, 10, 20, 30, "Bad value: nan", "</Z>"},
    {"empty stream", "", -1, 10, 20, 30, "Unexpected end of data before </COORD>", nullptr},
};

// GoogleTest finds this overload through argument-dependent lookup, so it has to stay in the
// namespace of CoordReadCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const CoordReadCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

class CoordRead : public testing::TestWithParam<CoordReadCase> {};

TEST_P(CoordRead, GivesResultFieldsLogAndStreamPosition) {
    const CoordReadCase& c = GetParam();
    LogCapture log;
    std::istringstream in(c.input);
    // Three different non-zero start values reveal a field that read reset or mixed up with
    // another.
    ShpCoord coord(10, 20, 30);
    EXPECT_EQ(c.result, coord.read(in));
    EXPECT_EQ(c.x, coord.x());
    EXPECT_EQ(c.y, coord.y());
    EXPECT_EQ(c.z, coord.z());
    const std::vector<std::string> messages = log.messages();
    if (c.logMessage == nullptr) {
        EXPECT_TRUE(messages.empty()) << log.text();
    } else {
        // Has to be an ASSERT, because messages[0] on an empty vector would be undefined
        // behaviour.
        ASSERT_EQ(1u, messages.size()) << log.text();
        EXPECT_EQ(c.logMessage, messages[0]);
    }
    // If the stream has no token left, next stays empty and the comparison with rest fails.
    std::string next;
    if (c.rest != nullptr) {
        in >> next;
        EXPECT_EQ(c.rest, next);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CoordRead, testing::ValuesIn(kCoordReads),
                         [](const testing::TestParamInfo<CoordReadCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "full record" becomes "full_record". Names must also be
                             // unique, so two rows may not differ in punctuation alone.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(ShpCoord, UnknownTagLogLineNamesTheReaderSourceFile) {
    LogCapture log;
    std::istringstream in("<W> 1 </W> </COORD>");
    ShpCoord coord;
    EXPECT_EQ(-1, coord.read(in));
    ASSERT_EQ(1u, log.lines().size());
    const std::string line = log.lines()[0];
    // Position 0 pins the source path to the start of the line; the message follows after a
    // separator.
    EXPECT_EQ(0u, line.find("Base/Shp/ShpCoord.cpp : ")) << line;
    EXPECT_NE(std::string::npos, line.find(" : Unknown tag: <W>")) << line;
}

// The eleven tokens are the record's two tags plus opening tag, value and closing tag for each of
// the three fields.
TEST(ShpCoord, WritesElevenTokensOnePerLineWithSixSignificantDigits) {
    std::ostringstream out;
    ShpCoord(2.3456789, -1, 1e-7).write(out);
    EXPECT_EQ("<COORD>\n<X>\n2.34568\n</X>\n<Y>\n-1\n</Y>\n<Z>\n1e-07\n</Z>\n</COORD>\n", out.str());
}

TEST(ShpCoord, WriteThenReadGivesTheSamePointToSixDigits) {
    // 123456789 is the lossy case: six digits leave 1.23457e+08, which is 211 off. The tolerance
    // of 1e-5 allows about 1234 there, but it is zero for a coordinate of 0, which must come back
    // exactly.
    const ShpCoord points[] = {{0, 0, 0}, {2.3456789, -400.5, 1000000}, {123456789, -0.000123456, 5e20}};
    for (const ShpCoord& original : points) {
        std::stringstream stream;
        original.write(stream);
        std::string open;
        stream >> open;
        ASSERT_EQ("<COORD>", open);
        ShpCoord copy;
        ASSERT_EQ(0, copy.read(stream));
        EXPECT_NEAR(original.x(), copy.x(), std::abs(original.x()) * 1e-5);
        EXPECT_NEAR(original.y(), copy.y(), std::abs(original.y()) * 1e-5);
        EXPECT_NEAR(original.z(), copy.z(), std::abs(original.z()) * 1e-5);
        // What was written once reads back and writes the same text again.
        std::ostringstream first;
        std::ostringstream second;
        original.write(first);
        copy.write(second);
        EXPECT_EQ(first.str(), second.str());
    }
}

// The numbers form whole distances: (1, 2, 3) moved by (2, 2, -3) is (3, 4, 0), 5 from the origin.
// With z at 12 the distance is the root of 9 + 16 + 144, which is 13.
TEST(ShpCoord, GeometryOperations) {
    ShpCoord a(1, 2, 3);
    a.translate(2, 2, -3);
    EXPECT_TRUE(a.equals(ShpCoord(3, 4, 0)));
    EXPECT_DOUBLE_EQ(5.0, a.distance(ShpCoord()));
    double x = 0, y = 0, z = 0;
    a.get(x, y, z);
    EXPECT_EQ(3, x);
    EXPECT_EQ(4, y);
    EXPECT_EQ(0, z);
    a.setZ(12);
    EXPECT_DOUBLE_EQ(13.0, a.distance(ShpCoord()));
}
