/*
 * Turns observation kinds, values and points into readable form; IsAngular decides whether a value
 * is converted from radians or passes unchanged.
 */
#include "core/network/NetworkTexts.h"

#include <cmath>

namespace tess::network {

namespace {

constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;

} // namespace

const char *KindName(TObservationKind kind) {
    switch (kind) {
    case TObservationKind::Direction:
        return "direction";
    case TObservationKind::Angle:
        return "angle";
    case TObservationKind::Distance:
        return "distance";
    case TObservationKind::Azimuth:
        return "azimuth";
    case TObservationKind::HeightDifference:
        return "height-difference";
    }
    return "";
}

bool IsAngular(TObservationKind kind) {
    return kind != TObservationKind::Distance && kind != TObservationKind::HeightDifference;
}

double ShownValue(TObservationKind kind, double value) {
    if (!IsAngular(kind))
        return value;
    // fmod keeps the sign of its dividend, so −π/2 gives −90, which the next line lifts to 270.
    const double d = std::fmod(value * kDegPerRad, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// Not wrapped to a full circle, so the sign survives: −0.00001 rad gives about −2.06 seconds.
double ShownSmall(TObservationKind kind, double value) {
    return IsAngular(kind) ? value * kDegPerRad * 3600.0 : value;
}

bool HeldPoint(const TNetwork &net, const TNetworkResult &result, std::size_t i) {
    // A free datum holds no point, so even a Fixed one gives false there.
    return !result.FreeDatum && i < net.Points.size() && net.Points[i].Kind == TPointKind::Fixed;
}

std::string ObservationPoints(const TNetwork &net, const TNetworkObservation &o) {
    // At and To must be valid indices; only From may be negative, meaning no backsight.
    const std::string at = net.Points[o.At].Name, to = net.Points[o.To].Name;
    if (o.From >= 0)
        return net.Points[o.From].Name + " \u2190 " + at + " \u2192 " + to;
    return at + " \u2192 " + to;
}

} // namespace tess::network
