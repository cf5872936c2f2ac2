// Writing a worksheet to a spreadsheet file: the formats of the save dialog,
// how a filter index or a file name chooses one, and the one entry point that
// encodes the sheet and replaces the file safely.
#pragma once

#include "files/FileError.h"
#include "sheet/Worksheet.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tess::sheetio {

// In the order of the save dialog's filters (filter index = value).
enum class SpreadsheetFormat : std::uint8_t {
    Xlsx = 1,  // Office Open XML workbook
    Biff8 = 2, // Excel 97-2003 .xls
    Biff5 = 3, // Excel 5 .xls
    Biff2 = 4, // Excel 2.1 .xls
    Ods = 5,   // OpenDocument spreadsheet
    Csv = 6,   // comma-separated values, UTF-8
    Wiki = 7,  // MediaWiki table text
};

// The format of the save dialog's filter 1..7; none outside that range.
std::optional<SpreadsheetFormat> FormatFromFilterIndex(int filterIndex);
// The format a file name's extension stands for, case-insensitive: ".xlsx",
// ".xls" (BIFF8), ".ods", ".csv", ".wikitable_wikimedia"; none for others.
std::optional<SpreadsheetFormat> FormatFromFileName(const std::string &path);
// The extension the save dialog adds for a filter, with its dot (".xls" for
// all three BIFF versions).
std::string DefaultExtension(SpreadsheetFormat format);
// The format a file is saved in when a dialog's filter chose filterFormat
// and the name given is path: the filter's, unless the name ends in the
// extension of another format, which then wins (as it does on the command
// line). ".xls" keeps the filter's xls version.
SpreadsheetFormat FormatForSave(SpreadsheetFormat filterFormat, const std::string &path);
// Short name for messages and the command line: "xlsx", "xls", "xls5",
// "xls2", "ods", "csv", "wiki".
std::string FormatName(SpreadsheetFormat format);
std::optional<SpreadsheetFormat> FormatFromName(const std::string &name);

// A writer could not encode the sheet: a library refused it, or the system
// refused a file the library wrote on the way (systemError holds its errno).
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string &what, int systemError = 0)
        : std::runtime_error(what), systemError(systemError) {}
    int systemError;
};

// The file bytes of the sheet in a format. What a format cannot hold is
// dropped (see each writer); rows and columns beyond the format's limits are
// not written. Throws WriteError when a library fails.
std::vector<std::uint8_t> EncodeWorkbook(const sheet::Worksheet &sheet, SpreadsheetFormat format);

// Encodes the sheet and replaces path with it as a whole (a new file beside
// it, flushed, renamed over it). On failure an existing file at path is left
// as it was and error says why: Format when the sheet could not be encoded,
// System when a file the encoder wrote on the way failed, else what the safe
// save reports.
bool WriteWorkbook(const sheet::Worksheet &sheet, SpreadsheetFormat format, const std::string &path,
                   TFileError &error);

// A workbook of several sheets (at least one) in xlsx, ods or csv (the
// sheets one after another, each under a record of its name), through the
// same safe save. Other formats hold one sheet only: Format error.
std::vector<std::uint8_t> EncodeWorkbook(const std::vector<const sheet::Worksheet *> &sheets,
                                         SpreadsheetFormat format);
bool WriteWorkbook(const std::vector<const sheet::Worksheet *> &sheets, SpreadsheetFormat format,
                   const std::string &path, TFileError &error);

} // namespace tess::sheetio
