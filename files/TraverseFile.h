// Reading and writing traverse documents (.trv).
//
// A file is the application header (1290 bytes), the project information
// (8449), the datum (534) and the UTM settings (26), followed by the grid-text
// block: a signed 32-bit highest line index, then per line a signed 32-bit
// byte length and the line's bytes. All numbers little-endian. Files whose
// header version is below 2.0 have the older layout of LegacyTraverseFile.h
// and are converted while they are read; they are always written in the
// current layout.
//
// Typical use:
//   TBlockFileReadWrite file(path);
//   if (!file.ReadTraverseFile()) report(file.ReadError.Message());
//   ... file.InfoHeader, file.DatumInfo, file.UTMProjection, file.LineStrings,
//       file.FileVersion, file.FileVersionText(), file.OlderLayout
//
//   TBlockFileReadWrite out(path);
//   out.SetCurAppHeader(CurrentAppHeader());   // the default already
//   out.InfoHeader = ...; out.DatumInfo = ...; out.UTMProjection = ...;
//   out.AssignLineStrings(rows);
//   if (!out.WriteTraverseFile()) report(out.SaveError.Message());
#pragma once

#include "files/FileError.h"
#include "files/LegacyTraverseFile.h"
#include "files/TraverseRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tess {

// Rows of the input table below its caption row: the most lines a read keeps.
inline constexpr std::size_t kGridLineCapacity = 1999;
// The longest table line a file may hold: seven cells of at most a few
// kilobytes each. A longer line cannot come from a table a person typed and
// is refused, so a damaged or hostile file never makes the window lay out
// megabytes of text in one cell; a table with such a line is not written.
inline constexpr std::size_t kMaxGridLineBytes = 64u * 1024u;
// A traverse file is about 10 KB plus its table text; anything beyond this is
// refused before it is parsed, and never written.
inline constexpr std::size_t kMaxTraverseFileBytes = 64u * 1024u * 1024u;

class TBlockFileReadWrite {
public:
    TBlockFileReadWrite() = default;
    explicit TBlockFileReadWrite(std::string fileName) : FileName(std::move(fileName)) {}

    // Reads the file named by FileName (or by path, which then becomes
    // FileName) as a whole. On success the records, LineStrings, FileVersion
    // and OlderLayout hold the file's content. On failure returns false,
    // leaves them as they were, and ReadError says why: Kind System when the
    // file could not be read, Kind Format when its bytes are not a traverse
    // file (the caller's "is not format of Tessarovinda." case).
    bool ReadTraverseFile();
    bool ReadTraverseFile(const std::string &path);
    // The same from bytes in memory; never reads outside [data, data + size).
    bool ReadTraverseBytes(const uint8_t *data, std::size_t size);

    // Writes CurAppHeader, InfoHeader, DatumInfo, UTMProjection and
    // LineStrings to FileName (or to path, which then becomes FileName),
    // replacing any file there only once the new one is complete on disk.
    // Sets Saved; on failure returns false, the previous file is untouched and
    // SaveError holds the path and the reason: Kind TooLarge for a document
    // above kMaxTraverseFileBytes, which the reader would refuse.
    bool WriteTraverseFile();
    bool WriteTraverseFile(const std::string &path);
    // The exact bytes WriteTraverseFile writes. Throws std::length_error for
    // a table whose line count does not fit 32 bits or with a line longer
    // than kMaxGridLineBytes.
    std::vector<uint8_t> WriteTraverseBytes() const;

    const TTessarovindaAppHeaderPacked &GetFileAppHeader() const { return FileAppHeader; }
    void SetCurAppHeader(const TTessarovindaAppHeaderPacked &header) { CurAppHeader = header; }
    // The lines to write, copied.
    void AssignLineStrings(const std::vector<std::string> &lines) { LineStrings = lines; }
    // The Version text of the header read, e.g. "2.75" or "1.20".
    std::string FileVersionText() const { return FileAppHeader.Version.Str(); }

    // Splits "Major.Minor.Build" into its decimal parts. All three start at 0
    // and keep what was read before a stop; true only when all three parts
    // were read. A part that passes 10000 stops the parse with false.
    // "2.75" gives 2 and 75 (result false: no build part).
    static bool SplitVersion(const std::string &text, int &major, int &minor, int &build);

    // Converts the records of an older file: the ten header texts as they
    // are, the eight project texts from code page 874 to UTF-16 (cut at their
    // field's capacity, zero-filled), the minus-sign flag, and the datum
    // values and its two extra texts. False only when the system has no
    // converter for code page 874.
    static bool TransferOld2NewType(const TTessarovindaAppHeader &oldHeader,
                                    const TTessarovindaInfoHeader &oldInfo,
                                    TTessarovindaAppHeaderPacked &newHeader,
                                    TTessarovindaInfoHeaderPackedEx &newInfo, TDatumInfo &datum);

    bool Saved = false;                                             // the last write completed
    std::vector<std::string> LineStrings;                           // lines read, or lines to write
    TTessarovindaAppHeaderPacked CurAppHeader = CurrentAppHeader(); // header to write
    TTessarovindaAppHeaderPacked FileAppHeader;                     // header read
    TTessarovindaInfoHeaderPackedEx InfoHeader;
    TDatumInfo DatumInfo;
    TUTMProjectionPacked UTMProjection;
    std::string FileName;
    double FileVersion = 0.0;         // Major + Minor / 100 of the header read
    bool OlderLayout = false;         // the file read had the layout of versions below 2
    std::size_t GridTextOffset = 0;   // where the grid-text block of the file read began
    std::size_t DroppedLineCount = 0; // lines read beyond kGridLineCapacity, not kept
    TFileError ReadError;
    TFileError SaveError;
};

} // namespace tess
