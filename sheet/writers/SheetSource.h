// What a file writer reads of a worksheet, clipped to the limits of its
// format: the cells in row order, the distinct formats with their fonts
// resolved, merges, sizes and the page layout. Every writer goes through this
// one view, so they agree on what the sheet holds.
#pragma once

#include "sheet/Worksheet.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tess::sheetio {

// What a format without merged cells makes of them (BIFF5, BIFF2): a one-row
// merge whose first cell is centred becomes "centred across selection" over
// its cells, so a title spans the columns it spanned; a merge over several
// rows gets a first row high enough for the lines of its text.
enum class MergeHandling { Keep, Flatten };

class SheetSource {
public:
    // maxRows / maxColumns: the format's limits; cells, merges, sizes and
    // ranges beyond them are left out.
    SheetSource(const sheet::Worksheet &sheet, int maxRows, int maxColumns,
                MergeHandling merges = MergeHandling::Keep);

    const sheet::Worksheet &sheet() const { return sheet_; }
    const std::string &name() const { return sheet_.name(); }

    // Rows 0 .. rowCount() - 1 and columns 0 .. columnCount() - 1 hold every
    // cell with a value or a format (0 for an empty sheet).
    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }
    // One past the last stored column of a row, within the limits.
    int rowEnd(int row) const;

    enum class Value { Empty, Text, Number };
    // A number that is not finite is handed out as the text it shows, since
    // no format stores NaN or infinity as a number a reader accepts.
    Value value(int row, int col) const;
    double number(int row, int col) const { return sheet_.cell(row, col).number(); }
    // The text of a text cell, or what a non-finite number shows; valid UTF-8.
    std::string text(int row, int col) const;
    // The cell as displayed: a number through its number format.
    std::string displayText(int row, int col) const;

    sheet::FormatIndex formatIndex(int row, int col) const;
    // Distinct formats by index; fonts have name and size filled in from the
    // sheet's default font.
    const std::vector<sheet::CellFormat> &formats() const { return formats_; }
    // Whether format index is centred across selection (flattened merges
    // only; its horizontal alignment then says Center).
    bool centredAcross(sheet::FormatIndex index) const {
        return index < centredAcross_.size() && centredAcross_[index];
    }

    // Merged ranges that lie wholly inside the limits; none when flattened.
    const std::vector<sheet::CellRange> &merges() const { return merges_; }

    // Sizes in pixels at 96 dpi.
    int defaultColumnWidthPx() const { return sheet_.defaultColumnWidth(); }
    int defaultRowHeightPx() const { return sheet_.defaultRowHeight(); }
    int sizedColumnEnd() const;
    int sizedRowEnd() const;
    bool hasColumnWidth(int col) const { return sheet_.hasColumnWidth(col); }
    bool hasRowHeight(int row) const { return rowHeights_.count(row) || sheet_.hasRowHeight(row); }
    int columnWidthPx(int col) const { return sheet_.columnWidth(col); }
    int rowHeightPx(int row) const;

    // The page layout with print ranges and repeated rows clipped to the
    // limits (dropped when they start beyond them).
    const sheet::PageLayout &pageLayout() const { return layout_; }

    int maxRows() const { return maxRows_; }
    int maxColumns() const { return maxColumns_; }

private:
    const sheet::Worksheet &sheet_;
    int maxRows_;
    int maxColumns_;
    int rowCount_ = 0;
    int columnCount_ = 0;
    std::vector<sheet::CellFormat> formats_;
    std::vector<bool> centredAcross_;
    std::map<std::pair<int, int>, sheet::FormatIndex> formatOverrides_; // (row, col) of flattened merges
    std::map<int, int> rowHeights_;                                      // rows raised for merged texts
    std::vector<sheet::CellRange> merges_;
    sheet::PageLayout layout_;
};

// Pixels at 96 dpi to points.
inline double PixelsToPoints(int px) {
    return px * 0.75;
}
// Pixels at 96 dpi to the stored column width of xlsx and BIFF: widths of
// the maximum digit (7 px in the programs' default font), padding included.
double PixelsToWidthUnits(int px);
// Pixels at 96 dpi to the whole characters of a default column width (the
// 5 px padding left out).
int PixelsToCharacters(int px);
// The border style code of xlsx and BIFF8 (0 none, 1 thin, 2 medium,
// 3 dashed, 4 dotted, 5 thick, 6 double, 7 hair, 8..13 the dashed variants).
int ExcelLineStyle(sheet::LineStyle style);

} // namespace tess::sheetio
