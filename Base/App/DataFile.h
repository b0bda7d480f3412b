#pragma once
// Reading the files of the game's data (pictures, sounds, levels): only a
// regular file is opened, and nothing is ever waited on. A folder, a named
// pipe or a device in a file's place is refused before it is opened (opening
// a pipe for reading would wait for a writer, reading a folder fails midway,
// a device may never end), and a file is read whole or not at all.
//
//   std::vector<unsigned char> bytes;
//   std::string why;
//   if (!DataFile::read(path, bytes, &why)) { ... "missing", "a folder" ... }
//
// Every reason is one DamagedData names the file with.

#include <cstddef>
#include <string>
#include <vector>

class DataFile {
public:
    // No file of the game's data comes near: a larger one is refused rather
    // than read into memory.
    static constexpr std::size_t kMaxSize = 64u << 20;

    // The file at path opened for reading (close-on-exec, blocking reads):
    // its descriptor, which the caller closes. -1 when the place holds no
    // regular file that opens; then *why, when given, says what it holds:
    // "missing", "a folder", "not a regular file", "too large", or the
    // system's reason.
    static int open(const std::string& path, std::string* why = nullptr);
    // The whole file at path (an empty file gives no bytes and true). False,
    // the bytes empty and *why set as open sets it ("cannot be read to its
    // end" when a read fails midway), when it cannot be read whole.
    static bool read(const std::string& path, std::vector<unsigned char>& bytes, std::string* why = nullptr);
    static bool read(const std::string& path, std::string& bytes, std::string* why = nullptr);
};
