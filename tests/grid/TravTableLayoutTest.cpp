// Layout of the input table: what FillUnselectedCell writes and what
// ClearContents restores.
#include "TravTable.h"
#include "TravTableTestSupport.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(table.ColCount(), 8);
    EXPECT_EQ(table.UnselectedMark(), Mark);
    EXPECT_EQ(table.OldUnselectedMark(), "=**=#=*=#=**=#*=");
}

TEST_F(FreshTable, CaptionsInRowZero) {
    const char *captions[] = {"No", "Station", "Horizontal Angle", "Control Azimuth", "Horizontal Distance",
                              "Northing", "Easting"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(table.CellText(c, 0), captions[c]) << "column " << c;
    EXPECT_EQ(table.CellText(7, 0), "");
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

// A widget keeps the texts itself: every operation must reach the cells
// through the two overridable functions and nothing else.
TEST(TravTableLayout, OperationsGoThroughTheCellFunctions) {
    MapBackedTable widget;
    TTravTable plain;
    for (TTravTable *t : {static_cast<TTravTable *>(&widget), &plain}) {
        t->FillUnselectedCell();
        TypeTraverse(*t, {{"A", "", "100", "200"}, {"B", "90"}, {"C", "180"}, {"D"}}, {{}, {"", "10"}, {"", "20"}});
        t->SetCellText(7, 5, "note");
    }
    EXPECT_GT(widget.Writes, 0);
    EXPECT_EQ(widget.GetRowStrings(), plain.GetRowStrings());
    EXPECT_EQ(widget.CopyText(), plain.CopyText());
    EXPECT_EQ(widget.ReadInputData().Count(), 7);
    EXPECT_EQ(widget.InputList().StationAt(0)->FixedEasting, 200.0);

    widget.ClearContents();
    plain.ClearContents();
    EXPECT_EQ(widget.GetRowStrings(), plain.GetRowStrings());
    widget.PasteText("X\tY");
    EXPECT_EQ(widget.CellText(1, 1), "X");
}

} // namespace
