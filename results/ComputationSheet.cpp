#include "ComputationSheet.h"

#include "AngleText.h"
#include "MergedCells.h"
#include "NumberFormat.h"
#include "ResultText.h"
#include "TravTable.h"

#include <array>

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

// Columns A to O, pixels at 96 dpi.
constexpr std::array<int, 15> ColumnWidths = {40, 85, 85, 45, 85, 85, 80, 80, 70, 70, 65, 65, 100, 100, 2};

constexpr int DefaultRowHeight = 25;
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
    return Utf16ToUtf8(DegreeToDMSText(TSeparatorType::stDegree, degrees));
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

void TComputationSheet::Fill(const TComputationResult &Result, int ColumnCount) {
    ClearContents();
    SetUTMProjection(Result.Settings.UTMProjection);
    SetInfoHeader(Result.Settings.InfoHeader);
    SetSummaryResult(Result.SummaryResult);
    SetRowStrings(Result.CalcStrings, ColumnCount);
    FillAndFormatHeaders();
}

void TComputationSheet::ClearContents() {
    FSheet.clear();
    // Heights of a longer earlier table would otherwise stay below this one.
    for (int row = FSheet.sizedRowEnd() - 1; row >= 0; --row)
        FSheet.setRowHeight(row, -1);
    FLineCount = 0;
}

void TComputationSheet::SetSummaryResult(const TSummaryResult &Summary) {
    FSummaryResult = Summary;
    FSectionCount = static_cast<int>(FSummaryResult.ErrorAngles.size());
}

int TComputationSheet::RowCountNeeded() const {
    return FSectionCount + FSummaryResult.ItemCount + 12;
}

void TComputationSheet::WriteSizes() {
    FSheet.setDefaultFont(FontName, 10);
    FSheet.setDefaultRowHeight(DefaultRowHeight);
    for (int col = 0; col < static_cast<int>(ColumnWidths.size()); ++col)
        FSheet.setColumnWidth(col, ColumnWidths[static_cast<std::size_t>(col)]);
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
    WriteMergedCells(FSheet, right, CellRange{row, RightHalfFirst, row, LastTableColumn},
                     HorizontalAlignment::Left, VerticalAlignment::Center, sheet::White, color, font,
                     THIN_BORDER, sheet::BorderSides::all());
}

void TComputationSheet::FillAndFormatHeaders() {
    const int s = FSectionCount;
    WriteSizes();

    sheet::Font font{FontName, 14, Bold, Purple};
    const std::string title = FUTMProjection.UseUTM ? "TRAVERSE COMPUTATION ON UTM" : "TRAVERSE COMPUTATION";
    for (int row = 0; row <= 1; ++row) {
        const std::string text = row == 0 ? title : CutUtf8(Info(FInfoHeader, iiOrganization), MaxTextBytes);
        WriteMergedCells(FSheet, text, CellRange{row, 0, row, LastTableColumn}, HorizontalAlignment::Center,
                         VerticalAlignment::Center, sheet::White, Purple, font, THIN_BORDER,
                         sheet::BorderSides::all());
    }

    font.sizePt = 12;
    const auto labelled = [](const char *label, const std::string &value) {
        return CutUtf8(label + value, MaxTextBytes);
    };
    WriteRowText(2, labelled("Project : ", Info(FInfoHeader, iiProjectName)),
                 labelled("Location : ", Info(FInfoHeader, iiLocation)), Teal, font);
    WriteRowText(3, labelled("Loop No. : ", Info(FInfoHeader, iiLoopNo)),
                 labelled("Observed Date : ", Info(FInfoHeader, iiSurveyDate)), Teal, font);
    WriteRowText(4, labelled("From Station : ", Info(FInfoHeader, iiFromStation)),
                 labelled("To Station : ", Info(FInfoHeader, iiToStation)), Teal, font);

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
        std::string left;
        std::string right;
        if (s >= 2) {
            left = "Error angle section " + std::to_string(k) + " = " + FormatFloat(error, 3, 2) + " second";
            right = "Correction angle section " + std::to_string(k) + " = " + FormatFloat(correction, 3, 2) +
                    " second";
        } else {
            left = "Error angle = " + FormatFloat(error, 3, 2) + " second";
            right = "Correction angle = " + FormatFloat(correction, 3, 2) + " second";
        }
        WriteRowText(4 + k, left, right, Maroon, font);
    }

    const bool meanElevation = FUTMProjection.UseUTM && FUTMProjection.UseMeanElevation;
    WriteRowText(
        5 + s, meanElevation ? "Mean Latitude = " + DMS(FSummaryResult.MeanLatitude) : "Mean Latitude = N/A",
        meanElevation ? "Mean Elevation = " + FormatFloat(FSummaryResult.MeanElevation, 4, 1) + " m."
                      : "Combined Scale Factor = " + FormatFloat(FUTMProjection.ScaleFactor, 0, 8),
        Blue, font);
    WriteRowText(6 + s, "Sum Observed Distance = " + FormatGrouped(FSummaryResult.SumObsDist, 8, 3) + " m.",
                 "Sum Grid Distance = " + FormatGrouped(FSummaryResult.SumGridDist, 8, 3) + " m.", Blue,
                 font);
    // Without a closure the figures are not available; zeros would read as a
    // perfect closure.
    const bool closure = FSummaryResult.HasClosure;
    const auto metres = [closure](double value) {
        return closure ? FormatFloat(value, 5, 3) + " m." : std::string("N/A");
    };
    WriteRowText(7 + s, "Error in Northing = " + metres(FSummaryResult.ErrorNorthing),
                 "Error in Easting = " + metres(FSummaryResult.ErrorEasting), Blue, font);
    WriteRowText(8 + s, "Linear Closure = " + metres(FSummaryResult.Misclosure),
                 "Closing Ratio = 1 : " +
                     (closure ? FormatGrouped(FSummaryResult.ClosingRatio, 7, 0) : std::string("N/A")),
                 Navy, font);

    FSheet.setBorders(CellRange{0, ColumnO, 10 + s, ColumnO}, sheet::BorderSide::Left, THIN_BORDER);

    // Column headers: one caption per column over both header rows, except
    // the two pairs under a shared caption.
    const int top = HeaderRow();
    const int bottom = top + 1;
    const sheet::Font headerFont{FontName, 10, Regular, sheet::White};
    const auto header = [&](const std::string &text, const CellRange &range) {
        WriteMergedCells(FSheet, text, range, HorizontalAlignment::Center, VerticalAlignment::Center,
                         DARKGREEN, sheet::White, headerFont, THIN_BORDER, sheet::BorderSides::all());
    };
    header("No.", {top, 0, bottom, 0});
    header("Station", {top, 1, bottom, 1});
    header("Observed\r\nAngle", {top, 2, bottom, 2});
    header("Corr.\r\n(sec.)", {top, 3, bottom, 3});
    header("Adjusted\r\nAngle", {top, 4, bottom, 4});
    header("Adjusted\r\nAzimuth", {top, 5, bottom, 5});
    header("Observed\r\nDistance", {top, 6, bottom, 6});
    header("Grid\r\nDistance", {top, 7, bottom, 7});
    header("Lat.", {top, 8, bottom, 8});
    header("Dep.", {top, 9, bottom, 9});
    header("Correction", {top, 10, top, 11});
    header("Lat.", {bottom, 10, bottom, 10});
    header("Dep.", {bottom, 11, bottom, 11});
    header("Adjusted Coordinates", {top, 12, top, 13});
    header("Northing", {bottom, 12, bottom, 12});
    header("Easting", {bottom, 13, bottom, 13});
    FSheet.setWordWrap(CellRange{top, 2, bottom, 7}, true);
    FSheet.setBorders(CellRange{top, 0, bottom, LastTableColumn}, sheet::BorderSides::all(), THIN_BORDER);
}

void TComputationSheet::SetRowStrings(const std::vector<std::string> &Lines, int ColumnCount) {
    FLineCount = 0;
    const int first = FirstBodyRow();
    const sheet::Font bodyFont{FontName, 9, Regular, sheet::Black};
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const int row = first + static_cast<int>(i);
        const bool stationLine = i % 2 == 0;
        FSheet.setBackground(CellRange{row, 0, row, LastTableColumn},
                             stationLine ? CLEARGREEN : sheet::White);
        FSheet.setRowHeight(row, 26);
        ++FLineCount;

        // The line is read whole: only a text field is ever cut, so no
        // figure of a station with a long name is lost.
        std::string line = Lines[i];
        for (int j = 0; j < ColumnCount; ++j) {
            const std::string field = TTravTable::RemoveFirstWord('\t', line);
            if (field.empty())
                break;
            const int col = j + 1;
            if (col > sheet::MaxColumns - 1)
                break;
            if (field == "\t") {
                FSheet.setText(row, col, std::string());
            } else if (j == rfName) {
                FSheet.setText(row, col, CutUtf8(field, MaxTextBytes));
                FSheet.setNumberFormat(row, col, std::string());
                FSheet.setHorizontalAlignment(row, col, HorizontalAlignment::Center);
            } else if (j == rfHozAngle || j == rfAdjHozAngle || j == rfAzimuth) {
                FSheet.setText(row, col, DMS(StrToFloatEx(field)));
            } else {
                FSheet.setNumber(row, col, StrToFloatEx(field));
                FSheet.setNumberFormat(row, col,
                                       j == rfCorrAngleSec    ? "0.00"
                                       : j <= rfCorrDeparture ? "0.000"
                                                              : "#,##0.000");
            }
            if (j != rfName)
                FSheet.setHorizontalAlignment(row, col, HorizontalAlignment::Right);
            FSheet.setFont(row, col, bodyFont.name, bodyFont.sizePt, bodyFont.style);
            FSheet.setFontColor(row, col, bodyFont.color);
            FSheet.setVerticalAlignment(row, col, VerticalAlignment::Center);
            if (j == rfName && stationLine) {
                FSheet.setNumber(row, 0, static_cast<double>(i / 2 + 1));
                FSheet.setNumberFormat(row, 0, "0");
                FSheet.setFont(row, 0, bodyFont.name, bodyFont.sizePt, bodyFont.style);
                FSheet.setHorizontalAlignment(row, 0, HorizontalAlignment::Center);
                FSheet.setVerticalAlignment(row, 0, VerticalAlignment::Center);
            }
        }
    }
    const int lastBorderRow = HeaderRow() + 1 + FLineCount;
    FSheet.setBorders(CellRange{HeaderRow() + 1, 0, lastBorderRow, LastTableColumn},
                      sheet::BorderSides::all(), THIN_BORDER);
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
    layout.printRanges = {CellRange{0, 0, 11 + FSectionCount + FLineCount, ColumnO}};
    layout.repeatedRows = sheet::LineSpan{HeaderRow(), HeaderRow() + 1};
    layout.footer = "&RPage &P of &N";
}

} // namespace tess
