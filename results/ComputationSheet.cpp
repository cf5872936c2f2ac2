#include "results/ComputationSheet.h"

#include "core/AngleText.h"
#include "core/ResultText.h"
#include "core/Translation.h"
#include "grid/model/MergedCells.h"
#include "sheet/NumberFormat.h"

#include <cstdint>
#include <unordered_map>

namespace tess {

namespace {

using sheet::Blue;
using sheet::CellRange;
using sheet::Color;
using sheet::HorizontalAlignment;
using sheet::Maroon;
using sheet::Navy;
using sheet::Purple;
using sheet::Teal;
using sheet::VerticalAlignment;

constexpr const char *FontName = "Tahoma";
constexpr sheet::FontStyle Bold{true, false, false, false};
constexpr sheet::FontStyle Regular{};

// Width of the narrow column that closes the table on the right.
constexpr int ClosingColumnWidth = 2;

constexpr int DefaultRowHeight = 25;

// How a body cell is written, which with its column decides its format.
// Background: a cell of the row that takes no value, only the row's colour.
enum class TBodyCell { StationNumber, Name, EmptyName, Empty, Angle, Number, Background };
constexpr int LeftHalfLast = 6;   // A to G
constexpr int RightHalfFirst = 7; // H to N

std::string Padded(std::string text, int width) {
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string Info(const TTessarovindaInfoHeaderPackedEx &info, TInfoTextIndex field) {
    return Utf16ToUtf8(InfoText(info, field));
}

std::string DMS(double degrees) {
    return DegreeToDMSUtf8(TSeparatorType::stDegree, degrees);
}

} // namespace

std::string FormatFloat(double value, int width, int decimals) {
    return Padded(FormatFixed(value, decimals), width);
}

std::string FormatGrouped(double value, int width, int decimals) {
    std::string pattern = "#,##0";
    if (decimals > 0)
        pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return Padded(sheet::formatNumber(value, pattern), width);
}

std::string CutUtf8(const std::string &text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

TComputationSheet::TComputationSheet(sheet::Worksheet &Sheet) : FSheet(Sheet) {}

void TComputationSheet::Fill(const TComputationResult &Result) {
    ClearContents();
    SetUTMProjection(Result.Settings.UTMProjection);
    SetInfoHeader(Result.Settings.InfoHeader);
    SetColumns(FormColumns(Result));
    SetChecks(ResultCheckTexts(Result));
    SetSummaryResult(Result.SummaryResult);
    SetLeastSquares(Result.Adjustment.IsLeastSquares());
    SetRows(Result.Rows);
    FillAndFormatHeaders();
}

void TComputationSheet::SetColumns(std::vector<TResultColumn> Columns) {
    FColumns = std::move(Columns);
}

void TComputationSheet::ClearContents() {
    FSheet.clear();
    // Heights of a longer earlier table would otherwise stay below this one,
    // and widths of a wider one beside it.
    for (int row = FSheet.sizedRowEnd() - 1; row >= 0; --row)
        FSheet.setRowHeight(row, -1);
    for (int col = FSheet.sizedColumnEnd() - 1; col >= 0; --col)
        FSheet.setColumnWidth(col, -1);
    FLineCount = 0;
}

void TComputationSheet::SetSummaryResult(const TSummaryResult &Summary) {
    FSummaryResult = Summary;
    FSectionCount = static_cast<int>(FSummaryResult.ErrorAngles.size());
}

int TComputationSheet::RowCountNeeded() const {
    return FSectionCount + FSummaryResult.ItemCount + 12 + CheckRowCount();
}

void TComputationSheet::WriteSizes() {
    FSheet.setDefaultFont(FontName, 10);
    FSheet.setDefaultRowHeight(DefaultRowHeight);
    for (int col = 0; col <= LastTableColumn(); ++col)
        FSheet.setColumnWidth(col, FColumns[static_cast<std::size_t>(col)].SheetWidthPx);
    FSheet.setColumnWidth(ClosingColumn(), ClosingColumnWidth);
    const int s = FSectionCount;
    FSheet.setRowHeight(0, 35);
    FSheet.setRowHeight(1, 35);
    FSheet.setRowHeight(2, 30);
    for (int row = 3; row <= 8 + s; ++row) // rows 4 to 9 + S
        FSheet.setRowHeight(row, 26);
    FSheet.setRowHeight(9 + s, 22);
    FSheet.setRowHeight(10 + s, 22);
    for (int i = 0; i < FLineCount; ++i)
        FSheet.setRowHeight(FirstBodyRow() + i, 26);
}

void TComputationSheet::WriteRowText(int row, const std::string &left, const std::string &right, Color color,
                                     const sheet::Font &font) {
    WriteMergedCells(FSheet, left, CellRange{row, 0, row, LeftHalfLast}, HorizontalAlignment::Left,
                     VerticalAlignment::Center, sheet::White, color, font, THIN_BORDER,
                     sheet::BorderSides::all());
    WriteMergedCells(FSheet, right, CellRange{row, RightHalfFirst, row, LastTableColumn()},
                     HorizontalAlignment::Left, VerticalAlignment::Center, sheet::White, color, font,
                     THIN_BORDER, sheet::BorderSides::all());
}

void TComputationSheet::FillAndFormatHeaders() {
    const int s = FSectionCount;
    WriteSizes();

    sheet::Font font{FontName, 14, Bold, Purple};
    const std::string title = FUTMProjection.UseUTM
                                  ? TranslateText("tess::ComputationSheet", "TRAVERSE COMPUTATION ON UTM")
                                  : TranslateText("tess::ComputationSheet", "TRAVERSE COMPUTATION");
    for (int row = 0; row <= 1; ++row) {
        const std::string text = row == 0 ? title : CutUtf8(Info(FInfoHeader, iiOrganization), MaxTextBytes);
        WriteMergedCells(FSheet, text, CellRange{row, 0, row, LastTableColumn()}, HorizontalAlignment::Center,
                         VerticalAlignment::Center, sheet::White, Purple, font, THIN_BORDER,
                         sheet::BorderSides::all());
    }

    font.sizePt = 12;
    const auto labelled = [](const std::string &label, const std::string &value) {
        return CutUtf8(label + value, MaxTextBytes);
    };
    WriteRowText(
        2, labelled(TranslateText("tess::ComputationSheet", "Project : "), Info(FInfoHeader, iiProjectName)),
        labelled(TranslateText("tess::ComputationSheet", "Location : "), Info(FInfoHeader, iiLocation)), Teal,
        font);
    WriteRowText(
        3, labelled(TranslateText("tess::ComputationSheet", "Loop No. : "), Info(FInfoHeader, iiLoopNo)),
        labelled(TranslateText("tess::ComputationSheet", "Observed Date : "),
                 Info(FInfoHeader, iiSurveyDate)),
        Teal, font);
    WriteRowText(
        4,
        labelled(TranslateText("tess::ComputationSheet", "From Station : "),
                 Info(FInfoHeader, iiFromStation)),
        labelled(TranslateText("tess::ComputationSheet", "To Station : "), Info(FInfoHeader, iiToStation)),
        Teal, font);

    font.sizePt = 10;
    font.style = Regular;
    const auto &errors = FSummaryResult.ErrorAngles;
    const auto &corrections = FSummaryResult.CorrAngles;
    for (int k = 1; k <= s; ++k) {
        const double error = errors[static_cast<std::size_t>(k - 1)] * 3600.0;
        // A summary whose arrays differ in length shows 0 rather than reading past one.
        const double correction = k - 1 < static_cast<int>(corrections.size())
                                      ? corrections[static_cast<std::size_t>(k - 1)] * 3600.0
                                      : 0.0;
        const std::string section =
            s >= 2 ? TranslateText("tess::ComputationSheet", " section ") + std::to_string(k) : std::string();
        const std::string left = TranslateText("tess::ComputationSheet", "Error angle") + section + " = " +
                                 FormatFloat(error, 3, 2) +
                                 TranslateText("tess::ComputationSheet", " second");
        const std::string right =
            TranslateText("tess::ComputationSheet", "Correction angle") + section + " = " +
            (FLeastSquares
                 ? TranslateText("tess::ResultText", LeastSquaresCorrectionText)
                 : FormatFloat(correction, 3, 2) + TranslateText("tess::ComputationSheet", " second"));
        WriteRowText(4 + k, left, right, Maroon, font);
    }

    const bool meanElevation = FUTMProjection.UseUTM && FUTMProjection.UseMeanElevation;
    const std::string latitude = LatitudeToDMSUtf8(TSeparatorType::stDegree, FSummaryResult.MeanLatitude);
    WriteRowText(5 + s,
                 meanElevation ? TranslateText("tess::ComputationSheet", "Mean Latitude = ") + latitude
                               : std::string(TranslateText("tess::ComputationSheet", "Mean Latitude = ")) +
                                     TranslateText("tess::ComputationSheet", "N/A"),
                 meanElevation ? TranslateText("tess::ComputationSheet", "Mean Elevation = ") +
                                     FormatFloat(FSummaryResult.MeanElevation, 4, 1) + " m."
                               : TranslateText("tess::ComputationSheet", "Combined Scale Factor = ") +
                                     (FUTMProjection.UseUTM ? FormatFloat(FUTMProjection.ScaleFactor, 0, 8)
                                                            : TranslateText("tess::ComputationSheet", "N/A")),
                 Blue, font);
    // Off the UTM grid nothing is reduced to a grid: no factor, no grid distance.
    WriteRowText(6 + s,
                 TranslateText("tess::ComputationSheet", "Sum Observed Distance = ") +
                     FormatGrouped(FSummaryResult.SumObsDist, 8, 3) + " m.",
                 TranslateText("tess::ComputationSheet", "Sum Grid Distance = ") +
                     (FUTMProjection.UseUTM ? FormatGrouped(FSummaryResult.SumGridDist, 8, 3) + " m."
                                            : TranslateText("tess::ComputationSheet", "N/A")),
                 Blue, font);
    // Without a closure the figures are not available; zeros would read as a
    // perfect closure.
    const bool closure = FSummaryResult.HasClosure;
    const auto metres = [closure](double value) {
        return closure ? FormatFloat(value, 5, 3) + " m." : TranslateText("tess::ComputationSheet", "N/A");
    };
    WriteRowText(7 + s,
                 TranslateText("tess::ComputationSheet", "Error in Northing = ") +
                     metres(FSummaryResult.ErrorNorthing),
                 TranslateText("tess::ComputationSheet", "Error in Easting = ") +
                     metres(FSummaryResult.ErrorEasting),
                 Blue, font);
    WriteRowText(8 + s,
                 TranslateText("tess::ComputationSheet", "Linear Closure = ") +
                     metres(FSummaryResult.Misclosure),
                 TranslateText("tess::ComputationSheet", "Closing Ratio = ") +
                     (closure ? ClosingRatioText(FSummaryResult)
                              : std::string("1 : ") + TranslateText("tess::ComputationSheet", "N/A")),
                 Navy, font);

    FSheet.setBorders(CellRange{0, ClosingColumn(), 10 + s, ClosingColumn()}, sheet::BorderSide::Left,
                      THIN_BORDER);

    // Column headers: one caption per column over both header rows, except
    // the two pairs under a shared caption.
    const int top = HeaderRow();
    const int bottom = top + 1;
    const sheet::Font headerFont{FontName, 10, Regular, sheet::White};
    const auto header = [&](const std::string &text, const CellRange &range) {
        WriteMergedCells(FSheet, text, range, HorizontalAlignment::Center, VerticalAlignment::Center,
                         DARKGREEN, sheet::White, headerFont, THIN_BORDER, sheet::BorderSides::all());
    };
    for (int col = 0; col <= LastTableColumn(); ++col) {
        const TResultColumn &column = FColumns[static_cast<std::size_t>(col)];
        // Captions break lines with CR LF, as the grid shows them.
        std::string caption;
        for (const char c : std::string_view(TranslateText("tess::ResultColumns", column.Caption)))
            caption += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const std::string group = column.Group;
        if (group.empty()) {
            header(caption, {top, col, bottom, col});
            if (caption.find('\n') != std::string::npos)
                FSheet.setWordWrap(CellRange{top, col, bottom, col}, true);
            continue;
        }
        int last = col;
        while (last < LastTableColumn() && FColumns[static_cast<std::size_t>(last) + 1].Group == group)
            ++last;
        header(TranslateText("tess::ResultColumns", column.Group), {top, col, top, last});
        for (int member = col; member <= last; ++member)
            header(TranslateText("tess::ResultColumns", FColumns[static_cast<std::size_t>(member)].Caption),
                   {bottom, member, bottom, member});
        col = last;
    }
    FSheet.setBorders(CellRange{top, 0, bottom, LastTableColumn()}, sheet::BorderSides::all(), THIN_BORDER);
}

void TComputationSheet::SetRows(const std::vector<TResultRow> &Rows) {
    FLineCount = 0;
    const int first = FirstBodyRow();
    const sheet::Font bodyFont{FontName, 9, Regular, sheet::Black};
    // A cell's format follows from the one it had, its row's background, its
    // column and its kind: each distinct one is made once and shared by index.
    std::unordered_map<std::uint64_t, sheet::FormatIndex> derived;
    const int lastTableColumn = LastTableColumn();
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const TResultRow &item = Rows[i];
        const int row = first + static_cast<int>(i);
        const sheet::Color background = item.IsStation ? CLEARGREEN : sheet::White;
        FSheet.setRowHeight(row, 26);
        ++FLineCount;

        for (int col = 0; col <= lastTableColumn; ++col) {
            TBodyCell kind = TBodyCell::Background;
            const TResultColumn &column = FColumns[static_cast<std::size_t>(col)];
            double value = 0.0;
            const bool hasValue = ColumnValue(column, item, static_cast<int>(i), value);
            std::string text;
            if (column.Kind == TColumnKind::StationNumber) {
                if (hasValue)
                    kind = TBodyCell::StationNumber;
            } else if (column.Kind == TColumnKind::Name && item.IsStation) {
                // Only a text is ever cut, so no figure of a station with a
                // long name is lost.
                text = CutUtf8(item.Name, MaxTextBytes);
                kind = TBodyCell::Name;
            } else if (!hasValue) {
                kind = column.Kind == TColumnKind::Name ? TBodyCell::EmptyName : TBodyCell::Empty;
            } else if (column.Kind == TColumnKind::Angle) {
                text = DMS(value);
                kind = TBodyCell::Angle;
            } else {
                kind = TBodyCell::Number;
            }
            // The value goes in with the format it is shown with.
            const auto write = [&](sheet::FormatIndex format) {
                switch (kind) {
                case TBodyCell::Background:
                    FSheet.setFormatIndex(row, col, format);
                    break;
                case TBodyCell::StationNumber:
                case TBodyCell::Number:
                    FSheet.setNumber(row, col, value, format);
                    break;
                case TBodyCell::Name:
                case TBodyCell::EmptyName:
                case TBodyCell::Empty:
                case TBodyCell::Angle:
                    FSheet.setText(row, col, std::move(text), format);
                    break;
                }
            };
            const sheet::FormatIndex start = FSheet.formatIndex(row, col);
            const std::uint64_t key = (static_cast<std::uint64_t>(start) << 24) |
                                      (static_cast<std::uint64_t>(col) << 8) |
                                      (static_cast<std::uint64_t>(kind) << 1) | (item.IsStation ? 1u : 0u);
            if (const auto known = derived.find(key); known != derived.end()) {
                write(known->second);
                continue;
            }
            write(start);
            FSheet.changeFormat(row, col, [&](sheet::CellFormat &format) {
                format.background = background;
                switch (kind) {
                case TBodyCell::Background:
                    return;
                case TBodyCell::StationNumber:
                    format.numberFormat = "0";
                    format.horizontalAlignment = HorizontalAlignment::Center;
                    break;
                case TBodyCell::Name:
                    format.numberFormat.clear();
                    format.horizontalAlignment = HorizontalAlignment::Center;
                    break;
                case TBodyCell::EmptyName:
                    break;
                case TBodyCell::Empty:
                case TBodyCell::Angle:
                    format.horizontalAlignment = HorizontalAlignment::Right;
                    break;
                case TBodyCell::Number:
                    format.numberFormat = column.NumberFormat;
                    format.horizontalAlignment = HorizontalAlignment::Right;
                    break;
                }
                format.font.name = bodyFont.name;
                format.font.sizePt = bodyFont.sizePt;
                format.font.style = bodyFont.style;
                format.font.color = bodyFont.color;
                format.verticalAlignment = VerticalAlignment::Center;
            });
            derived.emplace(key, FSheet.formatIndex(row, col));
        }
    }
    const int lastBorderRow = HeaderRow() + 1 + FLineCount;
    FSheet.setBorders(CellRange{HeaderRow() + 1, 0, lastBorderRow, LastTableColumn()},
                      sheet::BorderSides::all(), THIN_BORDER);
    // The checks below the table, after one blank row.
    const sheet::Font checkFont{FontName, 10, Regular, sheet::Black};
    for (std::size_t k = 0; k < FChecks.size(); ++k) {
        const int row = first + FLineCount + 1 + static_cast<int>(k);
        const sheet::Color color = FChecks[k].Passed == false ? sheet::Color{192, 0, 0} : sheet::Black;
        WriteMergedCells(FSheet, CutUtf8(FChecks[k].Line(), MaxTextBytes),
                         CellRange{row, 0, row, LastTableColumn()}, HorizontalAlignment::Left,
                         VerticalAlignment::Center, sheet::White, color, checkFont, THIN_BORDER,
                         sheet::BorderSides{});
        FSheet.setRowHeight(row, 22);
    }
    SetPageLayout();
}

void TComputationSheet::SetPageLayout() {
    sheet::PageLayout &layout = FSheet.pageLayout();
    layout.orientation = sheet::PageOrientation::Portrait;
    layout.margins.leftMm = 18;
    layout.margins.rightMm = 5;
    layout.fitToPages = true;
    layout.fitWidthPages = 1;
    layout.fitHeightPages = 0;
    layout.printRanges = {
        CellRange{0, 0, 11 + FSectionCount + FLineCount + CheckRowCount(), ClosingColumn()}};
    layout.repeatedRows = sheet::LineSpan{HeaderRow(), HeaderRow() + 1};
    // &R, &P and &N are the footer's codes (right, page, pages).
    layout.footer = TranslateText("tess::ComputationSheet", "&RPage &P of &N");
}

} // namespace tess
