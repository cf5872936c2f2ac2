// The heights in the command line's outputs: the JSON items and summary and
// the table with its summary, for link-traverse.txt with heights laid on its
// input, checked against the section worked by hand; and a traverse without
// heights, whose outputs carry none of their fields.
#include "app/CliSupport.h"
#include "core/AngleText.h"
#include "tests/ExampleTraverse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <sstream>

using namespace tess;

namespace {

// Recomputes by hand what two adjustment methods should do with one levelled section and compares
// that with the text the command line emits. The hand-made section supplies leg lengths, observed
// differences and misclosure; each test runs the example traverse through the compass rule and
// least squares and checks the results against it. The JSON is dumped to text and parsed again, so
// the checks see what a reader of the output would see. Both tests finish with a reduced case, one
// with a single fixed elevation and one with no heights, to pin down which fields are null, empty
// or absent.
nlohmann::json JsonOf(const TComputationResult &result) {
    return nlohmann::json::parse(cli::ComputationJson(result, nullptr).dump());
}

// The section BM2 - BM3 by hand: its legs' lengths and observed height
// differences in order, w = 15.000 − 12.345 − Σ dh.
struct Section {
    // Both vectors follow the order of the example's differences, so index i means the same leg in
    // each. The JSON test relies on this when it walks the items with one running index.
    std::vector<double> lengths, observed;
    double length = 0.0, misclosure = 0.0;
    Section() {
        // Lengths are keyed by the station a leg leads to. They add up to 1306.905 m, and at()
        // throws if the example names a station that is not listed here.
        const std::map<std::string, double> legs = {{"T1", 201.121}, {"T2", 190.139}, {"T3", 231.200},
                                                    {"T4", 251.040}, {"T5", 240.707}, {"BM3", 192.698}};
        double sum = 0.0;
        for (const test::TExampleHeights::Difference &d : test::LinkTraverseHeights().Differences) {
            lengths.push_back(legs.at(d.To));
            observed.push_back(d.Metres);
            length += legs.at(d.To);
            sum += d.Metres;
        }
        // With differences that sum to 2.660 m this gives 2.655 − 2.660 = −0.005 m. The sign is
        // given minus observed, so the corrections are shares of w itself and add up to it.
        misclosure = 15.000 - 12.345 - sum;
    }
};

// The figure of a JSON field: NaN for null, so a comparison fails.
double Number(const nlohmann::json &value) {
    return value.is_number() ? value.get<double>() : std::nan("");
}

} // namespace

// Walks the items in travel order and carries a running elevation from BM2 to BM3, adding each
// corrected difference as its leg is passed. Every station is thus checked against the hand-made
// sum of the legs before it.
TEST(CommandLineHeights, JsonItemsAndSummaryCarryTheHeights) {
    const Section hand;
    // Stops at once if the example's heights change, since the expected verdicts further down hold
    // for this misclosure.
    ASSERT_NEAR(hand.misclosure, -0.005, 1e-12);
    // Least squares weights dh by 1/σ², σ = 5 mm + 10 ppm of the leg: with one
    // section each residual is w·σᵢ²/Σσ², and s0² = w²/Σσ² with one degree
    // of freedom.
    std::vector<double> sigma2;
    double sumSigma2 = 0.0;
    for (double l : hand.lengths) {
        // For the 201.121 m leg to T1 this is 0.005 + 0.00201 = 0.00701 m. The six squares add up
        // to about 3.095e-4 m².
        const double s = 0.005 + 10e-6 * l;
        sigma2.push_back(s * s);
        sumSigma2 += s * s;
    }
    for (const TAdjustmentMethod method : {TAdjustmentMethod::Compass, TAdjustmentMethod::LeastSquares}) {
        const bool ls = method == TAdjustmentMethod::LeastSquares;
        SCOPED_TRACE(ls ? "least squares" : "compass");
        const TComputationSnapshot result =
            test::ComputeExampleWithHeights("link-traverse.txt", test::LinkTraverseHeights(), method);
        // The JSON is const, and operator[] on a const object must not be given a missing key.
        // That is why the fields are checked with contains() under ASSERT before they are read.
        const nlohmann::json j = JsonOf(*result);
        std::size_t leg = 0;
        // Starts at BM2's given elevation. BM1 comes earlier in the items but has no elevation, so
        // it does not touch the sum. After the last leg it stands at 12.345 + 2.660 − 0.005 =
        // 15.000 m, the value given for BM3.
        double elevation = 12.345;
        for (const nlohmann::json &item : j["items"]) {
            if (item["kind"] == "station") {
                ASSERT_TRUE(item.contains("Elevation") && item.contains("SigmaElevation")) << item.dump();
                const std::string name = item["Name"];
                // The outer stations lie beyond the levelled section. Their keys are still there,
                // with null as the value.
                if (name == "BM1" || name == "BM4") {
                    EXPECT_TRUE(item["Elevation"].is_null()) << name;
                } else {
                    EXPECT_NEAR(Number(item["Elevation"]), elevation, 1e-9) << name;
                }
                // Only the free stations of a least-squares adjustment have a σ.
                const bool free = ls && name.rfind("T", 0) == 0;
                // Under the compass rule the field is null for every station; under least squares
                // it is null for the control points.
                EXPECT_EQ(item["SigmaElevation"].is_number(), free) << name;
                if (free) {
                    EXPECT_GT(Number(item["SigmaElevation"]), 0.0) << name;
                }
                continue;
            }
            ASSERT_TRUE(item.contains("HeightDifference") && item.contains("CorrHeightDifference") &&
                        item.contains("HeightResidual"))
                << item.dump();
            // The two outer legs have no observed difference, so they are skipped without
            // advancing the leg index or the elevation.
            if (item["FromStation"] == "BM1" || item["ToStation"] == "BM4") {
                EXPECT_TRUE(item["HeightDifference"].is_null() && item["CorrHeightDifference"].is_null() &&
                            item["HeightResidual"].is_null())
                    << item.dump();
                continue;
            }
            ASSERT_LT(leg, hand.lengths.size());
            // Least squares shares w by variance, the compass rule by length. For the leg to T1
            // that is −0.005 · 4.916e-5 / 3.095e-4 = −0.00079 m against −0.005 · 201.121 /
            // 1306.905 = −0.00077 m. The two differ by about 0.02 mm, which the 1e-9 tolerance
            // tells apart.
            const double correction = ls ? hand.misclosure * sigma2[leg] / sumSigma2
                                         : hand.misclosure * hand.lengths[leg] / hand.length;
            EXPECT_NEAR(Number(item["HeightDifference"]), hand.observed[leg], 1e-12);
            // The corrected height difference itself, not its correction.
            EXPECT_NEAR(Number(item["CorrHeightDifference"]), hand.observed[leg] + correction, 1e-9);
            // The residual has the sign of the correction: corrected minus observed.
            if (ls)
                EXPECT_NEAR(Number(item["HeightResidual"]), correction, 1e-9);
            else
                EXPECT_TRUE(item["HeightResidual"].is_null());
            // Added only after the leg is checked, so that the next station item meets the
            // elevation at the leg's far end.
            elevation += hand.observed[leg] + correction;
            ++leg;
        }
        // Without this count, a result that lacked some legs could pass the loop unnoticed.
        EXPECT_EQ(leg, hand.lengths.size());

        const nlohmann::json &summary = j["summary"];
        ASSERT_EQ(summary["VerticalSections"].size(), 1u) << summary.dump();
        const nlohmann::json &section = summary["VerticalSections"][0];
        EXPECT_EQ(section["FromStation"], "BM2");
        EXPECT_EQ(section["ToStation"], "BM3");
        EXPECT_NEAR(Number(section["Misclosure"]), hand.misclosure, 1e-9);
        // 12 mm times the root of the length in kilometres: 0.012 · √1.306905 = 0.0137 m, so a
        // misclosure of 5 mm passes.
        EXPECT_NEAR(Number(section["Allowance"]), 0.012 * std::sqrt(hand.length / 1000.0), 1e-12);
        EXPECT_EQ(section["Passed"], true);
        // For the compass rule these keys are absent altogether, unlike the item fields, which
        // stay and hold null.
        EXPECT_EQ(summary.contains("HeightVarianceFactor"), ls);
        EXPECT_EQ(summary.contains("HeightDegreesOfFreedom"), ls);
        EXPECT_EQ(summary.contains("HeightGlobalTestPassed"), ls);
        if (ls) {
            // About 2.5e-5 / 3.095e-4 = 0.081, the misclosure being small against the a-priori
            // deviations.
            EXPECT_NEAR(Number(summary["HeightVarianceFactor"]),
                        hand.misclosure * hand.misclosure / sumSigma2, 1e-9);
            EXPECT_EQ(summary["HeightDegreesOfFreedom"], 1);
            EXPECT_EQ(summary["HeightGlobalTestPassed"], true);
        }
    }

    // One fixed elevation: no section, and least squares has no redundancy
    // to estimate or test.
    test::TExampleHeights open = test::LinkTraverseHeights();
    // Dropping the last given elevation leaves the heights hanging from one end, with as many
    // unknown elevations as differences.
    open.Elevations.pop_back();
    // Held by value: the object returned by JsonOf is gone after this statement, and a reference
    // into it would dangle.
    const nlohmann::json summary = JsonOf(*test::ComputeExampleWithHeights(
        "link-traverse.txt", open, TAdjustmentMethod::LeastSquares))["summary"];
    EXPECT_EQ(summary["VerticalSections"], nlohmann::json::array());
    // The keys stay under least squares even with nothing to estimate. Zero degrees of freedom are
    // reported as a number, the factor and the verdict as null.
    EXPECT_TRUE(summary["HeightVarianceFactor"].is_null());
    EXPECT_EQ(summary["HeightDegreesOfFreedom"], 0);
    EXPECT_TRUE(summary["HeightGlobalTestPassed"].is_null());
}

// Checks the printed table as text: captions in the heading line, one station's row, and the
// summary lines below.
TEST(CommandLineHeights, TheTableShowsTheHeightColumnsAndTheSummaryTheirChecks) {
    const char *const heightCaptions[] = {"dH obs.", "dH corr.", "Elevation"};
    const char *const leastSquaresCaptions[] = {"sH", "v height"};
    for (const TAdjustmentMethod method : {TAdjustmentMethod::Compass, TAdjustmentMethod::LeastSquares}) {
        const bool ls = method == TAdjustmentMethod::LeastSquares;
        SCOPED_TRACE(ls ? "least squares" : "compass");
        const TComputationSnapshot result =
            test::ComputeExampleWithHeights("link-traverse.txt", test::LinkTraverseHeights(), method);
        std::ostringstream out;
        cli::PrintResultTable(*result, out);
        const std::string text = out.str();
        // Only the first line is searched for captions, so the same word in the summary cannot
        // stand in for a missing column.
        const std::string header = text.substr(0, text.find('\n'));
        for (const char *caption : heightCaptions)
            EXPECT_NE(header.find(caption), std::string::npos) << caption << "\n" << header;
        for (const char *caption : leastSquaresCaptions)
            EXPECT_EQ(header.find(caption) != std::string::npos, ls) << caption << "\n" << header;
        // T1's row ends its plane figures with its elevation.
        const THeightItem &t1 = result->Heights.Items.at(4);
        // Stations and legs alternate in the items: BM1 is 0, BM2 is 2 and T1 is 4.
        ASSERT_TRUE(t1.HasElevation);
        // The line break and the blank around the name tie the match to the start of a row and to
        // the whole name.
        const std::size_t row = text.find("\nT1 ");
        ASSERT_NE(row, std::string::npos) << text;
        const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
        EXPECT_NE(line.find(" " + FormatFixed(t1.ElevationM, 4)), std::string::npos) << line;
        const std::size_t verdict = text.find("BM2 - BM3, misclosure -0.005 m, allowance 0.014 m : passed\n");
        ASSERT_NE(verdict, std::string::npos) << text;
        // Goes back from the verdict to the start of its line and compares the 24 characters of
        // the label there, so label and verdict are known to share one line.
        EXPECT_EQ(text.compare(text.rfind('\n', verdict) + 1, 24, "  Vertical section  1 : "), 0) << text;
        EXPECT_EQ(text.find("Height global test (95 %) : passed") != std::string::npos, ls) << text;
    }

    // Without heights neither the table nor the JSON carries any of them.
    const TComputationSnapshot plain =
        test::ComputeExample("link-traverse.txt", TAdjustmentMethod::LeastSquares);
    // Least squares is used here because it is the method that would add the most height columns
    // and summary lines.
    std::ostringstream out;
    cli::PrintResultTable(*plain, out);
    const std::string header = out.str().substr(0, out.str().find('\n'));
    for (const char *caption : heightCaptions)
        EXPECT_EQ(header.find(caption), std::string::npos) << caption;
    // These searches cover the whole output, summary included, and are case-sensitive.
    EXPECT_EQ(out.str().find("Vertical"), std::string::npos);
    EXPECT_EQ(out.str().find("Height"), std::string::npos);
    const nlohmann::json json = JsonOf(*plain);
    for (const nlohmann::json &item : json["items"])
        for (const char *key :
             {"Elevation", "SigmaElevation", "HeightDifference", "CorrHeightDifference", "HeightResidual"})
            EXPECT_FALSE(item.contains(key)) << key;
    for (const char *key :
         {"VerticalSections", "HeightVarianceFactor", "HeightDegreesOfFreedom", "HeightGlobalTestPassed"})
        EXPECT_FALSE(json["summary"].contains(key)) << key;
}
