#pragma once
// The compiler's error list: each error names the source file, its line and
// what is wrong, printed as "file:line: error: message". Warnings (what a
// player would see as a fault, but that does not break the level) are kept
// apart and printed as "file:line: warning: message"; levelc --strict fails
// a source on them as on errors.

#include <string>
#include <vector>

namespace levelc {

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
    bool warning = false;

    std::string text() const;
};

class Diagnostics {
public:
    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);
    // The errors alone: a source compiles when it has none.
    bool empty() const { return m_errors.empty(); }
    std::size_t size() const { return m_errors.size(); }
    const std::vector<Diagnostic>& errors() const { return m_errors; }
    const std::vector<Diagnostic>& warnings() const { return m_warnings; }
    // Every error, one per line, then every warning.
    std::string text() const;

private:
    std::vector<Diagnostic> m_errors;
    std::vector<Diagnostic> m_warnings;
};

}  // namespace levelc
