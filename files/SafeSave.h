// Replacing a file without ever leaving a half-written copy behind. Every
// file the program writes goes through here: documents, table text,
// workbooks, drawings and images.
#pragma once

#include "files/FileError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// Where a writer puts the bytes of a file being saved. Write returns false
// once a write has failed (the failure is kept and reported by the save).
class TSaveSink {
public:
    virtual ~TSaveSink() = default;
    virtual bool Write(const void *data, std::size_t size) = 0;
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
};

// Produces the content of a file into the sink; returns false to abandon the
// save, with error's Reason (and Kind, System when left None) saying why; the
// save gives it the path. The previous file then stays as it was.
using TSaveWriter = std::function<bool(TSaveSink &sink, TFileError &error)>;

// A write beyond RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the
// process mid-write; ignored, the write fails with EFBIG and is reported.
// SafeSave calls it; a program whose libraries write files of their own (a
// workbook writer's temporary files) calls it at start.
void IgnoreFileSizeSignal();

// Writes a whole file safely: the content goes into a new file in the same
// folder that has no name (O_TMPFILE, where the file system supports it) or a
// short temporary name, is flushed to disk, and only then replaces path by a
// rename; the folder is flushed last. A process killed on the way leaves the
// previous file and, with an unnamed file, nothing else. A write beyond the
// process's file-size limit fails with EFBIG instead of killing the process.
//
// An existing file must be writable by the user; it keeps its permission bits
// and, where the system allows, its owner, else at least its group. A new file
// gets 0666 less the umask. A symbolic link at path is followed, so the file
// it names is replaced and the link stays; a link in a world-writable sticky
// folder (such as /tmp), a folder's on the way as much as the file's, is
// followed only when it belongs to the user or to the folder's owner, as the
// kernel's protection of such folders would.
//
// Returns true on success. On failure the previous file is untouched, no
// temporary file is left, and error holds the path and the reason.
bool SafeSave(const std::string &path, const TSaveWriter &writer, TFileError &error);
bool SafeSaveBytes(const std::string &path, const void *data, std::size_t size, TFileError &error);
bool SafeSaveBytes(const std::string &path, const std::vector<uint8_t> &bytes, TFileError &error);
bool SafeSaveBytes(const std::string &path, std::string_view bytes, TFileError &error);

// Opens path for reading without ever blocking (a FIFO with no writer would
// block an ordinary open) and refuses anything but a regular file. On success
// fd is the open descriptor, which the caller closes.
bool OpenRegularFile(const std::string &path, int &fd, TFileError &error);

// Reads a whole regular file of at most maxBytes bytes; a folder, device,
// FIFO or socket is refused at once (standard input goes through
// LoadWholeDescriptor). On failure returns
// false with error holding the path and the reason; a file above the limit is
// refused with Kind TooLarge as soon as the limit is passed, before more is read.
bool LoadWholeFile(const std::string &path, std::size_t maxBytes, std::vector<uint8_t> &bytes,
                   TFileError &error);
// The same from an open descriptor (a file, a pipe, standard input), read to
// its end; name is the path that messages give.
bool LoadWholeDescriptor(int fd, const std::string &name, std::size_t maxBytes, std::vector<uint8_t> &bytes,
                         TFileError &error);

} // namespace tess
