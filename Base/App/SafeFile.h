#pragma once
// Writes a whole file so that it is never left half-written: the content goes
// to a temporary file beside the target, is flushed and synced to disk, and
// then renamed over the old file. On any failure the old file stays exactly as
// it was, the temporary file is removed and the result is -1 (logged). A
// symbolic link at the target is replaced by the file, never written
// through, so nothing outside the target's folder is touched (logged).
//
// Reading takes only regular files (a symbolic link is followed): a folder,
// a device or a pipe is refused without waiting on it, and at most `limit`
// bytes are read, so a file that never ends cannot hold the reader up.
//
//   std::ostringstream text;
//   text << ...;
//   if (SafeFile::write(path, text.str()) != 0) { ... }

#include <cstddef>
#include <string>
#include <vector>

class SafeFile {
public:
    static int write(const std::string& path, const std::string& content);
    // The first `limit` bytes of the file into content. 0, or -1 when the
    // file is missing (errno ENOENT, not logged), is not a regular file or
    // cannot be read (both logged); content is then empty.
    static int read(const std::string& path, std::size_t limit, std::string& content);

    // Removes what writes that were cut off (a process killed between its
    // temporary file and the rename) left in the folder: for each of the
    // given file names, the files "<name>.tmp-XXXXXX" that write makes.
    // Nothing else is touched. Each removal is logged; the result is their
    // number.
    static int removeLeftovers(const std::string& folder, const std::vector<std::string>& names);
};
