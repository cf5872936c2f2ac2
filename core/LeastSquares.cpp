#include "core/LeastSquares.h"

#include "core/PlaneGeometry.h"

#include "core/network/NetworkAdjustment.h"

#include <cmath>
#include <vector>

namespace tess {

namespace {

constexpr double kRadPerDeg = PI / 180.0;
constexpr double kSecPerRad = 180.0 / PI * 3600.0;
// A held control azimuth enters as an azimuth observed 10⁴ times more
// sharply than an angle: what it gives way is below a millionth of the
// misfit, and the normal equations keep their precision.
constexpr double kHeldDirectionSharpness = 1e-4;

// The traverse as a network: one point per positioned station of the list,
// its measured angles and distances, and each control azimuth between two
// positioned stations held as a very sharp azimuth. An angle whose sight
// has no coordinates but a control azimuth is the azimuth of its other
// sight.
class TTraverseNetwork {
public:
    // What a network observation is in the list: the item it came from and
    // the sign that turns its residual into the item's.
    struct TOrigin {
        int Item = -1;
        bool Angle = false;
        double Sign = 1.0;
    };

    TTraverseNetwork(const TCalcList &list, int firstIndex, int closedIndex, const TAdjustmentSettings &settings)
        : FList(list), FPoint(list.Count(), -1) {
        for (int i = 0; i < list.Count(); i += 2) {
            const TCalcStation *s = list.StationAt(i);
            if (!s->HasFixedCoor && !(i >= firstIndex && i <= closedIndex))
                continue;
            FPoint[i] = static_cast<int>(Net.Points.size());
            network::TNetworkPoint p;
            p.Name = s->Name;
            p.Kind = s->HasFixedCoor ? network::TPointKind::Fixed : network::TPointKind::Free;
            p.HasCoordinates = true;
            p.Northing = s->Northing;
            p.Easting = s->Easting;
            Net.Points.push_back(p);
            if (!s->HasFixedCoor)
                UnknownCount += 2;
        }
        const double sigmaAngle = settings.SigmaAngleSec / kSecPerRad;
        for (int l = 1; l < list.Count(); l += 2) {
            const TCalcLink *link = list.LinkAt(l);
            const int a = FPoint[l - 1], b = FPoint[l + 1];
            if (a < 0 || b < 0 || (!Adjusted(a) && !Adjusted(b)))
                continue;
            if (link->IsTraverseLeg && link->HozDist != 0.0 && link->ReducedDist > 0.0)
                Add(network::TObservationKind::Distance, a, -1, b, link->ReducedDist,
                    settings.SigmaDistanceM(link->HozDist), {l, false, 1.0});
            if (link->HasFixedAzimuth) {
                Add(network::TObservationKind::Azimuth, a, -1, b, link->FixedAzimuth * kRadPerDeg,
                    sigmaAngle * kHeldDirectionSharpness, {l, false, 1.0});
                Net.Observations.back().Held = true;
            }
        }
        for (int s = 2; s + 2 < list.Count(); s += 2) {
            if (!list.StationAt(s)->HasHozAngle || FPoint[s] < 0)
                continue;
            const double angle = list.StationAt(s)->HozAngle * kRadPerDeg;
            int back = -1, fore = -1;
            double backRad = 0.0, foreRad = 0.0;
            if (!Sight(s, s - 2, back, backRad) || !Sight(s, s + 2, fore, foreRad))
                continue;
            const int at = FPoint[s];
            const bool free = Adjusted(at) || (back >= 0 && Adjusted(back)) || (fore >= 0 && Adjusted(fore));
            if (!free || (back < 0 && fore < 0))
                continue;
            if (back >= 0 && fore >= 0)
                Add(network::TObservationKind::Angle, at, back, fore, angle, sigmaAngle, {s, true, 1.0});
            else if (fore >= 0)
                Add(network::TObservationKind::Azimuth, at, -1, fore, backRad + angle, sigmaAngle, {s, true, 1.0});
            else
                Add(network::TObservationKind::Azimuth, at, -1, back, foreRad - angle, sigmaAngle, {s, true, -1.0});
        }
    }

    network::TNetwork Net;
    std::vector<TOrigin> Origins; // one per observation of Net
    int UnknownCount = 0;

    int Point(int station) const { return FPoint[station]; }

private:
    bool Adjusted(int point) const { return Net.Points[point].Kind != network::TPointKind::Fixed; }

    void Add(network::TObservationKind kind, int at, int from, int to, double observed, double sigma,
             TOrigin origin) {
        network::TNetworkObservation o;
        o.Kind = kind;
        o.At = at;
        o.From = from;
        o.To = to;
        o.Observed = observed;
        o.Sigma = sigma;
        o.Tag = origin.Item;
        Net.Observations.push_back(o);
        Origins.push_back(origin);
    }

    // The sight from station at to its neighbour: the neighbour's point when
    // it has coordinates, else the fixed direction of the control azimuth of
    // the link between them. False when the sight has neither.
    bool Sight(int at, int neighbour, int &point, double &fixedRad) const {
        if (FPoint[neighbour] >= 0) {
            point = FPoint[neighbour];
            return true;
        }
        const TCalcLink *link = FList.LinkAt((at + neighbour) / 2);
        if (!link->HasFixedAzimuth)
            return false;
        point = -1;
        // The control azimuth runs forward along the list.
        fixedRad = (link->FixedAzimuth + (neighbour > at ? 0.0 : 180.0)) * kRadPerDeg;
        return true;
    }

    const TCalcList &FList;
    std::vector<int> FPoint;
};

double NormalisedDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Angles, azimuths, latitudes and departures that lead to the adjusted
// coordinates, for every view that shows them.
void WriteBack(TCalcList &list, const TTraverseNetwork &net, const network::TNetworkResult &adjusted) {
    for (std::size_t k = 0; k < net.Origins.size(); ++k) {
        const TTraverseNetwork::TOrigin &o = net.Origins[k];
        if (!o.Angle)
            continue;
        TCalcStation *s = list.StationAt(o.Item);
        s->CorrAngle = o.Sign * adjusted.Observations[k].Residual / kRadPerDeg;
        s->AdjHozAngle = s->HozAngle + s->CorrAngle;
    }
    const int count = list.Count();
    for (int l = 1; l < count; l += 2) {
        TCalcLink *link = list.LinkAt(l);
        const int a = l - 1, b = l + 1;
        if (net.Point(a) < 0 || net.Point(b) < 0)
            continue;
        const TCalcStation *from = list.StationAt(a);
        const TCalcStation *to = list.StationAt(b);
        link->AdjAzimuth = FindAzimuth(from->Northing, from->Easting, to->Northing, to->Easting);
        if (link->ShowLatDep) {
            const TLatDep leg = FindLatDep(link->AdjAzimuth, link->ReducedDist);
            link->Latitude = leg.Latitude;
            link->Departure = leg.Departure;
            link->CorrLatitude = to->Northing - from->Northing - link->Latitude;
            link->CorrDeparture = to->Easting - from->Easting - link->Departure;
        }
    }
    // A sight to a station without coordinates and without a control
    // azimuth is carried through the angle at its station.
    if (count >= 5 && net.Point(0) < 0 && !list.LinkAt(1)->HasFixedAzimuth)
        list.LinkAt(1)->AdjAzimuth =
            NormalisedDegrees(list.LinkAt(3)->AdjAzimuth - list.StationAt(2)->AdjHozAngle + 180.0);
    if (count >= 5 && net.Point(count - 1) < 0 && !list.LinkAt(count - 2)->HasFixedAzimuth)
        list.LinkAt(count - 2)->AdjAzimuth =
            FindNextAzimuth(list.LinkAt(count - 4)->AdjAzimuth, list.StationAt(count - 3)->AdjHozAngle);
}

} // namespace

bool AdjustByLeastSquares(TCalcList &list, int firstIndex, int closedIndex,
                          const TAdjustmentSettings &settings, TAdjustmentResult &result,
                          std::string &failure) {
    result = {};
    result.Method = TAdjustmentMethod::LeastSquares;
    const TTraverseNetwork net(list, firstIndex, closedIndex, settings);
    const int n = static_cast<int>(net.Net.Observations.size());
    const int u = net.UnknownCount;
    result.ObservationCount = n;
    result.UnknownCount = u;
    result.DegreesOfFreedom = n - u;
    result.Items.assign(list.Count(), {});
    if (u == 0) {
        failure = "the least-squares adjustment has no station to adjust.";
        return false;
    }
    if (n < u) {
        failure = "the least-squares adjustment needs at least " + std::to_string(u) + " observations for " +
                  std::to_string(u / 2) + " stations, and has " + std::to_string(n) + ".";
        return false;
    }
    const network::TNetworkResult adjusted = network::Adjust(net.Net, {});
    if (!adjusted.Success) {
        failure = adjusted.Failure.rfind("the adjustment does not converge", 0) == 0
                      ? "the least-squares " + adjusted.Failure.substr(4)
                      : "the least-squares adjustment cannot be made: the observations do not fix every station.";
        return false;
    }
    result.Iterations = adjusted.Iterations;
    result.VarianceFactor = adjusted.VarianceFactor;
    result.GlobalTestPossible = adjusted.GlobalTestPossible;
    result.GlobalTestPassed = adjusted.GlobalTestPassed;
    result.ChiSquareLower = adjusted.ChiSquareLower;
    result.ChiSquareUpper = adjusted.ChiSquareUpper;

    for (int i = 0; i < list.Count(); i += 2) {
        const int p = net.Point(i);
        if (p < 0)
            continue;
        const network::TAdjustedPoint &pt = adjusted.Points[p];
        TCalcStation *s = list.StationAt(i);
        s->Northing = pt.Northing;
        s->Easting = pt.Easting;
        if (net.Net.Points[p].Kind == network::TPointKind::Fixed)
            continue;
        TAdjustedItem &item = result.Items[i];
        item.HasPrecision = true;
        item.SigmaNorthingM = pt.SigmaNorthingM;
        item.SigmaEastingM = pt.SigmaEastingM;
        item.EllipseMajorM = pt.EllipseMajorM;
        item.EllipseMinorM = pt.EllipseMinorM;
        item.EllipseAzimuthDeg = pt.EllipseAzimuthDeg;
    }
    for (int k = 0; k < n; ++k) {
        const network::TNetworkObservation &o = net.Net.Observations[k];
        if (o.Held)
            continue;
        const TTraverseNetwork::TOrigin &origin = net.Origins[k];
        const network::TAdjustedObservation &a = adjusted.Observations[k];
        TAdjustedItem &item = result.Items[origin.Item];
        if (origin.Angle) {
            item.HasAngleResidual = true;
            item.AngleResidualSec = origin.Sign * a.Residual * kSecPerRad;
            item.AngleStandardisedResidual = origin.Sign * a.Standardised;
        } else {
            item.HasDistanceResidual = true;
            item.DistanceResidualM = a.Residual;
            item.DistanceStandardisedResidual = a.Standardised;
        }
    }
    if (adjusted.LargestStandardised >= 0)
        result.LargestResidualIndex = net.Origins[adjusted.LargestStandardised].Item;
    WriteBack(list, net, adjusted);
    return true;
}

} // namespace tess
