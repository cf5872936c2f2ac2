// Traverses typed into the input table, in every layout a surveyor may type,
// computed as the compute command does: each layout is either computed
// soundly or refused with a log line that says why.
#include "core/AngleText.h"
#include "core/PlaneGeometry.h"
#include "core/ResultText.h"
#include "grid/model/TableComputation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

using namespace tess;

namespace {

constexpr double FixedTol = 1e-9; // a fixed station never moves
constexpr double ChainTol = 1e-6; // a station is its leg's end
constexpr double AngleTol = 1e-9; // degrees

struct Station {
    std::string name;
    std::string angle = {};
    std::string northing = {};
    std::string easting = {};
};

struct Link {
    std::string azimuth = {};
    std::string distance = {};
};

// The table text of a traverse: one line per row from row 1, as pasted.
std::string TableText(const std::vector<Station> &stations, const std::vector<Link> &links) {
    std::string text;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const Station &s = stations[i];
        text += s.name + '\t' + s.angle + "\t\t\t" + s.northing + '\t' + s.easting + '\n';
        if (i < links.size())
            text += "\t\t" + links[i].azimuth + '\t' + links[i].distance + '\n';
    }
    return text;
}

TComputationSnapshot ComputeText(const std::string &text, const TUTMProjectionPacked &utm = {}) {
    TTravTable table;
    table.FillUnselectedCell();
    table.PasteText(text);
    TComputationSettings settings;
    settings.UTMProjection = utm;
    return ComputeTable(table, settings);
}

// What every computed traverse must show: fixed stations at their fixed
// coordinates, every station at the end of the leg that reaches it, every
// azimuth carried through the adjusted angle before it, every control
// azimuth held, no coordinates without a measured leg, and no closure
// figures when nothing was closed.
void ExpectSound(const TComputationResult &r, const std::string &what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(r.Success) << RefusalReason(r);
    const TCalcList &list = *r.CalcList;
    const int count = list.Count();
    for (int i = 0; i < count; i += 2) {
        const TCalcStation &s = *list.StationAt(i);
        if (!s.HasFixedCoor)
            continue;
        EXPECT_TRUE(s.HasCoor) << s.Name;
        EXPECT_NEAR(s.Northing, s.FixedNorthing, FixedTol) << s.Name;
        EXPECT_NEAR(s.Easting, s.FixedEasting, FixedTol) << s.Name;
    }
    for (int i = 1; i < count; i += 2) {
        const TCalcLink &l = *list.LinkAt(i);
        const TCalcStation &from = *list.StationAt(i - 1);
        const TCalcStation &to = *list.StationAt(i + 1);
        EXPECT_TRUE(std::isfinite(l.AdjAzimuth)) << l.FromStation << "-" << l.ToStation;
        if (l.HasFixedAzimuth) {
            const double held = std::fmod(l.AdjAzimuth - l.FixedAzimuth + 540.0, 360.0) - 180.0;
            EXPECT_NEAR(held, 0.0, AngleTol) << "control azimuth " << l.FromStation << "-" << l.ToStation;
        }
        if (i + 2 < count) {
            const double next = FindNextAzimuth(l.AdjAzimuth, to.AdjHozAngle);
            const double turned = std::fmod(list.LinkAt(i + 2)->AdjAzimuth - next + 540.0, 360.0) - 180.0;
            EXPECT_NEAR(turned, 0.0, AngleTol) << "azimuth after " << to.Name;
        }
        const bool measured = l.IsTraverseLeg && l.HozDist != 0.0;
        if (!to.HasCoor && !to.HasFixedCoor) {
            EXPECT_FALSE(l.ShowLatDep)
                << "latitude shown towards " << to.Name << ", which has no coordinates";
        }
        if (measured && from.HasCoor && to.HasCoor) {
            EXPECT_NEAR(to.Northing - from.Northing, l.Latitude + l.CorrLatitude, ChainTol) << to.Name;
            EXPECT_NEAR(to.Easting - from.Easting, l.Departure + l.CorrDeparture, ChainTol) << to.Name;
        }
    }
    for (int i = 0; i < count; i += 2) {
        const TCalcStation &s = *list.StationAt(i);
        if (!s.HasCoor || s.HasFixedCoor)
            continue;
        auto reaches = [&](int link) {
            const TCalcLink *l = link > 0 && link < count ? list.LinkAt(link) : nullptr;
            return l && l->IsTraverseLeg && l->HozDist != 0.0;
        };
        EXPECT_TRUE(reaches(i - 1) || reaches(i + 1)) << s.Name << " has coordinates no leg reaches";
    }
    const TSummaryTexts texts = BuildSummaryTexts(r.SummaryResult);
    if (!r.SummaryResult.HasClosure) {
        EXPECT_EQ(texts.Misclosure, " -    m.");
        EXPECT_EQ(texts.ClosingRatio, " 1 : -");
    }
}

// Axis traverse P-Q-T1-T2-Y-Z: P (1000, 1000), Q (1000, 1100), Y (1000,
// 1200), Z (1000, 1300); legs of 100 m south, east and north from Q, so
// T1 is (900, 1100) and T2 (900, 1200) when the traverse closes.
struct Layout {
    const char *what;
    bool pFixed, qFixed, yFixed, zFixed;
    std::vector<Link> links; // P-Q, Q-T1, T1-T2, T2-Y, Y-Z
    std::string refusal;     // the last log line of a refused traverse
    bool closure = true;     // whether a closure is checked
    std::map<std::string, std::pair<double, double>> expected = {};
};

std::string AxisTable(const Layout &c) {
    auto fixed = [](bool on, const char *name, const char *angle, const char *n, const char *e) {
        return on ? Station{name, angle, n, e} : Station{name, angle};
    };
    return TableText({fixed(c.pFixed, "P", "", "1000", "1000"),
                      fixed(c.qFixed, "Q", "270", "1000", "1100"),
                      {"T1", "90"},
                      {"T2", "90"},
                      fixed(c.yFixed, "Y", "270", "1000", "1200"),
                      fixed(c.zFixed, "Z", "", "1000", "1300")},
                     c.links);
}

const std::map<std::string, std::pair<double, double>> kClosedAxis = {{"T1", {900, 1100}},
                                                                      {"T2", {900, 1200}}};

} // namespace

TEST(TableLayouts, EachLayoutIsComputedSoundlyOrRefused) {
    const std::vector<Layout> layouts = {
        {"both ends fixed, 2 cm misclosure",
         true,
         true,
         true,
         true,
         {{}, {"", "100.02"}, {"", "100"}, {"", "100"}, {}},
         ""},
        {"only control azimuth on the closing link, P without coordinates",
         false,
         true,
         true,
         true,
         {{}, {"", "100"}, {"", "100"}, {"", "100"}, {}},
         "",
         true,
         kClosedAxis},
        {"only control azimuth on the closing link, 2 cm misclosure",
         false,
         true,
         true,
         true,
         {{}, {"", "100.02"}, {"", "100"}, {"", "100"}, {}},
         ""},
        {"only control azimuth on the closing link, the first leg P-Q measured",
         true,
         false,
         true,
         true,
         {{"", "100"}, {"", "100"}, {"", "100"}, {"", "100"}, {}},
         "",
         true,
         {{"Q", {1000, 1100}}, {"T1", {900, 1100}}, {"T2", {900, 1200}}}},
        {"control azimuth typed on a middle link, coordinates at P and Z only",
         true,
         false,
         false,
         true,
         {{"", "100"}, {"", "100.02"}, {"90", "100"}, {"", "100"}, {"", "100"}},
         ""},
        {"control azimuth typed on a middle link, coordinates at Q and Y only",
         false,
         true,
         true,
         false,
         {{}, {"", "100"}, {"90", "100"}, {"", "100"}, {}},
         "",
         true,
         kClosedAxis},
        {"only the last station fixed, closing azimuth on the last measured leg",
         true,
         true,
         false,
         true,
         {{}, {"", "100.02"}, {"", "100"}, {"", "100"}, {"90", "100"}},
         ""},
        {"closing azimuth on the last measured leg, exact",
         true,
         true,
         false,
         true,
         {{}, {"", "100"}, {"", "100"}, {"", "100"}, {"90", "100"}},
         "",
         true,
         {{"T1", {900, 1100}}, {"T2", {900, 1200}}, {"Y", {1000, 1200}}}},
        {"no fixed coordinates at the first station",
         false,
         false,
         true,
         true,
         {{"90", ""}, {"", "100"}, {"", "100"}, {"", "100"}, {}},
         "No fixed coordinates at the first station P: the traverse cannot be computed."},
        {"closing azimuth, no closing coordinates, a foresight without distance",
         true,
         true,
         false,
         false,
         {{}, {"", "100"}, {"", "100"}, {"", "100"}, {"90", ""}},
         "",
         false,
         {{"T2", {900, 1200}}, {"Y", {1000, 1200}}}},
        {"open traverse from P alone, azimuth typed on a middle link",
         true,
         false,
         false,
         false,
         {{"", "100"}, {"", "100"}, {"90", "100"}, {"", "100"}, {"", "100"}},
         "",
         false,
         {{"Q", {1000, 1100}}, {"T1", {900, 1100}}, {"Y", {1000, 1200}}, {"Z", {1000, 1300}}}},
        {"open traverse without any control azimuth",
         true,
         false,
         false,
         false,
         {{"", "100"}, {"", "100"}, {"", "100"}, {"", "100"}, {"", "100"}},
         "No control azimuth: the traverse cannot be computed."},
    };
    for (const Layout &c : layouts) {
        const TComputationSnapshot r = ComputeText(AxisTable(c));
        if (!c.refusal.empty()) {
            EXPECT_FALSE(r->Success) << c.what;
            EXPECT_EQ(RefusalReason(*r), c.refusal) << c.what;
            EXPECT_EQ(r->CalcList, nullptr) << c.what;
            continue;
        }
        ExpectSound(*r, c.what);
        if (!r->Success)
            continue;
        EXPECT_EQ(r->SummaryResult.HasClosure, c.closure) << c.what;
        for (int i = 0; i < r->CalcList->Count(); i += 2) {
            const TCalcStation &s = *r->CalcList->StationAt(i);
            const auto it = c.expected.find(s.Name);
            if (it == c.expected.end())
                continue;
            EXPECT_TRUE(s.HasCoor) << c.what << ": " << s.Name;
            EXPECT_NEAR(s.Northing, it->second.first, 1e-6) << c.what << ": " << s.Name;
            EXPECT_NEAR(s.Easting, it->second.second, 1e-6) << c.what << ": " << s.Name;
        }
    }
}

TEST(TableLayouts, FixedStationsHoldOnTheUtmGrid) {
    // With a scale factor the closure is larger, and a leg left out of the
    // compass rule shows it at once.
    TUTMProjectionPacked utm{};
    utm.UseUTM = true;
    utm.ScaleFactor = 0.9996;
    const Layout lastLeg{
        "", true, true, false, true, {{}, {"", "100.02"}, {"", "100"}, {"", "100"}, {"90", "100"}}, ""};
    const TComputationSnapshot r = ComputeText(AxisTable(lastLeg), utm);
    ExpectSound(*r, "closing azimuth on the last measured leg, UTM");
    ASSERT_TRUE(r->Success);
    // The measured last leg keeps its observed and its grid distance.
    const std::vector<std::string> last = SplitResultLine(r->CalcStrings[9]);
    EXPECT_EQ(last[rfHozDist], "100.000");
    EXPECT_EQ(last[rfGridDist], "99.96000000");
    EXPECT_NE(r->CalcList->LinkAt(9)->CorrLatitude, 0.0);
}

TEST(TableLayouts, LoopWithAMeasuredClosingLegKeepsItsFigures) {
    // The textbook loop D-A-B-C-D-A entered with the closing leg D-A measured
    // and A fixed at the end: the last link is a leg, not the repeated sight.
    const std::string text =
        TableText({{"D"},
                   {"A", "303.0450", "500.000", "2000.000"},
                   {"B", "272.0825"},
                   {"C", "245.4120"},
                   {"D", "259.0525"},
                   {"A", "", "500.000", "2000.000"}},
                  {{"125.0045"}, {"", "472.68"}, {"", "216.13"}, {"", "276.52"}, {"", "382.24"}});
    const TComputationSnapshot r = ComputeText(text);
    ExpectSound(*r, "loop with a measured closing leg");
    ASSERT_TRUE(r->Success);
    const std::vector<std::string> last = SplitResultLine(r->CalcStrings[9]);
    EXPECT_EQ(last[rfHozDist], "382.240");
    EXPECT_FALSE(last[rfLatitude].empty());
    EXPECT_FALSE(last[rfDeparture].empty());
    // The published adjusted coordinates of B.
    EXPECT_NEAR(r->CalcList->StationAt(4)->Northing, 323.614, 0.0006);
    EXPECT_NEAR(r->CalcList->StationAt(4)->Easting, 1561.426, 0.0006);
}

TEST(TableLayouts, EveryBundledExampleHoldsItsFixedStations) {
    int examples = 0;
    for (const auto &entry :
         std::filesystem::directory_iterator(std::string(TESS_SOURCE_DIR) + "/examples")) {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        ExpectSound(*ComputeText(text.str()), entry.path().filename().string());
        ++examples;
    }
    EXPECT_GE(examples, 4); // the folder was found
}

namespace {

std::string ExampleText(const std::string &name) {
    std::ifstream file(std::string(TESS_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The example with the first occurrence of `from` replaced by `to`.
std::string Edited(const std::string &example, const std::string &from, const std::string &to) {
    std::string text = ExampleText(example);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A 100 m square A-B-C-D walked clockwise from A, closing on a station
// named A at (closingNorthing, 1000) and sighting B at its point again.
std::string Square(const std::string &closingNorthing) {
    return "A\t\t\t\t1000\t1000\n\t\t90\t100\nB\t270\n\t\t\t100\nC\t270\n\t\t\t100\nD\t270\n\t\t\t100\n"
           "A\t270\t\t\t" +
           closingNorthing + "\t1000\n\t\nB\t\t\t\t1000\t1100\n";
}

} // namespace

// Mistakes a surveyor makes at the keyboard: each is refused with a message
// that names the station or leg and the column, and nothing is computed.
TEST(TableInputRefusals, EachFaultIsRefusedByStationOrLegAndColumn) {
    TUTMProjectionPacked scale{};
    scale.UseUTM = true;
    scale.ScaleFactor = -0.9996;
    TUTMProjectionPacked elevation{};
    elevation.UseUTM = elevation.UseMeanElevation = true;
    elevation.MeanElevation = 1e8;
    TUTMProjectionPacked userDatum{};
    userDatum.UseUTM = userDatum.UseMeanElevation = true;
    struct Case {
        std::string text;
        std::string message; // a fragment of the refusal
        TUTMProjectionPacked utm = {};
        bool zeroDatum = false; // a user-defined datum left at a = 0, 1/f = 0
    };
    const Case cases[] = {
        {Edited("open-traverse.txt", "S2\t165.0755", "S2\t"),
         "Station No 4, \"Horizontal Angle\": no angle at \"S2\"; type the observed angle"},
        {Edited("closed-loop.txt", "C\t246.2322", "C"), "Station No 3, \"Horizontal Angle\": no angle at \"C\""},
        // Pasted one column to the right: the Control Azimuth cell of a
        // station row takes no input, so the angle is dropped.
        {Edited("open-traverse.txt", "S2\t165.0755", "S2\t\t165.0755"),
         "Station No 4, \"Horizontal Angle\": no angle at \"S2\""},
        {Edited("open-traverse.txt", "\t\t\t109.932", "\t\t\t"),
         "Leg from station No 3 to 4, \"Horizontal Distance\": no distance for the leg \"S1\" - \"S2\""},
        // A distance typed one column to the left is no control azimuth.
        {Edited("open-traverse.txt", "\t\t\t109.932", "\t\t109.932"),
         "Leg from station No 3 to 4, \"Control Azimuth\": \"109.932\" has 93 minutes"},
        {Edited("open-traverse.txt", "\t\t\t94.419", "\t\t\t"),
         "Leg from station No 2 to 3, \"Horizontal Distance\": no distance for the leg \"P1\" - \"S1\""},
        {Edited("open-traverse.txt", "\t1605000.000\t650000.000", "\t1605000.000\t"),
         "Station No 1, \"Easting\": no Easting for \"P0\", whose Northing is given"},
        {Edited("open-traverse.txt", "165.0755", "165.7055"),
         "Station No 4, \"Horizontal Angle\": \"165.7055\" has 70 minutes: an angle DDD.MMSS takes minutes below 60"},
        {Edited("open-traverse.txt", "165.0755", "165.0760"), "\"165.0760\" has 60 seconds"},
        {Edited("textbook-loop.txt", "125.0045", "125.6045"),
         "Leg from station No 1 to 2, \"Control Azimuth\": \"125.6045\" has 60 minutes"},
        {Edited("closed-loop.txt", "245.146", "-245.146"),
         "Leg from station No 2 to 3, \"Horizontal Distance\": \"-245.146\" is not a distance: a distance is "
         "greater than 0"},
        {Edited("closed-loop.txt", "245.146", "0"), "\"0\" is not a distance"},
        {Edited("link-traverse.txt", "T2\t182.3043\n", "\t182.3043\n"),
         "Station No 4, \"Station\": no station name, though the row holds input"},
        {Edited("link-traverse.txt", "T2\t182.3043\n", "\t\n"),
         "Station No 4, \"Station\": blank, which ends the traverse, but input follows in leg from station No 4 to "
         "5, \"Horizontal Distance\""},
        {Edited("link-traverse.txt", "1521010.337\t671402.905", "1521304.512\t671250.118"),
         "Station No 2, \"Northing\": \"BM2\" has the coordinates of \"BM1\" (Station No 1): two control "
         "stations at one point give no direction"},
        {Edited("link-traverse.txt", "1521547.423\t672744.286", "1521233.345\t672480.743"),
         "Station No 9, \"Northing\": \"BM4\" has the coordinates of \"BM3\" (Station No 8)"},
        {Edited("closed-loop.txt", "245.146", "1e300"), "is not a finite number"},
        {ExampleText("link-traverse.txt"), "The scale factor -0.999600 is outside 0.9 to 1.1", scale},
        {ExampleText("link-traverse.txt"), "The mean elevation 100000000.000 m is outside -500 m to 9000 m",
         elevation},
        {ExampleText("link-traverse.txt"),
         "Leg from station No 2 to 3, \"Horizontal Distance\": Leg BM2 - T1: the reduced distance NAN m is not a "
         "length",
         userDatum, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(c.text);
        TComputationSettings settings;
        settings.UTMProjection = c.utm;
        if (c.zeroDatum)
            settings.DatumInfo.DatumIndex = settings.DatumInfo.EllipsoidIndex = 2;
        std::string message;
        try {
            const TComputationSnapshot r = ComputeTable(table, settings);
            EXPECT_FALSE(r->Success);
            EXPECT_EQ(r->CalcList, nullptr);
            EXPECT_TRUE(r->CalcStrings.empty());
            message = RefusalReason(*r);
        } catch (const TTableInputError &e) {
            message = e.what();
            EXPECT_EQ(table.InputList().Count(), 0);
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// Inputs at the edge of what is valid: each computes.
TEST(TableInputEdges, ValidEdgeInputsCompute) {
    struct Case {
        const char *what;
        std::string text;
        std::function<void(const TComputationResult &)> check;
    };
    const Case cases[] = {
        {"an angle of 0 typed on purpose", Edited("open-traverse.txt", "176.1518", "0"),
         [](const TComputationResult &r) {
             EXPECT_EQ(r.CalcList->StationAt(8)->HozAngle, 0.0);
             // The azimuth turns back along the previous leg.
             EXPECT_NEAR(r.CalcList->LinkAt(9)->AdjAzimuth,
                         std::fmod(r.CalcList->LinkAt(7)->AdjAzimuth + 180.0, 360.0), 1e-9);
         }},
        {"an exact closure", AxisTable({"", true, true, true, true, {{}, {"", "100"}, {"", "100"}, {"", "100"}, {}}, ""}),
         [](const TComputationResult &r) {
             EXPECT_LT(r.SummaryResult.Misclosure, 1e-9);
             EXPECT_EQ(r.SummaryResult.ClosingRatio, 0.0);
             EXPECT_EQ(BuildSummaryTexts(r.SummaryResult).ClosingRatio, " exact");
             EXPECT_EQ(ClosingRatioText(r.SummaryResult), "exact");
             EXPECT_NE(std::find(r.Log.begin(), r.Log.end(), "    Closing ratio : exact closure."), r.Log.end());
         }},
        {"a loop closing on its first station, name and coordinates", Square("1000"),
         [](const TComputationResult &r) {
             // The closing sight repeats the first leg.
             const TCalcLink &first = *r.CalcList->LinkAt(1);
             const TCalcLink &last = *r.CalcList->LinkAt(r.CalcList->Count() - 2);
             EXPECT_NEAR(first.Departure, 100.0, 1e-9);
             EXPECT_EQ(last.Departure, first.Departure);
             EXPECT_TRUE(last.ShowLatDep);
             EXPECT_EQ(ClosingRatioText(r.SummaryResult), "exact");
         }},
        {"a closing station named as the first one, at another point", Square("1000.5"),
         [](const TComputationResult &r) {
             const TCalcLink &last = *r.CalcList->LinkAt(r.CalcList->Count() - 2);
             EXPECT_EQ(last.Departure, 0.0);
             EXPECT_FALSE(last.ShowLatDep);
             EXPECT_EQ(ClosingRatioText(r.SummaryResult), RatioText(r.SummaryResult.ClosingRatio));
         }},
        {"an angle above 360 degrees", Edited("open-traverse.txt", "194.2554", "554.2554"),
         [](const TComputationResult &r) {
             for (int i = 1; i < r.CalcList->Count(); i += 2) {
                 EXPECT_GE(r.CalcList->LinkAt(i)->AdjAzimuth, 0.0);
                 EXPECT_LT(r.CalcList->LinkAt(i)->AdjAzimuth, 360.0);
             }
             // The same traverse as with the angle less a full turn.
             const TComputationSnapshot turned = ComputeText(ExampleText("open-traverse.txt"));
             EXPECT_NEAR(r.CalcList->StationAt(10)->Northing, turned->CalcList->StationAt(10)->Northing, 1e-6);
         }},
        {"coordinates typed for an intermediate station",
         Edited("link-traverse.txt", "T2\t182.3043", "T2\t182.3043\t\t\t1\t2"),
         [](const TComputationResult &r) {
             ASSERT_EQ(r.Warnings.size(), 1u);
             EXPECT_EQ(r.Warnings[0], "Station No 4, \"Northing\": the coordinates typed for \"T2\" are not used; "
                                      "only the first two and the last two stations are fixed.");
             EXPECT_NE(std::find(r.Log.begin(), r.Log.end(), "    Warning: " + r.Warnings[0]), r.Log.end());
             EXPECT_EQ(r.CalcStrings, ComputeText(ExampleText("link-traverse.txt"))->CalcStrings);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TComputationSnapshot r = ComputeText(c.text);
        ExpectSound(*r, c.what);
        if (r->Success)
            c.check(*r);
    }
}

// An azimuth typed in the row of a link between two fixed stations: their
// coordinates decide (BM1 to BM2 lie at 152°33'13.6", BM3 to BM4 at
// 40°00'00.1"), and a typed azimuth further from theirs than its own
// rounding allows (half a unit of its last decimal, at least 0.5") is named
// with both azimuths.
TEST(TableInputEdges, AnAzimuthTypedBetweenFixedStationsIsNamedWhenTheCoordinatesDisagree) {
    const std::string first = "BM1\t\t\t\t1521304.512\t671250.118\n\t\t";
    const std::string last = "BM4\t\t\t\t1521547.423\t672744.286";
    auto atFirst = [&](const std::string &typed) {
        return Edited("link-traverse.txt", first, first + typed);
    };
    const std::string firstPlace = "Leg from station No 1 to 2, \"Control Azimuth\": the azimuth ";
    const std::string firstEnd = " typed from \"BM1\" to \"BM2\" is not used; their fixed coordinates give "
                                 "152\u00B033'13.6\".";
    struct Case {
        const char *what;
        std::string text;
        std::string warning; // empty: none
    };
    const Case cases[] = {
        {"an azimuth that is not the coordinates' one", atFirst("10"),
         firstPlace + "10\u00B000'00.0\"" + firstEnd},
        {"the coordinates' azimuth to the second", atFirst("152.3314"), ""},
        {"a second beyond the rounding to the second", atFirst("152.3313"),
         firstPlace + "152\u00B033'13.0\"" + firstEnd},
        {"the coordinates' azimuth to the minute", atFirst("152.33"), ""},
        {"a minute beyond the rounding to the minute", atFirst("152.32"),
         firstPlace + "152\u00B032'00.0\"" + firstEnd},
        {"the coordinates' azimuth to a hundredth of a second", atFirst("152.331363"), ""},
        {"a text that is no angle", atFirst("abc"), firstPlace + "\"abc\"" + firstEnd},
        {"the back azimuth at the closing end",
         Edited("link-traverse.txt", "\n\t\t\n" + last, "\n\t\t220\n" + last),
         "Leg from station No 8 to 9, \"Control Azimuth\": the azimuth 220\u00B000'00.0\" typed from \"BM3\" "
         "to \"BM4\" "
         "is not used; their fixed coordinates give 40\u00B000'00.1\"."},
    };
    const TComputationSnapshot untyped = ComputeText(ExampleText("link-traverse.txt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TComputationSnapshot r = ComputeText(c.text);
        ASSERT_TRUE(r->Success);
        // The coordinates still win: the traverse is computed as without it.
        EXPECT_EQ(r->CalcStrings, untyped->CalcStrings);
        if (c.warning.empty()) {
            EXPECT_TRUE(r->Warnings.empty()) << r->Warnings.front();
            continue;
        }
        ASSERT_EQ(r->Warnings.size(), 1u);
        EXPECT_EQ(r->Warnings[0], c.warning);
        EXPECT_NE(std::find(r->Log.begin(), r->Log.end(), "    Warning: " + c.warning), r->Log.end());
    }
}
