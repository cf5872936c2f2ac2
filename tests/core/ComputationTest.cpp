#include "core/AngleText.h"
#include "core/Computation.h"
#include "core/PlaneGeometry.h"
#include "core/ResultText.h"
#include "tests/core/TraverseBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tess;
using namespace tess::test;

namespace {

struct Run {
    std::unique_ptr<TInputList> input;
    TComputation engine;
    std::vector<std::string> log;
};

std::unique_ptr<Run> Compute(std::unique_ptr<TInputList> list, bool open, TUTMProjectionPacked utm = {},
                             TDatumInfo datum = {}) {
    auto run = std::make_unique<Run>();
    run->input = std::move(list);
    run->engine.OnMessageProgress = [r = run.get()](TComputation *, const std::string &msg) {
        r->log.push_back(msg);
    };
    run->engine.InputList = run->input.get();
    run->engine.IsOpenTraverse = open;
    run->engine.FileName = "test.trv";
    run->engine.UTMProjection = utm;
    run->engine.DatumInfo = datum;
    run->engine.Compute();
    return run;
}

std::unique_ptr<Run> Compute(std::unique_ptr<TInputList> list) {
    const bool open = IsOpen(*list);
    return Compute(std::move(list), open);
}

const TCalcStation &Station(const Run &r, int i) {
    return *r.engine.CalcList->StationAt(i);
}
const TCalcLink &Link(const Run &r, int i) {
    return *r.engine.CalcList->LinkAt(i);
}

// A link traverse P-Q ... Y-Z with fixed stations at both ends and legs along
// the axes, so every figure can be worked out by hand.
std::unique_ptr<TInputList> AxisTraverse(double angleT1 = 90.0) {
    return BuildList({{"P", 0, {{1000, 1000}}},
                      {"Q", 270, {{1000, 1100}}},
                      {"T1", angleT1, {}},
                      {"T2", 90, {}},
                      {"Y", 270, {{1000, 1200}}},
                      {"Z", 0, {{1000, 1300}}}},
                     {{0, {}}, {100.020, {}}, {100.010, {}}, {100.000, {}}, {0, {}}});
}

} // namespace

// Loop traverse A-B-C-D-A of J. Mahun, "Traverse Computations", Open Access
// Surveying Library, chapter E (bearing traverse example): balanced bearings,
// A = (500.000, 2000.000) ft, adjusted latitudes and departures published to
// 0.001 ft. Entered with D as backsight and the closing sight on B.
TEST(PublishedExamples, LoopTraverseCompassRule) {
    auto run = Compute(BuildList({{"D", 0, {}},
                                  {"A", Dms(303, 4, 50), {{500.0, 2000.0}}},
                                  {"B", Dms(272, 8, 25), {}},
                                  {"C", Dms(245, 41, 20), {}},
                                  {"D", Dms(259, 5, 25), {}},
                                  {"A", Dms(303, 4, 50), {{500.0, 2000.0}}},
                                  {"B", 0, {}}},
                                 {{0, Dms(125, 0, 45)},
                                  {472.68, {}},
                                  {216.13, {}},
                                  {276.52, {}},
                                  {382.24, {}},
                                  {0, Dms(248, 5, 35)}}));
    ASSERT_TRUE(run->engine.Success);
    EXPECT_NEAR(run->engine.ErrorAngle.at(0) * 3600.0, 0.0, 1e-6);
    struct Expected {
        int index;
        double n, e;
    };
    // Published adjusted coordinates: A plus the adjusted latitudes/departures.
    for (const Expected &x : {Expected{4, 323.614, 1561.426}, Expected{6, 526.996, 1488.321},
                              Expected{8, 719.336, 1686.956}, Expected{10, 500.000, 2000.000}}) {
        EXPECT_NEAR(Station(*run, x.index).Northing, x.n, 0.0006) << x.index;
        EXPECT_NEAR(Station(*run, x.index).Easting, x.e, 0.0006) << x.index;
    }
    // Published: 1347.57 ft, closure +0.083 / +0.075 (too far north and east),
    // sums of four latitudes and departures rounded to 0.001 each.
    EXPECT_NEAR(run->engine.SumObsDist, 1347.57, 1e-9);
    EXPECT_NEAR(run->engine.ErrorNorth, -0.083, 0.002);
    EXPECT_NEAR(run->engine.ErrorEast, -0.075, 0.002);
    EXPECT_NEAR(Link(*run, 3).Latitude + Link(*run, 3).CorrLatitude, -176.386, 0.0006);
    EXPECT_NEAR(Link(*run, 9).Departure + Link(*run, 9).CorrDeparture, 313.044, 0.0006);
}

// Link traverse Q-R-S-T of the same source, chapter I: directions QR
// S 56°23'38" E, RS S 75°17'42" W, ST N 43°05'47" E; Q = (2600.480, 1391.670),
// T = (2713.780, 1727.810); published latitudes, departures and closure.
// Entered with a backsight due south of Q and a foresight due east of T.
TEST(PublishedExamples, LinkTraverseLatitudesDeparturesAndClosure) {
    auto run = Compute(BuildList({{"BS", 0, {}},
                                  {"Q", Dms(303, 36, 22), {{2600.480, 1391.670}}},
                                  {"R", Dms(311, 41, 20), {}},
                                  {"S", Dms(327, 48, 5), {}},
                                  {"T", Dms(226, 54, 13), {{2713.780, 1727.810}}},
                                  {"FS", 0, {}}},
                                 {{0, 0.0}, {398.75, {}}, {422.89, {}}, {604.49, {}}, {0, 90.0}}));
    ASSERT_TRUE(run->engine.Success);
    struct Expected {
        int link;
        double lat, dep;
    };
    for (const Expected &x :
         {Expected{3, -220.700, 332.104}, Expected{5, -107.347, -409.038}, Expected{7, 441.402, 413.004}}) {
        EXPECT_NEAR(Link(*run, x.link).Latitude, x.lat, 0.0006) << x.link;
        EXPECT_NEAR(Link(*run, x.link).Departure, x.dep, 0.0006) << x.link;
    }
    EXPECT_NEAR(run->engine.ErrorNorth, -0.055, 0.0015);
    EXPECT_NEAR(run->engine.ErrorEast, 0.070, 0.0015);
    // The closing station takes its fixed coordinates once the closure is distributed.
    EXPECT_NEAR(Station(*run, 8).Northing, 2713.780, 1e-9);
    EXPECT_NEAR(Station(*run, 8).Easting, 1727.810, 1e-9);
}

TEST(Computation, LogOfALinkTraverseMatchesLineForLine) {
    auto run = Compute(AxisTraverse());
    const std::vector<std::string> expected = {
        "FileName : test.trv",
        "Preparing data to compute traverse...",
        "  Total station = 6 stations.",
        "  Success...",
        "Assigning horizontrol coordinates...",
        "    Horizontal control : ",
        "    First station = Q",
        "    Closed station = Y",
        "  Success...",
        "Computing error angle...",
        "    Control azimuth : ",
        "    Number of control azimuth : 2",
        "    1) = 90.000000\u00B0 (90\u00B000'00.0\")",
        "    2) = 90.000000\u00B0 (90\u00B000'00.0\")",
        "    Correction angle : ",
        "    1) = 0.00 sec.",
        "  Success...",
        "Correcting horizontal angle...",
        "  Success...",
        "Adjusting azimuth...",
        "  Success...",
        "Computing latitude and departure...",
        "    Sum of observed horizontal distance = 300.030 m.",
        "  Success...",
        "Computing error Northing,error Easting, missclosure, closing ratio...",
        "    Error in Northing = 0.020 m.",
        "    Error in Easting = -0.010 m.",
        "    Miss closure = 0.022 m.",
        "    Closing ratio 1 : 13,418",
        "  Success...",
        "Correcting latitude,departure...",
        "  Success...",
        "Adjusting coordinates...",
        "  Success...",
        "Building output...",
        "  Success...",
        " ",
    };
    EXPECT_EQ(run->log, expected);

    // Without a callback the same computation runs silently.
    auto input = AxisTraverse();
    TComputation silent;
    silent.InputList = input.get();
    EXPECT_TRUE(silent.Compute());
    EXPECT_EQ(silent.CalcStrings, run->engine.CalcStrings);
}

TEST(Computation, CompassRuleDistributesTheClosureByLegLength) {
    auto run = Compute(AxisTraverse());
    const TComputation &e = run->engine;
    double sumCorrN = 0, sumCorrE = 0;
    for (int i = 3; i <= 7; i += 2) {
        const TCalcLink &l = Link(*run, i);
        // 0.020 m is the hand-worked error in Northing, 300.03 m the legs' length.
        EXPECT_NEAR(l.CorrLatitude, l.ReducedDist / 300.03 * 0.020, 1e-12) << "leg " << i;
        sumCorrN += l.CorrLatitude;
        sumCorrE += l.CorrDeparture;
    }
    EXPECT_NEAR(sumCorrN, e.ErrorNorth, 1e-12);
    EXPECT_NEAR(sumCorrE, e.ErrorEast, 1e-12);
    EXPECT_NEAR(e.ClosingRatio, 300.03 / std::sqrt(0.02 * 0.02 + 0.01 * 0.01), 1e-6);
    // The reference links between fixed stations are not legs: no corrections.
    EXPECT_EQ(Link(*run, 1).CorrLatitude, 0.0);
    EXPECT_EQ(Link(*run, 9).CorrLatitude, 0.0);
    EXPECT_NEAR(Station(*run, 8).Northing, 1000.0, 1e-9);
    EXPECT_NEAR(Station(*run, 8).Easting, 1200.0, 1e-9);
    EXPECT_TRUE(Station(*run, 4).HasCoor);
}

TEST(Computation, AngularErrorIsSpreadEquallyAndTheLastAzimuthCloses) {
    // 10" too much at T1: four angles take -2.5" each.
    auto run = Compute(AxisTraverse(Dms(90, 0, 10)));
    ASSERT_EQ(run->engine.CorrPerAngle.size(), 1u);
    EXPECT_NEAR(run->engine.ErrorAngle[0] * 3600.0, -10.0, 1e-6);
    EXPECT_NE(std::find(run->log.begin(), run->log.end(), "    1) = -2.50 sec."), run->log.end());
    for (int s : {2, 4, 6, 8}) {
        EXPECT_NEAR(Station(*run, s).CorrAngle * 3600.0, -2.5, 1e-6);
        EXPECT_DOUBLE_EQ(Station(*run, s).AdjHozAngle,
                         Station(*run, s).HozAngle + Station(*run, s).CorrAngle);
    }
    EXPECT_NEAR(Link(*run, 9).AdjAzimuth, Link(*run, 9).FixedAzimuth, 1e-9);
    EXPECT_EQ(Link(*run, 9).FixedAzimuth, FindAzimuth(1000, 1200, 1000, 1300));
}

TEST(Computation, ThreeControlAzimuthsMakeTwoSections) {
    // An azimuth typed on the leg T1-T2 splits the traverse; T1 is 4" off,
    // T2 is 6" off.
    auto list = BuildList({{"P", 0, {{1000, 1000}}},
                           {"Q", 270, {{1000, 1100}}},
                           {"T1", Dms(90, 0, 4), {}},
                           {"T2", Dms(90, 0, 6), {}},
                           {"Y", 270, {{1000, 1200}}},
                           {"Z", 0, {{1000, 1300}}}},
                          {{0, {}}, {100, {}}, {100, 90.0}, {100, {}}, {0, {}}});
    auto run = Compute(std::move(list));
    ASSERT_EQ(run->engine.ErrorAngle.size(), 2u);
    EXPECT_NEAR(run->engine.ErrorAngle[0] * 3600.0, -4.0, 1e-6);
    EXPECT_NEAR(run->engine.CorrPerAngle[0] * 3600.0, -2.0, 1e-6); // Q and T1
    EXPECT_NEAR(run->engine.ErrorAngle[1] * 3600.0, -6.0, 1e-6);
    EXPECT_NEAR(run->engine.CorrPerAngle[1] * 3600.0, -3.0, 1e-6); // T2 and Y
    EXPECT_NEAR(Station(*run, 4).CorrAngle * 3600.0, -2.0, 1e-6);
    EXPECT_NEAR(Station(*run, 6).CorrAngle * 3600.0, -3.0, 1e-6);
    EXPECT_EQ(run->engine.SummaryResult.ErrorAngles, run->engine.ErrorAngle);
    EXPECT_EQ(run->engine.SummaryResult.CorrAngles, run->engine.CorrPerAngle);
}

TEST(Computation, MisclosureAcrossNorthIsTheSmallAngle) {
    // The carried azimuth comes out at 359°59'50" against a closing azimuth
    // of 0°00'10": a 20" error, not -359°59'40".
    auto list = BuildList({{"BS", 0, {}},
                           {"S1", 180.0, {{0, 0}}},
                           {"S2", Dms(179, 59, 50), {}},
                           {"S3", 180.0, {{200, 0}}},
                           {"FS", 0, {}}},
                          {{0, 0.0}, {100, {}}, {100, {}}, {0, Dms(0, 0, 10)}});
    auto run = Compute(std::move(list));
    ASSERT_TRUE(run->engine.Success);
    EXPECT_NEAR(run->engine.ErrorAngle[0] * 3600.0, 20.0, 1e-6);
    EXPECT_NEAR(run->engine.CorrPerAngle[0] * 3600.0, 20.0 / 3, 1e-6);
    EXPECT_NEAR(Link(*run, 7).AdjAzimuth, Dms(0, 0, 10), 1e-9);
}

TEST(Computation, SingleControlAzimuthCarriesAnglesAndClosesCoordinates) {
    // Coordinates at both ends, a control azimuth at the start only.
    auto list = BuildList({{"P", 0, {{1000, 1000}}},
                           {"Q", 270, {{1000, 1100}}},
                           {"T1", 90, {}},
                           {"T2", 90, {}},
                           {"Y", 270, {{1000, 1200}}},
                           {"Z", 0, {}}},
                          {{0, {}}, {100.020, {}}, {100.010, {}}, {100.000, {}}, {50, {}}});
    auto run = Compute(std::move(list));
    const TComputation &e = run->engine;
    ASSERT_TRUE(e.Success);
    EXPECT_TRUE(e.ErrorAngle.empty());
    EXPECT_NE(std::find(run->log.begin(), run->log.end(),
                        "    Only one control azimuth: the angular closure cannot be checked."),
              run->log.end());
    EXPECT_NEAR(Link(*run, 3).AdjAzimuth, 180.0, 1e-9);
    EXPECT_NEAR(Link(*run, 7).AdjAzimuth, 0.0, 1e-9);
    EXPECT_EQ(Station(*run, 4).AdjHozAngle, Station(*run, 4).HozAngle);
    EXPECT_NEAR(e.ErrorNorth, 0.020, 1e-9);
    EXPECT_NEAR(e.ErrorEast, -0.010, 1e-9);
    EXPECT_NEAR(Station(*run, 8).Northing, 1000.0, 1e-9);
    EXPECT_NEAR(Station(*run, 8).Easting, 1200.0, 1e-9);
    EXPECT_NE(Link(*run, 3).CorrLatitude, 0.0);
}

TEST(Computation, ClosingAzimuthWithoutClosingCoordinatesCarriesCoordinates) {
    auto list = BuildList({{"P", 0, {{1000, 1000}}},
                           {"Q", 270, {{1000, 1100}}},
                           {"T1", Dms(90, 0, 10), {}},
                           {"T2", 90, {}},
                           {"Y", 270, {}},
                           {"Z", 0, {}}},
                          {{0, {}}, {100, {}}, {100, {}}, {100, {}}, {50, 90.0}});
    auto run = Compute(std::move(list));
    const TComputation &e = run->engine;
    ASSERT_TRUE(e.Success);
    EXPECT_NEAR(e.ErrorAngle.at(0) * 3600.0, -10.0, 1e-6); // angles are still adjusted
    EXPECT_EQ(e.ErrorNorth, 0.0);
    EXPECT_EQ(e.ErrorEast, 0.0);
    EXPECT_EQ(e.ClosingRatio, 0.0);
    EXPECT_NE(
        std::find(
            run->log.begin(), run->log.end(),
            "    No fixed coordinates at the closing station: coordinates are carried without a closure."),
        run->log.end());
    // The last station is carried 50 m from Y on the closing azimuth.
    EXPECT_NEAR(Link(*run, 9).AdjAzimuth, 90.0, 1e-9);
    EXPECT_NEAR(Station(*run, 10).Northing, Station(*run, 8).Northing, 1e-6);
    EXPECT_NEAR(Station(*run, 10).Easting, Station(*run, 8).Easting + 50.0, 1e-6);
    EXPECT_TRUE(Station(*run, 10).HasCoor);
}

TEST(Computation, NoControlAzimuthStopsWithAMessage) {
    auto list = BuildList({{"A", 0, {{1000, 1000}}}, {"B", 90, {}}, {"C", 90, {}}, {"D", 0, {{1100, 1100}}}},
                          {{50, {}}, {50, {}}, {50, {}}});
    auto run = Compute(std::move(list), false);
    EXPECT_FALSE(run->engine.Success);
    EXPECT_EQ(run->engine.CalcList, nullptr);
    EXPECT_TRUE(run->engine.CalcStrings.empty());
    EXPECT_EQ(run->log.back(), "    No control azimuth: the traverse cannot be computed.");
}

TEST(Computation, ZeroTotalDistanceIsRefusedUnlessItCloses) {
    // Legs of no length cannot take a misclosure of 1 m.
    auto list = BuildList({{"P", 0, {{1000, 1000}}},
                           {"Q", 270, {{1000, 1100}}},
                           {"T1", 90, {}},
                           {"Y", 0, {{1000, 1101}}},
                           {"Z", 0, {{1000, 1200}}}},
                          {{0, {}}, {0, {}}, {0, {}}, {0, {}}});
    auto run = Compute(std::move(list));
    EXPECT_FALSE(run->engine.Success);
    EXPECT_EQ(run->engine.CalcList, nullptr);
    EXPECT_EQ(run->log.back(),
              "    Total distance of the legs is 0 m: a misclosure of 1.000 m cannot be distributed.");

    // Without a misclosure there is nothing to distribute.
    auto closing = BuildList({{"P", 0, {{1000, 1000}}},
                              {"Q", 270, {{1000, 1100}}},
                              {"T1", 90, {}},
                              {"Y", 0, {{1000, 1100}}},
                              {"Z", 0, {{1000, 1200}}}},
                             {{0, {}}, {0, {}}, {0, {}}, {0, {}}});
    auto closed = Compute(std::move(closing));
    ASSERT_TRUE(closed->engine.Success);
    for (const std::string &line : closed->engine.CalcStrings)
        EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
}

TEST(Computation, ComputingTwiceGivesTheSameResult) {
    auto input = AxisTraverse(Dms(90, 0, 10));
    TComputation engine;
    std::vector<std::string> log;
    engine.OnMessageProgress = [&log](TComputation *, const std::string &msg) { log.push_back(msg); };
    engine.InputList = input.get();
    ASSERT_TRUE(engine.Compute());
    const std::vector<std::string> lines = engine.CalcStrings;
    const std::vector<std::string> firstLog = log;
    const double errorNorth = engine.ErrorNorth;
    log.clear();
    ASSERT_TRUE(engine.Compute());
    EXPECT_EQ(engine.CalcStrings, lines);
    EXPECT_EQ(log, firstLog);
    EXPECT_EQ(engine.CtrlAzimuthIndex, (TLongintArray{1, 9}));
    EXPECT_EQ(engine.ErrorAngle.size(), 1u);
    EXPECT_EQ(engine.ErrorNorth, errorNorth);
}

TEST(Computation, LoopClosingOnItsFirstStationIsRecognised) {
    // A, B, C, D, A, B: the closing station repeats the first station.
    auto list = BuildList({{"A", 0, {{1000, 1000}}},
                           {"B", 270, {{1000, 1100}}},
                           {"C", 270, {}},
                           {"D", 270, {}},
                           {"A", 270, {{1000, 1000}}},
                           {"B", 0, {{1000, 1100}}}},
                          {{0, {}}, {100, {}}, {100, {}}, {100, {}}, {0, {}}});
    auto run = Compute(std::move(list));
    ASSERT_TRUE(run->engine.Success);
    EXPECT_TRUE(run->engine.CheckIsPolygonTraverse());
    EXPECT_EQ(Link(*run, 9).ShowLatDep, Link(*run, 1).ShowLatDep);
    EXPECT_NEAR(Station(*run, 4).Northing, 900.0, 1e-9); // C, south of B
    EXPECT_NEAR(Station(*run, 6).Easting, 1000.0, 1e-9); // D, west of C

    auto other = Compute(AxisTraverse());
    EXPECT_FALSE(other->engine.CheckIsPolygonTraverse());
}

TEST(Computation, OpenTraverseIsCarriedWithoutCorrections) {
    auto list = BuildList(
        {{"P0", 0, {{500, 500}}}, {"P1", 270, {{500, 600}}}, {"S1", 90, {}}, {"S2", 270, {}}, {"S3", 0, {}}},
        {{0, {}}, {10, {}}, {20, {}}, {30, {}}});
    ASSERT_TRUE(IsOpen(*list));
    auto run = Compute(std::move(list));
    const TComputation &e = run->engine;
    ASSERT_TRUE(e.Success);
    EXPECT_TRUE(e.ErrorAngle.empty());
    EXPECT_EQ(e.SummaryResult.Misclosure, 0.0);
    EXPECT_EQ(e.SummaryResult.ClosingRatio, 0.0);
    EXPECT_NEAR(Station(*run, 4).Northing, 490.0, 1e-9);
    EXPECT_NEAR(Station(*run, 6).Easting, 620.0, 1e-9);
    EXPECT_NEAR(Station(*run, 8).Northing, 460.0, 1e-9);
    EXPECT_TRUE(Station(*run, 8).HasCoor);
    EXPECT_EQ(std::count(run->log.begin(), run->log.end(), "Computing azimuth for sideshot..."), 1);
    for (const std::string &line : e.CalcStrings) {
        const auto f = SplitResultLine(line);
        EXPECT_TRUE(f[2].empty() && f[9].empty() && f[10].empty()) << line;
    }
    EXPECT_FALSE(SplitResultLine(e.CalcStrings[5])[7].empty()); // latitude of a leg
}

TEST(Computation, ShortListIsRefused) {
    auto list = std::make_unique<TInputList>();
    for (int i = 0; i < 3; ++i) {
        list->AddStation(std::make_unique<TInputStation>());
        if (i < 2)
            list->AddLink(std::make_unique<TInputLink>());
    }
    auto run = Compute(std::move(list), false);
    EXPECT_FALSE(run->engine.Success);
    EXPECT_EQ(run->engine.CalcList, nullptr);
    EXPECT_TRUE(run->engine.CalcStrings.empty());
    EXPECT_EQ(run->engine.SummaryResult.ItemCount, 0);
    EXPECT_EQ(run->log,
              (std::vector<std::string>{"FileName : test.trv", "Preparing data to compute traverse..."}));
}

TEST(ResultLines, StationAndLinkLinesHoldTheirFieldsByPosition) {
    auto run = Compute(AxisTraverse(Dms(90, 0, 10)));
    const auto &lines = run->engine.CalcStrings;
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "P" + std::string(11, '\t') + "1000.00000000\t1000.00000000\t");
    // Reference link between fixed stations: azimuth and distance, no lat/dep.
    EXPECT_EQ(lines[1], "\t\t\t\t90.00000\t100.000" + std::string(9, '\t'));
    const auto q = SplitResultLine(lines[2]);
    EXPECT_EQ(q[1], "270.00000");
    EXPECT_EQ(q[2], "-2.50000");
    EXPECT_EQ(q[3], "269.99931");
    const auto leg = SplitResultLine(lines[3]);
    EXPECT_EQ(leg[5], "100.020");
    EXPECT_EQ(leg[6], ""); // no grid distance off the UTM grid
    EXPECT_FALSE(leg[7].empty());
    EXPECT_FALSE(leg[10].empty());
    // A station line ends with one tab after the Easting, a link line with
    // three after the correction of departure.
    EXPECT_EQ(lines[2].back(), '\t');
    EXPECT_EQ(lines[3].substr(lines[3].size() - 3), "\t\t\t");
    EXPECT_NE(lines[3][lines[3].size() - 4], '\t');
}

TEST(ResultLines, FirstStationWithoutCoordinatesAndNegativeNorthing) {
    auto list =
        BuildList({{"RM", 0, {}}, {"S1", 90, {{-1234.5, 10}}}, {"S2", 270, {}}, {"S3", 0, {}}, {"S4", 0, {}}},
                  {{0, 0.0}, {10, {}}, {0, {}}, {5, {}}});
    auto run = Compute(std::move(list));
    ASSERT_TRUE(run->engine.Success);
    EXPECT_EQ(run->engine.CalcStrings[0], "RM" + std::string(14, '\t'));
    EXPECT_EQ(SplitResultLine(run->engine.CalcStrings[2])[11], "-1234.50000000");
    // A leg of length 0 shows an empty distance, not 0.000.
    EXPECT_EQ(SplitResultLine(run->engine.CalcStrings[5])[5], "");
}

// The positions of --lines, pinned by name: readers count on them, whatever
// order the fields are declared in.
TEST(ResultLines, EveryPositionHoldsItsNamedField) {
    const std::pair<const char *, int> expected[ResultFieldCount] = {
        {"Name", 0},          {"HozAngle", 5}, {"CorrAngleSec", 5}, {"AdjHozAngle", 5}, {"AdjAzimuth", 5},
        {"HozDist", 3},       {"GridDist", 8}, {"Latitude", 8},     {"Departure", 8},   {"CorrLatitude", 8},
        {"CorrDeparture", 8}, {"Northing", 8}, {"Easting", 8}};
    for (std::size_t position = 0; position < ResultLineFields.size(); ++position) {
        EXPECT_STREQ(ResultFieldName(ResultLineFields[position].Field), expected[position].first) << position;
        EXPECT_EQ(ResultLineFields[position].Decimals, expected[position].second) << position;
    }
    // A row of distinct figures: each appears at its field's position only.
    for (const bool station : {true, false}) {
        TResultRow row;
        row.IsStation = station;
        row.Name = station ? "S" : "";
        for (int field = 1; field < RowFieldCount; ++field)
            row.Set(field, 1000.0 + field);
        const std::vector<std::string> fields = SplitResultLine(ResultLineText(row));
        for (std::size_t position = 1; position < ResultLineFields.size(); ++position) {
            const TResultLineField &f = ResultLineFields[position];
            EXPECT_EQ(fields[position], FormatFixed(1000.0 + static_cast<int>(f.Field), f.Decimals))
                << position;
        }
    }
}

// Every field is the number as AppendFixed writes it, whichever way the line
// is put together: values only the general text form writes (huge and tiny
// ones) included.
TEST(ResultLines, EachFieldIsTheFixedTextOfItsValue) {
    const double values[] = {0.0, -0.0, 1234567.123456789, -2.5e-9, 1e300, -1e20, 0.000000005, 1e-320};
    for (const bool station : {true, false}) {
        for (const double value : values) {
            TResultRow row;
            row.IsStation = station;
            row.Name = station ? "A station with a long name" : "";
            for (int position = 1; position < ResultFieldCount; position += station ? 2 : 3)
                row.Set(ResultLineFields[static_cast<std::size_t>(position)].Field, value * position);
            const std::vector<std::string> fields = SplitResultLine(ResultLineText(row));
            EXPECT_EQ(fields[0], row.Name);
            for (int position = 1; position < ResultFieldCount; ++position) {
                const TResultField field = ResultLineFields[static_cast<std::size_t>(position)].Field;
                std::string expected;
                const int decimals = position <= 4 ? 5 : position == 5 ? 3 : 8;
                if (row.Has(field))
                    AppendFixed(expected, row.Value(field), decimals);
                EXPECT_EQ(fields[static_cast<std::size_t>(position)], expected)
                    << value << " position " << position;
            }
        }
    }
}

TEST(UTMGrid, ConstantScaleFactorReducesEveryLeg) {
    TUTMProjectionPacked utm{};
    utm.UseUTM = true;
    utm.ScaleFactor = 0.9998;
    auto list = AxisTraverse();
    const bool open = IsOpen(*list);
    auto run = Compute(std::move(list), open, utm);
    const TComputation &e = run->engine;
    EXPECT_NEAR(Link(*run, 7).GridDist, 99.98, 1e-9);
    EXPECT_TRUE(Link(*run, 7).IsGridDist);
    EXPECT_NEAR(e.SumGridDist, 300.03 * 0.9998, 1e-9);
    EXPECT_NEAR(e.ClosingRatio, e.SumGridDist / e.LinearMisclosure, 1e-9);
    EXPECT_EQ(e.MeanLatitude, 0.0);
    EXPECT_EQ(run->log[1], "Traverse is computed on UTM...");
    EXPECT_NE(std::find(run->log.begin(), run->log.end(), "    Sum of grid distance = 299.970 m."),
              run->log.end());
    // The links between fixed stations hold grid distances.
    EXPECT_EQ(Link(*run, 1).HozDist, 0.0);
    EXPECT_NEAR(Link(*run, 1).GridDist, 100.0, 1e-9);
    EXPECT_EQ(SplitResultLine(e.CalcStrings[3])[6], "99.99999600"); // 100.020 * 0.9998
    EXPECT_TRUE(e.SummaryResult.IsUTM);
}

TEST(UTMGrid, AnEllipsoidWithoutSizeIsRefused) {
    // A user ellipsoid of axis 0 makes every grid distance NaN.
    TUTMProjectionPacked utm{};
    utm.UseUTM = utm.UseMeanElevation = true;
    TDatumInfo datum{};
    datum.DatumIndex = datum.EllipsoidIndex = 2;
    auto run = Compute(AxisTraverse(), false, utm, datum);
    EXPECT_FALSE(run->engine.Success);
    EXPECT_EQ(run->engine.CalcList, nullptr);
    EXPECT_EQ(run->log.back(),
              "    Leg Q - T1: the reduced distance NAN m is not a length; check the datum and the scale factor.");
    EXPECT_EQ(run->engine.FaultIndex, 3);
}

TEST(UTMGrid, MeanElevationGivesPerLegFactorsAndAMeanLatitude) {
    TUTMProjectionPacked utm{};
    utm.UseUTM = utm.UseMeanElevation = true;
    utm.MeanElevation = 0.0;
    TDatumInfo datum{};
    datum.DatumIndex = datum.EllipsoidIndex = 1;
    datum.SemiMajorAxis = 6378137.0;
    datum.InvFlattening = 298.25722;
    // Legs due north along the central meridian: factor exactly K0.
    auto list = BuildList({{"P", 0, {{1500000, 500000}}},
                           {"Q", 180, {{1500100, 500000}}},
                           {"T1", 180, {}},
                           {"Y", 180, {}},
                           {"Z", 0, {}}},
                          {{0, {}}, {1000, {}}, {1000, {}}, {10, 0.0}});
    auto run = Compute(std::move(list), false, utm, datum);
    ASSERT_TRUE(run->engine.Success);
    EXPECT_NEAR(Link(*run, 3).GridDist, 0.9996 * 1000, 1e-9);
    EXPECT_GT(run->engine.MeanLatitude, 13.0); // about 13.57° north
    EXPECT_LT(run->engine.MeanLatitude, 14.0);
    EXPECT_EQ(run->engine.SummaryResult.MeanLatitude, run->engine.MeanLatitude);
}
