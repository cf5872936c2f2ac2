// Reading the input table into a traverse list.
#include "core/AngleText.h"
#include "grid/model/TravTable.h"
#include "tests/grid/TravTableTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tess;
using namespace tess::test;

namespace {

constexpr double CoordTol = 1e-4;        // 0.1 mm
constexpr double AngleTol = 0.01 / 3600; // 0.01 second

class ReadTable : public ::testing::Test {
protected:
    void SetUp() override { table.FillUnselectedCell(); }

    TInputList &Read() {
        table.Clear();
        return table.ReadInputData();
    }

    // Station names and "-" for each link, in list order.
    std::vector<std::string> Shape(const TInputList &list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i) {
            if (const TInputStation *s = list.StationAt(i))
                out.push_back(s->Name);
            else if (list.LinkAt(i))
                out.push_back("-");
            else
                out.push_back("?");
        }
        return out;
    }

    TTravTable table;
};

TEST_F(ReadTable, ListShapeByStationCount) {
    struct Case {
        int stations;
        std::vector<std::string> shape;
    };
    const Case cases[] = {
        {4, {"P1", "-", "P2", "-", "P3", "-", "P4"}},
        {5, {"P1", "-", "P2", "-", "P3", "-", "P4", "-", "P5"}},
        {6, {"P1", "-", "P2", "-", "P3", "-", "P4", "-", "P5", "-", "P6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stations);
        table.ClearContents();
        TypeTraverse(table, NamedStations(c.stations));
        const TInputList &list = Read();
        EXPECT_TRUE(table.FixedControlOK());
        ASSERT_EQ(Shape(list), c.shape);
        for (int i = 1; i < list.Count(); i += 2) {
            EXPECT_EQ(list.LinkAt(i)->FromStation, list.StationAt(i - 1)->Name);
            EXPECT_EQ(list.LinkAt(i)->ToStation, list.StationAt(i + 1)->Name);
            EXPECT_TRUE(list.LinkAt(i)->ShowAzimuth);
        }
        for (int i = 0; i < list.Count(); i += 2) {
            const bool occupied = i != 0 && i != list.Count() - 1;
            EXPECT_EQ(list.StationAt(i)->HasHozAngle, occupied) << "item " << i;
        }
    }
}

TEST_F(ReadTable, FewerThanFourStationsLeaveTheListEmpty) {
    for (int stations : {0, 1, 2, 3}) {
        SCOPED_TRACE(stations);
        table.ClearContents();
        TypeTraverse(table, NamedStations(stations));
        EXPECT_EQ(Read().Count(), 0);
        EXPECT_FALSE(table.FixedControlOK());
    }
}

// A blank Station cell ends the traverse; input below it would be lost, so
// the reading refuses it at the blank cell.
TEST_F(ReadTable, BlankStationCellEndsTheTraverse) {
    auto stations = NamedStations(4);
    stations.push_back({"   "}); // row 9
    TypeTraverse(table, stations);
    EXPECT_EQ(Shape(Read()), (std::vector<std::string>{"P1", "-", "P2", "-", "P3", "-", "P4"}));

    table.SetCellText(TTravTable::colStation, 13, "P7");
    try {
        Read();
        FAIL() << "no error";
    } catch (const TTableInputError &e) {
        EXPECT_STREQ(e.what(), "Station No 5, \"Station\": blank, which ends the traverse, but input follows in "
                               "station No 7, \"Station\"");
        EXPECT_EQ(e.Row(), 9);
        EXPECT_EQ(e.Column(), TTravTable::colStation);
    }
    EXPECT_EQ(table.InputList().Count(), 0);
}

TEST_F(ReadTable, NamesAreTrimmed) {
    TypeTraverse(table, {{" A "}, {"\tB"}, {"C  "}, {" D"}});
    EXPECT_EQ(Shape(Read()), (std::vector<std::string>{"A", "-", "B", "-", "C", "-", "D"}));
}

// The first pair of stations: which one is the control station, and how
// the first link is flagged.
TEST_F(ReadTable, FirstPairFixedCoordinates) {
    struct Case {
        bool aFixed, bFixed;
        bool aEnd, bEnd;
        bool hasDist, showDist, leg;
        double dist;
    };
    const Case cases[] = {
        {false, false, false, false, true, true, true, 25.0},
        {true, false, true, false, true, true, true, 25.0},
        {false, true, false, true, false, false, false, 25.0},
        {true, true, false, true, true, true, false, 50.0}, // 30-40-50 from the coordinates
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.aFixed) + std::to_string(c.bFixed));
        table.ClearContents();
        TypeTraverse(table,
                     {{"A", "", c.aFixed ? "1000" : "", c.aFixed ? "2000" : ""},
                      {"B", "", c.bFixed ? "1030" : "", c.bFixed ? "2040" : ""},
                      {"C"},
                      {"D"}},
                     {{"", "25"}});
        const TInputList &list = Read();
        ASSERT_EQ(list.Count(), 7);
        const TInputStation &a = *list.StationAt(0);
        const TInputStation &b = *list.StationAt(2);
        const TInputLink &first = *list.LinkAt(1);
        EXPECT_EQ(a.HasFixedCoor, c.aFixed);
        EXPECT_EQ(a.HasCoor, c.aFixed);
        EXPECT_EQ(b.HasFixedCoor, c.bFixed);
        EXPECT_EQ(a.IsEndControl, c.aEnd);
        EXPECT_EQ(b.IsEndControl, c.bEnd);
        EXPECT_EQ(first.HasHozDist, c.hasDist);
        EXPECT_EQ(first.ShowHozDist, c.showDist);
        EXPECT_EQ(first.IsTraverseLeg, c.leg);
        EXPECT_NEAR(first.HozDist, c.dist, CoordTol);
        EXPECT_EQ(first.HasFixedAzimuth, c.aFixed && c.bFixed);
    }
}

TEST_F(ReadTable, LastPairFixedCoordinates) {
    struct Case {
        bool yFixed, zFixed;
        bool yEnd, zEnd;
        bool hasDist, showDist, leg;
        double dist;
        int open;
    };
    const Case cases[] = {
        {false, false, false, false, true, true, true, 25.0, 1},
        {true, false, true, false, false, false, false, 25.0, 0},
        {false, true, false, true, true, true, true, 25.0, 0},
        {true, true, true, false, true, true, false, 13.0, 0}, // 5-12-13
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.yFixed) + std::to_string(c.zFixed));
        table.ClearContents();
        TypeTraverse(table,
                     {{"A", "", "0", "0"},
                      {"B", "", "10", "0"},
                      {"C"},
                      {"Y", "", c.yFixed ? "500" : "", c.yFixed ? "600" : ""},
                      {"Z", "", c.zFixed ? "505" : "", c.zFixed ? "612" : ""}},
                     {{}, {}, {}, {"", "25"}});
        const TInputList &list = Read();
        ASSERT_EQ(list.Count(), 9);
        const TInputStation &y = *list.StationAt(6);
        const TInputStation &z = *list.StationAt(8);
        const TInputLink &last = *list.LinkAt(7);
        EXPECT_EQ(y.IsEndControl, c.yEnd);
        EXPECT_EQ(z.IsEndControl, c.zEnd);
        EXPECT_EQ(last.HasHozDist, c.hasDist);
        EXPECT_EQ(last.ShowHozDist, c.showDist);
        EXPECT_EQ(last.IsTraverseLeg, c.leg);
        EXPECT_NEAR(last.HozDist, c.dist, CoordTol);
        EXPECT_EQ(last.HasFixedAzimuth, c.yFixed && c.zFixed);
        EXPECT_EQ(table.OpenTraverse(), c.open);
    }
}

TEST_F(ReadTable, AzimuthBetweenFixedStationsOverridesTheTypedOne) {
    TypeTraverse(table, {{"A", "", "1000", "1000"}, {"B", "", "1000", "1100"}, {"C"}, {"D"}},
                 {{"123.4500", "7"}, {"45.3015", "80"}});
    const TInputList &list = Read();
    ASSERT_EQ(list.Count(), 7);
    EXPECT_TRUE(list.LinkAt(1)->HasFixedAzimuth);
    EXPECT_NEAR(list.LinkAt(1)->FixedAzimuth, 90.0, AngleTol); // due east, not the typed 123°45'
    EXPECT_NEAR(list.LinkAt(1)->HozDist, 100.0, CoordTol);     // computed, not the typed 7
    EXPECT_TRUE(list.LinkAt(3)->HasFixedAzimuth);
    EXPECT_NEAR(list.LinkAt(3)->FixedAzimuth, 45 + 30 / 60.0 + 15 / 3600.0, AngleTol);
    EXPECT_FALSE(list.LinkAt(5)->HasFixedAzimuth);
    EXPECT_EQ(table.OpenTraverse(), 1);
}

TEST_F(ReadTable, TypedAzimuthKeptWhenOnlyTheReferenceIsFixed) {
    TypeTraverse(table, {{"A", "", "1000", "1000"}, {"B"}, {"C"}, {"D"}}, {{"10.3000", "12.5"}});
    const TInputList &list = Read();
    ASSERT_EQ(list.Count(), 7);
    EXPECT_TRUE(list.StationAt(0)->IsEndControl);
    EXPECT_TRUE(list.LinkAt(1)->HasFixedAzimuth);
    EXPECT_NEAR(list.LinkAt(1)->FixedAzimuth, 10.5, AngleTol);
    EXPECT_NEAR(list.LinkAt(1)->HozDist, 12.5, CoordTol);
    EXPECT_TRUE(list.LinkAt(1)->IsTraverseLeg);
}

TEST_F(ReadTable, OpenTraverseFlag) {
    struct Case {
        const char *lastAzimuth;
        const char *yNorthing;
        const char *zNorthing;
        int open;
    };
    const Case cases[] = {
        {"", "", "", 1}, {".", "", "", 1}, {"270", "", "", 0}, {"", "5", "", 0}, {"", "", "5", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lastAzimuth) + "|" + c.yNorthing + "|" + c.zNorthing);
        table.ClearContents();
        TypeTraverse(
            table,
            {{"A", "", "0", "0"},
             {"B", "", "10", "10"},
             {"Y", "", c.yNorthing, c.yNorthing},
             {"Z", "", c.zNorthing, c.zNorthing}},
            {{}, {}, {c.lastAzimuth}});
        ASSERT_EQ(Read().Count(), 7);
        EXPECT_EQ(table.OpenTraverse(), c.open);
    }
}

TEST_F(ReadTable, BlankAndFullStopNumberTexts) {
    TypeTraverse(table, {{"A", "", ".", ""}, {"B", "."}, {"C", " "}, {"D", "", ".", "."}},
                 {{".", "."}, {" ", " . "}});
    const TInputList &list = Read();
    ASSERT_EQ(list.Count(), 7);
    EXPECT_FALSE(list.StationAt(0)->HasFixedCoor);
    EXPECT_FALSE(list.StationAt(6)->HasFixedCoor);
    EXPECT_EQ(list.StationAt(2)->HozAngle, 0.0);
    EXPECT_TRUE(list.StationAt(2)->HasHozAngle);
    EXPECT_FALSE(list.LinkAt(1)->HasFixedAzimuth);
    EXPECT_EQ(list.LinkAt(1)->HozDist, 0.0);
    EXPECT_EQ(list.LinkAt(3)->HozDist, 0.0);
}

TEST_F(ReadTable, OneCoordinateWithoutTheOtherIsRefused) {
    TypeTraverse(table, {{"A", "", "", "250"}, {"B"}, {"C"}, {"D"}});
    try {
        Read();
        FAIL() << "no error";
    } catch (const TTableInputError &e) {
        EXPECT_STREQ(e.what(), "Station No 1, \"Northing\": no Northing for \"A\", whose Easting is given: type "
                               "both coordinates or neither");
        EXPECT_EQ(e.Column(), TTravTable::colNorthing);
    }
}

TEST_F(ReadTable, AnglesOfTheFirstAndLastStationRowsAreNeverRead) {
    TypeTraverse(table, {{"A"}, {"B", "10"}, {"C", "20"}, {"D", "not read"}});
    table.SetCellText(2, 1, "not read either");
    const TInputList &list = Read();
    ASSERT_EQ(list.Count(), 7);
    EXPECT_EQ(list.StationAt(0)->HozAngle, 0.0);
    EXPECT_FALSE(list.StationAt(0)->HasHozAngle);
    EXPECT_NEAR(list.StationAt(2)->HozAngle, 10.0, AngleTol);
    EXPECT_NEAR(list.StationAt(4)->HozAngle, 20.0, AngleTol);
    EXPECT_EQ(list.StationAt(6)->HozAngle, 0.0);
    EXPECT_FALSE(list.StationAt(6)->HasHozAngle);
}

// A refused number names the row, the column and why; the reading
// leaves an empty list (also after a good reading) and the table unchanged.
TEST_F(ReadTable, RefusedNumberNamesRowAndColumn) {
    struct Case {
        int col, row;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {4, 6, "12,5", "Leg from station No 3 to 4, \"Horizontal Distance\": \"12,5\" is not a number"},
        {2, 5, " 1O0 ", "Station No 3, \"Horizontal Angle\": \"1O0\" is not a number"},
        {3, 2, "N45E", "Leg from station No 1 to 2, \"Control Azimuth\": \"N45E\" is not a number"},
        {6, 9, "x", "Station No 5, \"Easting\": \"x\" is not a number"},
        {5, 3, "1.2.3", "Station No 2, \"Northing\": \"1.2.3\" is not a number"},
        {3, 10, "inf", "Leg from station No 5 to 6, \"Control Azimuth\": \"inf\" is not a number"},
        {4, 4, "1e400", "Leg from station No 2 to 3, \"Horizontal Distance\": \"1e400\" is out of range"},
        // A packed angle reads only from 0 to below 1000.
        {2, 5, "-190.3353",
         "Station No 3, \"Horizontal Angle\": \"-190.3353\" is not an angle DDD.MMSS from 0 to 999.5959"},
        {2, 7, "1000", "Station No 4, \"Horizontal Angle\": \"1000\" is not an angle DDD.MMSS from 0 to 999.5959"},
        {3, 4, "-0.3",
         "Leg from station No 2 to 3, \"Control Azimuth\": \"-0.3\" is not an angle DDD.MMSS from 0 to 999.5959"},
        {3, 6, "999.99999999",
         "Leg from station No 3 to 4, \"Control Azimuth\": \"999.99999999\" is not an angle DDD.MMSS from 0 to "
         "999.5959"},
        // Outside text is quoted short, with terminal escapes made harmless.
        {4, 4, "12\x1b]0;owned\x07.5",
         "Leg from station No 2 to 3, \"Horizontal Distance\": \"12\\x1B]0;owned\\x07.5\" is not a number"},
        {5, 1, "9999999999999999999999999999999999999999x",
         "Station No 1, \"Northing\": \"9999999999999999999999999999999999999999...\" is not a number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        table.ClearContents();
        TypeTraverse(table, NamedStations(6));
        ASSERT_EQ(Read().Count(), 11);
        table.SetCellText(c.col, c.row, c.text);
        const std::vector<std::string> before = table.GetRowStrings();
        try {
            table.ReadInputData(); // over the list of the good reading
            ADD_FAILURE() << "no error";
        } catch (const TTableInputError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(table.InputList().Count(), 0);
        try {
            Read();
            ADD_FAILURE() << "no error";
        } catch (const TTableInputError &e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.Row(), c.row);
            EXPECT_EQ(e.Column(), c.col);
        }
        EXPECT_EQ(table.InputList().Count(), 0);
        EXPECT_EQ(table.GetRowStrings(), before);
    }
}

TEST_F(ReadTable, FullStopNorthingWithGivenEastingIsRefused) {
    TypeTraverse(table, {{"A", "", ".", "1000"}, {"B"}, {"C"}, {"D"}});
    try {
        Read();
        FAIL() << "no error";
    } catch (const TTableInputError &e) {
        EXPECT_STREQ(e.what(), "Station No 1, \"Northing\": \".\" is not a number");
    }
    EXPECT_EQ(table.InputList().Count(), 0);
}

TEST_F(ReadTable, TypedAzimuthBetweenFixedStationsIsNotEvenConverted) {
    TypeTraverse(table, {{"A", "", "0", "0"}, {"B", "", "0", "10"}, {"C"}, {"D"}}, {{"junk"}});
    EXPECT_NO_THROW(Read());
    EXPECT_EQ(table.InputList().Count(), 7);
}

TEST_F(ReadTable, ReadingTwiceGivesTheSameList) {
    TypeTraverse(table, NamedStations(5));
    ASSERT_EQ(Read().Count(), 9);
    EXPECT_EQ(table.ReadInputData().Count(), 9); // without Clear in between
}

TEST_F(ReadTable, LongestTraverse) {
    // Row 1999 is not a station of the traverse: a name there would be lost.
    table.SetCellText(1, 1999, "S1999");
    EXPECT_THROW(Read(), TTableInputError);
    table.SetCellText(1, 1999, "");
    for (int r = 1; r <= 1997; r += 2)
        table.SetCellText(1, r, "S" + std::to_string(r));
    for (int r = 2; r <= 1998; r += 2)
        table.SetCellText(4, r, std::to_string(r));
    const TInputList &list = Read();
    ASSERT_EQ(list.Count(), 2 * 999 - 1);
    EXPECT_EQ(list.StationAt(list.Count() - 1)->Name, "S1997");
    EXPECT_EQ(list.LinkAt(list.Count() - 2)->HozDist, 1996.0);
    EXPECT_EQ(list.LinkAt(3)->HozDist, 4.0);
}

// A traverse between two pairs of control stations, read field by field.
TEST_F(ReadTable, RealisticTraverse) {
    TypeTraverse(table,
                 {{"BM1", "", "1000.000", "1000.000"},
                  {"BM2", "210.1530", "1100.000", "1100.000"},
                  {"T1", "175.0000"},
                  {"BM3", "92.3045", "1200.000", "1300.000"},
                  {"BM4", "45.0000", "1200.000", "1400.000"}},
                 {{"", ""}, {"", "105.123"}, {"", " 98.7654 "}, {"", ""}});
    const TInputList &list = Read();
    ASSERT_EQ(list.Count(), 9);
    EXPECT_EQ(table.OpenTraverse(), 0);
    EXPECT_TRUE(table.FixedControlOK());

    struct StationExpect {
        int index;
        std::string name;
        bool endControl, hasAngle, fixed;
        double angle, northing, easting;
    };
    const StationExpect stations[] = {
        {0, "BM1", false, false, true, 0.0, 1000.0, 1000.0},
        {2, "BM2", true, true, true, 210 + 15 / 60.0 + 30 / 3600.0, 1100.0, 1100.0},
        {4, "T1", false, true, false, 175.0, 0.0, 0.0},
        {6, "BM3", true, true, true, 92 + 30 / 60.0 + 45 / 3600.0, 1200.0, 1300.0},
        {8, "BM4", false, false, true, 0.0, 1200.0, 1400.0},
    };
    for (const StationExpect &e : stations) {
        SCOPED_TRACE(e.name);
        const TInputStation *s = list.StationAt(e.index);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Name, e.name);
        EXPECT_EQ(s->IsEndControl, e.endControl);
        EXPECT_EQ(s->HasHozAngle, e.hasAngle);
        EXPECT_EQ(s->HasFixedCoor, e.fixed);
        EXPECT_EQ(s->HasCoor, e.fixed);
        EXPECT_NEAR(s->HozAngle, e.angle, AngleTol);
        EXPECT_NEAR(s->FixedNorthing, e.northing, CoordTol);
        EXPECT_NEAR(s->FixedEasting, e.easting, CoordTol);
    }

    struct LinkExpect {
        int index;
        std::string from, to;
        bool hasDist, showDist, leg, hasAzimuth;
        double dist, azimuth;
    };
    const LinkExpect links[] = {
        {1, "BM1", "BM2", true, true, false, true, 141.42135623731, 45.0},
        {3, "BM2", "T1", true, true, true, false, 105.123, 0.0},
        {5, "T1", "BM3", true, true, true, false, 98.7654, 0.0},
        {7, "BM3", "BM4", true, true, false, true, 100.0, 90.0},
    };
    for (const LinkExpect &e : links) {
        SCOPED_TRACE(e.from + "-" + e.to);
        const TInputLink *l = list.LinkAt(e.index);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->FromStation, e.from);
        EXPECT_EQ(l->ToStation, e.to);
        EXPECT_EQ(l->HasHozDist, e.hasDist);
        EXPECT_EQ(l->ShowHozDist, e.showDist);
        EXPECT_EQ(l->IsTraverseLeg, e.leg);
        EXPECT_EQ(l->HasFixedAzimuth, e.hasAzimuth);
        EXPECT_TRUE(l->ShowAzimuth);
        EXPECT_NEAR(l->HozDist, e.dist, CoordTol);
        EXPECT_NEAR(l->FixedAzimuth, e.azimuth, AngleTol);
    }
}

} // namespace

namespace {

// Angles in degrees, minutes and seconds read exactly as their packed form,
// whether a cell holds them (a stored row) or a table text brought them
// (the command line's table text, packed when loaded).
TEST_F(ReadTable, AnglesInDegreesMinutesSecondsReadAsTheirPackedForm) {
    const double angle = DMSToDegree(StrToFloatEx("226.3607"));
    const double azimuth = DMSToDegree(StrToFloatEx("45.302512"));
    const std::pair<const char *, const char *> forms[] = {
        {"226 36 07", "45 30 25.12"},
        {"226-36-07", "45-30-25.12"},
        {"226\u00B036'07\"", "45\u00B0 30' 25.12\""},
        {"226d36m07s", "45d30m25.12s"},
    };
    for (const auto &[angleText, azimuthText] : forms) {
        SCOPED_TRACE(angleText);
        for (const bool loaded : {false, true}) {
            table.ClearContents();
            if (loaded) {
                ASSERT_TRUE(table.LoadText(std::string("A\t\t\t\t1000\t1000\n\t\t\t10\nB\t") + angleText +
                                           "\n\t\t" + azimuthText + "\t20\nC\t90\n\t\t\t30\nD"));
                EXPECT_EQ(table.CellText(TTravTable::colHozAngle, 3), "226.3607");
                EXPECT_EQ(table.CellText(TTravTable::colAzimuth, 4), "45.302512");
            } else {
                TypeTraverse(table, {{"A", "", "1000", "1000"}, {"B", angleText}, {"C", "90"}, {"D"}},
                             {{"", "10"}, {azimuthText, "20"}});
            }
            const TInputList &list = Read();
            ASSERT_EQ(list.Count(), 7);
            EXPECT_EQ(list.StationAt(2)->HozAngle, angle);
            EXPECT_TRUE(list.LinkAt(3)->HasFixedAzimuth);
            EXPECT_EQ(list.LinkAt(3)->FixedAzimuth, azimuth);
        }
    }

    TypeTraverse(table, {{"A"}, {"B", "226 60 07"}, {"C"}, {"D"}});
    try {
        Read();
        ADD_FAILURE() << "no error";
    } catch (const TTableInputError &e) {
        EXPECT_STREQ(e.what(), "Station No 2, \"Horizontal Angle\": \"226 60 07\" has 60 minutes: an angle "
                               "takes minutes below 60");
    }
}

// The check of one cell as its edit ends finds what the reading refuses in
// that cell, in the reading's words (a comma is told to be a point), and
// nothing in a cell the reading takes.
TEST_F(ReadTable, ACellsOwnFaultIsTheOneTheReadingFinds) {
    struct Case {
        int col, row;
        const char *text;
        const char *fault;
    };
    const Case cases[] = {
        {4, 4, "12,5", "\"12,5\" is not a number: type a point (.) as the decimal separator, not a comma"},
        {5, 3, "1605000,25",
         "\"1605000,25\" is not a number: type a point (.) as the decimal separator, not a comma"},
        {2, 3, "125.7000", "\"125.7000\" has 70 minutes: an angle DDD.MMSS takes minutes below 60"},
        {3, 2, "45.3075", "\"45.3075\" has 75 seconds: an angle DDD.MMSS takes seconds below 60"},
        {2, 5, "125 06 60", "\"125 06 60\" has 60 seconds: an angle takes seconds below 60"},
        {3, 4, "45d75m00s", "\"45d75m00s\" has 75 minutes: an angle takes minutes below 60"},
        {2, 5, " 1O0 ", "\"1O0\" is not a number"},
        {6, 1, "x", "\"x\" is not a number"},
        {4, 6, "0", "\"0\" is not a distance: a distance is greater than 0"},
        {4, 4, "1e400", "\"1e400\" is out of range"},
        {2, 3, "-12.3000", "\"-12.3000\" is not an angle DDD.MMSS from 0 to 999.5959"},
        {2, 3, "125.0652", ""},
        {2, 3, "125\u00B006'52\"", ""},
        {4, 4, "231.200", ""},
        {3, 4, " . ", ""},
        {3, 4, "", ""},
        {1, 3, "12,5", ""}, // a station name
        {7, 3, "x", ""},    // the spare column
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CellTextFault(c.col, c.text), c.fault);
        table.ClearContents();
        TypeTraverse(table, NamedStations(4), {{"", "10"}, {"", "10"}, {"", "10"}});
        table.SetCellText(TTravTable::colHozAngle, 3, "90");
        table.SetCellText(TTravTable::colHozAngle, 5, "90");
        table.SetCellText(TTravTable::colNorthing, 1, "0");
        table.SetCellText(TTravTable::colEasting, 1, "0");
        table.SetCellText(c.col, c.row, c.text);
        if (c.col == TTravTable::colNorthing || c.col == TTravTable::colEasting)
            table.SetCellText(c.col == TTravTable::colNorthing ? TTravTable::colEasting
                                                               : TTravTable::colNorthing,
                              c.row, "0");
        try {
            Read();
            table.CheckObservationsGiven();
            EXPECT_EQ(c.fault, std::string()) << "read, though the cell was marked";
        } catch (const TTableInputError &e) {
            const std::string marked = TTableInputError::CellPlaceText(c.row, c.col) + ": " + c.fault;
            EXPECT_NE(c.fault, std::string()) << e.what();
            EXPECT_TRUE(marked.starts_with(e.what())) << e.what();
            EXPECT_EQ(std::pair(e.Row(), e.Column()), std::pair(c.row, c.col));
        }
    }
}

} // namespace
