/*
 * Formats compile errors and warnings and keeps them in two separate lists, each in the order
 * reported. The flag set on adding picks the word text() prints, so it must agree with the list
 * the entry goes into.
 */
#include "tools/levelc/Diagnostics.h"

namespace levelc {

std::string Diagnostic::text() const {
    return file + ":" + std::to_string(line) + (warning ? ": warning: " : ": error: ") + message;
}

void Diagnostics::error(const std::string& file, int line, const std::string& message) {
    m_errors.push_back({file, line, message, false});
}

void Diagnostics::warning(const std::string& file, int line, const std::string& message) {
    m_warnings.push_back({file, line, message, true});
}

std::string Diagnostics::text() const {
    std::string all;
    for (const Diagnostic& error : m_errors) {
        all += error.text() + "\n";
    }
    for (const Diagnostic& warning : m_warnings) {
        all += warning.text() + "\n";
    }
    return all;
}

}  // namespace levelc
