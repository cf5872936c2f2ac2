// An in-memory worksheet: cells with text or number values and a shared
// format each, merged ranges, column widths, row heights and a page layout.
// The grid widgets show and edit it; the file writers read it.
#pragma once

#include "sheet/CellFormat.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tess::sheet {

// The largest sheet the xlsx format allows.
inline constexpr int MaxRows = 1048576;
inline constexpr int MaxColumns = 16384;

// A rectangle of cells, (row, column) counted from 0, first and last
// inclusive. Written in that order: CellRange{firstRow, firstCol, lastRow, lastCol}.
struct CellRange {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;

    static constexpr CellRange cell(int row, int col) { return {row, col, row, col}; }

    constexpr int rowCount() const { return lastRow - firstRow + 1; }
    constexpr int colCount() const { return lastCol - firstCol + 1; }
    constexpr bool isSingleCell() const { return firstRow == lastRow && firstCol == lastCol; }
    constexpr bool contains(int row, int col) const {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    constexpr bool intersects(const CellRange &other) const {
        return firstRow <= other.lastRow && other.firstRow <= lastRow && firstCol <= other.lastCol &&
               other.firstCol <= lastCol;
    }
    // The same rectangle with first <= last in both directions.
    constexpr CellRange normalized() const {
        return {std::min(firstRow, lastRow), std::min(firstCol, lastCol), std::max(firstRow, lastRow),
                std::max(firstCol, lastCol)};
    }
    // The smallest range holding both.
    constexpr CellRange united(const CellRange &other) const {
        return {std::min(firstRow, other.firstRow), std::min(firstCol, other.firstCol),
                std::max(lastRow, other.lastRow), std::max(lastCol, other.lastCol)};
    }

    friend constexpr bool operator==(const CellRange &, const CellRange &) = default;
};

enum class CellKind : std::uint8_t { Empty, Text, Number };

// One cell: its value and the index of its format in the sheet's FormatTable.
// Texts live once in the sheet's text pool; a cell points at its text.
class Cell {
public:
    CellKind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == CellKind::Empty; }
    // The text of a text cell (UTF-8); empty for other kinds.
    const std::string &text() const;
    // The value of a number cell; 0 for other kinds.
    double number() const { return kind_ == CellKind::Number ? number_ : 0.0; }
    FormatIndex formatIndex() const { return format_; }

private:
    friend class Worksheet;
    union {
        double number_ = 0.0;
        const std::string *text_;
    };
    FormatIndex format_ = FormatTable::DefaultIndex;
    CellKind kind_ = CellKind::Empty;
};

// What changed, for a view that shows the sheet.
struct SheetChange {
    std::optional<CellRange> cells; // values or formats changed inside this range
    bool merges = false;            // merged ranges were added or removed
    bool sizes = false;             // column widths, row heights or their defaults changed
};

enum class PageOrientation : std::uint8_t { Portrait, Landscape };

// Paper sizes; the values are the xlsx/BIFF paper size codes.
enum class PaperSize : std::uint8_t { Letter = 1, Legal = 5, A3 = 8, A4 = 9, A5 = 11 };

// Page margins in millimetres. The defaults are the spreadsheet programs'
// "Normal" margins (0.75 in top and bottom, 0.7 in at the sides, 0.3 in for
// header and footer).
struct PageMargins {
    double topMm = 19.05;
    double bottomMm = 19.05;
    double leftMm = 17.78;
    double rightMm = 17.78;
    double headerMm = 7.62;
    double footerMm = 7.62;

    friend bool operator==(const PageMargins &, const PageMargins &) = default;
};

// A run of rows or of columns, counted from 0, both ends inclusive.
struct LineSpan {
    int first = 0;
    int last = 0;

    friend bool operator==(const LineSpan &, const LineSpan &) = default;
};

// How the sheet is printed; stored by the file formats that have a place for it.
struct PageLayout {
    PageOrientation orientation = PageOrientation::Portrait;
    PaperSize paperSize = PaperSize::A4;
    PageMargins margins;
    int scalePercent = 100; // used when fitToPages is off
    bool fitToPages = false;
    int fitWidthPages = 1;                   // 0: as many pages as needed
    int fitHeightPages = 1;                  // 0: as many pages as needed
    std::vector<CellRange> printRanges;      // empty: the whole used range
    std::optional<LineSpan> repeatedRows;    // printed at the top of every page
    std::optional<LineSpan> repeatedColumns; // printed at the left of every page
    // Header and footer of every page in the xlsx code form: "&L", "&C", "&R"
    // start the left, centre and right parts, "&P" is the page number, "&N"
    // the page count, "&&" an ampersand. Empty: none.
    std::string header;
    std::string footer;

    friend bool operator==(const PageLayout &, const PageLayout &) = default;
};

// A worksheet. Cells are addressed (row, col) from 0 up to MaxRows - 1 and
// MaxColumns - 1; every operation that writes outside that throws
// std::out_of_range, every operation that reads there sees an empty cell.
// Storage is dense over the rows and columns that were written.
class Worksheet {
public:
    using ChangeListener = std::function<void(const SheetChange &)>;

    explicit Worksheet(std::string name = "Sheet1");
    Worksheet(const Worksheet &) = delete;
    Worksheet &operator=(const Worksheet &) = delete;
    Worksheet(Worksheet &&) = default;
    Worksheet &operator=(Worksheet &&) = default;

    const std::string &name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // ---- Values

    // The cell at (row, col); an empty cell with the default format where
    // nothing was ever written.
    const Cell &cell(int row, int col) const;
    CellKind kind(int row, int col) const { return cell(row, col).kind(); }

    // A text cell; empty text leaves the cell without value (its format stays).
    void setText(int row, int col, std::string text);
    // A value and the format it is shown with, at once: filling a table
    // cell by cell, a third of the time went on finding the cell twice.
    void setText(int row, int col, std::string text, FormatIndex index);
    void setNumber(int row, int col, double value, FormatIndex index);
    // A number cell; NaN and infinities are stored as they are.
    void setNumber(int row, int col, double value);
    // Text as a person types it: text that reads as a number (see
    // readTypedNumber) becomes a number cell, other text a text cell as typed,
    // empty text clears the value. Returns the kind the cell now has.
    CellKind setCellFromTyped(int row, int col, const std::string &text);
    // Removes the value, keeps the format.
    void clearValue(int row, int col);
    void clearValues(const CellRange &range);
    // Removes every value, format and merge; widths, heights, default font,
    // page layout and name stay.
    void clear();

    // The cell's content as an editor shows it: a text as it is, a number as
    // the shortest text that reads back as the same double, "" when empty.
    std::string cellText(int row, int col) const;
    // The same text into out's own storage.
    void copyCellText(int row, int col, std::string &out) const;
    // The cell as displayed: a number through its number format, a text as it is.
    std::string displayText(int row, int col) const;

    // ---- Formats

    const FormatTable &formats() const { return formats_; }
    FormatIndex formatIndex(int row, int col) const { return cell(row, col).formatIndex(); }
    const CellFormat &format(int row, int col) const { return formats_[formatIndex(row, col)]; }

    void setFormat(int row, int col, const CellFormat &format);
    void setFormat(const CellRange &range, const CellFormat &format);
    // std::out_of_range when `index` is not in formats().
    void setFormatIndex(int row, int col, FormatIndex index);

    // Derives each cell's new format from its current one by calling
    // change(CellFormat &). In the range form `change` runs once per distinct
    // format of the range, so it must depend on its argument alone.
    template <class Change> void changeFormat(int row, int col, Change &&change);
    template <class Change> void changeFormat(const CellRange &range, Change &&change);

    // Name, size (points) and style together; empty name / size 0 mean the default font.
    void setFont(int row, int col, const std::string &name, double sizePt, FontStyle style);
    void setFont(const CellRange &range, const std::string &name, double sizePt, FontStyle style);
    void setFontName(int row, int col, const std::string &name);
    void setFontName(const CellRange &range, const std::string &name);
    void setFontSize(int row, int col, double sizePt);
    void setFontSize(const CellRange &range, double sizePt);
    void setFontStyle(int row, int col, FontStyle style);
    void setFontStyle(const CellRange &range, FontStyle style);
    void setFontColor(int row, int col, Color color);
    void setFontColor(const CellRange &range, Color color);
    // No colour removes the fill.
    void setBackground(int row, int col, std::optional<Color> color);
    void setBackground(const CellRange &range, std::optional<Color> color);
    // Sets the given sides of every cell to `line` (LineStyle::None removes
    // them); the other sides stay as they are.
    void setBorders(int row, int col, BorderSides sides, BorderLine line);
    void setBorders(const CellRange &range, BorderSides sides, BorderLine line);
    void setHorizontalAlignment(int row, int col, HorizontalAlignment alignment);
    void setHorizontalAlignment(const CellRange &range, HorizontalAlignment alignment);
    void setVerticalAlignment(int row, int col, VerticalAlignment alignment);
    void setVerticalAlignment(const CellRange &range, VerticalAlignment alignment);
    void setWordWrap(int row, int col, bool wrap);
    void setWordWrap(const CellRange &range, bool wrap);
    // An Excel pattern (see formatNumber); empty for "General".
    void setNumberFormat(int row, int col, const std::string &pattern);
    void setNumberFormat(const CellRange &range, const std::string &pattern);

    // The font of cells whose format leaves name or size empty.
    const Font &defaultFont() const { return defaultFont_; }
    void setDefaultFont(const std::string &name, double sizePt);
    // The cell's font with the defaults filled in.
    Font effectiveFont(int row, int col) const;

    // ---- Merged ranges

    // Merges a range of at least two cells into one shown by its top-left
    // cell; merges it overlaps are removed first. False (and nothing
    // changes) for a single cell. The values of covered cells are kept.
    bool addMerge(const CellRange &range);
    // Removes the merge covering (row, col); false when there is none.
    bool removeMerge(int row, int col);
    std::optional<CellRange> mergeAt(int row, int col) const;
    const std::vector<CellRange> &merges() const { return merges_; }

    // ---- Sizes, in pixels at 96 dpi

    int defaultColumnWidth() const { return defaultColumnWidth_; }
    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultColumnWidth(int px);
    void setDefaultRowHeight(int px);
    // A negative size returns the column or row to the default.
    void setColumnWidth(int col, int px);
    void setRowHeight(int row, int px);
    int columnWidth(int col) const;
    int rowHeight(int row) const;
    bool hasColumnWidth(int col) const;
    bool hasRowHeight(int row) const;
    // One past the last column / row with a size of its own (0 when none).
    int sizedColumnEnd() const { return static_cast<int>(columnWidths_.size()); }
    int sizedRowEnd() const { return static_cast<int>(rowHeights_.size()); }

    // ---- Page layout

    PageLayout &pageLayout() { return pageLayout_; }
    const PageLayout &pageLayout() const { return pageLayout_; }

    // ---- Extent

    // Rows 0 .. storedRowCount() - 1 may hold cells; storedColumnCount(row)
    // is one past the last stored cell of that row. For writers that walk
    // the cells; a stored cell may still be empty with the default format.
    int storedRowCount() const { return static_cast<int>(rows_.size()); }
    int storedColumnCount(int row) const;
    // The smallest range holding every cell with a value or a format other
    // than the default, and every merge; none for an untouched sheet.
    std::optional<CellRange> usedRange() const;
    // The smallest range holding every cell with a value.
    std::optional<CellRange> valueRange() const;

    // ---- Change notification

    // The listener hears of every change; between beginUpdate and the
    // matching endUpdate the changes are gathered and reported once.
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }
    void beginUpdate() { ++updateDepth_; }
    void endUpdate();
    bool isUpdating() const { return updateDepth_ > 0; }

private:
    static constexpr FormatIndex NotDerived = ~FormatIndex{0};

    static void checkCell(int row, int col);
    static CellRange checkedRange(const CellRange &range);
    Cell &touch(int row, int col);
    std::vector<Cell> &touchRow(int row, int lastCol);
    void notify(const SheetChange &change);
    void notifyCells(const CellRange &range) { notify({range, false, false}); }

    std::string name_;
    std::vector<std::vector<Cell>> rows_;
    // Node-based, so the cells' pointers stay valid as it grows; 6000 marker
    // cells share one string. Cleared with the cells by clear().
    std::unordered_set<std::string> texts_;
    // What clear() emptied, kept for the next fill: rows with their storage
    // and the pool's nodes with their strings' storage, so that filling a
    // table again allocates nothing it had before.
    std::vector<std::vector<Cell>> spareRows_;
    std::vector<std::unordered_set<std::string>::node_type> spareTexts_;
    const std::string *intern(std::string &&text);
    // Throws std::out_of_range for an index the format table does not hold.
    void checkFormat(FormatIndex index) const;
    FormatTable formats_;
    Font defaultFont_{"Arial", 10, {}, Black};
    std::vector<CellRange> merges_;
    int defaultColumnWidth_ = 64;
    int defaultRowHeight_ = 20;
    std::vector<int> columnWidths_; // -1: default
    std::vector<int> rowHeights_;   // -1: default
    PageLayout pageLayout_;
    ChangeListener listener_;
    int updateDepth_ = 0;
    std::optional<SheetChange> pending_;
};

template <class Change> void Worksheet::changeFormat(int row, int col, Change &&change) {
    Cell &target = touch(row, col);
    CellFormat format = formats_[target.format_];
    change(format);
    target.format_ = formats_.intern(format);
    notifyCells(CellRange::cell(row, col));
}

template <class Change> void Worksheet::changeFormat(const CellRange &range, Change &&change) {
    const CellRange area = checkedRange(range);
    // Old index -> derived index, so a 16 000-cell range costs a handful of interns.
    std::vector<FormatIndex> derived(formats_.size(), NotDerived);
    for (int row = area.firstRow; row <= area.lastRow; ++row) {
        std::vector<Cell> &cells = touchRow(row, area.lastCol);
        for (int col = area.firstCol; col <= area.lastCol; ++col) {
            FormatIndex &index = cells[static_cast<std::size_t>(col)].format_;
            if (derived[index] == NotDerived) {
                CellFormat format = formats_[index];
                change(format);
                derived[index] = formats_.intern(format);
            }
            index = derived[index];
        }
    }
    notifyCells(area);
}

} // namespace tess::sheet
