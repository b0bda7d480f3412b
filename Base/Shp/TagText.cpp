/*
 * Turns whitespace-separated tokens into checked values and drives the field loop of a tagged
 * record. Readers pull a token from the stream, parse it whole and store it only on success,
 * logging what stopped them. TagRecord keeps its own current token, apart from the shared scratch
 * one, so reading a field's value does not disturb the tag being matched. Its failure is sticky
 * and ends the loop.
 */
#include "Base/Shp/TagText.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Base/App/Log.h"

namespace TagText {

namespace {

// The token of readValue, expect and skipToken: one buffer reused, so that
// reading a long file allocates nothing per token.
std::string& scratchToken() {
    // Each thread has its own buffer; its content lasts only until the next read through it on
    // that thread.
    static thread_local std::string token;
    return token;
}

}  // namespace

bool readToken(std::istream& in, std::string& token) {
    return static_cast<bool>(in >> token);
}

bool parse(const std::string& token, int& value) {
    if (token.empty()) {
        return false;
    }
    // strtol sets errno on overflow but never clears it, so an older ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(token.c_str(), &end, 10);
    // The int limits matter where long is wider: 3000000000 fits a 64-bit long but is refused
    // here.
    if (*end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool parse(const std::string& token, unsigned& value) {
    // strtoul accepts a minus sign and wraps the number round, so the sign is refused first.
    if (token.empty() || token[0] == '-') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(token.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed > UINT_MAX) {
        return false;
    }
    value = static_cast<unsigned>(parsed);
    return true;
}

bool parse(const std::string& token, double& value) {
    if (token.empty()) {
        return false;
    }
    char* end = nullptr;
    const double parsed = std::strtod(token.c_str(), &end);
    // This refuses "inf" and "nan", and also "1e999", which strtod turns into infinity.
    if (*end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool parse(const std::string& token, float& value) {
    double parsed = 0.0;
    // The bound lies just under the largest float, so the cast below cannot overflow; "1e39" is
    // refused.
    if (!parse(token, parsed) || std::fabs(parsed) > 3.4e38) {
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

bool parse(const std::string& token, bool& value) {
    if (token == "0" || token == "1") {
        value = token == "1";
        return true;
    }
    return false;
}

bool parse(const std::string& token, std::string& value) {
    value = token;
    return true;
}

template <class T>
bool readValue(std::istream& in, T& value) {
    std::string& token = scratchToken();
    if (!readToken(in, token)) {
        KM_LOG("Unexpected end of data");
        return false;
    }
    if (!parse(token, value)) {
        KM_LOG("Bad value: ", token);
        return false;
    }
    return true;
}

// The template body is visible only here, so a further value type needs its own line or it will
// not link.
template bool readValue<int>(std::istream&, int&);
template bool readValue<unsigned>(std::istream&, unsigned&);
template bool readValue<double>(std::istream&, double&);
template bool readValue<float>(std::istream&, float&);
template bool readValue<bool>(std::istream&, bool&);
template bool readValue<std::string>(std::istream&, std::string&);

bool expect(std::istream& in, const char* tag) {
    std::string& token = scratchToken();
    if (!readToken(in, token)) {
        KM_LOG("Unexpected end of data before ", tag);
        return false;
    }
    if (token != tag) {
        KM_LOG("Unknown tag: ", token);
        return false;
    }
    return true;
}

void collectTags(const std::string& text, std::vector<std::string>& tags) {
    tags.clear();
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        const std::size_t start = i;
        while (i < n && std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            ++i;
        }
        // The length test comes first: after trailing blanks start equals n and the token is
        // empty. "<A> 5 </A>" yields "<A>" and "</A>".
        if (i - start >= 2 && text[start] == '<' && text[i - 1] == '>') {
            tags.emplace_back(text, start, i - start);
        }
    }
}

bool skipToken(std::istream& in) {
    if (!readToken(in, scratchToken())) {
        KM_LOG("Unexpected end of data");
        return false;
    }
    return true;
}

}  // namespace TagText

// Stream and end tag are referred to, not copied, and must outlive the record.
TagRecord::TagRecord(std::istream& in, const char* endTag) : m_in(in), m_endTag(endTag) {}

bool TagRecord::next() {
    // A failed record consumes nothing more; since false also means the closing tag, callers check
    // result().
    if (m_result != 0) {
        return false;
    }
    if (!TagText::readToken(m_in, m_token)) {
        KM_LOG("Unexpected end of data before ", m_endTag);
        m_result = -1;
        return false;
    }
    return m_token != m_endTag;
}

void TagRecord::unknown(const char* file, int line) {
    Log::line(file, line, "Unknown tag: ", m_token);
    m_result = -1;
}
