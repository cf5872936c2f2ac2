// The network adjustment against an independent numpy adjustment
// (network_oracle.py): two loops and a link sharing stations, with
// distances, angles, a direction set and an azimuth. Then data snooping, the
// free network's datum and the refusals.
#include "core/network/NetworkAdjustment.h"
#include "core/network/NetworkTexts.h"
#include "core/network/SparseFactor.h"
#include "tests/core/network/SampleNetwork.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace tess::network;
using namespace tess::test;

namespace {

nlohmann::json Oracle(const TNetwork &net) {
    nlohmann::json input;
    // The coordinates come from kPoints and only the fixed flag from net, so net must hold the
    // sample's nine points in the same order and no others. The free ones are given 5 cm and 4 cm
    // off the truth, while Adjust gets no coordinates for them from TwoLoopsAndALink.
    for (std::size_t i = 0; i < net.Points.size(); ++i)
        input["points"].push_back({{"n", kPoints[i].n + (kPoints[i].fixed ? 0.0 : 0.05)},
                                  {"e", kPoints[i].e - (kPoints[i].fixed ? 0.0 : 0.04)},
                                  {"fixed", net.Points[i].Kind == TPointKind::Fixed}});
    for (const TNetworkObservation &o : net.Observations)
        input["observations"].push_back({{"kind", KindName(o.Kind)}, {"at", o.At}, {"from", o.From}, {"to", o.To},
                                        {"value", o.Observed}, {"sigma", o.Sigma}, {"set", o.Set}});
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tess-network-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << input.dump();
    const std::string command =
        "/usr/bin/python3 '" TESS_SOURCE_DIR "/tests/core/network/network_oracle.py' '" + file.string() + "'";
    std::string out;
    if (FILE *pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    return nlohmann::json::parse(out);
}

TEST(NetworkAdjustment, AgreesWithAnIndependentAdjustment) {
    const TNetwork net = TwoLoopsAndALink();
    const TNetworkResult r = Adjust(net, {});
    ASSERT_TRUE(r.Success) << r.Failure;
    const nlohmann::json oracle = Oracle(net);
    // 22 observations stand against 11 unknowns, two coordinates for each of the five free points
    // and the orientation of the direction set, which leaves 11.
    EXPECT_EQ(r.DegreesOfFreedom, oracle["dof"].get<int>());
    EXPECT_NEAR(r.VarianceFactor, oracle["s0"].get<double>(), 1e-3 * oracle["s0"].get<double>());
    EXPECT_LE(r.Iterations, 5);
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        SCOPED_TRACE(net.Points[i].Name);
        const auto &want = oracle["points"][i];
        EXPECT_NEAR(r.Points[i].Northing, want[0].get<double>(), 1e-5);
        EXPECT_NEAR(r.Points[i].Easting, want[1].get<double>(), 1e-5);
        EXPECT_NEAR(r.Points[i].SigmaNorthingM, want[2].get<double>(), 1e-3 * want[2].get<double>() + 1e-12);
        EXPECT_NEAR(r.Points[i].SigmaEastingM, want[3].get<double>(), 1e-3 * want[3].get<double>() + 1e-12);
        EXPECT_NEAR(r.Points[i].ConfidenceMajorM, 2.4477 * r.Points[i].EllipseMajorM, 1e-4 * r.Points[i].EllipseMajorM);
    }
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        SCOPED_TRACE("observation " + std::to_string(k));
        const TAdjustedObservation &o = r.Observations[k];
        EXPECT_NEAR(o.Redundancy, oracle["r"][k].get<double>(), 1e-4);
        EXPECT_NEAR(o.Standardised, oracle["w"][k].get<double>(), 1e-3 * std::abs(oracle["w"][k].get<double>()) + 1e-6);
        EXPECT_NEAR(o.MinimalBias, oracle["mdb"][k].get<double>(), 1e-3 * oracle["mdb"][k].get<double>());
        EXPECT_GT(o.ExternalReliabilityM, 0.0);
    }
    EXPECT_EQ(r.SuspectedOutlier, -1);
    // Every observed pair with an adjusted point has its relative ellipse.
    EXPECT_FALSE(r.RelativeEllipses.empty());
    for (const TRelativeEllipse &e : r.RelativeEllipses)
        EXPECT_GE(e.MajorM, e.MinorM);
}

TEST(NetworkAdjustment, DataSnoopingNamesTheGrossError) {
    TNetwork net = TwoLoopsAndALink();
    // Three distances and four angles of the first loop take indices 0 to 6, and P2–P3 is 7. The
    // assertion below catches a sample whose order has changed before the error goes into the
    // wrong kind of observation.
    const int gross = 8; // the distance P3–P4
    ASSERT_EQ(net.Observations[gross].Kind, TObservationKind::Distance);
    // The line is 380.8 m long and its σ is 0.003 + 2e-6 · 380.8, about 3.8 mm, so 6 cm is some 16
    // σ and far beyond the sample's own noise.
    net.Observations[gross].Observed += 0.06;
    const TNetworkResult r = Adjust(net, {});
    ASSERT_TRUE(r.Success) << r.Failure;
    // The adjustment still succeeds: a gross error is a finding of the tests, not a refusal.
    EXPECT_FALSE(r.GlobalTestPassed);
    EXPECT_EQ(r.SuspectedOutlier, gross);
    for (std::size_t k = 0; k < r.Observations.size(); ++k)
        EXPECT_EQ(r.Observations[k].Outlier, static_cast<int>(k) == gross) << k;
    EXPECT_GT(std::abs(r.Observations[gross].Standardised), kSnoopingLimit);
}

// A free network holds no point: its residuals and variance factor are those
// of any datum (here A held and an azimuth A–P1), its coordinates move the
// approximate ones neither in mean nor in rotation, and the sum of its
// variances is the least of any datum.
TEST(NetworkAdjustment, FreeNetworkHasTheInnerConstraintDatum) {
    TNetwork net = TwoLoopsAndALink();
    // Without the azimuth the datum lacks a rotation as well. Held no more,
    // C and D would swing on the link: an angle at P3 and a distance C–D
    // hold them.
    net.Observations.pop_back();
    const int p3 = Index("P3"), p4 = Index("P4"), p5 = Index("P5");
    net.Observations.push_back({TObservationKind::Angle, p3, p4, p5,
                                std::remainder(TrueAzimuth(p3, p5) - TrueAzimuth(p3, p4), 2 * M_PI) + 3.0 * kSecond,
                                5.0 * kSecond, -1, false, -1});
    net.Observations.push_back({TObservationKind::Distance, Index("C"), -1, Index("D"),
                                std::hypot(350.0, 150.0) + 0.002, 0.004, -1, false, -1});
    // The copy is taken after both observations are in and before the points change: the two
    // networks must share their observations index by index and differ only in how their points
    // are held.
    TNetwork minimal = net;
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        // Approximate coordinates for all, some a few centimetres off.
        if (!net.Points[i].HasCoordinates) {
            net.Points[i].HasCoordinates = true;
            net.Points[i].Northing += 0.05;
            net.Points[i].Easting -= 0.04;
        }
        net.Points[i].Kind = TPointKind::Free;
        // Here only A keeps coordinates, so Adjust has to find approximate ones for the others
        // from A, the azimuth and the observations, while the free network takes the given ones as
        // its datum.
        minimal.Points[i].Kind = i == 0 ? TPointKind::Fixed : TPointKind::Free;
        minimal.Points[i].HasCoordinates = i == 0;
    }
    // One held point leaves just the rotation open and the azimuth closes it, so it adds a datum
    // and no redundancy. Being last, it leaves the indices of the shared observations alone.
    minimal.Observations.push_back(
        {TObservationKind::Azimuth, 0, -1, Index("P1"), TrueAzimuth(0, Index("P1")), 1.0 * kSecond, -1, false, -1});
    TNetworkSettings free;
    free.Free = true;
    const TNetworkResult f = Adjust(net, free), m = Adjust(minimal, {});
    ASSERT_TRUE(f.Success) << f.Failure;
    ASSERT_TRUE(m.Success) << m.Failure;
    EXPECT_TRUE(f.FreeDatum);
    // Free: 23 observations against 19 unknowns, of which the two shifts and the rotation leave 3
    // undetermined, so 23 − 19 + 3 = 7. Held: 24 observations against 17 unknowns, again 7.
    EXPECT_EQ(f.DegreesOfFreedom, m.DegreesOfFreedom);
    EXPECT_NEAR(f.VarianceFactor, m.VarianceFactor, 1e-6 * m.VarianceFactor);
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        EXPECT_NEAR(f.Observations[k].Residual, m.Observations[k].Residual, 1e-7) << k;
        EXPECT_NEAR(f.Observations[k].Redundancy, m.Observations[k].Redundancy, 1e-6) << k;
    }
    double sumN = 0.0, sumE = 0.0, turn = 0.0, traceFree = 0.0, traceMinimal = 0.0;
    double cn = 0.0, ce = 0.0;
    // The rotation is taken about the centre of the approximate coordinates; about a distant
    // origin the sum would mix in the shifts, multiplied by coordinates of thousands of metres.
    for (const TNetworkPoint &p : net.Points) {
        cn += p.Northing / net.Points.size();
        ce += p.Easting / net.Points.size();
    }
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        const double dn = f.Points[i].Northing - net.Points[i].Northing;
        const double de = f.Points[i].Easting - net.Points[i].Easting;
        sumN += dn;
        sumE += de;
        // A small turn t about the centre moves a point by dn = −t·e and de = t·n, so the sum is t
        // times the squared distances from the centre, here about 3.2e6 m² in all. A sum within
        // 1e-6 therefore bounds the turn at about 3e-13 rad.
        turn += -(net.Points[i].Easting - ce) * dn + (net.Points[i].Northing - cn) * de;
    }
    EXPECT_NEAR(sumN, 0.0, 1e-9);
    EXPECT_NEAR(sumE, 0.0, 1e-9);
    EXPECT_NEAR(turn, 0.0, 1e-6);
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        traceFree += std::pow(f.Points[i].SigmaNorthingM, 2) + std::pow(f.Points[i].SigmaEastingM, 2);
        traceMinimal += std::pow(m.Points[i].SigmaNorthingM, 2) + std::pow(m.Points[i].SigmaEastingM, 2);
    }
    // Without this, a result that left its σ at zero would pass the comparison below.
    EXPECT_GT(traceFree, 0.0);
    EXPECT_LT(traceFree, traceMinimal);
}

// A weighted point held by a tiny σ adjusts as a fixed one, its two
// coordinates two more observations; a loose σ lets it move.
TEST(NetworkAdjustment, WeightedPointsLieBetweenFixedAndFree) {
    const TNetwork fixed = TwoLoopsAndALink();
    TNetwork weighted = fixed;
    weighted.Points[Index("C")].Kind = TPointKind::Weighted;
    weighted.Points[Index("C")].SigmaNorthingM = weighted.Points[Index("C")].SigmaEastingM = 1e-7;
    const TNetworkResult f = Adjust(fixed, {}), w = Adjust(weighted, {});
    ASSERT_TRUE(f.Success && w.Success) << f.Failure << w.Failure;
    // Two unknowns and two observations come in together: 24 − 13 = 11 degrees of freedom, as 22 −
    // 11 before.
    EXPECT_EQ(w.DegreesOfFreedom, f.DegreesOfFreedom);
    EXPECT_EQ(w.ObservationCount, f.ObservationCount + 2);
    for (std::size_t i = 0; i < fixed.Points.size(); ++i) {
        EXPECT_NEAR(w.Points[i].Northing, f.Points[i].Northing, 1e-5) << fixed.Points[i].Name;
        EXPECT_NEAR(w.Points[i].Easting, f.Points[i].Easting, 1e-5) << fixed.Points[i].Name;
    }
    EXPECT_LT(w.Points[Index("C")].SigmaNorthingM, 1e-6);
    // With 5 cm against the few millimetres of the distances, C's given coordinates no longer hold
    // it, and the noise of the observations must show as a shift and as a σ.
    weighted.Points[Index("C")].SigmaNorthingM = weighted.Points[Index("C")].SigmaEastingM = 0.05;
    const TNetworkResult loose = Adjust(weighted, {});
    ASSERT_TRUE(loose.Success) << loose.Failure;
    EXPECT_GT(loose.Points[Index("C")].SigmaNorthingM, 1e-4);
    EXPECT_GT(std::hypot(loose.Points[Index("C")].Northing - kPoints[Index("C")].n,
                         loose.Points[Index("C")].Easting - kPoints[Index("C")].e),
              1e-6);
    // The northing keeps its σ of 5 cm, so one bad coordinate is enough for the refusal.
    weighted.Points[Index("C")].SigmaEastingM = 0.0;
    EXPECT_EQ(Adjust(weighted, {}).Failure, "the standard deviation of the point \"C\" is not positive.");
}

TEST(NetworkAdjustment, RefusesWithOneMessageNamingTheFault) {
    struct Case {
        const char *what;
        void (*spoil)(TNetwork &, TNetworkSettings &);
        const char *message;
    };
    const Case cases[] = {
        {"unknown point", [](TNetwork &n, TNetworkSettings &) { n.Observations[2].To = 40; },
         "the distance 3 (\"P2\" to ?) is to a point the network does not have."},
        {"zero sigma", [](TNetwork &n, TNetworkSettings &) { n.Observations[3].Sigma = 0.0; },
         "the standard deviation of the angle 4 (at \"A\" from \"B\" to \"P1\") is not positive."},
        {"two parts",
         [](TNetwork &n, TNetworkSettings &) {
             // The sample has nine points, indices 0 to 8, so X is 9 and Y is 10. X is fixed and
             // so gives its part a position of its own: what is refused is the missing link, not a
             // missing datum.
             n.Points.push_back({"X", TPointKind::Fixed, true, 0.0, 0.0, 0.0, 0.0});
             n.Points.push_back({"Y", TPointKind::Free, false, 0.0, 0.0, 0.0, 0.0});
             n.Observations.push_back({TObservationKind::Distance, 9, -1, 10, 100.0, 0.003, -1, false, -1});
         },
         "the network falls into unconnected parts: no observation joins \"A\" and \"X\"."},
        {"point seen once",
         [](TNetwork &n, TNetworkSettings &) {
             // Q is index 9, and one distance leaves it anywhere on a circle: two unknowns, one
             // observation.
             n.Points.push_back({"Q", TPointKind::Free, false, 0.0, 0.0, 0.0, 0.0});
             n.Observations.push_back({TObservationKind::Distance, 0, -1, 9, 100.0, 0.003, -1, false, -1});
         },
         "the observations do not fix the point \"Q\"."},
        {"height difference without a fixed elevation",
         [](TNetwork &n, TNetworkSettings &) { n.Observations[0].Kind = TObservationKind::HeightDifference; },
         "the height difference 1 (\"A\" to \"P1\") is to the point \"A\", whose part of the heights holds no "
         "fixed elevation."},
        {"no convergence", [](TNetwork &, TNetworkSettings &s) { s.MaxIterations = 0; },
         "the adjustment does not converge after 0 iterations."},
    };
    for (const Case &c : cases) {
        TNetwork net = TwoLoopsAndALink();
        TNetworkSettings settings;
        c.spoil(net, settings);
        const TNetworkResult r = Adjust(net, settings);
        EXPECT_FALSE(r.Success) << c.what;
        EXPECT_EQ(r.Failure, c.message) << c.what;
        EXPECT_TRUE(r.Points.empty()) << c.what;
    }
}


// The banded factor (a traverse's) against the fill-reducing one on normal
// equations whose band fills in elimination, and its refusals: a zero pivot
// stops it at that column, a pivot below the limit is named and it goes on.
TEST(NetworkAdjustment, BandedFactorAgreesWithTheFillReducingOne) {
    const int n = 9;
    Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(n, n);
    for (int i = 0; i < n; ++i) {
        // The diagonal outweighs the rest of each row, as in row 5 with 15 against 2.5 + 2.6 + 1.5
        // + 1.5 = 8.1, which makes the matrix positive definite with no pivot near zero.
        dense(i, i) = 10.0 + i;
        // Reaches of 1 and 3 with a gap: fill lands inside the profile.
        if (i >= 1)
            dense(i, i - 1) = dense(i - 1, i) = -2.0 - 0.1 * i;
        // Column 0 has entries in rows 1 and 3, so eliminating it makes (3, 1) nonzero, which is
        // empty in the matrix.
        if (i >= 3)
            dense(i, i - 3) = dense(i - 3, i) = 1.5;
    }
    // The factors are given the lower triangle only. sparseView stores no exact zeros, so the gap
    // inside the band stays out of the pattern and the factor has to make room for the fill
    // itself.
    auto lower = [&](const Eigen::MatrixXd &m) {
        const Eigen::MatrixXd triangle = m.triangularView<Eigen::Lower>();
        TSparse s = triangle.sparseView();
        s.makeCompressed();
        return s;
    };
    const TSparse a = lower(dense);
    const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(n, 1.0, -3.0);
    const Eigen::VectorXd expected = dense.ldlt().solve(b);
    const Eigen::MatrixXd inverse = dense.inverse();
    for (auto make : {MakeBandedFactor, MakeFillReducingFactor}) {
        auto f = make();
        f->Analyse(a);
        ASSERT_TRUE(f->Factorise(a, 1e-13));
        EXPECT_LT((f->Solve(b) - expected).cwiseAbs().maxCoeff(), 1e-12);
        // L·D·Lᵀ of the factor rebuilds the matrix in the factor's order.
        const TUnitFactor u = f->Factor();
        // The identity supplies the unit diagonal; the entries of column j lie from Outer[j] up
        // to, but not including, Outer[j + 1].
        Eigen::MatrixXd l = Eigen::MatrixXd::Identity(n, n);
        for (int j = 0; j < n; ++j) {
            for (int k = u.Outer[j]; k < u.Outer[j + 1]; ++k)
                l(u.Rows[k], j) = u.Values[k];
        }
        Eigen::MatrixXd back = l * Eigen::Map<const Eigen::VectorXd>(u.D.data(), n).asDiagonal() * l.transpose();
        Eigen::MatrixXd original = dense;
        // Place[r] is where row r of the matrix went in the factor's order; an empty Place means
        // the order was kept.
        if (!u.Place.empty()) {
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c)
                    original(u.Place[r], u.Place[c]) = dense(r, c);
            }
        }
        EXPECT_LT((back - original).cwiseAbs().maxCoeff(), 1e-12);
        EXPECT_LT(std::abs(f->Solve(Eigen::VectorXd::Unit(n, 4))[4] - inverse(4, 4)), 1e-14);
    }

    // The last pivot brought to 1e-9, below 1e-8 of the largest diagonal.
    auto banded = MakeBandedFactor();
    // One Analyse serves the three factorisations below, since they change values and not the
    // pattern.
    banded->Analyse(a);
    ASSERT_TRUE(banded->Factorise(a, 1e-13));
    TSparse tiny = a;
    // The last diagonal element enters no other pivot, so taking D − 1e-9 off it brings just that
    // pivot to about 1e-9. The limit is 1e-8 · 17 = 1.7e-7, as the largest diagonal element left
    // is 17.
    tiny.coeffRef(n - 1, n - 1) -= banded->Factor().D[n - 1] - 1e-9;
    EXPECT_FALSE(banded->Factorise(tiny, 1e-8));
    EXPECT_EQ(banded->FailedColumns(), std::vector<int>{n - 1});
    TSparse zero = a;
    // The zero is written into the stored element, so the pattern stays that of a. Elimination
    // divides column 0 by this pivot, so it cannot go on past it.
    zero.coeffRef(0, 0) = 0.0;
    EXPECT_FALSE(banded->Factorise(zero, 1e-13));
    EXPECT_EQ(banded->FailedColumns(), std::vector<int>{0});
}

} // namespace
