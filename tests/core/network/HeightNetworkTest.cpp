// The heights part of a network against an independent numpy adjustment
// (height_oracle.py): two levelling loops between three benchmarks, with a
// plane network beside it that the heights leave alone; and its refusal of
// a part without a fixed elevation.
#include "core/network/NetworkAdjustment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tess::network;

namespace {

// A braced quadrilateral A B C D with a centre point E, measured by
// distances (A, B fixed in the plane) and by height differences along the
// same lines, the elevations of A, B and C fixed when fixedHeights.
TNetwork Quadrilateral(bool fixedHeights) {
    TNetwork net;
    const struct {
        const char *name;
        double n, e, h;
        bool fixed;
    } points[] = {{"A", 1000.0, 1000.0, 100.000, true},
                  {"B", 1000.0, 1400.0, 101.250, true},
                  {"C", 1350.0, 1420.0, 99.380, false},
                  {"D", 1330.0, 980.0, 102.115, false},
                  {"E", 1180.0, 1210.0, 100.640, false}};
    for (const auto &p : points) {
        TNetworkPoint q;
        q.Name = p.name;
        q.Kind = p.fixed ? TPointKind::Fixed : TPointKind::Free;
        q.HasCoordinates = true; // approximate ones for the free points
        q.Northing = p.n;
        q.Easting = p.e;
        // C is free in the plane but held in height, so the two parts have different unknowns:
        // three points in the plane, but only D and E in height. Nine height differences against
        // two elevations leave seven degrees of freedom.
        q.HasFixedHeight = fixedHeights && (p.fixed || q.Name == "C");
        q.HeightM = p.h;
        net.Points.push_back(q);
    }
    auto distance = [&](int a, int b) {
        return std::hypot(points[a].n - points[b].n, points[a].e - points[b].e);
    };
    const int pairs[][2] = {{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};
    // Misfits of a few millimetres, so the heights have residuals.
    const double misfitMm[] = {3.0, -2.0, 4.0, -1.0, 2.5, -3.5, 1.5, 0.5, -2.0};
    // k counts pairs, not observations: each pair appends its distance and then its height
    // difference, so pair k lands at indices 2k and 2k + 1 and the two kinds alternate in the
    // list.
    int k = 0;
    for (const auto &pair : pairs) {
        TNetworkObservation d;
        d.Kind = TObservationKind::Distance;
        d.At = pair[0];
        d.To = pair[1];
        d.Observed = distance(pair[0], pair[1]);
        d.Sigma = 0.003;
        net.Observations.push_back(d);
        TNetworkObservation h = d;
        h.Kind = TObservationKind::HeightDifference;
        // The difference runs from At to To, plus the misfit. For A to C: 99.380 - 100.000 + 0.003
        // = -0.617 m.
        h.Observed = points[pair[1]].h - points[pair[0]].h + misfitMm[k++] / 1000.0;
        // The σ grows with the length of the line, 5 mm and 10 mm per km: about 10.5 mm for the
        // 546.7 m from A to C.
        h.Sigma = 0.005 + 10e-6 * d.Observed;
        net.Observations.push_back(h);
    }
    return net;
}

nlohmann::json Oracle(const TNetwork &net) {
    nlohmann::json input;
    // Points keep their order, since the observations refer to them by index and the heights are
    // read back by the same index. A height that is not fixed goes out as null, so its value is
    // not given away.
    for (const TNetworkPoint &p : net.Points)
        input["points"].push_back({{"h", p.HasFixedHeight ? nlohmann::json(p.HeightM) : nlohmann::json(nullptr)}});
    for (const TNetworkObservation &o : net.Observations)
        if (o.Kind == TObservationKind::HeightDifference)
            input["observations"].push_back({{"at", o.At}, {"to", o.To}, {"value", o.Observed}, {"sigma", o.Sigma}});
    // The process id keeps test processes running side by side from writing the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tess-heights-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the script opens it.
    std::ofstream(file) << input.dump();
    const std::string command =
        "/usr/bin/python3 '" TESS_SOURCE_DIR "/tests/core/network/height_oracle.py' '" + file.string() + "'";
    std::string out;
    if (FILE *pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    // Empty or broken output throws here, so a script that did not run ends the test instead of
    // passing for a result.
    return nlohmann::json::parse(out);
}

TEST(HeightNetwork, AgreesWithAnIndependentAdjustment) {
    const TNetwork net = Quadrilateral(true);
    const TNetworkResult r = Adjust(net, {});
    ASSERT_TRUE(r.Success) << r.Failure;
    const nlohmann::json oracle = Oracle(net);
    ASSERT_TRUE(r.Heights.Made);
    EXPECT_EQ(r.Heights.DegreesOfFreedom, oracle["dof"].get<int>());
    EXPECT_NEAR(r.Heights.VarianceFactor, oracle["s0"].get<double>(), 1e-3 * oracle["s0"].get<double>());
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        SCOPED_TRACE(net.Points[i].Name);
        EXPECT_TRUE(r.Points[i].HasHeight);
        EXPECT_NEAR(r.Points[i].HeightM, oracle["h"][i].get<double>(), 1e-4);
        EXPECT_NEAR(r.Points[i].SigmaHeightM, oracle["sh"][i].get<double>(), 1e-2 * oracle["sh"][i].get<double>());
    }
    // The oracle was given the height differences alone, so its arrays are indexed by h while
    // r.Observations follows the whole list: k = 1 goes with h = 0, k = 3 with h = 1.
    int h = 0;
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        if (net.Observations[k].Kind != TObservationKind::HeightDifference)
            continue;
        SCOPED_TRACE(k);
        const TAdjustedObservation &o = r.Observations[k];
        EXPECT_NEAR(o.Redundancy, oracle["r"][h].get<double>(), 1e-4);
        EXPECT_NEAR(o.Standardised, oracle["w"][h].get<double>(), 1e-3 * std::abs(oracle["w"][h].get<double>()) + 1e-6);
        EXPECT_NEAR(o.MinimalBias, oracle["mdb"][h].get<double>(), 1e-3 * oracle["mdb"][h].get<double>());
        ++h;
    }
    // The plane part is the network without its heights.
    TNetwork plane = net;
    std::erase_if(plane.Observations,
                  [](const TNetworkObservation &o) { return o.Kind == TObservationKind::HeightDifference; });
    const TNetworkResult alone = Adjust(plane, {});
    ASSERT_TRUE(alone.Success) << alone.Failure;
    EXPECT_EQ(r.DegreesOfFreedom, alone.DegreesOfFreedom);
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        // EXPECT_DOUBLE_EQ allows four units in the last place, so the heights may disturb the
        // plane solution by no more than rounding.
        EXPECT_DOUBLE_EQ(r.Points[i].Northing, alone.Points[i].Northing);
        EXPECT_DOUBLE_EQ(r.Points[i].SigmaEastingM, alone.Points[i].SigmaEastingM);
    }
}

TEST(HeightNetwork, RefusesAPartWithoutAFixedElevation) {
    const TNetworkResult r = Adjust(Quadrilateral(false), {});
    EXPECT_FALSE(r.Success);
    // The message counts observations from 1: index 0 is the distance A–C and index 1 the height
    // difference A–C, hence 2.
    EXPECT_EQ(r.Failure, "the height difference 2 (\"A\" to \"C\") is to the point \"A\", whose part of the heights "
                         "holds no fixed elevation.");
}

} // namespace
