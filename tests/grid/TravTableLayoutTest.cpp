// Layout of the input table: what FillUnselectedCell writes and what
// ClearContents restores.
#include "grid/model/TravTable.h"
#include "tests/grid/TravTableTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace tess;
using namespace tess::test;

namespace {

const std::string Mark = "#**=#=*=#=**=#*=";

class FreshTable : public ::testing::Test {
protected:
    void SetUp() override { table.FillUnselectedCell(); }
    TTravTable table;
};

TEST(TravTableLayout, Dimensions) {
    TTravTable table;
    EXPECT_EQ(table.RowCount(), 2000);
    EXPECT_EQ(table.ColCount(), 9);
    EXPECT_EQ(table.UnselectedMark(), Mark);
    EXPECT_EQ(table.OldUnselectedMark(), "=**=#=*=#=**=#*=");
}

TEST_F(FreshTable, CaptionsInRowZero) {
    const char *captions[] = {"No", "Station", "Horizontal Angle", "Control Azimuth", "Horizontal Distance",
                              "Northing", "Easting"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(table.CellText(c, 0), captions[c]) << "column " << c;
    EXPECT_EQ(table.CellText(7, 0), "");
    EXPECT_EQ(table.CellText(8, 0), "Elevation / Height Difference");
}

TEST_F(FreshTable, NamedCells) {
    struct Case {
        int col, row;
        std::string text;
    };
    const Case cases[] = {
        {0, 1, "1"},     {0, 3, "2"},     {0, 1997, "999"}, {0, 2, ""},     {0, 1999, ""},  {0, 1998, ""},
        {2, 1, Mark},    {3, 1, Mark},    {4, 1, Mark},     {3, 3, Mark},   {4, 3, Mark},   {1, 2, Mark},
        {2, 2, Mark},    {5, 2, Mark},    {6, 2, Mark},     {3, 1997, Mark}, {1, 1998, Mark}, {6, 1998, Mark},
        {2, 3, ""},      {3, 2, ""},      {4, 2, ""},       {5, 1, ""},     {6, 1, ""},     {1, 1, ""},
        {7, 1, ""},      {7, 2, ""},      {3, 1998, ""},    {4, 1998, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(table.CellText(c.col, c.row), c.text) << "(" << c.col << ", " << c.row << ")";
}

TEST_F(FreshTable, RowNineteenNinetyNineHoldsNoMarkerAndNoNumber) {
    for (int c = 0; c < table.ColCount(); ++c)
        EXPECT_EQ(table.CellText(c, 1999), "") << "column " << c;
}

// The static layout facts a widget formats by must agree with the table.
TEST_F(FreshTable, LayoutFactsMatchTheFilledTable) {
    for (int r = 0; r < table.RowCount(); ++r) {
        const int number = TTravTable::StationNumber(r);
        EXPECT_EQ(table.CellText(0, r), r == 0 ? "No" : (number ? std::to_string(number) : "")) << "row " << r;
        for (int c = 1; c < table.ColCount(); ++c)
            ASSERT_EQ(table.IsUnselectedCell(c, r), TTravTable::IsMarkedCell(c, r)) << "(" << c << ", " << r << ")";
    }
}

// A table of fewer rows (the fuzzer pastes into one sized to its text) has
// the same layout down to its own last rows, and a text reads, stores and is
// refused in it as in the window's table.
TEST(TravTableLayout, SmallerTablesLayOutAndReadAsTheWindowsTable) {
    TTravTable full;
    full.FillUnselectedCell();
    const std::string text = "A\t\t\t\t100\t200\n\t\t\t10\nB\t90\n\t\t\t20\nC\t180\n\t\t\t30\nD\n";
    ASSERT_TRUE(full.PasteText(text));
    const int stations = static_cast<int>(full.ReadInputData().Count());
    for (const int rows : {4, 10, 12, 40}) {
        TTravTable table(rows);
        table.FillUnselectedCell();
        for (int r = 0; r < rows; ++r) {
            const int number = TTravTable::StationNumber(r, rows);
            ASSERT_EQ(number, r < rows - 2 ? TTravTable::StationNumber(r) : 0) << rows << " rows, row " << r;
            EXPECT_EQ(table.CellText(0, r), r == 0 ? "No" : (number ? std::to_string(number) : "")) << r;
            for (int c = 1; c < table.ColCount(); ++c)
                ASSERT_EQ(table.IsUnselectedCell(c, r), TTravTable::IsMarkedCell(c, r, rows))
                    << rows << " rows, (" << c << ", " << r << ")";
        }
        // Seven lines need rows 1 to 7 of a traverse, rows - 3 of which exist.
        const bool fits = rows - 3 >= 7;
        EXPECT_EQ(table.PasteFault(text).empty(), fits) << rows << " rows: " << table.PasteFault(text);
        if (!fits)
            continue;
        ASSERT_TRUE(table.PasteText(text));
        EXPECT_EQ(static_cast<int>(table.ReadInputData().Count()), stations) << rows << " rows";
        const std::vector<std::string> small = table.GetRowStrings();
        const std::vector<std::string> &large = full.GetRowStrings();
        ASSERT_EQ(small.size(), static_cast<std::size_t>(rows - 1));
        for (std::size_t i = 0; i + 2 < small.size(); ++i)
            EXPECT_EQ(small[i], large[i]) << rows << " rows, row " << i + 1;
    }
}

TEST(TravTableLayout, ClearContentsRestoresTheInputCellsOnly) {
    TTravTable table;
    table.FillUnselectedCell();
    for (int r = 1; r < table.RowCount(); ++r)
        for (int c = 0; c < table.ColCount(); ++c)
            table.SetCellText(c, r, "v" + std::to_string(c) + "." + std::to_string(r));

    table.ClearContents();

    for (int r = 1; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c) {
            const std::string typed = "v" + std::to_string(c) + "." + std::to_string(r);
            std::string expected;
            if (c == 0 || c == 7 || r >= 1998)
                expected = typed; // the station numbers, the spare column and the last two rows stay
            else
                expected = TTravTable::IsMarkedCell(c, r) ? Mark : "";
            ASSERT_EQ(table.CellText(c, r), expected) << "(" << c << ", " << r << ")";
        }
    }
}

TEST(TravTableLayout, ClearReplacesTheInputList) {
    TTravTable table;
    table.FillUnselectedCell();
    TypeTraverse(table, NamedStations(4));
    TInputList *before = &table.ReadInputData();
    ASSERT_EQ(before->Count(), 7);
    EXPECT_TRUE(table.Clear());
    EXPECT_EQ(table.InputList().Count(), 0);
}

// The cells are kept as slots into texts that are reused once freed: a
// cell written over and over, with the marker, empty text, a number a
// widget keeps and text again, reads back as last written, and no other
// cell changes with it.
TEST(TravTableLayout, CellsWrittenOverAndOverReadBackAsLastWritten) {
    TTravTable table;
    table.FillUnselectedCell();
    TypeTraverse(table, {{"A", "", "100", "200"}, {"B", "90"}, {"C", "180"}, {"D"}},
                 {{}, {"", "10"}, {"", "20"}});
    table.SetCellText(7, 5, "note");
    const std::vector<std::string> rows = table.GetRowStrings();
    const std::string copied = table.CopyText();
    for (int round = 0; round < 3; ++round) {
        for (const TCellValue &value :
             {TCellValue{Mark, false}, TCellValue{"", false}, TCellValue{"12.5", true},
              TCellValue{"x y", false}, TCellValue{"a longer text than a string keeps inside", false}}) {
            table.PutCellValue(7, 9, value);
            table.PutCellValue(7, 10, TCellValue{"other", false});
            EXPECT_EQ(table.GetCellValue(7, 9), value);
            EXPECT_EQ(table.IsUnselectedCell(7, 9), value.Text == Mark);
            EXPECT_EQ(table.CellText(7, 10), "other");
            table.SetCellText(7, 10, "");
        }
        table.SetCellText(7, 9, "");
    }
    EXPECT_FALSE(table.IsNumberCell(7, 9));
    EXPECT_EQ(table.GetRowStrings(), rows);
    EXPECT_EQ(table.CopyText(), copied);
    table.PutCellValue(7, 9, TCellValue{"12.5", true});
    table.SetCellText(7, 9, "12.5");
    EXPECT_FALSE(table.IsNumberCell(7, 9)) << "text written as text is no number";
    table.SetCellText(7, 9, "");

    EXPECT_EQ(table.ReadInputData().Count(), 7);
    EXPECT_EQ(table.InputList().StationAt(0)->FixedEasting, 200.0);
    const auto refusal = [](TTravTable &t, bool observations) {
        try {
            t.ReadInputData();
            if (observations)
                t.CheckObservationsGiven();
        } catch (const TTableInputError &e) {
            return std::string(e.what());
        }
        return std::string();
    };
    for (const auto &[col, row, text, observations] :
         {std::tuple{TTravTable::colHozDist, 4, "", true}, std::tuple{TTravTable::colHozAngle, 3, "", true},
          std::tuple{TTravTable::colHozAngle, 3, "90.6000", false}}) {
        table.SetCellText(col, row, text);
        EXPECT_FALSE(refusal(table, observations).empty()) << col << " " << row;
    }

    table.ClearContents();
    TTravTable fresh;
    fresh.FillUnselectedCell();
    fresh.SetCellText(7, 5, "note");
    fresh.ClearContents();
    EXPECT_EQ(table.GetRowStrings(), fresh.GetRowStrings());
    table.PasteText("X\tY");
    EXPECT_EQ(table.CellText(1, 1), "X");
}

} // namespace
