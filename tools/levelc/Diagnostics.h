#pragma once
// The compiler's error list: each error names the source file, its line and
// what is wrong, printed as "file:line: error: message".

#include <string>
#include <vector>

namespace levelc {

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;

    std::string text() const;
};

class Diagnostics {
public:
    void error(const std::string& file, int line, const std::string& message);
    bool empty() const { return m_errors.empty(); }
    std::size_t size() const { return m_errors.size(); }
    const std::vector<Diagnostic>& errors() const { return m_errors; }
    // Every error, one per line.
    std::string text() const;

private:
    std::vector<Diagnostic> m_errors;
};

}  // namespace levelc
