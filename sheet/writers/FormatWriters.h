// One writer per file format, each returning the whole file; EncodeWorkbook
// chooses among them. Each throws WriteError when its library fails.
#pragma once

#include "sheet/Worksheet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tess::sheetio {

using Bytes = std::vector<std::uint8_t>;

Bytes WriteXlsx(const sheet::Worksheet &sheet);
Bytes WriteBiff8(const sheet::Worksheet &sheet);
Bytes WriteBiff5(const sheet::Worksheet &sheet);
Bytes WriteBiff2(const sheet::Worksheet &sheet);
Bytes WriteOds(const sheet::Worksheet &sheet);
Bytes WriteCsv(const sheet::Worksheet &sheet);
Bytes WriteWikiTable(const sheet::Worksheet &sheet);

// Workbooks of several sheets, in order: the xlsx and ods workbooks hold
// them as sheets; the CSV file has each under a record of its name, an
// empty record between them.
Bytes WriteXlsxBook(const std::vector<const sheet::Worksheet *> &sheets);
Bytes WriteOdsBook(const std::vector<const sheet::Worksheet *> &sheets);
Bytes WriteCsvBook(const std::vector<const sheet::Worksheet *> &sheets);

// A CSV text field as written: with a single quote in front when it begins
// with a character that makes spreadsheets read it as a formula ("=", "+",
// "-", "@", tab, carriage return); otherwise unchanged.
std::string NeutralisedCsvText(const std::string &text);

// The xls record streams without their container (for checks of the record
// sequence): BIFF8 and BIFF5 as they go into the compound file, BIFF2 as written.
Bytes Biff8Stream(const sheet::Worksheet &sheet);
Bytes Biff5Stream(const sheet::Worksheet &sheet);

} // namespace tess::sheetio
