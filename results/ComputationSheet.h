// The computation table's worksheet: title block, section rows, closure
// rows, column headers and one row per station and per leg of the result
// lines, with the page layout the workbook is printed with. Plain C++: it
// fills a worksheet, whether a widget shows it or a writer saves it.
#pragma once

#include "core/ClosureTexts.h"
#include "core/ComputationResult.h"
#include "core/ResultColumns.h"
#include "core/TraverseModel.h"
#include "sheet/Worksheet.h"

#include <string>
#include <vector>

namespace tess {

class TComputationSheet {
public:
    // Border of the title block, headers and body: a thin black line.
    static constexpr sheet::BorderLine THIN_BORDER{sheet::LineStyle::Thin, sheet::Black};
    // Background of the column header cells.
    static constexpr sheet::Color DARKGREEN{35, 86, 55};
    // Background of the station rows of the body.
    static constexpr sheet::Color CLEARGREEN{218, 239, 226};
    // With the usual columns, A to N hold the table and column O closes it
    // on the right; LastTableColumn() tells for the columns shown.
    static constexpr int DefaultLastTableColumn = 13;
    // Texts of the title block and station names are cut to this many bytes
    // (at a character boundary); numbers are never cut.
    static constexpr std::size_t MaxTextBytes = 255;

    // The sheet must outlive this object.
    explicit TComputationSheet(sheet::Worksheet &Sheet);

    // Empties the worksheet: values, formats, merges, row heights and column widths.
    void ClearContents();
    // The whole table of a computation, as the steps below in their order:
    // ClearContents, the settings it was computed with, the columns, the
    // summary, the rows, the headers. The window's table and every workbook
    // are filled by this alone.
    void Fill(const TComputationResult &Result);
    // The check lines (area, closure standard, blunder hint) written below
    // the body, a failed test in red; none by default.
    void SetChecks(std::vector<TCheckText> Checks) { FChecks = std::move(Checks); }
    // The body's columns (by default every column of the result table).
    void SetColumns(std::vector<TResultColumn> Columns);
    void SetUTMProjection(const TUTMProjectionPacked &Settings) { FUTMProjection = Settings; }
    void SetInfoHeader(const TTessarovindaInfoHeaderPackedEx &Info) { FInfoHeader = Info; }
    // Copies the summary; its ErrorAngles give the number of sections.
    void SetSummaryResult(const TSummaryResult &Summary);
    // The angles were adjusted by least squares: the summary's correction
    // lines then say the corrections are the residuals (false by default).
    void SetLeastSquares(bool LeastSquares) { FLeastSquares = LeastSquares; }
    // Writes one body row per result row, each number as a number cell in
    // its column's format and each angle as its degree text, then the page
    // layout.
    void SetRows(const std::vector<TResultRow> &Rows);
    // Column widths, row heights (pixels at 96 dpi) and rows 1 to 11 + S.
    void FillAndFormatHeaders();
    // Portrait, margins, one page wide, the print range and the header rows
    // repeated on each page, page numbers in the footer.
    void SetPageLayout();

    int SectionCount() const { return FSectionCount; }
    // The last column of the table, and the narrow one that closes it.
    int LastTableColumn() const { return static_cast<int>(FColumns.size()) - 1; }
    int ClosingColumn() const { return LastTableColumn() + 1; }
    // The columns needed to show the table, the closing one included.
    int ColumnCountNeeded() const { return ClosingColumn() + 1; }
    // Number of body lines last written.
    int LineCount() const { return FLineCount; }
    // The rows below the body: a blank one and the check lines (none
    // without check lines).
    int CheckRowCount() const { return FChecks.empty() ? 0 : static_cast<int>(FChecks.size()) + 1; }
    // The rows the grid needs: S + ItemCount + 12, and a blank row and one a
    // check line when there are check lines.
    int RowCountNeeded() const;
    // Worksheet rows (from 0) of the first header row and of the first body row.
    int HeaderRow() const { return 9 + FSectionCount; }
    int FirstBodyRow() const { return 11 + FSectionCount; }

    const TTessarovindaInfoHeaderPackedEx &InfoHeader() const { return FInfoHeader; }
    const TUTMProjectionPacked &UTMProjection() const { return FUTMProjection; }
    const TSummaryResult &SummaryResult() const { return FSummaryResult; }

private:
    void WriteSizes();
    void WriteRowText(int row, const std::string &left, const std::string &right, sheet::Color color,
                      const sheet::Font &font);

    sheet::Worksheet &FSheet;
    TTessarovindaInfoHeaderPackedEx FInfoHeader{};
    TUTMProjectionPacked FUTMProjection{};
    TSummaryResult FSummaryResult;
    std::vector<TResultColumn> FColumns = PlainFormColumns();
    std::vector<TCheckText> FChecks;
    int FSectionCount = 0;
    int FLineCount = 0;
    bool FLeastSquares = false;
};

// printf-style number texts of the title block, "." as decimal separator:
// FormatFloat is "%width.decimalsf"; FormatGrouped is "%width.decimalsn",
// the integer part grouped in threes by commas. Both pad with spaces in front.
std::string FormatFloat(double value, int width, int decimals);
std::string FormatGrouped(double value, int width, int decimals);
// The first maxBytes bytes of UTF-8 text, never ending inside a character.
std::string CutUtf8(const std::string &text, std::size_t maxBytes);

} // namespace tess
