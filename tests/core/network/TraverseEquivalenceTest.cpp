// The network adjustment of one traverse against the banded traverse least
// squares it replaced (BandedTraverseReference.cpp): every bundled example
// and a 999-station link traverse with noisy angles and distances, to
// 0.01 mm in the coordinates, 0.1 % in σ and the same degrees of freedom.
#include "core/Computation.h"
#include "grid/model/TravTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tess::test {
// Declared here by hand, so it must match the definition. list goes in with the coordinates to
// start from and is read afterwards as the adjusted result.
bool BandedLeastSquares(TCalcList &list, int firstIndex, int closedIndex, const TAdjustmentSettings &settings,
                        TAdjustmentResult &result, std::string &failure);
}

using namespace tess;

namespace {

// A link traverse of count stations zig-zagging east between two fixed
// pairs, its angles and distances thrown off by 3″ and 3 mm (fixed seed).
std::string LongLinkTraverse(int count) {
    std::mt19937 random(41);
    std::normal_distribution<double> angleNoiseSec(0.0, 3.0), distanceNoiseM(0.0, 0.003);
    std::vector<std::pair<double, double>> points;
    double n = 1500000.0, e = 600000.0, azimuth = 60.0;
    // BM1 and BM2 are the other two stations of count: 999 gives S1 to S997.
    for (int i = 0; i < count - 2; ++i) {
        points.emplace_back(n, e);
        // The legs step 75 m north and south in turn and 129.9 m east each, so the chain stays
        // within one 75 m strip however long it is.
        azimuth = i % 2 == 0 ? 60.0 : 120.0;
        n += 150.0 * std::cos(azimuth * M_PI / 180.0);
        e += 150.0 * std::sin(azimuth * M_PI / 180.0);
    }
    auto fixed = [](double n, double e) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\t\t\t%.3f\t%.3f", n, e);
        return std::string(buf);
    };
    auto dms = [](double degrees) {
        // Rounding to whole seconds before the split lets a carry run through: 59.9999° is 216000
        // s and comes out as 60.0000, not with 60 in the seconds. The 720 lifts negative
        // differences above zero, as fmod keeps the sign.
        const long sec = std::lround(std::fmod(degrees + 720.0, 360.0) * 3600.0);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld.%02ld%02ld", sec / 3600, sec % 3600 / 60, sec % 60);
        return std::string(buf);
    };
    // BM1 lies 200 m due west of S1, which is the azimuth of 270 that back starts with. The blank
    // row after it is a leg without a measured distance.
    std::string text = "BM1\t" + fixed(points.front().first, points.front().second - 200.0) + "\n\t\n";
    double back = 270.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [pn, pe] = points[i];
        const bool last = i + 1 == points.size();
        const double fn = last ? pn : points[i + 1].first, fe = last ? pe + 200.0 : points[i + 1].second;
        const double forward = std::atan2(fe - pe, fn - pn) * 180.0 / M_PI;
        // The angle is the azimuth forward less the azimuth back: at S1 60 − 270 = −210, which dms
        // writes as 150° give or take the noise.
        text += "S" + std::to_string(i + 1) + "\t" + dms(forward - back + angleNoiseSec(random) / 3600.0);
        // Only the first and the last station carry coordinates, which with BM1 and BM2 makes the
        // two fixed pairs of the link; those between are left to the adjustment.
        if (i == 0 || last)
            text += fixed(pn, pe);
        text += "\n";
        if (!last) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "\t\t\t%.3f\n", std::hypot(fn - pn, fe - pe) + distanceNoiseM(random));
            text += buf;
        }
        back = forward + 180.0;
    }
    return text + "\t\nBM2\t" + fixed(points.back().first, points.back().second + 200.0) + "\n";
}

// The engine's InputList points to data the table returns by reference, so the two are kept
// together; members are destroyed in reverse order, which lets the table outlast the engine.
struct TRun {
    TTravTable table;
    TComputation engine;
};

void Compute(TRun &run, const std::string &text, TAdjustmentMethod method) {
    run.table.FillUnselectedCell();
    run.table.PasteText(text);
    run.engine.InputList = &run.table.ReadInputData();
    run.engine.IsOpenTraverse = run.table.OpenTraverse() == 1;
    run.engine.Adjustment.Method = method;
    // Both runs get the same σ, so the 3″ of the generated noise need not match it for the
    // comparison to hold.
    run.engine.Adjustment.SigmaAngleSec = 5.0;
}

void ExpectSameAdjustment(const std::string &name, const std::string &text) {
    SCOPED_TRACE(name);
    TRun network, banded;
    Compute(network, text, TAdjustmentMethod::LeastSquares);
    ASSERT_TRUE(network.engine.Compute());
    // The banded adjustment starts where least squares starts: from the
    // coordinates the compass rule carries.
    Compute(banded, text, TAdjustmentMethod::Compass);
    ASSERT_TRUE(banded.engine.Compute());
    TCalcList &list = *banded.engine.CalcList;
    TAdjustmentResult reference;
    std::string failure;
    ASSERT_TRUE(test::BandedLeastSquares(list, banded.engine.FirstIndex, banded.engine.ClosedIndex,
                                         banded.engine.Adjustment, reference, failure))
        << failure;
    const TAdjustmentResult &got = network.engine.AdjustmentResult;
    EXPECT_EQ(got.DegreesOfFreedom, reference.DegreesOfFreedom);
    EXPECT_EQ(got.ObservationCount, reference.ObservationCount);
    EXPECT_EQ(got.GlobalTestPassed, reference.GlobalTestPassed);
    EXPECT_NEAR(got.VarianceFactor, reference.VarianceFactor, 1e-3 * reference.VarianceFactor + 1e-12);
    EXPECT_EQ(got.LargestResidualIndex, reference.LargestResidualIndex);
    ASSERT_EQ(got.Items.size(), reference.Items.size());
    // Even indices are stations and odd ones the legs between them, in the list and in Items
    // alike.
    for (int i = 0; i < list.Count(); i += 2) {
        const TCalcStation *want = list.StationAt(i);
        const TCalcStation *have = network.engine.CalcList->StationAt(i);
        EXPECT_NEAR(have->Northing, want->Northing, 1e-5) << want->Name;
        EXPECT_NEAR(have->Easting, want->Easting, 1e-5) << want->Name;
        const TAdjustedItem &a = got.Items[i], &b = reference.Items[i];
        EXPECT_EQ(a.HasPrecision, b.HasPrecision) << want->Name;
        // The first pair names its type so that the type of the braced list can be deduced; 1e-9
        // carries the comparison where the reference value is zero.
        for (auto [x, y] : {std::pair{a.SigmaNorthingM, b.SigmaNorthingM}, {a.SigmaEastingM, b.SigmaEastingM},
                            {a.EllipseMajorM, b.EllipseMajorM}, {a.EllipseMinorM, b.EllipseMinorM}})
            EXPECT_NEAR(x, y, 1e-3 * y + 1e-9) << want->Name;
        EXPECT_NEAR(a.AngleResidualSec, b.AngleResidualSec, 1e-3) << want->Name;
        EXPECT_NEAR(a.AngleStandardisedResidual, b.AngleStandardisedResidual,
                    1e-3 * std::abs(b.AngleStandardisedResidual) + 1e-6)
            << want->Name;
    }
    for (int l = 1; l < list.Count(); l += 2) {
        const TAdjustedItem &a = got.Items[l], &b = reference.Items[l];
        EXPECT_EQ(a.HasDistanceResidual, b.HasDistanceResidual);
        EXPECT_NEAR(a.DistanceResidualM, b.DistanceResidualM, 1e-5);
        EXPECT_NEAR(a.DistanceStandardisedResidual, b.DistanceStandardisedResidual,
                    1e-3 * std::abs(b.DistanceStandardisedResidual) + 1e-6);
    }
}

std::string Read(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TraverseAsNetwork, EqualsTheBandedAdjustmentOnEveryExample) {
    int examples = 0;
    for (const auto &entry : std::filesystem::directory_iterator(std::string(TESS_SOURCE_DIR) + "/examples")) {
        if (entry.path().extension() != ".txt")
            continue;
        // A fatal failure in ExpectSameAdjustment returns from that function only, so the
        // remaining examples still run, each named by its trace.
        ExpectSameAdjustment(entry.path().filename().string(), Read(entry.path()));
        ++examples;
    }
    // A directory without examples would otherwise pass without one comparison.
    EXPECT_GE(examples, 4);
}

TEST(TraverseAsNetwork, EqualsTheBandedAdjustmentOnALongChainAndConvergesQuadratically) {
    const std::string text = LongLinkTraverse(999);
    ExpectSameAdjustment("999 stations", text);
    // Newton's steps: the banded Gauss–Newton needed 4 on this chain (each
    // step only about 0.01× the one before); quadratic convergence needs 3.
    TRun run;
    // ExpectSameAdjustment keeps its runs to itself, so the chain is adjusted once more to read
    // the iteration count.
    Compute(run, text, TAdjustmentMethod::LeastSquares);
    ASSERT_TRUE(run.engine.Compute());
    EXPECT_LE(run.engine.AdjustmentResult.Iterations, 3);
}

} // namespace
