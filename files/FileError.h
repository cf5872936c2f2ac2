// Why reading or writing a file failed: the one shape every reader, writer
// and save of the program reports a failure in.
#pragma once

#include <cstdint>
#include <string>

namespace tess {

enum class TFileErrorKind {
    None,    // no failure
    System,  // the system refused: opening, reading, writing, renaming (Reason holds its text)
    Format,  // the bytes are not a traverse file this program can read, or the
             // content cannot be put in the format being written
    TooLarge // larger than this program reads or writes (Reason gives the limit)
};

struct TFileError {
    TFileErrorKind Kind = TFileErrorKind::None;
    std::string Path;    // the file concerned; empty for bytes read from memory
    std::string Reason;  // e.g. "cannot open for reading: No such file or directory"
    int64_t Offset = -1; // byte position of a format fault, -1 when none applies

    bool Failed() const { return Kind != TFileErrorKind::None; }
    // One line for a person: "<path>: <reason> (at byte <offset>)", with the
    // parts that apply.
    std::string Message() const {
        std::string text = Path.empty() ? Reason : Path + ": " + Reason;
        if (Offset >= 0)
            text += " (at byte " + std::to_string(Offset) + ")";
        return text;
    }
};

} // namespace tess
