#include "core/ClosureTexts.h"
#include "core/ComputationResult.h"
#include "tests/core/TraverseBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace tess;
using namespace tess::test;

namespace {

TComputationSnapshot Checked(const std::unique_ptr<TInputList> &list,
                             const TClosureStandard &standard = DefaultClosureStandard(),
                             TUTMProjectionPacked utm = {}) {
    TComputationSettings settings;
    settings.IsOpenTraverse = IsOpen(*list);
    settings.UTMProjection = utm;
    settings.Standard = standard;
    TComputationSnapshot result = RunComputation(*list, settings);
    EXPECT_TRUE(result->Success);
    return result;
}

// Twice the area by the trapezoid rule, Σ (E₂ − E₁)(N₂ + N₁), on the
// absolute coordinates in long double: a second route to the same figure.
long double TrapezoidArea(const TCalcList &list, const std::vector<int> &stations) {
    long double twice = 0;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const TCalcStation *p = list.StationAt(stations[k]);
        const TCalcStation *q = list.StationAt(stations[(k + 1) % stations.size()]);
        twice += ((long double)q->Easting - p->Easting) * ((long double)q->Northing + p->Northing);
    }
    return std::fabs(twice) / 2;
}

// Loop A-B-C-D-A of J. Mahun, "Traverse Computations", Open Access Surveying
// Library, chapters E and G (coordinate area 102,935.75 sq ft from the
// adjusted coordinates published to 0.001 ft). `change` alters one entry.
struct Mahun {
    std::vector<StationSpec> stations = {{"D", 0, {}},
                                         {"A", Dms(303, 4, 50), {{500.0, 2000.0}}},
                                         {"B", Dms(272, 8, 25), {}},
                                         {"C", Dms(245, 41, 20), {}},
                                         {"D", Dms(259, 5, 25), {}},
                                         {"A", Dms(303, 4, 50), {{500.0, 2000.0}}},
                                         {"B", 0, {}}};
    std::vector<LinkSpec> links = {{0, Dms(125, 0, 45)}, {472.68, {}}, {216.13, {}},
                                   {276.52, {}},         {382.24, {}}, {0, Dms(248, 5, 35)}};
    std::unique_ptr<TInputList> List() const { return BuildList(stations, links); }
};

// Link traverse Q-R-S-T of the same source, chapter I.
struct MahunLink {
    std::vector<StationSpec> stations = {{"BS", 0, {}},
                                         {"Q", Dms(303, 36, 22), {{2600.480, 1391.670}}},
                                         {"R", Dms(311, 41, 20), {}},
                                         {"S", Dms(327, 48, 5), {}},
                                         {"T", Dms(226, 54, 13), {{2713.780, 1727.810}}},
                                         {"FS", 0, {}}};
    std::vector<LinkSpec> links = {{0, 0.0}, {398.75, {}}, {422.89, {}}, {604.49, {}}, {0, 90.0}};
    std::unique_ptr<TInputList> List() const { return BuildList(stations, links); }
};

// A 100 m square A-B-C-D-A, entered as the bundled loop example is: the
// fixed pair A, B at the start and again at the end.
std::unique_ptr<TInputList> Square(double n0, double e0) {
    return BuildList({{"A", 0, {{n0, e0}}},
                      {"B", 270, {{n0 + 100, e0}}},
                      {"C", 270, {}},
                      {"D", 270, {}},
                      {"A", 270, {{n0, e0}}},
                      {"B", 0, {{n0 + 100, e0}}}},
                     {{0, {}}, {100, {}}, {100, {}}, {100, {}}, {0, {}}});
}

} // namespace

TEST(LoopArea, AreaOfLoopsAndNoneForOtherTraverses) {
    struct Case {
        const char *name;
        std::function<std::unique_ptr<TInputList>()> list;
        std::optional<double> area; // expected, in square units of the coordinates
        double tolerance;
        std::size_t stations = 0;
    };
    const Case cases[] = {
        // Hand-computed: 100 m × 100 m.
        {"square", [] { return Square(1000, 1000); }, 10000.0, 1e-6, 4},
        {"square on UTM-sized coordinates", [] { return Square(1521304.512, 671250.118); }, 10000.0, 1e-6, 4},
        // Published, from coordinates rounded to 0.001 ft.
        {"Mahun loop", [] { return Mahun().List(); }, 102935.72, 1.0, 4},
        {"link traverse", [] { return MahunLink().List(); }, std::nullopt, 0},
        // Closing on a point named as the first but 40 m away, then sighting
        // B again: a link traverse, which encloses no parcel.
        {"closing named as the first, at another point",
         [] {
             return BuildList({{"A", 0, {{1000, 1000}}},
                               {"B", 270, {{1100, 1000}}},
                               {"C", 270, {}},
                               {"D", 270, {}},
                               {"A", 270, {{1040, 1000}}},
                               {"B", 0, {{1100, 1000}}}},
                              {{0, {}}, {100, {}}, {100, {}}, {100, {}}, {0, {}}});
         },
         std::nullopt, 0},
        {"open traverse",
         [] {
             return BuildList(
                 {{"P", 0, {{0, 0}}}, {"Q", 90, {{0, 100}}}, {"R", 270, {}}, {"P", 270, {}}, {"X", 0, {}}},
                 {{0, {}}, {100, {}}, {100, {}}, {0, {}}});
         },
         std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const TComputationSnapshot result = Checked(c.list());
        ASSERT_EQ(result->Area.has_value(), c.area.has_value()) << c.name;
        if (!c.area)
            continue;
        EXPECT_NEAR(result->Area->SquareMetres, *c.area, c.tolerance) << c.name;
        EXPECT_EQ(result->Area->StationIndexes.size(), c.stations) << c.name;
        // The shoelace of the adjusted coordinates, to 1 mm².
        EXPECT_NEAR(result->Area->SquareMetres,
                    double(TrapezoidArea(*result->CalcList, result->Area->StationIndexes)), 1e-6)
            << c.name;
        EXPECT_DOUBLE_EQ(result->Area->Hectares, result->Area->SquareMetres / 10000.0) << c.name;
    }
}

TEST(LoopArea, LoopWithAMisclosureTakesTheAdjustedCoordinatesAndSaysGridAreaOnUtm) {
    Mahun m;
    m.links[2].distance += 0.3; // a closure of 0.3 ft to spread
    TUTMProjectionPacked utm{};
    utm.UseUTM = true;
    utm.ScaleFactor = 0.9996;
    const TComputationSnapshot result = Checked(m.List(), DefaultClosureStandard(), utm);
    ASSERT_TRUE(result->Area);
    EXPECT_TRUE(result->Area->IsGridArea);
    EXPECT_NEAR(result->Area->SquareMetres,
                double(TrapezoidArea(*result->CalcList, result->Area->StationIndexes)), 1e-6);
    EXPECT_NE(AreaText(*result->Area).find(" (grid area)"), std::string::npos);
}

TEST(LoopArea, ThaiUnitsSplitExactly) {
    struct Case {
        double squareMetres;
        long long rai;
        int ngan;
        double squareWa;
        const char *text;
    };
    const Case cases[] = {
        {0.0, 0, 0, 0.0, "0-0-0.0"},
        {5782.0, 3, 2, 45.5, "3-2-45.5"},
        {10000.0, 6, 1, 0.0, "6-1-0.0"},
        {1600.0, 1, 0, 0.0, "1-0-0.0"},
        {399.0, 0, 0, 99.75, "0-0-99.8"},
        // The square wa round to 100.0: carried into the ngan and the rai.
        {1599.82, 0, 3, 99.955, "1-0-0.0"},
        {159999.6, 99, 3, 99.9, "99-3-99.9"},
    };
    for (const Case &c : cases) {
        const TThaiArea thai = SplitThaiArea(c.squareMetres);
        EXPECT_EQ(thai.Rai, c.rai) << c.squareMetres;
        EXPECT_EQ(thai.Ngan, c.ngan) << c.squareMetres;
        EXPECT_NEAR(thai.SquareWa, c.squareWa, 1e-9) << c.squareMetres;
        EXPECT_NEAR(thai.Rai * 1600.0 + thai.Ngan * 400.0 + thai.SquareWa * 4.0, c.squareMetres, 1e-9);
        EXPECT_EQ(ThaiAreaText(c.squareMetres), c.text) << c.squareMetres;
    }
}

TEST(ClosureStandard, NamesAndCustomFiguresAreReadAndWrittenBack) {
    struct Case {
        const char *text;
        std::optional<TClosureStandard> expected;
        const char *setting;
    };
    const Case cases[] = {
        {"first", TClosureStandard{"first", 1.7, 100000}, "first"},
        {"second-I", TClosureStandard{"second-I", 3, 50000}, "second-I"},
        {"SECOND-ii", TClosureStandard{"second-II", 4.5, 20000}, "second-II"},
        {"third-I", TClosureStandard{"third-I", 10, 10000}, "third-I"},
        {" third-II ", TClosureStandard{"third-II", 12, 5000}, "third-II"},
        {"8,7500", TClosureStandard{"custom", 8, 7500}, "8,7500"},
        {"2.5, 30000", TClosureStandard{"custom", 2.5, 30000}, "2.5,30000"},
        {"fourth", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"8", std::nullopt, ""},
        {"0,5000", std::nullopt, ""},
        {"8,-5000", std::nullopt, ""},
        {"8,7500,1", std::nullopt, ""},
        {"x,7500", std::nullopt, ""},
        {"8,", std::nullopt, ""},
        // Allowances no traverse can meet, or that everything meets.
        {"1e308,1e308", std::nullopt, ""},
        {"12,1e308", std::nullopt, ""},
        {"3601,5000", std::nullopt, ""},
        {"0.001,5000", std::nullopt, ""},
        {"12,0.5", std::nullopt, ""},
        {"0.01,1", TClosureStandard{"custom", 0.01, 1}, "0.01,1"},
        {"3600,10000000", TClosureStandard{"custom", 3600, 1e7}, "3600,1e+07"},
    };
    for (const Case &c : cases) {
        const std::optional<TClosureStandard> parsed = ParseClosureStandard(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (!parsed)
            continue;
        EXPECT_EQ(*parsed, *c.expected) << c.text;
        EXPECT_EQ(ClosureStandardSetting(*parsed), c.setting) << c.text;
        EXPECT_EQ(ParseClosureStandard(ClosureStandardSetting(*parsed)), parsed) << c.text;
    }
    EXPECT_EQ(DefaultClosureStandard(), *ParseClosureStandard("third-II"));
}

// A refused standard says which figure is wrong, and its bounds.
TEST(ClosureStandard, ARefusalNamesTheFigureAtFault) {
    const std::pair<const char *, const char *> cases[] = {
        {"1e308,1e308", "K 1e+308\" is outside 0.01\" to 3600\""},
        {"12,1e308", "the ratio 1 : 1e+308 is outside 1 : 1 to 1 : 10000000"},
        {"0,5000", "K 0\" is outside 0.01\" to 3600\""},
        {"fourth", "it is first, second-I, second-II, third-I, third-II or K,RATIO"},
        {"x,5000", "it is first, second-I, second-II, third-I, third-II or K,RATIO with two numbers"},
    };
    for (const auto &[text, reason] : cases) {
        std::string why;
        EXPECT_FALSE(ParseClosureStandard(text, &why)) << text;
        EXPECT_EQ(why, reason) << text;
    }
}

// A straight traverse due east P-Q-T1-T2-Y-Z, fixed at both ends, with four
// observed angles of 180° and three legs of 100 m: the angle at T1 and the
// leg T1-T2 carry the error under test.
TEST(ClosureStandard, AllowanceAndVerdictsEitherSideOfEachLimit) {
    auto traverse = [](double angleErrorSec, double extraM) {
        return BuildList({{"P", 0, {{1000, 900}}},
                          {"Q", 180, {{1000, 1000}}},
                          {"T1", 180 + angleErrorSec / 3600.0, {}},
                          {"T2", 180, {}},
                          {"Y", 180, {{1000, 1300}}},
                          {"Z", 0, {{1000, 1400}}}},
                         {{0, {}}, {100, {}}, {100 + extraM, {}}, {100, {}}, {0, {}}});
    };
    for (const TNamedClosureStandard &named : kClosureStandards) {
        const TClosureStandard standard = *ParseClosureStandard(named.Name);
        const double allowance = named.AngleK * 2.0; // K·√4
        for (const double side : {0.97, 1.03}) {
            const std::string label = std::string(named.Name) + (side < 1 ? " inside" : " outside");
            // Angles: the misclosure is minus the error put into the angle.
            const TComputationSnapshot angle = Checked(traverse(allowance * side, 0.0), standard);
            ASSERT_EQ(angle->StandardCheck.Sections.size(), 1u) << label;
            const TSectionCheck &section = angle->StandardCheck.Sections[0];
            EXPECT_EQ(section.AngleCount, 4) << label;
            EXPECT_NEAR(section.AllowanceSeconds, allowance, 1e-12) << label;
            EXPECT_NEAR(section.ErrorSeconds, -allowance * side, 1e-6) << label;
            EXPECT_EQ(angle->StandardCheck.AnglePassed, side < 1) << label;
            // Ratio: a leg long by m gives the ratio (300 + m) / m.
            const double ratio = named.RequiredRatio / side;
            const TComputationSnapshot distance = Checked(traverse(0.0, 300.0 / (ratio - 1.0)), standard);
            EXPECT_NEAR(distance->SummaryResult.ClosingRatio, ratio, ratio * 1e-6) << label;
            EXPECT_EQ(distance->StandardCheck.AnglePassed, true) << label;
            EXPECT_EQ(distance->StandardCheck.RatioPassed, side < 1) << label;
        }
    }
    // An exact closure passes; a custom standard is checked with its own figures.
    const TComputationSnapshot exact = Checked(traverse(0.0, 0.0), *ParseClosureStandard("0.5,1000000"));
    EXPECT_EQ(exact->StandardCheck.RatioPassed, true);
    EXPECT_NEAR(exact->StandardCheck.Sections.at(0).AllowanceSeconds, 1.0, 1e-12);
}

TEST(ClosureStandard, NothingToCheckWithoutClosure) {
    // Open: no second control azimuth and no closing coordinates.
    const TComputationSnapshot open = Checked(
        BuildList({{"P", 0, {{0, 0}}}, {"Q", 90, {{0, 100}}}, {"R", 270, {}}, {"S", 270, {}}, {"X", 0, {}}},
                  {{0, {}}, {100, {}}, {100, {}}, {0, {}}}));
    EXPECT_TRUE(open->StandardCheck.Sections.empty());
    EXPECT_FALSE(open->StandardCheck.AnglePassed.has_value());
    EXPECT_FALSE(open->StandardCheck.RatioPassed.has_value());
    EXPECT_FALSE(open->Blunder.has_value());
}

TEST(BlunderFinder, OneBlunderIsNamedAndCleanTraversesNameNothing) {
    struct Case {
        std::string name;
        std::unique_ptr<TInputList> list;
        std::optional<TBlunderKind> kind;
        std::string station; // angle: the station; distance: "From-To"
        int index = -1;      // list index of the station or the leg
        double size = 0;     // seconds or metres
    };
    std::vector<Case> cases;
    cases.push_back({"clean loop", Mahun().List(), std::nullopt, "", -1, 0});
    cases.push_back({"clean link", MahunLink().List(), std::nullopt, "", -1, 0});
    // One degree added to each observed angle in turn.
    for (int s = 1; s <= 5; ++s) {
        Mahun m;
        m.stations[s].angleDeg += 1.0;
        cases.push_back({"loop angle at " + std::to_string(2 * s), m.List(), TBlunderKind::Angle,
                         m.stations[s].name, 2 * s, 3600.0});
    }
    for (int s = 1; s <= 4; ++s) {
        MahunLink m;
        m.stations[s].angleDeg -= 1.0;
        cases.push_back({"link angle at " + std::to_string(2 * s), m.List(), TBlunderKind::Angle,
                         m.stations[s].name, 2 * s, 3600.0});
    }
    // 25 m too long on each leg (no two legs within 15° of each other).
    for (int l = 1; l <= 4; ++l) {
        Mahun m;
        m.links[l].distance += 25.0;
        cases.push_back({"loop leg " + std::to_string(2 * l + 1), m.List(), TBlunderKind::Distance,
                         m.stations[l].name + "-" + m.stations[l + 1].name, 2 * l + 1, 25.0});
    }
    for (int l = 1; l <= 3; ++l) {
        MahunLink m;
        m.links[l].distance += 25.0;
        cases.push_back({"link leg " + std::to_string(2 * l + 1), m.List(), TBlunderKind::Distance,
                         m.stations[l].name + "-" + m.stations[l + 1].name, 2 * l + 1, 25.0});
    }
    // B-C and D-A of the square share a direction: which one is long cannot
    // be told. C-D is parallel only to the fixed line A-B, so it is named.
    {
        auto list = Square(1000, 1000);
        list->LinkAt(3)->HozDist += 25.0;
        cases.push_back({"square leg B-C", std::move(list), std::nullopt, "", -1, 0});
        auto other = Square(1000, 1000);
        other->LinkAt(5)->HozDist += 25.0;
        cases.push_back({"square leg C-D", std::move(other), TBlunderKind::Distance, "C-D", 5, 25.0});
    }
    // A section twice over its allowance fails, but holds no single blunder.
    {
        Mahun m;
        m.stations[3].angleDeg += 2.0 * 12.0 * std::sqrt(5.0) / 3600.0;
        cases.push_back({"loop angles twice the allowance", m.List(), std::nullopt, "", -1, 0});
    }
    for (const Case &c : cases) {
        const TComputationSnapshot result = Checked(c.list);
        ASSERT_EQ(result->Blunder.has_value(), c.kind.has_value()) << c.name;
        if (!c.kind) {
            continue;
        }
        const TBlunder &b = *result->Blunder;
        EXPECT_EQ(b.Kind, *c.kind) << c.name;
        if (b.Kind == TBlunderKind::Angle) {
            EXPECT_EQ(b.Station, c.station) << c.name;
            // A loop's first station comes again at its end: either entry.
            EXPECT_EQ(result->CalcList->StationAt(b.StationIndex)->Name, c.station) << c.name;
            EXPECT_NEAR(b.Size, c.size, 60.0) << c.name;
        } else {
            EXPECT_EQ(b.From + "-" + b.To, c.station) << c.name;
            EXPECT_EQ(b.LinkIndex, c.index) << c.name;
            EXPECT_NEAR(b.Size, c.size, 0.5) << c.name;
        }
    }
}

// One way to write a ratio, its thousands grouped, whatever its size.
TEST(ClosureTexts, RatiosGroupTheirThousands) {
    const std::pair<double, const char *> cases[] = {
        {12.4, "1 : 12"},
        {999.4, "1 : 999"},
        {999.5, "1 : 1,000"},
        {5000, "1 : 5,000"},
        {281722.4, "1 : 281,722"},
        {1234567.8, "1 : 1,234,568"},
        {123456789012.0, "1 : 123,456,789,012"},
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(RatioText(n), text) << n;
}

// A log's azimuth carries its unit both ways: 152.553785 alone reads as the
// packed 152°55'37.85".
TEST(ClosureTexts, LogAnglesCarryTheirUnit) {
    const std::pair<double, const char *> cases[] = {
        {152.553785, "152.553785\u00B0 (152\u00B033'13.6\")"},
        {40.0000278, "40.000028\u00B0 (40\u00B000'00.1\")"},
        {359.99999, "359.999990\u00B0 (360\u00B000'00.0\")"},
        {-0.5, "-0.500000\u00B0"},
    };
    for (const auto &[degrees, text] : cases)
        EXPECT_EQ(LogAngleText(degrees), text) << degrees;
}

// The variance factor's verdict says which way it failed: below the
// interval the a-priori deviations are too large, above it the observations
// are worse or hold a blunder.
TEST(ClosureTexts, GlobalTestNoteSaysWhichSideFailed) {
    const auto [lower, upper] = ChiSquareInterval95(3);
    struct Case {
        double varianceFactor;
        bool possible;
        const char *says; // empty: no note
    };
    const Case cases[] = {
        {0.05, true,
         "Variance factor 0.050: the observations agree better than the standard deviations assume; the "
         "global test fails on the low side."},
        {1.2, true, "Variance factor 1.200: the observations agree with the standard deviations assumed"},
        {5.0, true,
         "Variance factor 5.000: the observations agree worse than the standard deviations assume, or one of "
         "them holds a blunder; the global test fails on the high side."},
        {0.05, false, ""},
    };
    for (const Case &c : cases) {
        TAdjustmentResult a;
        a.Method = TAdjustmentMethod::LeastSquares;
        a.DegreesOfFreedom = 3;
        a.ChiSquareLower = lower;
        a.ChiSquareUpper = upper;
        a.VarianceFactor = c.varianceFactor;
        a.GlobalTestPossible = c.possible;
        const double vtpv = c.varianceFactor * 3;
        a.GlobalTestPassed = vtpv >= lower && vtpv <= upper;
        const std::string note = GlobalTestNote(a);
        if (*c.says == '\0')
            EXPECT_EQ(note, "") << c.varianceFactor;
        else
            EXPECT_EQ(note.rfind(c.says, 0), 0u) << note;
        a.Method = TAdjustmentMethod::Compass;
        EXPECT_EQ(GlobalTestNote(a), "") << "no global test without least squares";
    }
}

TEST(ClosureTexts, SummaryLinesAndLogSayTheSameWords) {
    Mahun m;
    m.stations[3].angleDeg += Dms(1, 0, 5);
    const TComputationSnapshot result = Checked(m.List());
    const std::vector<TCheckText> texts = ClosureCheckTexts(*result);
    std::vector<std::string> lines;
    for (const TCheckText &t : texts)
        lines.push_back(t.Line());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("Area : ", 0), 0u);
    EXPECT_EQ(lines[1], "Closure standard : third-II: angles 12\" x \u221AN, closing ratio 1 : 5,000");
    EXPECT_EQ(lines[2], "Angle section  1 : error -3605.00 sec., allowance 26.83 sec. : failed");
    EXPECT_EQ(texts[2].Passed, false);
    EXPECT_EQ(lines[3].rfind("Closing ratio : 1 : ", 0), 0u);
    EXPECT_EQ(lines[4], "Hint : Suspected angle blunder at station C: about 1\u00B000'05.0\"");
    // The log holds the same lines before the output is built.
    const std::vector<std::string> &log = result->Log;
    const auto start = std::find(log.begin(), log.end(), "Checking area and closure standard...");
    ASSERT_NE(start, log.end());
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(*(start + 1 + k), "    " + lines[k]);
    EXPECT_EQ(*(start + 1 + lines.size()), "  Success...");
    EXPECT_EQ(*(start + 2 + lines.size()), "Building output...");
}

namespace {

// A link traverse due east between the fixed pairs A, B and C, D with legs of
// 100, 200, 300 and 400 m from B to C, elevations fixed where given and the
// height differences B - P1 ... P3 - C of 0.503, 0.498, 0.501, 0.508 m
// (Σ 2.010 m) where heights is set.
TComputationSnapshot WithHeights(const std::vector<std::pair<int, double>> &fixed, bool differences,
                                 TAdjustmentMethod method, double standardK) {
    std::unique_ptr<TInputList> list =
        BuildList({{"A", 0, {{1000.0, 900.0}}},
                   {"B", 180, {{1000.0, 1000.0}}},
                   {"P1", 180, {}},
                   {"P2", 180, {}},
                   {"P3", 180, {}},
                   {"C", 180, {{1000.0, 2000.0}}},
                   {"D", 0, {{1000.0, 2100.0}}}},
                  {{0, {}}, {100, {}}, {200, {}}, {300, {}}, {400, {}}, {0, {}}});
    for (const auto &[station, elevation] : fixed) {
        list->StationAt(2 * station)->HasFixedElevation = true;
        list->StationAt(2 * station)->FixedElevation = elevation;
    }
    const double observed[] = {0.503, 0.498, 0.501, 0.508};
    for (int k = 0; differences && k < 4; ++k) {
        list->LinkAt(3 + 2 * k)->HasHeightDifference = true;
        list->LinkAt(3 + 2 * k)->HeightDifference = observed[k];
    }
    TComputationSettings settings;
    settings.Adjustment.Method = method;
    settings.Heights.StandardK = standardK;
    TComputationSnapshot result = RunComputation(*list, settings);
    EXPECT_TRUE(result->Success);
    return result;
}

} // namespace

TEST(ClosureTexts, HeightChecksNameEachVerticalSectionAndTheHeightsStatistics) {
    using M = TAdjustmentMethod;
    // Worked by hand: B = 100, C = 102 gives w = 2 − 2.010 = −0.010 m over
    // 1 km, allowance K·√1 mm. Least squares with one section: vTPv =
    // w² / Σσ², σ = 5 mm + 10 ppm of 100 ... 400 m = 6, 7, 8, 9 mm, so
    // s0² = 1e-4 / 230e-6 = 0.435 with one degree of freedom; with C =
    // 102.1 (w = 0.090 m), 35.217, above χ²(1)'s 5.02.
    const struct {
        const char *what;
        std::vector<std::pair<int, double>> fixed;
        bool differences;
        M method;
        double k;
        std::vector<std::string> lines;
        std::vector<std::optional<bool>> passed;
        const char *note; // the global test's note begins so; null: none
    } cases[] = {
        {"without heights", {}, false, M::Compass, 12, {}, {}, nullptr},
        {"no fixed elevation",
         {},
         true,
         M::Compass,
         12,
         {"Vertical closure : not checked (no fixed elevation: no elevations)"},
         {std::nullopt},
         nullptr},
        {"one fixed elevation",
         {{1, 100.0}},
         true,
         M::Transit,
         12,
         {"Vertical closure : not checked (one fixed elevation)"},
         {std::nullopt},
         nullptr},
        {"one section, passed",
         {{1, 100.0}, {5, 102.0}},
         true,
         M::Compass,
         12,
         {"Vertical standard : 12 mm x \u221AL (L in km)",
          "Vertical section  1 : B - C, misclosure -0.010 m, allowance 0.012 m : passed"},
         {std::nullopt, true},
         nullptr},
        {"one section, failed",
         {{1, 100.0}, {5, 102.0}},
         true,
         M::Crandall,
         9.5,
         {"Vertical standard : 9.5 mm x \u221AL (L in km)",
          "Vertical section  1 : B - C, misclosure -0.010 m, allowance 0.010 m : failed"},
         {std::nullopt, false},
         nullptr},
        // B - P2: w = 1 − 1.001 over 300 m (12·√0.3 = 6.573 mm); P2 - C:
        // w = 1 − 1.009 over 700 m (12·√0.7 = 10.040 mm).
        {"two sections",
         {{1, 100.0}, {3, 101.0}, {5, 102.0}},
         true,
         M::Compass,
         12,
         {"Vertical standard : 12 mm x \u221AL (L in km)",
          "Vertical section  1 : B - P2, misclosure -0.001 m, allowance 0.007 m : passed",
          "Vertical section  2 : P2 - C, misclosure -0.009 m, allowance 0.010 m : passed"},
         {std::nullopt, true, true},
         nullptr},
        {"least squares",
         {{1, 100.0}, {5, 102.0}},
         true,
         M::LeastSquares,
         12,
         {"Vertical standard : 12 mm x \u221AL (L in km)",
          "Vertical section  1 : B - C, misclosure -0.010 m, allowance 0.012 m : passed",
          "Height variance factor : 0.435 (1 degrees of freedom)", "Height global test (95 %) : passed"},
         {std::nullopt, true, std::nullopt, true},
         "Height variance factor 0.435: the height differences agree with"},
        {"least squares, failed high",
         {{1, 100.0}, {5, 102.1}},
         true,
         M::LeastSquares,
         12,
         {"Vertical standard : 12 mm x \u221AL (L in km)",
          "Vertical section  1 : B - C, misclosure 0.090 m, allowance 0.012 m : failed",
          "Height variance factor : 35.217 (1 degrees of freedom)", "Height global test (95 %) : failed"},
         {std::nullopt, false, std::nullopt, false},
         "Height variance factor 35.217: the height differences agree worse"},
        {"least squares without redundancy",
         {{1, 100.0}},
         true,
         M::LeastSquares,
         12,
         {"Vertical closure : not checked (one fixed elevation)",
          "Height variance factor : - (0 degrees of freedom)",
          "Height global test (95 %) : cannot be made without redundancy"},
         {std::nullopt, std::nullopt, std::nullopt},
         nullptr},
    };
    for (const auto &c : cases) {
        const TComputationSnapshot result = WithHeights(c.fixed, c.differences, c.method, c.k);
        const std::vector<TCheckText> texts = HeightCheckTexts(*result);
        std::vector<std::string> lines;
        std::vector<std::optional<bool>> passed;
        std::string note;
        for (const TCheckText &t : texts) {
            lines.push_back(t.Line());
            passed.push_back(t.Passed);
            note += t.Note;
        }
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(passed, c.passed) << c.what;
        if (c.note == nullptr)
            EXPECT_EQ(note, "") << c.what;
        else
            EXPECT_EQ(note.rfind(c.note, 0), 0u) << c.what << ": " << note;
        // Every summary shows them after the plane's checks.
        std::vector<TCheckText> all = AdjustmentTexts(*result);
        for (const TCheckText &t : ClosureCheckTexts(*result))
            all.push_back(t);
        for (const TCheckText &t : texts)
            all.push_back(t);
        std::vector<std::string> expected, shown;
        for (const TCheckText &t : all)
            expected.push_back(t.Line());
        for (const TCheckText &t : ResultCheckTexts(*result))
            shown.push_back(t.Line());
        EXPECT_EQ(shown, expected) << c.what;
    }
}
