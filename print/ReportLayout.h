// The printed report of a computation laid out on recorded pages in printer
// dots: title block, project information, summary, and the computation table
// with its column headers on every page; page header, footer and number.
// Needs a QGuiApplication (fonts) but no widgets.
#pragma once

#include "core/ClosureTexts.h"
#include "core/ComputationResult.h"
#include "core/ResultColumns.h"
#include "print/DrawOptions.h"
#include "print/Metafile.h"

#include <QFontMetrics>
#include <QHash>
#include <QPageLayout>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tess {

// The printer page the report is laid out for: resolution in dots per inch
// and the whole sheet in dots.
struct TPageGeometry {
    int XDPI = 600;
    int YDPI = 600;
    int Width = 4960;
    int Height = 7016;
};

// The whole sheet of layout at dpi dots per inch.
TPageGeometry PageGeometry(const QPageLayout &Layout, int DPI);

// A sheet of paper (A4 when paper is not valid) lying as orientation says,
// without margins: what the report is drawn on.
QPageLayout ReportPageLayout(const QPageSize &Paper, int Orientation);

// The density at which point sizes turn into dots when text is measured: the
// layout's own, so a report looks the same whatever screen the machine has.
inline constexpr int LayoutScreenDPI = 96;

// The smallest point size the table is set in to fit the page's width.
inline constexpr double MinTablePointSize = 6.0;

// The table's columns printed side by side on one run of pages: indexes into
// the report's columns (the station number and name lead every set) and
// their edges.
struct TColumnSet {
    std::vector<std::size_t> Columns;
    TColumnTables Tables;
};

// How the table was fitted to the page's width.
struct TTableFit {
    // Turned from portrait to landscape: the table is wider than portrait.
    bool Landscape = false;
    // The table's largest point size when it was made smaller; 0 when not.
    double PointSize = 0.0;
    // Runs of pages with their own columns (1: the whole table side by side).
    int ColumnSets = 1;
};

// Widths of texts in the report's fonts, each distinct text shaped once per
// font: a layout measures every cell to size the columns and again to place
// it. Fonts are compared whole (family, style, pixel size); the widths are
// Qt's advances for the font, in its pixels, as QFontMetrics gives them.
class TTextWidths {
public:
    // Width and line height of text in font; (0, 0) for empty text.
    QSize Extent(const QFont &Font, const QString &Text);
    int Width(const QFont &Font, const QString &Text) { return Extent(Font, Text).width(); }
    // Forgets every font and width.
    void Clear();

private:
    struct TFontWidths {
        explicit TFontWidths(const QFont &F) : Font(F), Metrics(F) {}
        QFont Font;
        QFontMetrics Metrics;
        QHash<QString, int> Widths;
    };
    TFontWidths &Of(const QFont &Font);
    // A report uses a handful of fonts: a short list, the last one first.
    std::vector<std::unique_ptr<TFontWidths>> FFonts;
    TFontWidths *FLast = nullptr;
};

// A table of texts the report draws in place of the computation table: its
// columns (captions, alignment; the Name columns lead every run of pages)
// and every cell's text, row by row in column order.
struct TReportTable {
    QString Title;
    std::vector<TResultColumn> Columns;
    std::vector<std::vector<QString>> Cells;
};

// A framed block of lines under the title: two texts side by side on each
// line; a line without a right text has the frame's whole width.
struct TReportBlock {
    QString Title;
    std::vector<std::array<QString, 2>> Rows;
};

class TReportLayout {
public:
    TReportLayout();
    ~TReportLayout();

    TDrawOptions FDrawOptions;

    // The data the report draws (copies).
    TUTMProjectionPacked FUTMProjection{};
    TTessarovindaInfoHeaderPackedEx FInfoHeader{};
    TSummaryResult FSummaryResult;
    // The angles were adjusted by least squares: the correction lines say
    // the corrections are the residuals.
    bool FLeastSquares = false;
    // The area, closure standard and blunder lines under the summary.
    std::vector<TCheckText> FChecks;
    // The table's columns and rows.
    std::vector<TResultColumn> FColumns = PlainFormColumns();
    std::vector<TResultRow> FRows;
    // The document's path, for the print job's title.
    std::string FFileName;
    // A report of tables of its own (a network's): the title, the blocks and
    // the tables drawn in place of the project, summary and computation
    // table. Empty FTables: the computation's report.
    QString FTitle;
    std::vector<TReportBlock> FBlocks;
    std::vector<TReportTable> FTables;

    // Copies the records, summary, columns, rows and file name of result.
    void SetResult(const TComputationResult &Result);

    // Told the number of pages whenever it changes, and the first page once
    // it exists.
    std::function<void(int)> OnPageCount;
    std::function<void(int)> OnCurrPage;

    // Lays the report out afresh on pages of geometry. Every column is as wide
    // as its widest text; a table wider than the page turns a portrait page
    // to landscape unless FDrawOptions.OrientationFixed, then is set in
    // smaller type down to MinTablePointSize, then continues on further
    // pages of columns. Geometry() and Orientation() give the page used.
    void GeneratePages(const TPageGeometry &Geometry);
    void ClearPages();

    int PageCount() const { return static_cast<int>(FPages.size()); }
    // The page at a 0-based index; null outside the page list.
    TlmfImage *GetImage(int Index) const;
    const TPageGeometry &Geometry() const { return FGeometry; }
    // How the pages lie (poPortrait or poLandscape) and how the table was
    // fitted, as last laid out.
    int Orientation() const { return FOrientation; }
    const TTableFit &TableFit() const { return FFit; }
    // What the fitting changed, in sentences for the user; empty when the
    // table fitted as it was.
    QString FitNote() const;

    // A margin length in the page setup's unit, in horizontal dots.
    double Inch2Cm(double Length) const;
    // The table's column sets, as last laid out.
    const std::vector<TColumnSet> &ColumnSets() const { return FColumnSets; }

    // The text "before" separator, removed from text with the separator; see
    // the definition for the edge cases.
    static QString RemoveFirstWord(const QString &Separator, QString &Text);
    static QString StripFirstWord(const QString &Separator, const QString &Text);

private:
    void NewPage();
    void DrawComputationList();
    void DrawMainTitle(int &Page, int &Y);
    void DrawProjectInfo(int &Page, int &Y);
    void DrawSummaryInfo(int &Page, int &Y);
    void DrawTableHeaders(int &Page, int &Y, const TColumnSet &Set);
    void DrawTableBodys(int &Page, int &Y, const TColumnSet &Set);
    // The text of a body cell, as the report shows it; empty for no value.
    QString CellText(const TResultColumn &Column, const TResultRow &Row, int RowIndex) const;
    // Chooses orientation, table fonts and column sets for the page's width.
    void FitTable();
    // The same for FColumns and FCellTexts as they are, FOrientation and FFit
    // already begun.
    void FitColumns();
    // Fits every one of FTables, the page turned once for the widest.
    void FitTables();
    void DrawTablesReport();
    void DrawBlock(int &Page, int &Y, const TReportBlock &Block);
    // Each column's least width in dots with the table fonts at scale.
    std::vector<double> NaturalWidths(double Scale) const;
    // The sets the columns fall into at natural widths, each within the width.
    std::vector<TColumnSet> SplitColumns(const std::vector<double> &Natural, double Available) const;
    // The columns of set at natural widths, spread over the available width.
    void SpreadColumns(TColumnSet &Set, const std::vector<double> &Natural, double Available) const;
    double AvailableWidth() const;
    // Space kept between a cell's text and each of its lines, in dots.
    int CellPadding() const;
    // A report font as the canvas sets it for paper.
    QFont PrinterFont(const TReportFont &Font) const;
    int ForceNewPageCheck(int &Page, int &Y, const TReportFont &Font);
    int CalculateFontHeight(const TReportFont &Font);
    void DrawHdrFtrPage(int Page);
    void DrawAlignToPageText(int Y, int Align, const QString &Text, const TReportFont &Font);
    void DrawAlignText(int X, int Y, int Align, const QString &Text, const TReportFont &Font);
    void DrawRectAlignText(const TlmfRectangle &Rect, int Align, TTextLayout Layout, const QString &Text,
                           const TReportFont &Font);
    // Lines are kept for the page and drawn when it is complete.
    void DrawVertLine(int X, int Y1, int Y2, int Width);
    void DrawHozLine(int X1, int X2, int Y, int Width);
    void DrawPageLines();
    // The canvas font becomes font at its size on paper; returns the old one.
    QFont UsePrinterFont(const TReportFont &Font);
    int FrameLeft() const;
    int FrameRight() const;
    // Left edges of the two text columns of the project and summary blocks.
    int InfoColumnLeft() const;
    int InfoColumnRight() const;
    int ColumnLeft(const TColumnTable &Column) const;
    int ColumnRight(const TColumnTable &Column) const;

    std::vector<std::unique_ptr<TlmfImage>> FPages;
    std::unique_ptr<TlmfCanvas> FCanvas;
    TPageGeometry FGeometry;
    int FOrientation = poPortrait;
    TTableFit FFit;
    std::vector<TColumnSet> FColumnSets;
    // The table's fonts as fitted.
    TReportFont FHeaderFont, FBodyFont, FStationFont;
    // The body's texts, row by row in column order, made once per layout.
    std::vector<std::vector<QString>> FCellTexts;
    // Every text measured during one layout.
    mutable TTextWidths FWidths;
    // The lines of the page being laid out, in dots, with their pen width.
    struct TPageLine {
        int X1, Y1, X2, Y2, Width;
    };
    std::vector<TPageLine> FPageLines;
    // Each of FTables as fitted: its fonts and column sets.
    struct TFittedTable {
        TReportFont Header, Body, Station;
        std::vector<TColumnSet> Sets;
    };
    std::vector<TFittedTable> FFittedTables;
};

} // namespace tess
