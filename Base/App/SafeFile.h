#pragma once
// Writes a whole file so that it is never left half-written: the content goes
// to a temporary file beside the target, is flushed and synced to disk, and
// then renamed over the old file. On any failure the old file stays exactly as
// it was, the temporary file is removed and the result is -1 (logged).
//
//   std::ostringstream text;
//   text << ...;
//   if (SafeFile::write(path, text.str()) != 0) { ... }

#include <string>

class SafeFile {
public:
    static int write(const std::string& path, const std::string& content);
};
