#include "sheet/Worksheet.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <stdexcept>

using namespace tess::sheet;

namespace {

constexpr BorderLine SilverThin{LineStyle::Thin, {192, 192, 192}};
constexpr Color Navy{0, 0, 128};
constexpr Color Maroon{128, 0, 0};
constexpr Color Blue{0, 0, 255};
constexpr Color Green{0, 128, 0};
constexpr Color Purple{128, 0, 128};
constexpr Color Caption{9, 109, 178};
const std::string Marker = "#**=#=*=#=**=#*=";

// ---- Values

TEST(WorksheetValues, TypedTextBecomesNumberOrTextAndReadsBack) {
    Worksheet sheet;
    sheet.setNumberFormat(1, 2, "#0.000000");

    EXPECT_EQ(sheet.setCellFromTyped(1, 2, "123.4530"), CellKind::Number);
    EXPECT_EQ(sheet.cell(1, 2).number(), 123.453);
    EXPECT_EQ(sheet.displayText(1, 2), "123.453000");
    EXPECT_EQ(sheet.cellText(1, 2), "123.453");

    EXPECT_EQ(sheet.setCellFromTyped(1, 2, "  BM-1 "), CellKind::Text);
    EXPECT_EQ(sheet.cellText(1, 2), "  BM-1 ");    // text is kept as typed
    EXPECT_EQ(sheet.displayText(1, 2), "  BM-1 "); // the number format leaves text alone
    EXPECT_EQ(sheet.cell(1, 2).number(), 0.0);

    EXPECT_EQ(sheet.setCellFromTyped(1, 2, ""), CellKind::Empty);
    EXPECT_EQ(sheet.cellText(1, 2), "");
    EXPECT_EQ(sheet.format(1, 2).numberFormat, "#0.000000"); // clearing keeps the format
}

TEST(WorksheetValues, NumberCellsSurviveAnEditRoundTrip) {
    // What an editor does: show cellText, the person confirms it unchanged.
    const double values[] = {0.1, 1e-7, 123456789.123, -0.0, 1.0 / 3.0, -2.675, 6.02214076e23};
    Worksheet sheet;
    int row = 0;
    for (double value : values) {
        sheet.setNumber(row, 0, value);
        sheet.setCellFromTyped(row, 1, sheet.cellText(row, 0));
        ASSERT_EQ(sheet.kind(row, 1), CellKind::Number) << sheet.cellText(row, 0);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sheet.cell(row, 1).number()),
                  std::bit_cast<std::uint64_t>(value))
            << sheet.cellText(row, 0);
        ++row;
    }
}

TEST(WorksheetValues, EmptyTextAndClearingLeaveNoValue) {
    Worksheet sheet;
    sheet.setText(0, 0, "x");
    sheet.setText(0, 0, "");
    EXPECT_EQ(sheet.kind(0, 0), CellKind::Empty);
    sheet.setNumber(2, 3, 4.5);
    sheet.setText(2, 4, "y");
    sheet.setText(3, 3, "z");
    sheet.clearValues({2, 3, 2, 9});
    EXPECT_EQ(sheet.kind(2, 3), CellKind::Empty);
    EXPECT_EQ(sheet.kind(2, 4), CellKind::Empty);
    EXPECT_EQ(sheet.cellText(3, 3), "z");
    sheet.clearValue(3, 3);
    EXPECT_EQ(sheet.kind(3, 3), CellKind::Empty);
}

TEST(WorksheetValues, EqualTextsInManyCellsStayIndependent) {
    Worksheet sheet;
    for (int row = 0; row < 100; ++row)
        sheet.setText(row, 1, Marker);
    sheet.setText(50, 1, "A");
    sheet.setCellFromTyped(51, 1, "12");
    EXPECT_EQ(sheet.cellText(49, 1), Marker);
    EXPECT_EQ(sheet.cellText(50, 1), "A");
    EXPECT_EQ(sheet.cellText(51, 1), "12");
    EXPECT_EQ(sheet.cellText(52, 1), Marker);
    // Moving the sheet keeps every text readable.
    Worksheet moved = std::move(sheet);
    EXPECT_EQ(moved.cellText(99, 1), Marker);
}

TEST(WorksheetValues, CellsOutsideTheSheetAreRefusedOrReadEmpty) {
    Worksheet sheet;
    EXPECT_THROW(sheet.setText(-1, 0, "x"), std::out_of_range);
    EXPECT_THROW(sheet.setNumber(0, MaxColumns, 1), std::out_of_range);
    EXPECT_THROW(sheet.setFontColor({0, 0, MaxRows, 0}, Black), std::out_of_range);
    EXPECT_THROW(sheet.setColumnWidth(-2, 10), std::out_of_range);
    EXPECT_EQ(sheet.kind(-1, -1), CellKind::Empty);
    EXPECT_EQ(sheet.cellText(MaxRows + 5, 0), "");
    EXPECT_EQ(sheet.formatIndex(7, 7), FormatTable::DefaultIndex);
    EXPECT_FALSE(sheet.usedRange().has_value());
}

// ---- Formats

// The input table's formats, applied range by range as its layout does.
class InputTableSheet : public ::testing::Test {
protected:
    static constexpr int Rows = 2000;
    static constexpr int Cols = 8;

    void SetUp() override {
        for (int col = 0; col < 7; ++col) {
            sheet.setText(0, col, "caption");
            sheet.setBackground(0, col, Caption);
            sheet.setFont(0, col, "Tahoma", 10, {.bold = true});
            sheet.setFontColor(0, col, White);
            sheet.setWordWrap(0, col, true);
        }
        sheet.setBorders({0, 0, Rows - 1, Cols - 2}, BorderSides::all(), SilverThin);
        const Color colors[] = {White, Navy, Maroon, Blue, Green, Purple, Purple};
        for (int col = 0; col < 7; ++col)
            sheet.setFontColor({1, col, Rows - 1, col}, colors[col]);
        sheet.setBackground({1, 0, Rows - 1, 0}, Caption);
        sheet.setVerticalAlignment({0, 0, Rows - 1, Cols - 1}, VerticalAlignment::Center);
        sheet.setHorizontalAlignment({1, 0, Rows - 1, 1}, HorizontalAlignment::Center);
        sheet.setHorizontalAlignment({1, 2, Rows - 1, Cols - 1}, HorizontalAlignment::Right);
        sheet.setNumberFormat({1, 2, Rows - 1, 3}, "#0.000000");
        sheet.setNumberFormat({1, 4, Rows - 1, 4}, "#0.0000");
        sheet.setNumberFormat({1, 5, Rows - 1, 6}, "#0.000");
    }

    Worksheet sheet;
};

TEST_F(InputTableSheet, SixteenThousandCellsShareAHandfulOfFormats) {
    std::set<FormatIndex> used;
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            used.insert(sheet.formatIndex(row, col));
    // One caption format, the spare column's caption cell, and the body
    // columns 0, 1, 2, 3, 4, 5 = 6 and 7.
    EXPECT_EQ(used.size(), 9u);
    EXPECT_LE(sheet.formats().size(), 60u);

    const CellFormat &angle = sheet.format(1500, 2);
    EXPECT_EQ(angle.font.color, Maroon);
    EXPECT_EQ(angle.border(BorderSide::Left), SilverThin);
    EXPECT_EQ(angle.horizontalAlignment, HorizontalAlignment::Right);
    EXPECT_EQ(angle.verticalAlignment, VerticalAlignment::Center);
    EXPECT_EQ(angle.numberFormat, "#0.000000");
    EXPECT_FALSE(angle.background.has_value());

    // Each caption kept its own attributes through the later range changes.
    const CellFormat &caption = sheet.format(0, 4);
    EXPECT_EQ(caption.font.color, White);
    EXPECT_TRUE(caption.font.style.bold);
    EXPECT_TRUE(caption.wordWrap);
    EXPECT_EQ(caption.background, Caption);
    EXPECT_EQ(caption.border(BorderSide::Bottom), SilverThin);
    EXPECT_EQ(caption.numberFormat, "");

    const CellFormat &spare = sheet.format(10, 7);
    EXPECT_EQ(spare.border(BorderSide::Top).style, LineStyle::None);
    EXPECT_EQ(spare.horizontalAlignment, HorizontalAlignment::Right);
}

TEST_F(InputTableSheet, ChangingOneCellLeavesItsNeighboursAlone) {
    const FormatIndex shared = sheet.formatIndex(5, 2);
    const CellFormat before = sheet.format(5, 2);
    const std::pair<int, int> neighbours[] = {{4, 2}, {6, 2}, {5, 1}, {5, 3}, {1999, 2}};
    std::vector<FormatIndex> neighbourFormats;
    for (auto [row, col] : neighbours)
        neighbourFormats.push_back(sheet.formatIndex(row, col));
    ASSERT_EQ(neighbourFormats[0], shared);

    sheet.setFontColor(5, 2, Black);
    CellFormat expected = before;
    expected.font.color = Black;
    EXPECT_EQ(sheet.format(5, 2), expected); // nothing else of the cell changed
    for (std::size_t k = 0; k < std::size(neighbours); ++k)
        EXPECT_EQ(sheet.formatIndex(neighbours[k].first, neighbours[k].second), neighbourFormats[k]) << k;
    EXPECT_EQ(sheet.format(4, 2).font.color, Maroon);

    // Going back to the old colour returns to the shared format, not a copy of it.
    const std::size_t formatCount = sheet.formats().size();
    sheet.setFontColor(5, 2, Maroon);
    EXPECT_EQ(sheet.formatIndex(5, 2), shared);
    EXPECT_EQ(sheet.formats().size(), formatCount);
}

TEST(WorksheetFormats, RangeChangesKeepEachCellsOtherAttributes) {
    Worksheet sheet;
    sheet.setFontStyle(0, 0, {.bold = true});
    sheet.setFontStyle(0, 1, {.italic = true});
    sheet.setNumberFormat(1, 0, "0.00");
    sheet.setBackground({0, 0, 1, 2}, Green);
    EXPECT_TRUE(sheet.format(0, 0).font.style.bold);
    EXPECT_TRUE(sheet.format(0, 1).font.style.italic);
    EXPECT_FALSE(sheet.format(0, 1).font.style.bold);
    EXPECT_EQ(sheet.format(1, 0).numberFormat, "0.00");
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(sheet.format(row, col).background, Green) << row << "," << col;
    EXPECT_EQ(sheet.formatIndex(1, 1), sheet.formatIndex(1, 2));
    EXPECT_FALSE(sheet.format(2, 0).background.has_value()); // outside the range
}

TEST(WorksheetFormats, BordersChangeOnlyTheGivenSides) {
    Worksheet sheet;
    const BorderLine thickRed{LineStyle::Thick, {255, 0, 0}};
    sheet.setBorders(CellRange::cell(3, 3), BorderSides::all(), SilverThin);
    sheet.setBorders(3, 3, BorderSide::Top | BorderSide::Right, thickRed);
    const CellFormat &format = sheet.format(3, 3);
    EXPECT_EQ(format.border(BorderSide::Top), thickRed);
    EXPECT_EQ(format.border(BorderSide::Right), thickRed);
    EXPECT_EQ(format.border(BorderSide::Bottom), SilverThin);
    EXPECT_EQ(format.border(BorderSide::Left), SilverThin);
    sheet.setBorders(3, 3, BorderSides::all(), BorderLine{});
    EXPECT_EQ(sheet.formatIndex(3, 3), FormatTable::DefaultIndex);
}

TEST(WorksheetFormats, TableKeepsOneEntryPerDistinctFormat) {
    FormatTable table;
    CellFormat a;
    a.font.name = "Tahoma";
    a.numberFormat = "0.000";
    CellFormat b = a;
    b.border(BorderSide::Left).color = Color{1, 2, 3};
    EXPECT_EQ(table.intern(CellFormat{}), FormatTable::DefaultIndex);
    const FormatIndex ia = table.intern(a);
    const FormatIndex ib = table.intern(b);
    EXPECT_NE(ia, ib);
    EXPECT_EQ(table.intern(a), ia);
    EXPECT_EQ(table.at(ib), b);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_THROW((void)table.at(17), std::out_of_range);

    // A size that is not a number would otherwise never find itself again.
    CellFormat odd = a;
    odd.font.sizePt = std::numeric_limits<double>::quiet_NaN();
    const FormatIndex first = table.intern(odd);
    EXPECT_EQ(table.intern(odd), first);
    EXPECT_EQ(table.at(first).font.sizePt, 0);
}

TEST(WorksheetFormats, FormatIndexMustComeFromTheTable) {
    Worksheet sheet;
    EXPECT_THROW(sheet.setFormatIndex(0, 0, 5), std::out_of_range);
    CellFormat bold;
    bold.font.style.bold = true;
    sheet.setFormat({0, 0, 0, 3}, bold);
    const FormatIndex index = sheet.formatIndex(0, 0);
    sheet.setFormatIndex(4, 4, index);
    EXPECT_TRUE(sheet.format(4, 4).font.style.bold);
}

TEST(WorksheetFormats, EffectiveFontFillsTheDefaults) {
    Worksheet sheet;
    sheet.setDefaultFont("Tahoma", 10);
    sheet.setFontStyle(0, 0, {.italic = true});
    sheet.setFont(0, 1, "Arial", 14, {.bold = true});
    EXPECT_EQ(sheet.effectiveFont(0, 0).name, "Tahoma");
    EXPECT_EQ(sheet.effectiveFont(0, 0).sizePt, 10);
    EXPECT_TRUE(sheet.effectiveFont(0, 0).style.italic);
    EXPECT_EQ(sheet.effectiveFont(0, 1).name, "Arial");
    EXPECT_EQ(sheet.effectiveFont(0, 1).sizePt, 14);
    EXPECT_EQ(sheet.format(0, 0).font.name, ""); // the cell still follows the default
}

// ---- Merges

TEST(WorksheetMerges, AddFindListAndRemove) {
    Worksheet sheet;
    EXPECT_FALSE(sheet.addMerge(CellRange::cell(0, 0))); // one cell is no merge
    EXPECT_TRUE(sheet.merges().empty());

    EXPECT_TRUE(sheet.addMerge({0, 13, 0, 0})); // given backwards
    EXPECT_TRUE(sheet.addMerge({10, 0, 11, 0}));
    EXPECT_EQ(sheet.mergeAt(0, 7), (CellRange{0, 0, 0, 13}));
    EXPECT_EQ(sheet.mergeAt(11, 0), (CellRange{10, 0, 11, 0}));
    EXPECT_FALSE(sheet.mergeAt(1, 0).has_value());
    EXPECT_EQ(sheet.merges().size(), 2u);

    // A merge over an existing one replaces it.
    EXPECT_TRUE(sheet.addMerge({0, 12, 1, 13}));
    EXPECT_EQ(sheet.merges().size(), 2u);
    EXPECT_FALSE(sheet.mergeAt(0, 0).has_value());
    EXPECT_EQ(sheet.mergeAt(1, 12), (CellRange{0, 12, 1, 13}));

    EXPECT_TRUE(sheet.removeMerge(10, 0));
    EXPECT_FALSE(sheet.removeMerge(10, 0));
    EXPECT_EQ(sheet.merges(), (std::vector<CellRange>{{0, 12, 1, 13}}));
}

// ---- Sizes

TEST(WorksheetSizes, DefaultsCustomSizesAndReset) {
    Worksheet sheet;
    sheet.setDefaultRowHeight(25);
    sheet.setColumnWidth(3, 120);
    sheet.setRowHeight(0, 35);
    EXPECT_EQ(sheet.columnWidth(3), 120);
    EXPECT_EQ(sheet.columnWidth(2), sheet.defaultColumnWidth());
    EXPECT_EQ(sheet.rowHeight(0), 35);
    EXPECT_EQ(sheet.rowHeight(1), 25);
    EXPECT_TRUE(sheet.hasColumnWidth(3));
    EXPECT_FALSE(sheet.hasColumnWidth(2));
    EXPECT_EQ(sheet.sizedColumnEnd(), 4);
    sheet.setColumnWidth(14, 0); // a zero width is a size of its own
    EXPECT_TRUE(sheet.hasColumnWidth(14));
    EXPECT_EQ(sheet.columnWidth(14), 0);

    sheet.setColumnWidth(14, -1);
    sheet.setColumnWidth(3, -1);
    EXPECT_FALSE(sheet.hasColumnWidth(3));
    EXPECT_EQ(sheet.columnWidth(3), sheet.defaultColumnWidth());
    EXPECT_EQ(sheet.sizedColumnEnd(), 0);
}

// ---- Extent, clearing and notification

TEST(WorksheetExtent, UsedRangeCoversValuesFormatsAndMerges) {
    Worksheet sheet;
    EXPECT_FALSE(sheet.usedRange().has_value());
    sheet.setText(3, 5, "a");
    sheet.setFontColor(10, 1, Navy);
    sheet.setNumber(20, 2, 1); // stored, then emptied: it no longer counts
    sheet.clearValue(20, 2);
    EXPECT_EQ(sheet.usedRange(), (CellRange{3, 1, 10, 5}));
    EXPECT_EQ(sheet.valueRange(), CellRange::cell(3, 5));
    sheet.addMerge({12, 0, 12, 14});
    EXPECT_EQ(sheet.usedRange(), (CellRange{3, 0, 12, 14}));
    EXPECT_GE(sheet.storedRowCount(), 21);
}

TEST(WorksheetExtent, ClearRemovesCellsFormatsAndMergesButKeepsLayout) {
    Worksheet sheet;
    sheet.setText(1, 1, "x");
    sheet.setNumberFormat(2, 2, "0.00");
    sheet.addMerge({0, 0, 0, 3});
    sheet.setColumnWidth(0, 40);
    sheet.pageLayout().footer = "&RPage &P of &N";
    sheet.clear();
    EXPECT_FALSE(sheet.usedRange().has_value());
    EXPECT_TRUE(sheet.merges().empty());
    EXPECT_EQ(sheet.formats().size(), 1u);
    EXPECT_EQ(sheet.columnWidth(0), 40);
    EXPECT_EQ(sheet.pageLayout().footer, "&RPage &P of &N");
    sheet.setText(1, 1, "y"); // the sheet is usable after clearing
    EXPECT_EQ(sheet.cellText(1, 1), "y");
}

// A sheet filled again after clear() reuses the storage of the first fill:
// every text must read as written, whichever earlier text's storage it took.
TEST(WorksheetExtent, RefillingAfterClearReadsEveryNewText) {
    Worksheet sheet;
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 6; ++col)
            sheet.setText(row, col, "first " + std::to_string(row * 6 + col) + std::string(row, 'x'));
    sheet.clear();
    EXPECT_EQ(sheet.storedRowCount(), 0);
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Repeated and earlier texts as well as new ones.
            const std::string text = col % 3 == 0 ? "same" : col % 3 == 1 ? "first 5" : "n" + std::to_string(row * 9 + col);
            sheet.setText(row, col, text, FormatTable::DefaultIndex);
        }
    }
    EXPECT_EQ(sheet.storedRowCount(), 20);
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 9; ++col) {
            const std::string text = col % 3 == 0 ? "same" : col % 3 == 1 ? "first 5" : "n" + std::to_string(row * 9 + col);
            ASSERT_EQ(sheet.cellText(row, col), text) << row << ", " << col;
        }
    }
    EXPECT_EQ(sheet.cellText(25, 0), "");
    EXPECT_EQ(&sheet.cell(0, 0).text(), &sheet.cell(19, 3).text()); // one copy of a repeated text
}

TEST(WorksheetNotification, UpdatesAreGatheredUntilTheOutermostEnd) {
    Worksheet sheet;
    std::vector<SheetChange> heard;
    sheet.setChangeListener([&heard](const SheetChange &change) { heard.push_back(change); });

    sheet.setText(2, 3, "a");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].cells, CellRange::cell(2, 3));

    heard.clear();
    sheet.beginUpdate();
    sheet.setNumber(5, 1, 1);
    sheet.beginUpdate();
    sheet.setFontColor({7, 4, 9, 6}, Navy);
    sheet.endUpdate();
    sheet.setRowHeight(4, 30);
    EXPECT_TRUE(heard.empty());
    sheet.endUpdate();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].cells, (CellRange{5, 1, 9, 6}));
    EXPECT_TRUE(heard[0].sizes);
    EXPECT_FALSE(heard[0].merges);

    heard.clear();
    sheet.addMerge({0, 0, 1, 1});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].merges);
    sheet.endUpdate(); // unbalanced: ignored
    EXPECT_EQ(heard.size(), 1u);
}

} // namespace
