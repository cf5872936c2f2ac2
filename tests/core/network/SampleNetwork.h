// A small network for the adjustment and Gama tests: two loops and a link
// sharing stations, with distances, angles, a direction set and an azimuth
// made from known coordinates and thrown off by a fixed pattern.
#pragma once

#include "core/network/NetworkModel.h"

#include <cmath>
#include <iterator>
#include <string>

namespace tess::test {

using namespace tess::network;

inline constexpr double kSecond = M_PI / 180.0 / 3600.0;

struct TTrue {
    const char *name;
    double n, e;
    bool fixed;
};

// A fixed at the south-west, B north of it, C and D the link's far pair.
inline const TTrue kPoints[] = {
    {"A", 5000.0, 5000.0, true},  {"B", 5000.0, 5400.0, true},  {"C", 5450.0, 6350.0, true},
    {"D", 5800.0, 6500.0, true},  {"P1", 4700.0, 5150.0, false}, {"P2", 4720.0, 5600.0, false},
    {"P3", 5150.0, 5800.0, false}, {"P4", 5300.0, 5450.0, false}, {"P5", 5350.0, 6050.0, false},
};

inline int Index(const char *name) {
    for (int i = 0; i < static_cast<int>(std::size(kPoints)); ++i) {
        if (std::string(kPoints[i].name) == name)
            return i;
    }
    return -1;
}

inline double TrueAzimuth(int a, int b) {
    return std::atan2(kPoints[b].e - kPoints[a].e, kPoints[b].n - kPoints[a].n);
}

// The network with observations made from the true coordinates and thrown
// off by a fixed pattern of a few seconds and millimetres; the free points
// without coordinates.
inline TNetwork TwoLoopsAndALink() {
    TNetwork net;
    for (const TTrue &t : kPoints) {
        TNetworkPoint p;
        p.Name = t.name;
        p.Kind = t.fixed ? TPointKind::Fixed : TPointKind::Free;
        p.HasCoordinates = t.fixed;
        p.Northing = t.n;
        p.Easting = t.e;
        net.Points.push_back(p);
    }
    int noise = 0;
    auto off = [&] { return std::sin(1.7 * ++noise + 0.3) * 1.3; }; // within ±1.3 units
    auto distance = [&](const char *a, const char *b) {
        const int i = Index(a), j = Index(b);
        const double d = std::hypot(kPoints[j].n - kPoints[i].n, kPoints[j].e - kPoints[i].e);
        net.Observations.push_back(
            {TObservationKind::Distance, i, -1, j, d + off() * 0.003, 0.003 + 2e-6 * d, -1, false, -1});
    };
    auto angle = [&](const char *at, const char *from, const char *to) {
        const int i = Index(at), f = Index(from), t = Index(to);
        net.Observations.push_back({TObservationKind::Angle, i, f, t,
                                    std::remainder(TrueAzimuth(i, t) - TrueAzimuth(i, f), 2 * M_PI) +
                                        off() * 4.0 * kSecond,
                                    5.0 * kSecond, -1, false, -1});
    };
    auto direction = [&](const char *at, const char *to, double orientation) {
        const int i = Index(at), t = Index(to);
        net.Observations.push_back({TObservationKind::Direction, i, -1, t,
                                    TrueAzimuth(i, t) - orientation + off() * 3.0 * kSecond, 3.5 * kSecond, 7,
                                    false, -1});
    };
    distance("A", "P1"), distance("P1", "P2"), distance("P2", "B");
    angle("A", "B", "P1"), angle("P1", "A", "P2"), angle("P2", "P1", "B"), angle("B", "P2", "A");
    distance("P2", "P3"), distance("P3", "P4"), distance("P4", "B");
    angle("P3", "P2", "P4"), angle("P4", "P3", "B"), angle("B", "P4", "P2");
    distance("P3", "P5"), distance("P5", "C");
    angle("P5", "P3", "C"), angle("C", "P5", "D");
    direction("P2", "P1", 0.4), direction("P2", "B", 0.4), direction("P2", "P3", 0.4), direction("P2", "P4", 0.4);
    const int p4 = Index("P4"), p5 = Index("P5");
    net.Observations.push_back(
        {TObservationKind::Azimuth, p4, -1, p5, TrueAzimuth(p4, p5) + 2.0 * kSecond, 6.0 * kSecond, -1, false, -1});
    return net;
}

} // namespace tess::test
