#include "sheet/writers/SheetWriters.h"

#include "core/AngleText.h"
#include "files/SafeSave.h"
#include "sheet/writers/FormatWriters.h"

#include <algorithm>

namespace tess::sheetio {

namespace {

struct FormatInfo {
    SpreadsheetFormat format;
    const char *name;
    const char *extension;
};

constexpr FormatInfo kFormats[] = {
    {SpreadsheetFormat::Xlsx, "xlsx", ".xlsx"},
    {SpreadsheetFormat::Biff8, "xls", ".xls"},
    {SpreadsheetFormat::Biff5, "xls5", ".xls"},
    {SpreadsheetFormat::Biff2, "xls2", ".xls"},
    {SpreadsheetFormat::Ods, "ods", ".ods"},
    {SpreadsheetFormat::Csv, "csv", ".csv"},
    {SpreadsheetFormat::Wiki, "wiki", ".wikitable_wikimedia"},
};

const FormatInfo &Info(SpreadsheetFormat format) {
    for (const FormatInfo &info : kFormats) {
        if (info.format == format)
            return info;
    }
    return kFormats[0];
}

} // namespace

std::optional<SpreadsheetFormat> FormatFromFilterIndex(int filterIndex) {
    if (filterIndex < 1 || filterIndex > 7)
        return std::nullopt;
    return static_cast<SpreadsheetFormat>(filterIndex);
}

std::optional<SpreadsheetFormat> FormatFromFileName(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    const std::string extension = AsciiLower(path.substr(dot));
    // ".xls" stands for the current xls version; the older ones are chosen by filter or name.
    for (const FormatInfo &info : kFormats) {
        if (extension == info.extension)
            return info.format;
    }
    return std::nullopt;
}

std::string DefaultExtension(SpreadsheetFormat format) {
    return Info(format).extension;
}

SpreadsheetFormat FormatForSave(SpreadsheetFormat filterFormat, const std::string &path) {
    const std::optional<SpreadsheetFormat> named = FormatFromFileName(path);
    if (named && DefaultExtension(*named) != DefaultExtension(filterFormat))
        return *named;
    return filterFormat;
}

std::string FormatName(SpreadsheetFormat format) {
    return Info(format).name;
}

std::optional<SpreadsheetFormat> FormatFromName(const std::string &name) {
    for (const FormatInfo &info : kFormats) {
        if (name == info.name)
            return info.format;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> EncodeWorkbook(const sheet::Worksheet &sheet, SpreadsheetFormat format) {
    switch (format) {
    case SpreadsheetFormat::Xlsx:
        return WriteXlsx(sheet);
    case SpreadsheetFormat::Biff8:
        return WriteBiff8(sheet);
    case SpreadsheetFormat::Biff5:
        return WriteBiff5(sheet);
    case SpreadsheetFormat::Biff2:
        return WriteBiff2(sheet);
    case SpreadsheetFormat::Ods:
        return WriteOds(sheet);
    case SpreadsheetFormat::Csv:
        return WriteCsv(sheet);
    case SpreadsheetFormat::Wiki:
        return WriteWikiTable(sheet);
    }
    throw WriteError("unknown spreadsheet format");
}

std::vector<std::uint8_t> EncodeWorkbook(const std::vector<const sheet::Worksheet *> &sheets,
                                         SpreadsheetFormat format) {
    if (sheets.empty())
        throw WriteError("a workbook needs a sheet");
    switch (format) {
    case SpreadsheetFormat::Xlsx:
        return WriteXlsxBook(sheets);
    case SpreadsheetFormat::Ods:
        return WriteOdsBook(sheets);
    case SpreadsheetFormat::Csv:
        return WriteCsvBook(sheets);
    default:
        break;
    }
    if (sheets.size() == 1)
        return EncodeWorkbook(*sheets.front(), format);
    throw WriteError(FormatName(format) + " holds one sheet only; write xlsx, ods or csv");
}

namespace {

template <typename Sheets>
bool EncodeAndSave(const Sheets &sheets, SpreadsheetFormat format, const std::string &path, TFileError &error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodeWorkbook(sheets, format);
    } catch (const WriteError &e) {
        error = {e.systemError != 0 ? TFileErrorKind::System : TFileErrorKind::Format, path, e.what(), -1};
        return false;
    } catch (const std::exception &e) {
        error = {TFileErrorKind::Format, path, e.what(), -1};
        return false;
    }
    return SafeSaveBytes(path, bytes, error);
}

} // namespace

bool WriteWorkbook(const sheet::Worksheet &sheet, SpreadsheetFormat format, const std::string &path,
                   TFileError &error) {
    return EncodeAndSave(sheet, format, path, error);
}

bool WriteWorkbook(const std::vector<const sheet::Worksheet *> &sheets, SpreadsheetFormat format,
                   const std::string &path, TFileError &error) {
    return EncodeAndSave(sheets, format, path, error);
}

} // namespace tess::sheetio
