// Editing the table as a person does: selected cells copied, cut, pasted and
// cleared, stations inserted and deleted, and every step undone and redone.
#include "grid/model/TravTable.h"
#include "tests/grid/TravTableTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tess;
using namespace tess::test;

namespace {

const std::string Mark = "#**=#=*=#=**=#*=";

class EditTable : public ::testing::Test {
protected:
    void SetUp() override {
        table.FillUnselectedCell();
        table.ClearAllInput();
        TypeTraverse(table, {{"A", "", "1000", "2000"}, {"B", "90"}, {"C", "180"}, {"D", "", "5", "6"}},
                     {{"45", "100"}, {"", "50"}, {"", "60"}});
        table.ClearUndo();
    }

    // Columns 1 to 7 of every row.
    std::vector<std::string> Cells() const {
        std::vector<std::string> out;
        for (int r = 1; r < table.RowCount(); ++r)
            for (int c = 1; c < table.ColCount(); ++c)
                out.push_back(table.CellText(c, r));
        return out;
    }

    // Markers stand exactly where the fresh table has them.
    void ExpectLayout() const {
        for (int r = 1; r < table.RowCount(); ++r)
            for (int c = 1; c < table.ColCount(); ++c)
                ASSERT_EQ(table.CellText(c, r) == Mark, TTravTable::IsMarkedCell(c, r)) << c << ", " << r;
    }

    TTravTable table;
};

TEST_F(EditTable, CutThenPasteAtTheSameCellRestoresTheBlock) {
    const std::vector<std::string> before = Cells();
    const TCellBlock block{1, 3, 6, 4};
    const std::string text = table.CutCells(block);
    EXPECT_EQ(text, "B\t90\t\t\t\t\n\t\t\t50\t\t\n");
    EXPECT_EQ(table.CellText(1, 3), "");
    EXPECT_EQ(table.CellText(4, 4), "");
    ExpectLayout();
    table.PasteCells(1, 3, text);
    EXPECT_EQ(Cells(), before);
}

TEST_F(EditTable, PastedRowsMayEndInCrLfOrCrLf) {
    for (const std::string text : {"x\ty\nz\tw\n", "x\ty\rz\tw\r", "x\ty\r\nz\tw\r\n", "x\ty\r\nz\tw"}) {
        SCOPED_TRACE(text);
        table.PasteCells(5, 5, text);
        EXPECT_EQ(table.CellText(5, 5), "x");
        EXPECT_EQ(table.CellText(6, 5), "y");
        // Row 6 is a link row: its Northing and Easting are marked, the
        // fields aimed at them are dropped.
        EXPECT_EQ(table.CellText(5, 6), Mark);
        ExpectLayout();
    }
}

TEST_F(EditTable, PasteReturnsTheBlockItCoversInsideTheTable) {
    const TCellBlock written = table.PasteCells(7, 1998, "a\tb\tc\nd\ne\nf");
    EXPECT_EQ(written.FirstCol, 7);
    EXPECT_EQ(written.LastCol, 8);
    EXPECT_EQ(written.FirstRow, 1998);
    EXPECT_EQ(written.LastRow, 1999);
    EXPECT_EQ(table.CellText(8, 1998), "b");
    EXPECT_EQ(table.CellText(7, 1999), "d");
}

TEST_F(EditTable, ClearLeavesMarkersAndColumnZero) {
    EXPECT_TRUE(table.ClearCells(TCellBlock{0, 1, 7, 4}));
    EXPECT_EQ(table.CellText(0, 1), "1");
    EXPECT_EQ(table.CellText(1, 1), "");
    EXPECT_EQ(table.CellText(5, 1), "");
    EXPECT_EQ(table.CellText(1, 5), "C");
    ExpectLayout();
    // Nothing left to clear: no step.
    EXPECT_FALSE(table.ClearCells(TCellBlock{1, 1, 7, 4}));
}

TEST_F(EditTable, ClearAllInputEmptiesTheSpareColumnAndTheLastRows) {
    table.SetCellText(7, 3, "note");
    table.SetCellText(1, 1999, "x");
    table.SetCellText(3, 1998, "1");
    table.ClearAllInput();
    EXPECT_EQ(table.CellText(7, 3), "");
    EXPECT_EQ(table.CellText(1, 1999), "");
    EXPECT_EQ(table.CellText(3, 1998), "");
    EXPECT_EQ(table.CellText(0, 1997), "999");
    ExpectLayout();
}

TEST_F(EditTable, InsertStationMovesTheRowsBelowDownAndKeepsTheLayout) {
    ASSERT_TRUE(table.InsertStation(4)); // a link row counts as its station (row 3)
    EXPECT_EQ(table.CellText(1, 1), "A");
    EXPECT_EQ(table.CellText(1, 3), "");
    EXPECT_EQ(table.CellText(4, 4), "");
    EXPECT_EQ(table.CellText(1, 5), "B");
    EXPECT_EQ(table.CellText(2, 5), "90");
    EXPECT_EQ(table.CellText(4, 6), "50");
    EXPECT_EQ(table.CellText(1, 9), "D");
    EXPECT_EQ(table.CellText(5, 9), "5");
    ExpectLayout();

    ASSERT_TRUE(table.InsertStation(1));
    EXPECT_EQ(table.CellText(1, 3), "A");
    // The first station's blocked angle cell stays blocked; the one it moved
    // into takes input.
    EXPECT_EQ(table.CellText(2, 3), "");
    ExpectLayout();
}

TEST_F(EditTable, DeleteStationMovesTheRowsBelowUp) {
    ASSERT_TRUE(table.DeleteStation(3));
    EXPECT_EQ(table.CellText(1, 3), "C");
    EXPECT_EQ(table.CellText(2, 3), "180");
    EXPECT_EQ(table.CellText(4, 4), "60");
    EXPECT_EQ(table.CellText(1, 5), "D");
    EXPECT_EQ(table.CellText(1, 7), "");
    ExpectLayout();
    // Deleting the first station: the next one becomes first, its angle has
    // no cell there.
    ASSERT_TRUE(table.DeleteStation(1));
    EXPECT_EQ(table.CellText(1, 1), "C");
    EXPECT_EQ(table.CellText(2, 1), Mark);
    ExpectLayout();
    EXPECT_FALSE(table.DeleteStation(0));
    EXPECT_FALSE(table.DeleteStation(1999));
}

TEST_F(EditTable, InsertIsRefusedWhenTheLastStationWouldFallOff) {
    table.SetCellText(1, 1997, "Z");
    const std::vector<std::string> before = Cells();
    EXPECT_FALSE(table.InsertStation(3));
    EXPECT_EQ(Cells(), before);
    EXPECT_FALSE(table.CanUndo());
}

TEST_F(EditTable, EveryEditingCommandIsUndoneAndRedoneAsOneStep) {
    struct Case {
        const char *label;
        std::function<void(TTravTable &)> edit;
    };
    const Case cases[] = {
        {"Paste", [](TTravTable &t) { t.PasteCells(1, 3, "Q\t1\n\t\t7\t8\n"); }},
        {"Clear",
         [](TTravTable &t) {
             t.ClearCells(TCellBlock{1, 1, 6, 8});
         }},
        {"Cut",
         [](TTravTable &t) {
             t.CutCells(TCellBlock{5, 1, 6, 7});
         }},
        {"Paste", [](TTravTable &t) { t.PasteText("P\t\t\t\t1\t2\r\t\t3\t4\r"); }},
        {"Cut", [](TTravTable &t) { t.CutText(); }},
        {"Insert station", [](TTravTable &t) { t.InsertStation(3); }},
        {"Delete station", [](TTravTable &t) { t.DeleteStation(1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        const std::vector<std::string> before = Cells();
        c.edit(table);
        const std::vector<std::string> after = Cells();
        ASSERT_NE(after, before);
        EXPECT_EQ(table.UndoLabel(), c.label);
        ASSERT_TRUE(table.Undo());
        EXPECT_EQ(Cells(), before);
        EXPECT_FALSE(table.CanUndo());
        EXPECT_EQ(table.RedoLabel(), c.label);
        ASSERT_TRUE(table.Redo());
        EXPECT_EQ(Cells(), after);
        EXPECT_FALSE(table.CanRedo());
    }
}

// A table read from a file fills as a paste does, with nothing to undo.
TEST_F(EditTable, LoadingTextFillsAsAPasteWithoutAnUndoStep) {
    const std::string text = "P\t\t\t\t1\t2\r\t\t3\t4\r\nQ\t90\n";
    table.PasteText(text);
    const std::vector<std::string> pasted = Cells();
    SetUp();
    ASSERT_TRUE(table.LoadText(text));
    EXPECT_EQ(Cells(), pasted);
    EXPECT_FALSE(table.CanUndo());
    ExpectLayout();
    EXPECT_FALSE(table.LoadText(std::string("A\0B", 3)));
    EXPECT_EQ(Cells(), pasted);
}

TEST_F(EditTable, ANewStepDropsWhatCouldBeRedone) {
    table.PasteCells(1, 1, "X");
    table.PasteCells(1, 3, "Y");
    ASSERT_TRUE(table.Undo());
    EXPECT_TRUE(table.CanRedo());
    table.ClearCells(TCellBlock::Cell(5, 1));
    EXPECT_FALSE(table.CanRedo());
    ASSERT_TRUE(table.Undo());
    ASSERT_TRUE(table.Undo());
    EXPECT_EQ(table.CellText(1, 1), "A");
    EXPECT_EQ(table.CellText(1, 3), "B");
    EXPECT_EQ(table.CellText(5, 1), "1000");
    EXPECT_FALSE(table.Undo());
}

} // namespace
