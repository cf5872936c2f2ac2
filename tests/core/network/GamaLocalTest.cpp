// GNU Gama's gama-local XML: a network written, read and written again is
// the same network and the same bytes; the format's own conventions (gons
// and cc, degrees d-m-s and arcseconds, axes-xy, counterclockwise angles)
// against the manual's own example values; refusals naming the line.
#include "core/network/NetworkAdjustment.h"
#include "files/gama/GamaLocal.h"
#include "tests/core/network/SampleNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace tess;
using namespace tess::test;

namespace {

// Clears the error before reading and returns the network whether or not the read succeeded, so
// the refusal test can check both the reason and what was left in the network.
network::TNetwork Read(const std::string &document, TFileError &error) {
    network::TNetwork net;
    error = {};
    gama::ReadGamaLocal(document, {}, 0, net, error);
    return net;
}

// For documents that must be readable. A failure is recorded with EXPECT because ASSERT needs a
// function returning void, so the caller still gets a network and has to assert its size before
// indexing into it.
network::TNetwork Read(const std::string &document) {
    TFileError error;
    network::TNetwork net = Read(document, error);
    EXPECT_FALSE(error.Failed()) << error.Message();
    return net;
}

// A failed ASSERT in here ends only this function, not the test that called it. The size checks
// come first because the loops index b with the positions of a.
void ExpectSameNetwork(const network::TNetwork &a, const network::TNetwork &b) {
    ASSERT_EQ(a.Points.size(), b.Points.size());
    for (std::size_t i = 0; i < a.Points.size(); ++i) {
        SCOPED_TRACE(a.Points[i].Name);
        EXPECT_EQ(a.Points[i].Name, b.Points[i].Name);
        EXPECT_EQ(a.Points[i].Kind, b.Points[i].Kind);
        EXPECT_EQ(a.Points[i].HasCoordinates, b.Points[i].HasCoordinates);
        // A point without coordinates has nothing more to compare; that both sides agree on
        // lacking them is checked just above.
        if (!a.Points[i].HasCoordinates)
            continue;
        EXPECT_NEAR(a.Points[i].Northing, b.Points[i].Northing, 1e-6);
        EXPECT_NEAR(a.Points[i].Easting, b.Points[i].Easting, 1e-6);
    }
    ASSERT_EQ(a.Observations.size(), b.Observations.size());
    // Directions are grouped by set on writing: compare each kind in order.
    for (auto kind : {TObservationKind::Direction, TObservationKind::Angle, TObservationKind::Distance,
                      TObservationKind::Azimuth}) {
        // Pointers into the two networks, which outlive them, so sorting leaves the networks
        // themselves in their own order.
        std::vector<const TNetworkObservation *> x, y;
        for (const auto &o : a.Observations)
            if (o.Kind == kind)
                x.push_back(&o);
        for (const auto &o : b.Observations)
            if (o.Kind == kind)
                y.push_back(&o);
        ASSERT_EQ(x.size(), y.size());
        // Both sides are sorted by the same key so that equal observations meet at the same k.
        // Observations of one kind that share At, To and From tie, and std::sort does not fix the
        // order of ties.
        std::sort(x.begin(), x.end(), [](auto *p, auto *q) { return std::tie(p->At, p->To, p->From) < std::tie(q->At, q->To, q->From); });
        std::sort(y.begin(), y.end(), [](auto *p, auto *q) { return std::tie(p->At, p->To, p->From) < std::tie(q->At, q->To, q->From); });
        // Angular values are compared modulo a full turn: -0.1 and 2π - 0.1 radians count as
        // equal.
        for (std::size_t k = 0; k < x.size(); ++k) {
            EXPECT_EQ(x[k]->At, y[k]->At);
            EXPECT_EQ(x[k]->From, y[k]->From);
            EXPECT_EQ(x[k]->To, y[k]->To);
            // Distances are written to the micrometre, angles to 1e-10 gon.
            EXPECT_NEAR(std::remainder(x[k]->Observed - y[k]->Observed, 2 * M_PI), 0.0,
                        kind == TObservationKind::Distance ? 5e-7 : 1e-11);
            // The tolerance is relative because sigmas are radians or metres: a sigma of 0.002 m
            // may differ by 2e-9 m.
            EXPECT_NEAR(x[k]->Sigma, y[k]->Sigma, 1e-6 * x[k]->Sigma);
        }
    }
}

TEST(GamaLocal, WrittenReadAndWrittenAgainIsTheSameNetworkAndTheSameBytes) {
    const network::TNetwork net = TwoLoopsAndALink();
    std::string first, second, failure;
    ASSERT_TRUE(gama::WriteGamaLocal(net, first, failure)) << failure;
    EXPECT_TRUE(gama::IsGamaLocal(first));
    const network::TNetwork back = Read(first);
    ExpectSameNetwork(net, back);
    ASSERT_TRUE(gama::WriteGamaLocal(back, second, failure)) << failure;
    // Stricter than the comparison above, which has tolerances: rounding on the first write must
    // give values that read back and print identically, and the order of the elements must hold
    // too.
    EXPECT_EQ(first, second);
    // And it adjusts to the same coordinates.
    const network::TNetworkResult a = network::Adjust(net, {}), b = network::Adjust(back, {});
    // Both results are indexed below, so a failed adjustment has to stop the test here.
    ASSERT_TRUE(a.Success && b.Success) << a.Failure << b.Failure;
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        EXPECT_NEAR(a.Points[i].Northing, b.Points[i].Northing, 1e-6);
        EXPECT_NEAR(a.Points[i].Easting, b.Points[i].Easting, 1e-6);
    }
}

// The manual's direction 63.9347 gon with 10 cc is 57-32-28.428 with 3.24″;
// its sw axes put x south and y west.
TEST(GamaLocal, ReadsGonsDegreesAxesAndTheSenseOfAngles) {
    // One fixed point, one point to be adjusted without coordinates, and a direction and a
    // distance between them. Only the axes, the sense of angles and the direction's notation vary.
    auto document = [](const char *axes, const char *angles, const char *direction, const char *stdev) {
        return std::string("<?xml version=\"1.0\"?>\n<gama-local><network axes-xy=\"") + axes + "\" angles=\"" +
               angles +
               "\">\n<points-observations>\n"
               "<point id=\"1\" x=\"100\" y=\"200\" fix=\"xy\"/>\n<point id=\"2\" adj=\"xy\"/>\n"
               "<obs from=\"1\"><direction to=\"2\" val=\"" +
               direction + "\" stdev=\"" + stdev +
               "\"/><distance to=\"2\" val=\"50\" stdev=\"2\"/></obs>\n"
               "</points-observations></network></gama-local>\n";
    };
    const double radians = 63.9347 * M_PI / 200.0;
    // The two letters of axes say where x and y point. With x = 100 and y = 200, "en" gives
    // northing 200 and easting 100, while "es" gives northing -200 and easting 100. Right-handed
    // angles change the sign of the direction; the axes alone do not. In the last row the minus
    // applies to the whole d-m-s value, not just to its degrees.
    struct Case {
        const char *axes, *angles, *value, *stdev;
        double north, east, observed;
    } cases[] = {
        {"ne", "left-handed", "63.9347", "10.0", 100.0, 200.0, radians},
        {"ne", "left-handed", "57-32-28.428", "3.24", 100.0, 200.0, radians},
        {"sw", "left-handed", "63.9347", "10.0", -100.0, -200.0, radians},
        {"en", "right-handed", "63.9347", "10.0", 200.0, 100.0, -radians},
        {"es", "left-handed", "-57-32-28.428", "3.24", -200.0, 100.0, -radians},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.axes) + " " + c.angles + " " + c.value);
        const network::TNetwork net = Read(document(c.axes, c.angles, c.value, c.stdev));
        ASSERT_EQ(net.Points.size(), 2u);
        EXPECT_EQ(net.Points[0].Kind, network::TPointKind::Fixed);
        EXPECT_EQ(net.Points[1].Kind, network::TPointKind::Free);
        EXPECT_DOUBLE_EQ(net.Points[0].Northing, c.north);
        EXPECT_DOUBLE_EQ(net.Points[0].Easting, c.east);
        ASSERT_EQ(net.Observations.size(), 2u);
        EXPECT_EQ(net.Observations[0].Kind, TObservationKind::Direction);
        // Compared without wrapping, so a negative direction must stay negative: -1.004 read as
        // 5.279 would fail.
        EXPECT_NEAR(net.Observations[0].Observed, c.observed, 1e-9);
        // Both notations must reach the same sigma: 10 cc is 0.001 gon, or 0.0009 degrees, which
        // is 3.24 arcseconds.
        EXPECT_NEAR(net.Observations[0].Sigma, 3.24 * kSecond, 1e-6 * kSecond);
        // The distance's stdev of 2 is in millimetres, its value in metres.
        EXPECT_NEAR(net.Observations[1].Sigma, 0.002, 1e-12);
    }
}

TEST(GamaLocal, RefusesWhatItCannotReadNamingTheLine) {
    const std::string head = "<gama-local><network>\n<points-observations>\n<point id=\"1\" x=\"0\" y=\"0\" fix=\"xy\"/>\n"
                             "<point id=\"2\" adj=\"xy\"/>\n";
    const std::string tail = "</points-observations></network></gama-local>\n";
    // In "1-75-0" the minutes exceed 59. The last case names no angles attribute, so its message
    // shows the default, left-handed.
    struct Case {
        std::string document, reason;
    } cases[] = {
        {"<gama-local><network>", "line 1: not well-formed XML: Start-end tags mismatch"},
        {"<traverse/>", "line 1: the root element is not gama-local"},
        {head + "<obs from=\"1\"><distance to=\"9\" val=\"5\"/></obs>\n" + tail,
         "line 5: the distance observes \"9\", which the document does not list"},
        {head + "<obs from=\"1\"><distance to=\"2\" val=\"five\"/></obs>\n" + tail,
         "line 5: the distance \"five\" is not a positive number of metres"},
        {head + "<obs from=\"1\"><direction to=\"2\" val=\"1-75-0\"/></obs>\n" + tail,
         "line 5: the value \"1-75-0\" is not degrees d-m-s"},
        {head + "<obs from=\"1\"><s-distance to=\"2\" val=\"5\"/></obs>\n" + tail,
         "line 5: the observation \"s-distance\" is not adjusted by this program"},
        {head + "<height-differences/>\n" + tail, "line 5: the element \"height-differences\" is not adjusted by this program"},
        {head + "<point id=\"2\" adj=\"xy\"/>\n" + tail, "line 5: the point \"2\" is listed twice"},
        {"<gama-local><network axes-xy=\"nn\"><points-observations/></network></gama-local>",
         "line 1: axes-xy \"nn\" or angles \"left-handed\" is not one GNU Gama defines"},
    };
    for (const Case &c : cases) {
        TFileError error;
        // The two-argument Read, since the other one would report the expected refusal as a test
        // failure.
        const network::TNetwork net = Read(c.document, error);
        EXPECT_TRUE(error.Failed()) << c.document;
        EXPECT_EQ(error.Reason, c.reason) << c.document;
        // A refusal leaves no partial network, even where points 1 and 2 stood before the
        // offending line.
        EXPECT_TRUE(net.Points.empty()) << c.document;
    }
}

} // namespace
