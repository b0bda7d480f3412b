#pragma once
// Tag text: the whitespace-separated token streams of level files and saved
// games. A record is an opening tag token, its content and its closing tag
// token. Every record reader is entered after its caller has consumed the
// opening tag and uses TagRecord for the loop over its fields:
//
//   int ShpCoord::read(std::istream& in) {
//       TagRecord record(in, "</COORD>");
//       while (record.next()) {
//           if (!(record.field("<X>", m_x) || record.field("<Y>", m_y) ||
//                 record.field("<Z>", m_z))) {
//               record.unknown();
//           }
//       }
//       return record.result();
//   }
//
// The loop ends at the closing tag (result 0) or at the first failure (-1):
// an unknown tag (logged "Unknown tag: " + token), the end of the stream, or
// a value that does not parse. After a failure the rest of the record stays
// unread. Compact records of plain values use TagText::readValues.

#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace TagText {

// Reads one token; false when the stream has none left.
bool readToken(std::istream& in, std::string& token);

// Parses a whole token as a value. Numbers must use the whole token; doubles
// must be finite; flags are "0" or "1". The value is untouched on failure.
bool parse(const std::string& token, int& value);
bool parse(const std::string& token, unsigned& value);
bool parse(const std::string& token, double& value);
bool parse(const std::string& token, float& value);
bool parse(const std::string& token, bool& value);
bool parse(const std::string& token, std::string& value);

// Reads one token and parses it; false (logged) at the end of the stream or
// when the token does not parse.
template <class T>
bool readValue(std::istream& in, T& value);

// Reads several values in order; false at the first that fails.
template <class... T>
bool readValues(std::istream& in, T&... values) {
    return (readValue(in, values) && ...);
}

// Reads one token and compares it with `tag`; false (logged) when the stream
// ends or the token differs.
bool expect(std::istream& in, const char* tag);

// Reads one token without examining it (a closing tag by convention); false
// (logged) when the stream has none left.
bool skipToken(std::istream& in);

// The tag tokens of a text ("<...>", two characters or more), in order,
// into `tags` (emptied first). A reader whose record it read can compare
// them with the tags its writer gives back, to tell a damaged record.
void collectTags(const std::string& text, std::vector<std::string>& tags);

// Writes the tokens on one line, separated by single blanks; the end of line
// flushes.
template <class... T>
void writeLine(std::ostream& out, const T&... tokens) {
    const char* separator = "";
    ((out << separator << tokens, separator = " "), ...);
    out << std::endl;
}

// Writes each token on a line of its own.
template <class... T>
void writeLines(std::ostream& out, const T&... tokens) {
    ((out << tokens << std::endl), ...);
}

}  // namespace TagText

class TagRecord {
public:
    TagRecord(std::istream& in, const char* endTag);

    // Reads the next token. False when it is the closing tag (success), when
    // the stream ends before it (failure) or once the record has failed.
    bool next();

    const std::string& token() const { return m_token; }
    bool is(const char* tag) const { return m_token == tag; }

    // When the current token is `tag`: reads the value into `value`, then the
    // field's closing tag without comparing it, and returns true (the record
    // fails when either is missing or the value does not parse).
    template <class T>
    bool field(const char* tag, T& value) {
        if (!is(tag)) {
            return false;
        }
        T parsed = value;
        if (TagText::readValue(m_in, parsed) && TagText::skipToken(m_in)) {
            value = std::move(parsed);
        } else {
            fail();
        }
        return true;
    }

    // When the current token is `tag`: hands the stream to a nested record's
    // reader (a callable taking std::istream& and returning 0 or -1) and
    // returns true; the record fails when the nested reader does.
    template <class Reader>
    bool record(const char* tag, Reader&& reader) {
        if (!is(tag)) {
            return false;
        }
        if (reader(m_in) != 0) {
            fail();
        }
        return true;
    }

    // The current token is no known tag: logs "Unknown tag: " + token at the
    // caller's file and line, and fails the record.
    void unknown(const char* file = __builtin_FILE(), int line = __builtin_LINE());

    void fail() { m_result = -1; }
    int result() const { return m_result; }
    bool failed() const { return m_result != 0; }
    std::istream& stream() { return m_in; }

private:
    std::istream& m_in;
    const char* m_endTag;
    std::string m_token;
    int m_result = 0;
};
