// The open traverse document, without any window: its records, the file it
// was read from or saved to, the version of that file, and whether it changed
// since. The table's rows live in the input table; they are handed over when
// the document is opened or saved.
#pragma once

#include "files/FileError.h"
#include "files/TraverseFile.h"
#include "files/TraverseRecords.h"

#include <string>
#include <vector>

namespace tess {

class TTraverseDocument {
public:
    // The header written with the document (this program's).
    TTessarovindaAppHeaderPacked AppHeader = CurrentAppHeader();
    // The header of the file last read or written.
    TTessarovindaAppHeaderPacked FileAppHeader{};
    TTessarovindaInfoHeaderPackedEx InfoHeader{};
    TDatumInfo DatumInfo{};
    TUTMProjectionPacked UTMProjection{};
    // Path of the file (local encoding); empty for a new document.
    std::string FileName;
    // Program version of the file last read or written; 0 for a new document.
    double FileVersion = 0.0;
    bool Modified = false;

    static constexpr double ProgramVersion = kProgramVersion;
    static constexpr double DataVersion = kDataVersion;

    // Reads path in full. On success the records, FileName and FileVersion
    // are the file's, rows holds its table rows and the document is not
    // modified; on failure nothing changes and error says why.
    bool Open(const std::string &path, std::vector<std::string> &rows, TFileError &error);
    // As Open, for a file already read from path in full (a reader of
    // InputKinds.h): the document takes its records, rows its table rows.
    void Take(const std::string &path, TBlockFileReadWrite &&file, std::vector<std::string> &rows);
    // Writes the records and rows to path (safely: the old file stays until
    // the new one is complete). On success FileAppHeader and FileVersion are
    // this program's and the document is not modified; FileName is left to
    // the caller (Save As sets it after its own messages).
    bool Save(const std::string &path, const std::vector<std::string> &rows, TFileError &error);
    // True when the file on disk was written by an older program than this one.
    bool FileIsOlder() const { return DataVersion > FileVersion; }
};

} // namespace tess
