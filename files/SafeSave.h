// Replacing a file without ever leaving a half-written copy behind.
#pragma once

#include "FileError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tess {

// Writes bytes to path as a whole: into a new temporary file in the same
// folder, flushed to disk, then renamed over path, then the folder flushed.
// An existing file must be writable by the user; it keeps its permission bits (and, where allowed, its owner);
// a new file gets 0666 less the umask. A symbolic link at path is followed, so
// the file it names is replaced and the link stays.
// Returns true on success. On failure the previous file is untouched, the
// temporary file is removed, and error holds the path and the system's reason.
bool SaveFileAtomically(const std::string &path, const std::vector<uint8_t> &bytes, TFileError &error);

// Reads a whole regular file of at most maxBytes bytes. On failure returns
// false with error holding the path and the reason.
bool LoadWholeFile(const std::string &path, std::size_t maxBytes, std::vector<uint8_t> &bytes,
                   TFileError &error);

} // namespace tess
