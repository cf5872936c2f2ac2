/*
 * Adjusts the plane coordinates of a traverse by least squares and puts the outcome into the
 * calculation list. AdjustByLeastSquares builds a network from the list, has network::Adjust solve
 * it, and copies statistics, coordinates and residuals out; WriteBack then derives the angles,
 * azimuths, latitudes and departures from them. Observations, adjusted observations and Origins
 * share the index k, and Origins leads from it back to the list item.
 */
#include "core/LeastSquares.h"

#include "core/PlaneGeometry.h"

#include "core/network/NetworkAdjustment.h"
#include "core/network/TraverseNetwork.h"

#include <cmath>
#include <vector>

namespace tess {

namespace {

// Residuals of angles come in radians: dividing by this gives degrees, multiplying by kSecPerRad
// (about 206265) gives seconds.
constexpr double kRadPerDeg = PI / 180.0;
constexpr double kSecPerRad = 180.0 / PI * 3600.0;
double NormalisedDegrees(double degrees) {
    // fmod keeps the sign of its argument, so −30 stays −30 and needs the full turn added to
    // become 330; 725 becomes 5.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Angles, azimuths, latitudes and departures that lead to the adjusted
// coordinates, for every view that shows them.
void WriteBack(TCalcList &list, const network::TTraverseNetwork &net, const network::TNetworkResult &adjusted) {
    for (std::size_t k = 0; k < net.Origins.size(); ++k) {
        const network::TTraverseNetwork::TOrigin &o = net.Origins[k];
        if (!o.Angle)
            continue;
        TCalcStation *s = list.StationAt(o.Item);
        // Sign turns the residual into the sense of the station's own angle. With Sign −1 a
        // residual of 0.0001 rad corrects the angle by about −0.0057°.
        s->CorrAngle = o.Sign * adjusted.Observations[k].Residual / kRadPerDeg;
        s->AdjHozAngle = s->HozAngle + s->CorrAngle;
    }
    const int count = list.Count();
    for (int l = 1; l < count; l += 2) {
        TCalcLink *link = list.LinkAt(l);
        const int a = l - 1, b = l + 1;
        // A negative point number means that the station has no place in the network, so its
        // coordinates say nothing about this leg.
        if (net.Point(a) < 0 || net.Point(b) < 0)
            continue;
        const TCalcStation *from = list.StationAt(a);
        const TCalcStation *to = list.StationAt(b);
        link->AdjAzimuth = FindAzimuth(from->Northing, from->Easting, to->Northing, to->Easting);
        if (link->ShowLatDep) {
            // The measured length is laid along the adjusted azimuth, and the corrections take up
            // the rest of the coordinate difference. A leg due north of 100.000 m between stations
            // 100.004 m apart gets a latitude of 100.000 and a correction of 0.004.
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
    // The same at the far end, carried forwards from the leg before it, whose azimuth has to be
    // set by now.
    if (count >= 5 && net.Point(count - 1) < 0 && !list.LinkAt(count - 2)->HasFixedAzimuth)
        list.LinkAt(count - 2)->AdjAzimuth =
            FindNextAzimuth(list.LinkAt(count - 4)->AdjAzimuth, list.StationAt(count - 3)->AdjHozAngle);
}

} // namespace

bool AdjustByLeastSquares(TCalcList &list, int firstIndex, int closedIndex,
                          const TAdjustmentSettings &settings, TAdjustmentResult &result,
                          std::string &failure) {
    // After a failure result holds the method, and the counts and empty items if no more was
    // reached.
    result = {};
    result.Method = TAdjustmentMethod::LeastSquares;
    const network::TTraverseNetwork net(list, firstIndex, closedIndex, settings);
    const int n = static_cast<int>(net.Net.Observations.size());
    const int u = net.UnknownCount;
    result.ObservationCount = n;
    result.UnknownCount = u;
    result.DegreesOfFreedom = n - u;
    result.Items.assign(list.Count(), {});
    // Tested first, since zero unknowns would pass the comparison with n below.
    if (u == 0) {
        failure = "the least-squares adjustment has no station to adjust.";
        return false;
    }
    if (n < u) {
        // Each station has two unknowns, northing and easting, so 6 unknowns are reported as 3
        // stations. As many observations as unknowns are enough to go on, without redundancy.
        failure = "the least-squares adjustment needs at least " + std::to_string(u) + " observations for " +
                  std::to_string(u / 2) + " stations, and has " + std::to_string(n) + ".";
        return false;
    }
    network::TNetworkSettings only;
    only.FullStatistics = false;
    const network::TNetworkResult adjusted = network::Adjust(net.Net, only);
    if (!adjusted.Success) {
        // rfind from position 0 tests how the text begins. substr(4) drops its "the ", so it reads
        // "the least-squares adjustment does not converge".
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
        // Fixed points take their coordinates back too, but get no precision.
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
        // A held observation gets no residual in the items, so its flags stay false.
        if (o.Held)
            continue;
        const network::TTraverseNetwork::TOrigin &origin = net.Origins[k];
        const network::TAdjustedObservation &a = adjusted.Observations[k];
        TAdjustedItem &item = result.Items[origin.Item];
        if (origin.Angle) {
            item.HasAngleResidual = true;
            item.AngleResidualSec = origin.Sign * a.Residual * kSecPerRad;
            // Already a ratio without unit, so it takes the sign but no conversion to seconds.
            item.AngleStandardisedResidual = origin.Sign * a.Standardised;
        } else {
            item.HasDistanceResidual = true;
            item.DistanceResidualM = a.Residual;
            item.DistanceStandardisedResidual = a.Standardised;
        }
    }
    // Stored as a list index, not as the number of the observation; a negative number leaves the
    // default.
    if (adjusted.LargestStandardised >= 0)
        result.LargestResidualIndex = net.Origins[adjusted.LargestStandardised].Item;
    // Comes last because it computes azimuths from the coordinates written to the list above.
    WriteBack(list, net, adjusted);
    return true;
}

} // namespace tess
