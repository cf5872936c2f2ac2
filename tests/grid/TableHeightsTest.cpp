// The heights column of the input table: elevations on station rows, height
// differences on link rows, as typed, read, refused, stored, copied and
// computed.
#include "grid/model/TableComputation.h"
#include "grid/model/TravTable.h"
#include "tests/grid/TravTableTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tess::test {
namespace {

constexpr int H = TTravTable::colHeight;

// The link traverse of the examples: BM1 BM2 fix the start, BM3 BM4 the end.
const std::vector<std::string> kLinkTraverse = {
    "BM1\t\t\t\t1521304.512\t671250.118",
    "\t\t",
    "BM2\t125.0652\t\t\t1521010.337\t671402.905",
    "\t\t\t201.121",
    "T1\t190.3353",
    "\t\t\t190.139",
    "T2\t182.3043",
    "\t\t\t231.200",
    "T3\t149.0336",
    "\t\t\t251.040",
    "T4\t147.3732",
    "\t\t\t240.707",
    "T5\t149.5326",
    "\t\t\t192.698",
    "BM3\t202.4046\t\t\t1521233.345\t672480.743",
    "\t\t",
    "BM4\t\t\t\t1521547.423\t672744.286",
};
const double kLegLengths[] = {201.121, 190.139, 231.200, 251.040, 240.707, 192.698};

class HeightsTable : public ::testing::Test {
protected:
    void SetUp() override {
        table.FillUnselectedCell();
        std::string text;
        for (const std::string &line : kLinkTraverse)
            text += line + '\n';
        ASSERT_TRUE(table.PasteText(text));
    }
    int TabsOf(const std::string &row) const { return static_cast<int>(std::count(row.begin(), row.end(), '\t')); }
    TTravTable table;
};

TEST_F(HeightsTable, ElevationsAndHeightDifferencesReachTheTraverse) {
    table.SetCellText(H, 1, "12.5");    // BM1, an end station
    table.SetCellText(H, 3, " 100.000 "); // BM2
    table.SetCellText(H, 4, "-1.234");  // leg BM2 - T1
    table.SetCellText(H, 9, "125");     // T3, an intermediate station
    table.SetCellText(H, 16, "0.5");    // the sight BM3 - BM4
    const TInputList &list = table.ReadInputData();
    struct Expected {
        int index;
        bool given;
        double value;
    };
    for (const Expected &e : std::vector<Expected>{
             {0, true, 12.5}, {2, true, 100.0}, {4, false, 0.0}, {8, true, 125.0}, {16, false, 0.0}}) {
        SCOPED_TRACE("station item " + std::to_string(e.index));
        const TInputStation *station = list.StationAt(e.index);
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(station->HasFixedElevation, e.given);
        EXPECT_EQ(station->FixedElevation, e.value);
    }
    for (const Expected &e :
         std::vector<Expected>{{1, false, 0.0}, {3, true, -1.234}, {5, false, 0.0}, {15, true, 0.5}}) {
        SCOPED_TRACE("link item " + std::to_string(e.index));
        const TInputLink *link = list.LinkAt(e.index);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->HasHeightDifference, e.given);
        EXPECT_EQ(link->HeightDifference, e.value);
    }
}

TEST_F(HeightsTable, AHeightThatIsNoFiniteNumberIsRefusedNamingItsPlace) {
    struct Case {
        int row;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {3, "12,5", "Station No 2, \"Elevation\": \"12,5\" is not a number"},
        {4, "abc", "Leg from station No 2 to 3, \"Height Difference\": \"abc\" is not a number"},
        {9, "1e999", "Station No 5, \"Elevation\": \"1e999\" is out of range"},
        {14, "nan", "Leg from station No 7 to 8, \"Height Difference\": \"nan\" is not a number"},
        {2, "1.2.3", "Leg from station No 1 to 2, \"Height Difference\": \"1.2.3\" is not a number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        table.SetCellText(H, c.row, c.text);
        // The window paints the cell red as soon as it is written.
        EXPECT_FALSE(CellTextFault(H, c.text).empty());
        try {
            table.ReadInputData();
            ADD_FAILURE() << "read without a fault";
        } catch (const TTableInputError &e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            EXPECT_EQ(e.Row(), c.row);
            EXPECT_EQ(e.Column(), H);
        }
        EXPECT_EQ(table.InputList().Count(), 0) << "nothing half read";
        table.SetCellText(H, c.row, "");
    }
    EXPECT_TRUE(CellTextFault(H, "-12.345").empty());
    EXPECT_TRUE(CellTextFault(H, "").empty());
}

TEST_F(HeightsTable, AHeightBelowTheLastStationIsRefusedNotLost) {
    table.SetCellText(H, 20, "10.0"); // the leg after BM4, whose next Station cell is blank
    try {
        table.ReadInputData();
        ADD_FAILURE() << "read without a fault";
    } catch (const TTableInputError &e) {
        EXPECT_NE(std::string(e.what()).find("input follows in leg from station No 10 to 11, \"Height Difference\""), std::string::npos)
            << e.what();
    }
}

TEST_F(HeightsTable, OnlyARowWithAHeightIsStoredWithAnEighthField) {
    const std::vector<std::string> plain = table.GetRowStrings();
    ASSERT_EQ(plain.size(), 1999u);
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(TabsOf(plain[i]), 6) << "row " << i + 1;

    table.SetCellText(H, 3, "100.000");
    table.SetCellText(H, 4, " -1.5 ");
    table.SetCellText(H, 1998, "7"); // the rows past the traverse keep their text as the spare column does
    const std::vector<std::string> rows = table.GetRowStrings();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const bool hasHeight = row == 3 || row == 4 || row == 1998;
        EXPECT_EQ(TabsOf(rows[i]), hasHeight ? 7 : 6) << "row " << row;
        if (!hasHeight) {
            EXPECT_EQ(rows[i], plain[i]) << "row " << row;
        }
    }
    EXPECT_EQ(rows[2], plain[2] + "\t100.000");
    EXPECT_EQ(rows[3], plain[3] + "\t-1.5");

    // Stored rows open into another table as they were, the heights with them.
    TTravTable opened;
    opened.FillUnselectedCell();
    opened.AssignLineStrings(rows);
    EXPECT_EQ(opened.CellText(H, 3), "100.000");
    EXPECT_EQ(opened.CellText(H, 4), "-1.5");
    EXPECT_EQ(opened.GetRowStrings(), rows);

    // A row of seven fields, as a row without a height is stored, leaves no
    // height behind from the table it is opened into.
    opened.SetRowStrings(plain);
    for (int row : {3, 4, 1998})
        EXPECT_EQ(opened.CellText(H, row), "") << "row " << row;
    EXPECT_EQ(opened.GetRowStrings(), plain);
}

TEST_F(HeightsTable, CopyPasteAndUndoCarryTheHeights) {
    const std::string plainCopy = table.CopyText();
    table.SetCellText(H, 3, "100.000");
    table.SetCellText(H, 6, "0.250");
    const std::string copy = table.CopyText();
    EXPECT_NE(copy.find("1521010.337\t671402.905\t\t100.000\r"), std::string::npos);
    EXPECT_NE(copy.find("\t\t\t190.139\t\t\t\t0.250\r"), std::string::npos);
    // Without heights the copy is the one it always was.
    table.SetCellText(H, 3, "");
    table.SetCellText(H, 6, "");
    EXPECT_EQ(table.CopyText(), plainCopy);

    TTravTable pasted;
    pasted.FillUnselectedCell();
    ASSERT_TRUE(pasted.PasteText(copy));
    EXPECT_EQ(pasted.CellText(H, 3), "100.000");
    EXPECT_EQ(pasted.CellText(H, 6), "0.250");
    EXPECT_EQ(pasted.CopyText(), copy);

    // A block pasted into the column is one undo step, taken back whole.
    pasted.PasteCells(H, 4, "1.1\n2.2\n-3.3");
    EXPECT_EQ(pasted.CellText(H, 5), "2.2");
    ASSERT_TRUE(pasted.Undo());
    EXPECT_EQ(pasted.CopyText(), copy);
    ASSERT_TRUE(pasted.Redo());
    EXPECT_EQ(pasted.CellText(H, 6), "-3.3");
}

TEST_F(HeightsTable, TheTypedHeightsAreComputedIntoElevations) {
    // BM2 and BM3 fixed, the six legs between them observed; they miss by
    // 10 mm, which the compass rule spreads by length.
    const char *const dhText[] = {"0.412", "-0.315", "1.200", "0.085", "-0.640", "0.248"};
    double dh[6] = {};
    const double start = 100.0, end = 101.0;
    table.SetCellText(H, 3, "100.000");
    table.SetCellText(H, 15, "101.000");
    double sumDh = 0.0, sumLength = 0.0;
    for (int i = 0; i < 6; ++i) {
        table.SetCellText(H, 4 + 2 * i, dhText[i]);
        dh[i] = std::stod(dhText[i]);
        sumDh += dh[i];
        sumLength += kLegLengths[i];
    }
    const double misclosure = end - start - sumDh;
    ASSERT_NEAR(misclosure, 0.01, 1e-12);

    const TComputationSnapshot result = ComputeTable(table, TComputationSettings{});
    ASSERT_TRUE(result->Success);
    ASSERT_TRUE(result->Heights.HasHeights);
    ASSERT_EQ(result->Heights.Sections.size(), 1u);
    EXPECT_NEAR(result->Heights.Sections[0].MisclosureM, misclosure, 1e-12);
    double elevation = start, carried = 0.0;
    for (int i = 0; i < 6; ++i) {
        carried += kLegLengths[i];
        elevation += dh[i];
        const double expected = elevation + misclosure * carried / sumLength;
        const THeightItem &item = result->Heights.Items[static_cast<std::size_t>(4 + 2 * i)];
        SCOPED_TRACE("station item " + std::to_string(4 + 2 * i));
        EXPECT_TRUE(item.HasElevation);
        EXPECT_NEAR(item.ElevationM, expected, 1e-9);
    }
    const auto logged = [&](const std::string &line) {
        return std::find(result->Log.begin(), result->Log.end(), line) != result->Log.end();
    };
    EXPECT_TRUE(logged("    Vertical section BM2 - BM3 : misclosure = 0.010 m, allowance = 0.014 m, passed."));

    // A leg of the section without its height difference is refused at its cell.
    table.SetCellText(H, 8, "");
    try {
        ComputeTable(table, TComputationSettings{});
        ADD_FAILURE() << "computed without the height difference";
    } catch (const TTableInputError &e) {
        EXPECT_EQ(e.Row(), 8);
        EXPECT_EQ(e.Column(), H);
        EXPECT_NE(std::string(e.what()).find("Leg from station No 4 to 5, \"Height Difference\""),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace tess::test
