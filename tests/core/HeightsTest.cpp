// Heights through the traverse: sections worked by hand, the refusals, the
// vertical closure standard, least squares against an independent numpy
// adjustment (heights_oracle.py), and a traverse without heights unchanged.
#include "core/Heights.h"
#include "core/ComputationResult.h"
#include "core/ResultColumns.h"
#include "tests/core/TraverseBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

using namespace tess;
using namespace tess::test;

namespace {

// Stations and legs alternate in the list: station k stands at index 2k and the leg after it at 2k
// + 1. B is therefore 2, C is 10, and the leg P1 - P2 is 5. The tests below use these indexes
// throughout.
constexpr int kStations = 7;
using Elevations = std::array<std::optional<double>, kStations>;
using HeightDifferences = std::array<std::optional<double>, kStations - 1>;
// Marks a station without a fixed elevation or a leg without a height difference in the tables
// below.
const std::optional<double> none;

// A link traverse due east between the fixed pairs A, B and C, D: legs of
// 100, 200, 300 and 400 m from B to C (1 km), which close exactly, and the
// 100 m sights A - B and C - D between the fixed stations.
std::unique_ptr<TInputList> Traverse(const Elevations &elevations, const HeightDifferences &differences) {
    // The second coordinate runs east and the angles of 180 keep the line straight. The four
    // measured legs add up to the 1000 m between B and C, so the plane traverse brings no
    // misclosure of its own into these tests. The first and last links are given as 0, both of
    // their ends being fixed.
    std::unique_ptr<TInputList> list = BuildList({{"A", 0, std::pair{1000.0, 900.0}},
                                                  {"B", 180, std::pair{1000.0, 1000.0}},
                                                  {"P1", 180, std::nullopt},
                                                  {"P2", 180, std::nullopt},
                                                  {"P3", 180, std::nullopt},
                                                  {"C", 180, std::pair{1000.0, 2000.0}},
                                                  {"D", 0, std::pair{1000.0, 2100.0}}},
                                                 {{0, std::nullopt},
                                                  {100, std::nullopt},
                                                  {200, std::nullopt},
                                                  {300, std::nullopt},
                                                  {400, std::nullopt},
                                                  {0, std::nullopt}});
    for (int k = 0; k < kStations; ++k) {
        TInputStation *s = list->StationAt(2 * k);
        // The flag tells whether there is an elevation; the 0.0 stored without one is a mere
        // filler, since 0 is also a valid elevation.
        s->HasFixedElevation = elevations[k].has_value();
        s->FixedElevation = elevations[k].value_or(0.0);
        // There is one leg fewer than stations, so the last station has none after it.
        if (k + 1 < kStations) {
            TInputLink *l = list->LinkAt(2 * k + 1);
            l->HasHeightDifference = differences[k].has_value();
            l->HeightDifference = differences[k].value_or(0.0);
        }
    }
    return list;
}

// Callers pass a list that is destroyed at the end of their statement and read the snapshot
// afterwards, so the result must not point back into the input.
TComputationSnapshot Compute(const TInputList &input, TAdjustmentMethod method,
                             THeightSettings heights = {}) {
    TComputationSettings settings;
    settings.Adjustment.Method = method;
    settings.Heights = heights;
    return RunComputation(input, settings);
}

// Takes the index in the list, which covers stations and legs alike. at() throws when there is no
// such item, for instance on a traverse without heights, where Items is empty.
const THeightItem &Item(const TComputationResult &r, int index) {
    return r.Heights.Items.at(static_cast<std::size_t>(index));
}

// The observed height differences B - P1 ... P3 - C sum to 2.010 m (2.011 m
// with P3 - C at 0.510).
constexpr HeightDifferences kObserved = {std::nullopt, 0.503, 0.498, 0.501, 0.508, 0.250};

// first and last are list indexes of the stations at the two ends, so {2, 10} runs from B to C.
// Misclosure and allowance are in metres, although the standard is stated in millimetres.
struct SectionFigures {
    int first, last;
    double misclosure, allowance;
    bool passed;
};

struct HandCase {
    const char *name;
    Elevations elevations;
    HeightDifferences differences;
    // In millimetres for a section of one kilometre; it grows with the square root of the length.
    double standardK;
    Elevations expected;                 // the elevations, none where a station has none
    HeightDifferences expectedCorrected; // none where a leg carried no elevation
    std::vector<SectionFigures> sections;
};

// Worked by hand: a section's misclosure w = end − start − Σ dh, each leg's
// share w·L/ΣL, the allowance K·√(ΣL in km) mm.
const HandCase kHandCases[] = {
    // w = 2.000 − 2.010 = −0.010 over 1 km: −1, −2, −3, −4 mm on the legs;
    // D carried on from C without a check; A has no height difference.
    {"two fixed elevations",
     {none, 100.0, none, none, none, 102.0, none},
     kObserved,
     12.0,
     {none, 100.0, 100.502, 100.998, 101.496, 102.0, 102.25},
     {none, 0.502, 0.496, 0.498, 0.504, 0.250},
     {{2, 10, -0.010, 0.012, true}}},
    // The same with K = 9 mm: 10 mm over 1 km fails.
    {"two fixed elevations, K = 9",
     {none, 100.0, none, none, none, 102.0, none},
     kObserved,
     9.0,
     {none, 100.0, 100.502, 100.998, 101.496, 102.0, 102.25},
     {none, 0.502, 0.496, 0.498, 0.504, 0.250},
     {{2, 10, -0.010, 0.009, false}}},
    // B - P2: w = 1.000 − 1.001 = −0.001 over 300 m (allowance 12·√0.3 =
    // 6.5727 mm): −1/3 and −2/3 mm. P2 - C: w = 1.000 − 1.011 = −0.011 over
    // 700 m (12·√0.7 = 10.0399 mm, failed): −0.011·3/7 = −4.7143 mm and
    // −0.011·4/7 = −6.2857 mm.
    {"three fixed elevations",
     {none, 100.0, none, 101.0, none, 102.0, none},
     {none, 0.503, 0.498, 0.501, 0.510, none},
     12.0,
     {none, 100.0, 100.5026666667, 101.0, 101.4962857143, 102.0, none},
     {none, 0.5026666667, 0.4973333333, 0.4962857143, 0.5037142857, none},
     {{2, 6, -0.001, 0.0065726707, true}, {6, 10, -0.011, 0.0100399203, false}}},
    // Carried without adjustment both ways: A = B − (−0.120).
    {"one fixed elevation",
     {none, 100.0, none, none, none, none, none},
     {-0.120, 0.503, 0.498, 0.501, 0.508, 0.250},
     12.0,
     {100.12, 100.0, 100.503, 101.001, 101.502, 102.010, 102.260},
     {-0.120, 0.503, 0.498, 0.501, 0.508, 0.250},
     {}},
    {"no fixed elevation",
     {none, none, none, none, none, none, none},
     kObserved,
     12.0,
     {none, none, none, none, none, none, none},
     {none, none, none, none, none, none},
     {}},
};

// Expected figures are the same for the three rules, because heights are shared out by leg length
// whichever rule adjusts the plane coordinates.
TEST(Heights, SectionsAsWorkedByHandForEveryClosureRule) {
    for (const HandCase &c : kHandCases) {
        for (const TAdjustmentMethod method :
             {TAdjustmentMethod::Compass, TAdjustmentMethod::Transit, TAdjustmentMethod::Crandall}) {
            SCOPED_TRACE(std::string(c.name) + ", " + AdjustmentMethodName(method));
            THeightSettings heights;
            heights.StandardK = c.standardK;
            // The heights are compared in two places, the items and the result rows, which must
            // tell the same story for each station and leg.
            const TComputationSnapshot r = Compute(*Traverse(c.elevations, c.differences), method, heights);
            // A refused computation has no rows or items, so the test stops here with the reason
            // instead of failing on the indexes below.
            ASSERT_TRUE(r->Success) << RefusalReason(*r);
            ASSERT_TRUE(r->Heights.HasHeights);
            for (int k = 0; k < kStations; ++k) {
                const THeightItem &s = Item(*r, 2 * k);
                const TResultRow &row = r->Rows.at(2 * k);
                EXPECT_EQ(s.HasElevation, c.expected[k].has_value()) << "station " << k;
                EXPECT_EQ(row.Has(rfElevation), c.expected[k].has_value()) << "station " << k;
                EXPECT_EQ(s.IsFixed, c.elevations[k].has_value()) << "station " << k;
                if (c.expected[k]) {
                    // The table rounds thirds and sevenths to ten decimals, which stays well
                    // inside 1e-9 m.
                    EXPECT_NEAR(s.ElevationM, *c.expected[k], 1e-9) << "station " << k;
                    // Compared exactly: the row has to carry the item's own figure, not one
                    // computed a second time.
                    EXPECT_EQ(row.Value(rfElevation), s.ElevationM) << "station " << k;
                }
                // A fixed elevation is held to the last bit.
                if (c.elevations[k]) {
                    EXPECT_EQ(s.ElevationM, *c.elevations[k]) << "station " << k;
                }
                // Standard deviations of elevations come from least squares, which none of these
                // rules is.
                EXPECT_FALSE(s.HasSigmaElevation);
                if (k + 1 == kStations)
                    continue;
                const THeightItem &l = Item(*r, 2 * k + 1);
                const TResultRow &leg = r->Rows.at(2 * k + 1);
                // The observed difference is shown wherever it was entered, even in the case
                // without a fixed elevation, where no leg gets a corrected one.
                EXPECT_EQ(leg.Has(rfHeightDifference), c.differences[k].has_value()) << "leg " << k;
                if (c.differences[k]) {
                    EXPECT_EQ(leg.Value(rfHeightDifference), *c.differences[k]) << "leg " << k;
                }
                // A corrected difference exists where an elevation was carried over the leg. With
                // one fixed elevation it equals the observed one, as there is nothing to share
                // out.
                EXPECT_EQ(l.HasCorrHeightDifference, c.expectedCorrected[k].has_value()) << "leg " << k;
                EXPECT_EQ(leg.Has(rfCorrHeightDifference), c.expectedCorrected[k].has_value()) << "leg " << k;
                if (c.expectedCorrected[k]) {
                    EXPECT_NEAR(l.CorrHeightDifferenceM, *c.expectedCorrected[k], 1e-9) << "leg " << k;
                }
                EXPECT_FALSE(leg.Has(rfHeightResidual));
            }
            // Sections are counted before they are indexed. Fewer than two fixed elevations give
            // none, since a lone one leaves nothing to close on.
            ASSERT_EQ(r->Heights.Sections.size(), c.sections.size());
            for (std::size_t k = 0; k < c.sections.size(); ++k) {
                const TVerticalSection &got = r->Heights.Sections[k];
                const SectionFigures &want = c.sections[k];
                EXPECT_EQ(got.FirstIndex, want.first) << "section " << k;
                EXPECT_EQ(got.LastIndex, want.last) << "section " << k;
                // Tighter than for the elevations, because the misclosures in the table are exact
                // decimals.
                EXPECT_NEAR(got.MisclosureM, want.misclosure, 1e-12) << "section " << k;
                EXPECT_NEAR(got.AllowanceM, want.allowance, 1e-10) << "section " << k;
                // Passing is a finding and not a condition: the cases with a failed section still
                // succeed and give adjusted elevations.
                EXPECT_EQ(got.Passed, want.passed) << "section " << k;
            }
            EXPECT_FALSE(r->Heights.Adjustment.Made);
        }
    }
}

TEST(Heights, RefusedNamingTheStationOrLegAtFault) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // B and C fixed, which makes the four legs between them one section and leaves A - B and C - D
    // outside it.
    const Elevations twoFixed = {none, 100.0, none, none, none, 102.0, none};
    struct Case {
        const char *name;
        Elevations elevations;
        HeightDifferences differences;
        THeightSettings heights;
        // The list index of the item at fault: 5 is the leg P1 - P2, 6 the station P2, 11 the leg
        // C - D. It is −1 when the settings are to blame and no item is.
        int faultIndex;
        const char *reason;
    } const cases[] = {
        {"a leg without a height difference between two fixed elevations",
         twoFixed,
         {none, 0.503, none, 0.501, 0.508, 0.250},
         {},
         5,
         "Leg P1 - P2: no height difference, but the leg lies between the fixed elevations of B and C."},
        {"an elevation that is not a number",
         {none, 100.0, none, nan, none, 102.0, none},
         kObserved,
         {},
         6,
         "Station P2: the elevation is not a finite number."},
        {"an infinite height difference",
         twoFixed,
         {none, 0.503, 0.498, 0.501, 0.508, inf},
         {},
         11,
         "Leg C - D: the height difference is not a finite number."},
        {"a standard deviation of nothing",
         twoFixed,
         kObserved,
         {0.0, 10.0, 12.0},
         -1,
         "The heights cannot be computed: the height difference's standard deviation 0 mm is outside 0.01 mm "
         "to 1000 mm."},
    };
    for (const Case &c : cases) {
        // The checks must not depend on the method: the bad standard deviation is refused under
        // the Compass rule too, and the infinite difference although C - D lies outside the
        // section.
        for (const TAdjustmentMethod method : {TAdjustmentMethod::Compass, TAdjustmentMethod::LeastSquares}) {
            SCOPED_TRACE(std::string(c.name) + ", " + AdjustmentMethodName(method));
            const TComputationSnapshot r = Compute(*Traverse(c.elevations, c.differences), method, c.heights);
            EXPECT_FALSE(r->Success);
            // The plane traverse itself would close, yet a fault in the heights refuses the whole
            // computation and leaves no partial result behind.
            EXPECT_EQ(r->CalcList, nullptr);
            EXPECT_TRUE(r->Rows.empty());
            EXPECT_EQ(r->FaultIndex, c.faultIndex);
            EXPECT_EQ(RefusalReason(*r), c.reason);
        }
    }
}

// The oracle's answers to the chains, in one run of it.
std::vector<nlohmann::json> Oracle(const std::vector<std::pair<Elevations, HeightDifferences>> &chains,
                                   const THeightSettings &heights) {
    // Built without heights and used for the leg lengths alone, so that the oracle works with the
    // lengths the program has.
    const std::unique_ptr<TInputList> shape = Traverse({}, {});
    nlohmann::json inputs = nlohmann::json::array();
    for (const auto &[elevations, differences] : chains) {
        nlohmann::json input = {{"sigmaMm", heights.SigmaHeightMm}, {"sigmaPpm", heights.SigmaHeightPpm}};
        // push_back turns the missing entry into an array on first use. An absent elevation goes
        // in as null and not left out, so that position k remains station k.
        for (const std::optional<double> &e : elevations)
            input["elevations"].push_back(e ? nlohmann::json(*e) : nlohmann::json(nullptr));
        for (int k = 0; k + 1 < kStations; ++k)
            input["links"].push_back(
                {{"length", shape->LinkAt(2 * k + 1)->HozDist},
                 {"dh", differences[k] ? nlohmann::json(*differences[k]) : nlohmann::json(nullptr)}});
        inputs.push_back(input);
    }
    // The process number keeps test programs running side by side from overwriting each other's
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tess-heights-" + std::to_string(::getpid()) + ".json");
    // The stream lives for this statement only, so the file is written and closed before Python
    // starts.
    std::ofstream(file) << inputs.dump();
    const std::string command =
        "/usr/bin/python3 '" TESS_SOURCE_DIR "/tests/core/heights_oracle.py' '" + file.string() + "'";
    std::string out;
    // If the script cannot be started or prints nothing, out stays empty and the parse below
    // throws, which fails the test. Messages on standard error are not caught here and go where
    // the test's own do.
    if (FILE *pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        // fread may give fewer bytes than asked for, so n and not the buffer size is appended; 0
        // means that the script has closed its output.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        ::pclose(pipe);
    }
    // pclose has waited for the script to end, so it no longer needs the file.
    std::filesystem::remove(file);
    const nlohmann::json answers = nlohmann::json::parse(out);
    return {answers.begin(), answers.end()};
}

TEST(Heights, LeastSquaresAgreesWithAnIndependentAdjustment) {
    struct Chain {
        const char *name;
        Elevations elevations;
        HeightDifferences differences;
        // Observed legs less unknown elevations. With two fixed there are five legs for P1, P2, P3
        // and D, which leaves 1; with three, four legs for P1 and P3 leave 2; with one, six legs
        // for six unknowns leave 0; with four, six legs for three unknowns leave 3.
        int dof; // one a section between two fixed elevations
    } const chains[] = {
        {"two fixed", {none, 100.0, none, none, none, 102.0, none}, kObserved, 1},
        {"three fixed",
         {none, 100.0, none, 101.0, none, 102.0, none},
         {none, 0.503, 0.498, 0.501, 0.510, none},
         2},
        {"one fixed",
         {none, 100.0, none, none, none, none, none},
         {-0.120, 0.503, 0.498, 0.501, 0.508, 0.250},
         0},
        // A section of a single leg between A and B: no unknown in it.
        {"four fixed",
         {99.874, 100.0, none, none, none, 102.0, 102.262},
         {0.131, 0.503, 0.498, 0.501, 0.508, 0.250},
         3},
    };
    // A second set of standard deviations changes the weights and sigmas, so an adjustment that
    // ignored the settings would disagree with the oracle.
    for (const THeightSettings &heights : {THeightSettings{}, THeightSettings{2.0, 30.0, 12.0}}) {
        // Chains and answers are matched by position, so this list must keep the order of chains.
        std::vector<std::pair<Elevations, HeightDifferences>> inputs;
        for (const Chain &c : chains)
            inputs.emplace_back(c.elevations, c.differences);
        const std::vector<nlohmann::json> answers = Oracle(inputs, heights);
        ASSERT_EQ(answers.size(), inputs.size());
        for (std::size_t n = 0; n < inputs.size(); ++n) {
            const Chain &c = chains[n];
            const nlohmann::json &oracle = answers[n];
            SCOPED_TRACE(std::string(c.name) + ", sigma " + std::to_string(heights.SigmaHeightMm) + " mm");
            const TComputationSnapshot r =
                Compute(*Traverse(c.elevations, c.differences), TAdjustmentMethod::LeastSquares, heights);
            ASSERT_TRUE(r->Success) << RefusalReason(*r);
            const THeightAdjustment &a = r->Heights.Adjustment;
            EXPECT_TRUE(a.Made);
            EXPECT_EQ(a.DegreesOfFreedom, c.dof);
            EXPECT_EQ(a.DegreesOfFreedom, oracle["dof"].get<int>());
            // Without a degree of freedom there is no redundancy to test.
            EXPECT_EQ(a.GlobalTestPossible, c.dof > 0);
            const double factor = oracle["varianceFactor"].get<double>();
            // Tolerance relative to the oracle's figure, one part in a hundred. Should that figure
            // be 0, the two would have to be equal.
            EXPECT_NEAR(a.VarianceFactor, factor, 0.01 * factor);
            for (int k = 0; k < kStations; ++k) {
                const THeightItem &s = Item(*r, 2 * k);
                const nlohmann::json &elevation = oracle["elevations"][k];
                const nlohmann::json &sigma = oracle["sigmas"][k];
                // null from the oracle means that the station has no elevation, and the program
                // must agree on that before a number is compared.
                EXPECT_EQ(s.HasElevation, !elevation.is_null()) << "station " << k;
                if (!elevation.is_null()) {
                    EXPECT_NEAR(s.ElevationM, elevation.get<double>(), 1e-4) << "station " << k;
                }
                // The oracle also decides which stations carry a standard deviation, and the
                // result row must show one for exactly those.
                EXPECT_EQ(s.HasSigmaElevation, !sigma.is_null()) << "station " << k;
                EXPECT_EQ(r->Rows.at(2 * k).Has(rfSigmaElevation), !sigma.is_null()) << "station " << k;
                if (!sigma.is_null()) {
                    EXPECT_NEAR(s.SigmaElevationM, sigma.get<double>(), 0.01 * sigma.get<double>())
                        << "station " << k;
                }
                if (k + 1 == kStations)
                    continue;
                const THeightItem &l = Item(*r, 2 * k + 1);
                const nlohmann::json &residual = oracle["residuals"][k];
                // A leg without an observed difference, such as A - B in the first two chains, has
                // no residual.
                EXPECT_EQ(l.HasHeightResidual, !residual.is_null()) << "leg " << k;
                if (residual.is_null())
                    continue;
                // Compared with its sign, so the program and the oracle must count residuals in
                // the same direction.
                EXPECT_NEAR(l.HeightResidualM, residual.get<double>(), 1e-4) << "leg " << k;
                // The corrected height differences join the adjusted elevations.
                EXPECT_NEAR(l.CorrHeightDifferenceM,
                            Item(*r, 2 * k + 2).ElevationM - Item(*r, 2 * k).ElevationM, 1e-9)
                    << "leg " << k;
            }
            // The sections are checked on the observations, as by the rules.
            const TComputationSnapshot compass =
                Compute(*Traverse(c.elevations, c.differences), TAdjustmentMethod::Compass, heights);
            // Least squares changes the elevations but not what was observed, so the misclosures
            // must match those under the Compass rule to the last bit.
            ASSERT_EQ(r->Heights.Sections.size(), compass->Heights.Sections.size());
            for (std::size_t k = 0; k < r->Heights.Sections.size(); ++k)
                EXPECT_EQ(r->Heights.Sections[k].MisclosureM, compass->Heights.Sections[k].MisclosureM);
        }
    }
}

// The station number column gets −1, as it is not a field of the row. That keeps it apart from the
// height fields when the columns are sorted below.
std::vector<int> Fields(const std::vector<TResultColumn> &columns) {
    std::vector<int> fields;
    for (const TResultColumn &c : columns)
        fields.push_back(c.Kind == TColumnKind::StationNumber ? -1 : c.Field);
    return fields;
}

// Relies on the height fields standing next to one another, from rfHeightDifference to
// rfSigmaElevation. A height field declared outside that range would be taken for a plane one and
// fail the comparison of the rows.
bool IsHeightField(int field) {
    return field >= rfHeightDifference && field <= rfSigmaElevation;
}

// The heights' lines of a log: from "Computing elevations..." to the
// "  Success..." that closes them.
std::vector<std::string> WithoutHeightLines(const std::vector<std::string> &log) {
    std::vector<std::string> kept;
    // Both the opening and the closing line are dropped with what lies between. A Success line
    // outside the heights is kept, since the test for it is reached only while inHeights is set.
    // Were the closing line absent, the rest of the log would be lost and the comparison would
    // fail.
    bool inHeights = false;
    for (const std::string &line : log) {
        if (line == "Computing elevations...")
            inHeights = true;
        else if (!inHeights)
            kept.push_back(line);
        else if (line == "  Success...")
            inHeights = false;
    }
    return kept;
}

// The same traverse is computed twice for each method, once without heights and once with two
// fixed elevations, and the results are compared field by field.
TEST(Heights, WithoutHeightsEverythingIsAsBeforeAndWithThemOnlyTheirColumnsAreAdded) {
    for (const TAdjustmentMethod method : {TAdjustmentMethod::Compass, TAdjustmentMethod::LeastSquares}) {
        SCOPED_TRACE(AdjustmentMethodName(method));
        const TComputationSnapshot plain = Compute(*Traverse({}, {}), method);
        const TComputationSnapshot heights =
            Compute(*Traverse({none, 100.0, none, none, none, 102.0, none}, kObserved), method);
        ASSERT_TRUE(plain->Success);
        ASSERT_TRUE(heights->Success);
        EXPECT_FALSE(plain->Heights.HasHeights);
        EXPECT_TRUE(plain->Heights.Items.empty());
        EXPECT_TRUE(plain->Heights.Sections.empty());
        EXPECT_FALSE(plain->Heights.Adjustment.Made);
        // The plane figures do not see the heights.
        EXPECT_EQ(plain->CalcStrings, heights->CalcStrings);
        // The loop reads both sets of rows by the same index, so their number has to agree first.
        ASSERT_EQ(plain->Rows.size(), heights->Rows.size());
        for (std::size_t i = 0; i < plain->Rows.size(); ++i) {
            for (int field = 0; field < RowFieldCount; ++field) {
                // Fails when the plain traverse has a figure in a height field; for other fields
                // the condition is false whatever the row holds.
                EXPECT_FALSE(IsHeightField(field) && plain->Rows[i].Has(field)) << i << " " << field;
                if (!IsHeightField(field)) {
                    EXPECT_EQ(plain->Rows[i].Has(field), heights->Rows[i].Has(field)) << i << " " << field;
                    // Exact, and also made where neither row has the field, so the stored fillers
                    // must agree too.
                    EXPECT_EQ(plain->Rows[i].Value(field), heights->Rows[i].Value(field))
                        << i << " " << field;
                }
            }
        }
        EXPECT_EQ(plain->Log, WithoutHeightLines(heights->Log));
        // Shows that the heights did write to the log; otherwise the line above would prove
        // nothing about leaving them out.
        EXPECT_NE(heights->Log, plain->Log);

        // Columns: those of the traverse without heights, and the heights'
        // own in between when it has them.
        const bool ls = method == TAdjustmentMethod::LeastSquares;
        // Both layouts, the form and the text table, must pass the same checks.
        for (const auto &columnsOf : {FormColumns, TextTableColumns}) {
            const std::vector<int> without = Fields(columnsOf(*plain));
            const std::vector<int> with = Fields(columnsOf(*heights));
            EXPECT_TRUE(std::none_of(without.begin(), without.end(), IsHeightField));
            // Sorting the columns into two lists keeps their order, so the comparison below also
            // fails if a height column moves the others about.
            std::vector<int> added, rest;
            for (const int f : with)
                (IsHeightField(f) ? added : rest).push_back(f);
            EXPECT_EQ(rest, without);
            // Order counts here as well. Least squares adds the standard deviation of the
            // elevation and the residual, the two figures that the closure rules do not produce.
            const std::vector<int> expected =
                ls ? std::vector<int>{rfHeightDifference, rfCorrHeightDifference, rfElevation,
                                      rfSigmaElevation, rfHeightResidual}
                   : std::vector<int>{rfHeightDifference, rfCorrHeightDifference, rfElevation};
            EXPECT_EQ(added, expected);
        }
        // A column shows its row's figure.
        for (const TResultColumn &column : FormColumns(*heights)) {
            // The check above has made sure that an elevation column is present, so this loop does
            // reach one.
            if (column.Field != rfElevation)
                continue;
            double value = 0.0;
            // Index 4 is P1, between the fixed elevations, and therefore has a figure to show.
            EXPECT_TRUE(ColumnValue(column, heights->Rows.at(4), 4, value));
            EXPECT_EQ(value, Item(*heights, 4).ElevationM);
            // Index 0 is A: it has no fixed elevation, and the leg A - B has no height difference
            // to carry one back from B. ColumnValue must report the gap and not a zero.
            EXPECT_FALSE(ColumnValue(column, heights->Rows.at(0), 0, value));
        }
    }
}

} // namespace
