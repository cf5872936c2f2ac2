// The columns of the computation table, described once: the workbook, the
// printed report and the command line's table are all drawn from this list.
// A new column is one entry here plus its number in TResultRow.
#pragma once

#include "core/ComputationResult.h"
#include "core/ResultText.h"

#include <string>
#include <vector>

namespace tess {

// How a column's number is shown.
enum class TColumnKind {
    StationNumber, // 1, 2, 3 ... on station rows
    Name,          // the station name
    Angle,         // degrees, minutes and seconds to 0.1"
    Number,        // a number in the column's NumberFormat
};

struct TResultColumn {
    // The TResultField the column shows; unused for StationNumber.
    int Field = rfName;
    TColumnKind Kind = TColumnKind::Number;
    // Caption lines, separated by '\n'.
    const char *Caption = "";
    // Caption shared with the neighbouring columns of the same group, written
    // above their own captions; empty for a column of its own.
    const char *Group = "";
    // The printed report's caption and group where they read differently.
    const char *ReportCaption = nullptr;
    const char *ReportGroup = nullptr;
    // Spreadsheet number format (also the report's), e.g. "#,##0.000".
    const char *NumberFormat = "";
    // Workbook column width, pixels at 96 dpi; the report's relative width.
    int SheetWidthPx = 80;
    int ReportWidth = 30;
    // The report centres the column's texts (otherwise numbers go right).
    bool ReportCentred = false;
    // The command line's table: caption, width in characters and decimals;
    // a column without a caption is not shown there.
    const char *TextCaption = nullptr;
    int TextWidth = 12;
    int TextDecimals = 4;
    // Whether the column belongs in the table of result, and whether the
    // fixed-layout outputs (workbook, report) keep it, empty, when it does not.
    bool (*AppliesTo)(const TComputationResult &result) = nullptr;
    bool KeptEmptyInForms = false;

    bool Applies(const TComputationResult &result) const { return AppliesTo == nullptr || AppliesTo(result); }
    const char *ReportCaptionText() const { return ReportCaption ? ReportCaption : Caption; }
    const char *ReportGroupText() const { return ReportGroup ? ReportGroup : Group; }
};

// Every column, in table order.
const std::vector<TResultColumn> &ResultColumns();

// The columns a fixed-layout output (workbook, report) shows for result, and
// those the command line's table shows; under least squares the angle
// correction column is captioned as the residuals it holds.
std::vector<TResultColumn> FormColumns(const TComputationResult &result);
std::vector<TResultColumn> TextTableColumns(const TComputationResult &result);
// The fixed-layout columns of a compass-rule computation on the plane grid:
// what a form shows before it is given a result.
std::vector<TResultColumn> PlainFormColumns();

// The number a column shows on a row, or nothing when the cell is empty.
// rowIndex counts from 0 over all rows (stations and legs).
bool ColumnValue(const TResultColumn &column, const TResultRow &row, int rowIndex, double &value);

} // namespace tess
