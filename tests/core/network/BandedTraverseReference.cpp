// The traverse least squares as it was before the network engine: unknowns in
// traverse order, a banded factor and its banded inverse. Kept only as the
// reference the network adjustment of one traverse must equal.
#include "core/Adjustment.h"
#include "core/PlaneGeometry.h"
#include "core/TraverseModel.h"

#include <Eigen/Eigenvalues>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>

namespace tess::test {

namespace {

constexpr double kRadPerDeg = PI / 180.0;
constexpr double kSecPerRad = 180.0 / PI * 3600.0;
// Iterate until no coordinate moves by more than this, in metres.
constexpr double kConvergedM = 1e-5;
constexpr int kMaxIterations = 20;
// A held control azimuth enters as a direction observed 10⁴ times more
// sharply than an angle: what it gives way is below a millionth of the
// misfit, and the normal equations keep their precision.
constexpr double kHeldDirectionSharpness = 1e-4;
// A pivot this small beside the largest diagonal term of the normal
// equations means a station the observations do not fix.
constexpr double kSingularPivot = 1e-13;
// Below this redundancy number an observation is not checked by any other.
constexpr double kUncheckedRedundancy = 1e-9;

using TSparse = Eigen::SparseMatrix<double>;
using TRowSparse = Eigen::SparseMatrix<double, Eigen::RowMajor>;
// Natural order: the unknowns follow the traverse, so the normal equations
// are banded and the factor has no fill outside the band.
using TSolver = Eigen::SimplicialLDLT<TSparse, Eigen::Lower, Eigen::NaturalOrdering<int>>;

double Wrap(double radians) {
    while (radians > PI)
        radians -= 2.0 * PI;
    while (radians <= -PI)
        radians += 2.0 * PI;
    return radians;
}

struct TObservation {
    enum TKind { Angle, Distance, Direction } Kind;
    int Item; // list index: the station of an angle, the link of a distance or direction
    // A direction or distance runs from At to Fore; an angle is turned at At
    // clockwise from Back to Fore. -1 stands for a station without
    // coordinates, whose direction is then BackRad / ForeRad.
    int At = -1, Back = -1, Fore = -1;
    double BackRad = 0.0, ForeRad = 0.0;
    double Observed = 0.0; // radians or metres
    double Sigma = 0.0;    // same unit
};

// The stations, their unknowns and the observations between them.
class TNetwork {
public:
    TNetwork(TCalcList &list, int firstIndex, int closedIndex, const TAdjustmentSettings &settings)
        : FList(list), FColumn(list.Count(), -1), FPositioned(list.Count(), false) {
        for (int i = 0; i < list.Count(); i += 2) {
            const TCalcStation *s = list.StationAt(i);
            FPositioned[i] = s->HasFixedCoor || (i >= firstIndex && i <= closedIndex);
            if (FPositioned[i] && !s->HasFixedCoor) {
                FColumn[i] = UnknownCount;
                UnknownCount += 2;
            }
        }
        const double sigmaAngle = settings.SigmaAngleSec / kSecPerRad;
        for (int l = 1; l < list.Count(); l += 2) {
            const TCalcLink *link = list.LinkAt(l);
            const int a = l - 1, b = l + 1;
            if (!FPositioned[a] || !FPositioned[b] || (FColumn[a] < 0 && FColumn[b] < 0))
                continue;
            if (link->IsTraverseLeg && link->HozDist != 0.0 && link->ReducedDist > 0.0)
                Add({TObservation::Distance, l, a, -1, b, 0, 0, link->ReducedDist,
                     settings.SigmaDistanceM(link->HozDist)});
            if (link->HasFixedAzimuth)
                Add({TObservation::Direction, l, a, -1, b, 0, 0, link->FixedAzimuth * kRadPerDeg,
                     sigmaAngle * kHeldDirectionSharpness});
        }
        for (int s = 2; s + 2 < list.Count(); s += 2) {
            if (!list.StationAt(s)->HasHozAngle || !FPositioned[s])
                continue;
            TObservation o{
                TObservation::Angle, s, s, s - 2, s + 2, 0, 0, list.StationAt(s)->HozAngle * kRadPerDeg,
                sigmaAngle};
            if (!SightDirection(s, s - 2, o.Back, o.BackRad) || !SightDirection(s, s + 2, o.Fore, o.ForeRad))
                continue;
            if (FColumn[s] < 0 && (o.Back < 0 || FColumn[o.Back] < 0) && (o.Fore < 0 || FColumn[o.Fore] < 0))
                continue;
            Add(o);
        }
    }

    int UnknownCount = 0;
    std::vector<TObservation> Observations;

    int Column(int station) const { return station < 0 ? -1 : FColumn[station]; }
    bool Positioned(int station) const { return FPositioned[station]; }

    // The observation matrix A and the misfit w = observed − computed at the
    // current coordinates.
    void Evaluate(TSparse &a, Eigen::VectorXd &w) const {
        std::vector<Eigen::Triplet<double>> triplets;
        triplets.reserve(Observations.size() * 6);
        w.resize(static_cast<Eigen::Index>(Observations.size()));
        for (std::size_t k = 0; k < Observations.size(); ++k) {
            const TObservation &o = Observations[k];
            const int row = static_cast<int>(k);
            auto add = [&](int station, double dn, double de) {
                if (const int c = Column(station); c >= 0) {
                    triplets.emplace_back(row, c, dn);
                    triplets.emplace_back(row, c + 1, de);
                }
            };
            double computed = 0.0;
            if (o.Kind == TObservation::Distance) {
                const double dn = N(o.Fore) - N(o.At), de = E(o.Fore) - E(o.At);
                const double d = std::hypot(dn, de);
                computed = d;
                add(o.At, -dn / d, -de / d);
                add(o.Fore, dn / d, de / d);
            } else {
                // Direction from At to Fore, less the back direction for an angle.
                auto direction = [&](int to, double fixedRad, double sign) {
                    if (to < 0)
                        return fixedRad;
                    const double dn = N(to) - N(o.At), de = E(to) - E(o.At);
                    const double d2 = dn * dn + de * de;
                    add(o.At, sign * de / d2, -sign * dn / d2);
                    add(to, -sign * de / d2, sign * dn / d2);
                    return std::atan2(de, dn);
                };
                computed = direction(o.Fore, o.ForeRad, 1.0);
                if (o.Kind == TObservation::Angle)
                    computed -= direction(o.Back, o.BackRad, -1.0);
            }
            w[row] = o.Kind == TObservation::Distance ? o.Observed - computed : Wrap(o.Observed - computed);
        }
        a.resize(static_cast<Eigen::Index>(Observations.size()), UnknownCount);
        // Coefficients of one station in one row are summed (an angle whose
        // two sights reach the same station).
        a.setFromTriplets(triplets.begin(), triplets.end());
    }

    void Move(const Eigen::VectorXd &dx) {
        for (int i = 0; i < FList.Count(); i += 2) {
            if (const int c = FColumn[i]; c >= 0) {
                FList.StationAt(i)->Northing += dx[c];
                FList.StationAt(i)->Easting += dx[c + 1];
            }
        }
    }

    double N(int station) const { return FList.StationAt(station)->Northing; }
    double E(int station) const { return FList.StationAt(station)->Easting; }

private:
    void Add(const TObservation &o) { Observations.push_back(o); }

    // The sight from station at to its neighbour: the neighbour itself when
    // it has coordinates, else the fixed direction of the control azimuth of
    // the link between them. False when the sight has neither.
    bool SightDirection(int at, int neighbour, int &station, double &fixedRad) const {
        if (FPositioned[neighbour]) {
            station = neighbour;
            return true;
        }
        const TCalcLink *link = FList.LinkAt((at + neighbour) / 2);
        if (!link->HasFixedAzimuth)
            return false;
        station = -1;
        // The control azimuth runs forward along the list.
        fixedRad = (link->FixedAzimuth + (neighbour > at ? 0.0 : 180.0)) * kRadPerDeg;
        return true;
    }

    TCalcList &FList;
    std::vector<int> FColumn;
    std::vector<bool> FPositioned;
};

// The entries of the inverse of the factored matrix inside its band, by
// Takahashi's recurrence (Takahashi, Fagan & Chen 1973):
// Z_ij = −Σ_k L_kj Z_ki (i > j), Z_jj = 1/D_j − Σ_k L_kj Z_kj, for j from
// the last column back to the first. Linear in the number of unknowns.
class TBandInverse {
public:
    explicit TBandInverse(const TSolver &solver) {
        const TSparse &l = solver.matrixL().nestedExpression();
        const Eigen::VectorXd &d = solver.vectorD();
        FSize = static_cast<int>(d.size());
        for (int j = 0; j < l.outerSize(); ++j) {
            for (TSparse::InnerIterator it(l, j); it; ++it)
                FBand = std::max(FBand, static_cast<int>(it.row()) - j);
        }
        FZ.assign(static_cast<std::size_t>(FSize) * (FBand + 1), 0.0);
        for (int j = FSize - 1; j >= 0; --j) {
            for (int i = j + 1; i <= std::min(j + FBand, FSize - 1); ++i) {
                double z = 0.0;
                for (TSparse::InnerIterator it(l, j); it; ++it) {
                    if (it.row() > j)
                        z -= it.value() * At(static_cast<int>(it.row()), i);
                }
                Ref(i, j) = z;
            }
            double z = 1.0 / d[j];
            for (TSparse::InnerIterator it(l, j); it; ++it) {
                if (it.row() > j)
                    z -= it.value() * At(static_cast<int>(it.row()), j);
            }
            Ref(j, j) = z;
        }
    }

    // Entry (i, j) of the inverse; both inside the band.
    double At(int i, int j) const {
        if (i < j)
            std::swap(i, j);
        return FZ[static_cast<std::size_t>(j) * (FBand + 1) + (i - j)];
    }

private:
    double &Ref(int i, int j) { return FZ[static_cast<std::size_t>(j) * (FBand + 1) + (i - j)]; }

    int FSize = 0;
    int FBand = 0;
    std::vector<double> FZ;
};

double NormalisedDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Angles, azimuths, latitudes and departures that lead to the adjusted
// coordinates, for every view that shows them.
void WriteBack(TCalcList &list, const TNetwork &net, const Eigen::VectorXd &v) {
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        const TObservation &o = net.Observations[k];
        if (o.Kind != TObservation::Angle)
            continue;
        TCalcStation *s = list.StationAt(o.Item);
        s->CorrAngle = v[static_cast<Eigen::Index>(k)] / kRadPerDeg;
        s->AdjHozAngle = s->HozAngle + s->CorrAngle;
    }
    const int count = list.Count();
    for (int l = 1; l < count; l += 2) {
        TCalcLink *link = list.LinkAt(l);
        const int a = l - 1, b = l + 1;
        if (!net.Positioned(a) || !net.Positioned(b))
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
    if (count >= 5 && !net.Positioned(0) && !list.LinkAt(1)->HasFixedAzimuth)
        list.LinkAt(1)->AdjAzimuth =
            NormalisedDegrees(list.LinkAt(3)->AdjAzimuth - list.StationAt(2)->AdjHozAngle + 180.0);
    if (count >= 5 && !net.Positioned(count - 1) && !list.LinkAt(count - 2)->HasFixedAzimuth)
        list.LinkAt(count - 2)->AdjAzimuth =
            FindNextAzimuth(list.LinkAt(count - 4)->AdjAzimuth, list.StationAt(count - 3)->AdjHozAngle);
}

} // namespace

bool BandedLeastSquares(TCalcList &list, int firstIndex, int closedIndex,
                          const TAdjustmentSettings &settings, TAdjustmentResult &result,
                          std::string &failure) {
    result = {};
    result.Method = TAdjustmentMethod::LeastSquares;
    TNetwork net(list, firstIndex, closedIndex, settings);
    const int n = static_cast<int>(net.Observations.size());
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
    Eigen::VectorXd p(n);
    for (int k = 0; k < n; ++k)
        p[k] = 1.0 / (net.Observations[k].Sigma * net.Observations[k].Sigma);

    TSparse a, normal;
    Eigen::VectorXd w;
    TSolver solver;
    bool converged = false;
    for (int iteration = 0;; ++iteration) {
        net.Evaluate(a, w);
        normal = a.transpose() * (p.asDiagonal() * a);
        if (iteration == 0)
            solver.analyzePattern(normal);
        solver.factorize(normal);
        const double largest = normal.diagonal().cwiseAbs().maxCoeff();
        if (solver.info() != Eigen::Success || !(solver.vectorD().minCoeff() > kSingularPivot * largest)) {
            failure =
                "the least-squares adjustment cannot be made: the observations do not fix every station.";
            return false;
        }
        if (converged)
            break;
        if (iteration == kMaxIterations) {
            failure = "the least-squares adjustment does not converge after " +
                      std::to_string(kMaxIterations) + " iterations.";
            return false;
        }
        const Eigen::VectorXd dx = solver.solve(a.transpose() * p.cwiseProduct(w));
        if (!dx.allFinite()) {
            failure =
                "the least-squares adjustment cannot be made: the observations do not fix every station.";
            return false;
        }
        net.Move(dx);
        result.Iterations = iteration + 1;
        converged = dx.cwiseAbs().maxCoeff() < kConvergedM;
    }

    // Residuals: adjusted minus observed.
    const Eigen::VectorXd v = -w;
    const double vtpv = v.dot(p.cwiseProduct(v));
    const int f = result.DegreesOfFreedom;
    if (f > 0) {
        result.VarianceFactor = vtpv / f;
        const auto [lower, upper] = ChiSquareInterval95(f);
        result.GlobalTestPossible = true;
        result.ChiSquareLower = lower;
        result.ChiSquareUpper = upper;
        result.GlobalTestPassed = vtpv >= lower && vtpv <= upper;
    }
    const double scale = f > 0 ? result.VarianceFactor : 1.0;

    const TBandInverse q(solver);
    for (int i = 0; i < list.Count(); i += 2) {
        const int c = net.Column(i);
        if (c < 0)
            continue;
        Eigen::Matrix2d cov;
        cov << q.At(c, c), q.At(c, c + 1), q.At(c + 1, c), q.At(c + 1, c + 1);
        cov *= scale;
        const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eigen(cov);
        const Eigen::Vector2d major = eigen.eigenvectors().col(1);
        TAdjustedItem &item = result.Items[i];
        item.HasPrecision = true;
        item.SigmaNorthingM = std::sqrt(cov(0, 0));
        item.SigmaEastingM = std::sqrt(cov(1, 1));
        item.EllipseMajorM = std::sqrt(std::max(eigen.eigenvalues()[1], 0.0));
        item.EllipseMinorM = std::sqrt(std::max(eigen.eigenvalues()[0], 0.0));
        // The axis (N, E) has no sense of direction: its azimuth in [0, 180).
        double azimuth = std::atan2(major[1], major[0]) / kRadPerDeg;
        azimuth = std::fmod(azimuth + 360.0, 180.0);
        item.EllipseAzimuthDeg = azimuth >= 180.0 - 1e-12 ? 0.0 : azimuth;
    }

    // Standardised residual w = v / (σ·√r), r = 1 − p·aQaᵀ the redundancy number.
    const TRowSparse rows = a;
    double largestW = 0.0;
    for (int k = 0; k < n; ++k) {
        const TObservation &o = net.Observations[k];
        if (o.Kind == TObservation::Direction)
            continue;
        double qll = 0.0;
        for (TRowSparse::InnerIterator i(rows, k); i; ++i) {
            for (TRowSparse::InnerIterator j(rows, k); j; ++j)
                qll += i.value() * j.value() * q.At(static_cast<int>(i.col()), static_cast<int>(j.col()));
        }
        const double r = 1.0 - p[k] * qll;
        const double standardised = r > kUncheckedRedundancy ? v[k] / (o.Sigma * std::sqrt(r)) : 0.0;
        TAdjustedItem &item = result.Items[o.Item];
        if (o.Kind == TObservation::Angle) {
            item.HasAngleResidual = true;
            item.AngleResidualSec = v[k] * kSecPerRad;
            item.AngleStandardisedResidual = standardised;
        } else {
            item.HasDistanceResidual = true;
            item.DistanceResidualM = v[k];
            item.DistanceStandardisedResidual = standardised;
        }
        if (std::abs(standardised) > largestW) {
            largestW = std::abs(standardised);
            result.LargestResidualIndex = o.Item;
        }
    }
    WriteBack(list, net, v);
    return true;
}

} // namespace tess::test
