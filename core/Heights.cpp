/*
 * Carries elevations along a chain of stations and legs and settles what is left over between
 * fixed elevations. ComputeHeights works in passes over one THeightItem per list entry: it gathers
 * the fixed elevations and observed differences, checks the sections between fixed ones, carries
 * provisional elevations, then spreads the misclosures by length or adjusts them through
 * THeightChainSolver. The later passes read what the earlier ones left in result.Items, so their
 * order matters. A refusal ends the work with false and leaves result as filled up to then.
 */
#include "core/Heights.h"

#include "core/AngleText.h"
#include "core/Translation.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace tess {

namespace {

// Held untranslated; both places that log it pass it through TranslateText.
const char *const kSuccess = TESS_TRANSLATE_NOOP("tess::ComputationLog", "  Success...");

// Shortest text that reads back as the same double.
std::string ShortestText(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 suffice. to_chars writes no
    // terminating zero, hence the string is built from the end pointer.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : FormatFixed(value, 6);
}

std::string LegName(const TCalcLink &link) {
    return link.FromStation + " - " + link.ToStation;
}

// A leg weighs in with its horizontal distance; a sight without one has none.
double LegLengthM(const TCalcLink &link) {
    // The absolute value keeps a negative distance from cancelling another leg's length in a
    // section's sum.
    return std::abs(link.HozDist);
}

// The least-squares adjustment of a chain of elevations. The unknowns are
// the corrections to the elevations carried from the fixed ones with the
// observed height differences, so the reduced observations are only the
// misclosures; consecutive stations are joined by at most one observation,
// so the normal matrix is tridiagonal and is factored as L·D·Lᵀ (Golub & Van
// Loan, Matrix Computations, 4.3.6), and the diagonal of its inverse follows
// from Takahashi's recurrence Zjj = 1/dj + m(j+1)²·Z(j+1)(j+1).
class THeightChainSolver {
public:
    explicit THeightChainSolver(std::size_t unknowns)
        : FDiagonal(unknowns, 0.0), FOffDiagonal(unknowns, 0.0), FRight(unknowns, 0.0) {}

    // Observation from → to (indexes of unknowns, or npos for a fixed
    // station) with weight p and reduced observation l (observed minus
    // computed height difference).
    void Add(std::size_t from, std::size_t to, double p, double l) {
        // The observation equation is v = x(to) − x(from) − l, with coefficients +1 and −1. Each
        // end that is unknown therefore gains p on its diagonal, and p·l enters the right side
        // with the sign of its coefficient. A fixed end has no correction and drops out.
        if (to != npos) {
            FDiagonal[to] += p;
            FRight[to] += p * l;
        }
        if (from != npos) {
            FDiagonal[from] += p;
            FRight[from] -= p * l;
        }
        if (from != npos && to != npos) {
            // Only neighbours share an observation in a chain.
            const std::size_t low = from < to ? from : to;
            // The product of +1 and −1 is the same in either direction, so only the lower index
            // matters. This relies on the two unknowns having consecutive numbers, which the
            // caller ensures by numbering along the chain.
            FOffDiagonal[low] -= p;
        }
    }

    // The corrections and the diagonal of the inverse normal matrix (the
    // cofactors of the corrections); false when the matrix is not positive
    // definite (an unknown without an observation to a fixed station).
    bool Solve(std::vector<double> &x, std::vector<double> &cofactor) const {
        const std::size_t n = FDiagonal.size();
        std::vector<double> d(n), m(n, 0.0), y(n);
        for (std::size_t j = 0; j < n; ++j) {
            d[j] = FDiagonal[j];
            y[j] = FRight[j];
            if (j > 0) {
                // Eliminates unknown j − 1 from row j. Two unknowns between fixed ends with three
                // unit weights have the diagonal 2, 2 and the off-diagonal −1: d0 = 2, m1 = −0.5,
                // d1 = 2 − 0.5 = 1.5.
                m[j] = FOffDiagonal[j - 1] / d[j - 1];
                d[j] -= m[j] * FOffDiagonal[j - 1];
                y[j] -= m[j] * y[j - 1];
            }
            // Has to be tested before the next round divides by this pivot. The negated comparison
            // also catches NaN.
            if (!(d[j] > 0.0) || !std::isfinite(d[j]))
                return false;
        }
        x.assign(n, 0.0);
        cofactor.assign(n, 0.0);
        // The index is unsigned, so it is tested before it is decremented: j runs from n − 1 down
        // to 0, and n = 0 skips the loop and leaves both results empty.
        for (std::size_t j = n; j-- > 0;) {
            x[j] = y[j] / d[j];
            cofactor[j] = 1.0 / d[j];
            if (j + 1 < n) {
                x[j] -= m[j + 1] * x[j + 1];
                // Needs the cofactor of j + 1 finished, hence the backward order. In the example
                // of three unit weights the last one is 1/1.5 = 0.667 and the first 0.5 + 0.25 ·
                // 0.667 = 0.667, equal as the symmetry demands.
                cofactor[j] += m[j + 1] * m[j + 1] * cofactor[j + 1];
            }
        }
        return true;
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    // All three arrays have one entry per unknown and start at zero, since Add accumulates into
    // them. The last off-diagonal entry has no neighbour and is not read by Solve.
    std::vector<double> FDiagonal;
    std::vector<double> FOffDiagonal; // between unknown j and j + 1
    std::vector<double> FRight;
};

} // namespace

// Reports the first value at fault only. The text starts in lower case and has no full stop
// because ComputeHeights sets it after its own opening words and adds the stop.
std::string THeightSettings::SettingsFault() const {
    // Written so that NaN fails every test.
    auto outside = [](double value, double low, double high) { return !(value >= low && value <= high); };
    if (outside(SigmaHeightMm, kMinSigmaHeightMm, kMaxSigmaHeightMm))
        return TranslateText("tess::ComputationLog", "the height difference's standard deviation ") +
               ShortestText(SigmaHeightMm) + TranslateText("tess::ComputationLog", " mm is outside ") +
               ShortestText(kMinSigmaHeightMm) + TranslateText("tess::ComputationLog", " mm to ") +
               ShortestText(kMaxSigmaHeightMm) + TranslateText("tess::ComputationLog", " mm");
    if (outside(SigmaHeightPpm, 0.0, kMaxSigmaHeightPpm))
        return TranslateText("tess::ComputationLog", "the height difference's standard deviation ") +
               ShortestText(SigmaHeightPpm) + TranslateText("tess::ComputationLog", " ppm is outside 0 to ") +
               ShortestText(kMaxSigmaHeightPpm) + TranslateText("tess::ComputationLog", " ppm");
    if (outside(StandardK, kMinHeightStandardK, kMaxHeightStandardK))
        return TranslateText("tess::ComputationLog", "the vertical closure standard's K ") +
               ShortestText(StandardK) + TranslateText("tess::ComputationLog", " mm is outside ") +
               ShortestText(kMinHeightStandardK) + TranslateText("tess::ComputationLog", " mm to ") +
               ShortestText(kMaxHeightStandardK) + TranslateText("tess::ComputationLog", " mm");
    return {};
}

bool HasHeights(const TCalcList &list) {
    // Every computation asks, with or without heights: one look at each item.
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        const TTraverseItem *item = list.Items(i);
        // The cast follows IsStationItem, so each item is read as the type it reports itself to
        // be.
        if (item->IsStationItem() ? static_cast<const TCalcStation *>(item)->HasFixedElevation
                                  : static_cast<const TCalcLink *>(item)->HasHeightDifference)
            return true;
    }
    return false;
}

bool ComputeHeights(const TCalcList &list, const THeightSettings &settings, TAdjustmentMethod method,
                    THeightResult &result, const std::function<void(const std::string &)> &message) {
    // Cleared before the early return, so a result used for an earlier traverse keeps none of its
    // figures.
    result = {};
    if (!HasHeights(list))
        return true;
    result.HasHeights = true;
    // An empty std::function would throw when called, so a caller without a log may pass one.
    auto say = [&message](const std::string &line) {
        if (message)
            message(line);
    };
    // Returns false in every case, so that a caller can log, record the item and leave in one
    // statement. Index −1 stands for a fault that belongs to no single item.
    auto refuse = [&](int index, const std::string &why) {
        say("    " + why);
        result.FaultIndex = index;
        return false;
    };
    say(TranslateText("tess::ComputationLog", "Computing elevations..."));
    if (const std::string fault = settings.SettingsFault(); !fault.empty())
        return refuse(-1, TranslateText("tess::ComputationLog", "The heights cannot be computed: ") + fault +
                              ".");

    const int count = list.Count();
    std::vector<THeightItem> &items = result.Items;
    // Sized once, before references to the entries are handed out by item().
    items.assign(static_cast<std::size_t>(count), {});
    auto item = [&items](int i) -> THeightItem & { return items[static_cast<std::size_t>(i)]; };
    std::vector<int> fixed;
    for (int i = 0; i < count; ++i) {
        if (const TCalcStation *s = list.StationAt(i); s != nullptr && s->HasFixedElevation) {
            if (!std::isfinite(s->FixedElevation))
                return refuse(
                    i, TranslateText("tess::ComputationLog", "Station ") + s->Name +
                           TranslateText("tess::ComputationLog", ": the elevation is not a finite number."));
            item(i).HasElevation = item(i).IsFixed = true;
            item(i).ElevationM = s->FixedElevation;
            // Pushed in list order, so front() and back() are the outermost fixed stations and
            // neighbours in the vector bound a section.
            fixed.push_back(i);
        } else if (const TCalcLink *l = list.LinkAt(i); l != nullptr && l->HasHeightDifference) {
            if (!std::isfinite(l->HeightDifference))
                return refuse(i, TranslateText("tess::ComputationLog", "Leg ") + LegName(*l) +
                                     TranslateText("tess::ComputationLog",
                                                   ": the height difference is not a finite number."));
            item(i).HasHeightDifference = true;
            item(i).HeightDifferenceM = l->HeightDifference;
        }
    }
    if (fixed.empty()) {
        say(TranslateText("tess::ComputationLog", "    No fixed elevation: the stations get no elevations."));
        say(TranslateText("tess::ComputationLog", kSuccess));
        return true;
    }
    // Dereferences the link unchecked: call it with the odd index of a leg only, and count on the
    // figure only where HasHeightDifference is set.
    auto observed = [&list](int linkIndex) { return list.LinkAt(linkIndex)->HeightDifference; };

    // Each section between consecutive fixed elevations, checked first so
    // that a leg without a height difference refuses the heights before
    // anything is carried.
    for (std::size_t k = 0; k + 1 < fixed.size(); ++k) {
        // With n fixed elevations there are n − 1 sections; a single one gives none, and nothing
        // is checked.
        TVerticalSection section;
        section.FirstIndex = fixed[k];
        section.LastIndex = fixed[k + 1];
        double sum = 0.0;
        for (int i = section.FirstIndex + 1; i < section.LastIndex; i += 2) {
            const TCalcLink &link = *list.LinkAt(i);
            if (!link.HasHeightDifference)
                return refuse(i, TranslateText("tess::ComputationLog", "Leg ") + LegName(link) +
                                     TranslateText("tess::ComputationLog",
                                                   ": no height difference, but the leg lies between the "
                                                   "fixed elevations of ") +
                                     list.StationAt(section.FirstIndex)->Name +
                                     TranslateText("tess::ComputationLog", " and ") +
                                     list.StationAt(section.LastIndex)->Name + ".");
            sum += link.HeightDifference;
            section.LengthM += LegLengthM(link);
        }
        // Positive when the observed differences climb too little: from 100.000 m to 102.000 m
        // with a sum of 1.988 m leaves +0.012 m, the amount to be added to the legs.
        section.MisclosureM = list.StationAt(section.LastIndex)->FixedElevation -
                              list.StationAt(section.FirstIndex)->FixedElevation - sum;
        // The length goes to kilometres under the root and the result from millimetres to metres.
        // With K = 12 a section of 250 m may miss by 12 · √0.25 = 6 mm, stored as 0.006.
        section.AllowanceM = settings.StandardK * std::sqrt(section.LengthM / 1000.0) / 1000.0;
        // Legs without length give an allowance of 0, which a rounding remainder would exceed; the
        // second test can still let such a section pass.
        section.Passed =
            std::abs(section.MisclosureM) <= section.AllowanceM || IsNoClosure(section.MisclosureM);
        result.Sections.push_back(section);
    }

    // The stations the heights reach: from the first fixed elevation back and
    // from the last one on, as far as the legs carry height differences.
    int top = fixed.front();
    // Moves one station at a time and stops at the start of the list or at the first leg without a
    // height difference. Stations beyond that gap get no elevation, even if further legs carry
    // differences.
    while (top >= 2 && list.LinkAt(top - 1)->HasHeightDifference)
        top -= 2;
    int bottom = fixed.back();
    while (bottom + 2 < count && list.LinkAt(bottom + 1)->HasHeightDifference)
        bottom += 2;

    // Elevations carried with the observed height differences: the answer
    // outside the sections, the approximation inside them.
    for (int i = fixed.front(); i > top; i -= 2) {
        // The height difference runs in list order, from station i − 2 to station i, so going
        // backwards it is subtracted.
        if (!item(i - 2).IsFixed)
            item(i - 2).ElevationM = item(i).ElevationM - observed(i - 1);
    }
    for (int i = fixed.front(); i < bottom; i += 2) {
        // A fixed station keeps its own figure and the carrying starts afresh from it. The
        // misclosure of a section thus stays wholly in its last leg instead of running on into the
        // next section.
        if (!item(i + 2).IsFixed)
            item(i + 2).ElevationM = item(i).ElevationM + observed(i + 1);
    }
    // Between top and bottom there is no gap: the section pass refused missing differences inside,
    // and the two searches stopped at them outside.
    for (int i = top; i <= bottom; i += 2)
        item(i).HasElevation = true;
    for (int i = top + 1; i < bottom; i += 2) {
        item(i).HasCorrHeightDifference = true;
        // The final value for legs outside the sections when the misclosure is spread by length;
        // legs inside are overwritten below.
        item(i).CorrHeightDifferenceM = observed(i);
    }
    if (fixed.size() == 1)
        say(TranslateText("tess::ComputationLog", "    One fixed elevation (") +
            list.StationAt(fixed.front())->Name +
            TranslateText("tess::ComputationLog", "): the elevations are carried without a check."));
    for (const TVerticalSection &s : result.Sections)
        say(TranslateText("tess::ComputationLog", "    Vertical section ") +
            list.StationAt(s.FirstIndex)->Name + " - " + list.StationAt(s.LastIndex)->Name +
            TranslateText("tess::ComputationLog", " : misclosure = ") + FormatFixed(s.MisclosureM, 3) +
            TranslateText("tess::ComputationLog", " m, allowance = ") + FormatFixed(s.AllowanceM, 3) +
            " m, " +
            (s.Passed ? TranslateText("tess::ComputationLog", "passed.")
                      : TranslateText("tess::ComputationLog", "failed.")));

    if (method != TAdjustmentMethod::LeastSquares) {
        // The misclosure in proportion to the legs' lengths, whatever rule
        // spread the plane closure: heights have no latitude or departure.
        for (const TVerticalSection &s : result.Sections) {
            // Dividing by a zero length has to be ruled out here. A misclosure that IsNoClosure
            // accepts goes on, and its legs get a share of 0.
            if (!(s.LengthM > 0.0) && !IsNoClosure(s.MisclosureM))
                return refuse(
                    -1, TranslateText("tess::ComputationLog", "Vertical section ") +
                            list.StationAt(s.FirstIndex)->Name + " - " + list.StationAt(s.LastIndex)->Name +
                            TranslateText("tess::ComputationLog",
                                          ": the legs have no length to spread the misclosure of ") +
                            FormatFixed(s.MisclosureM, 3) +
                            TranslateText("tess::ComputationLog", " m over."));
            double elevation = item(s.FirstIndex).ElevationM;
            for (int i = s.FirstIndex + 1; i < s.LastIndex; i += 2) {
                // A misclosure of 0.012 m over legs of 100, 200 and 300 m gives shares of 0.002,
                // 0.004 and 0.006 m, which add up to the whole.
                const double share =
                    s.LengthM > 0.0 ? s.MisclosureM * LegLengthM(*list.LinkAt(i)) / s.LengthM : 0.0;
                item(i).CorrHeightDifferenceM = observed(i) + share;
                elevation += item(i).CorrHeightDifferenceM;
                // The fixed end keeps its own figure; the rounding of the sum stays behind.
                if (i + 1 != s.LastIndex)
                    item(i + 1).ElevationM = elevation;
            }
        }
    } else {
        say(std::string(TranslateText("tess::ComputationLog", "    Adjustment of the heights : ")) +
            AdjustmentMethodTitle(TAdjustmentMethod::LeastSquares));
        say(TranslateText("tess::ComputationLog",
                          "    A-priori standard deviation of a height difference : ") +
            FormatFixed(settings.SigmaHeightMm, 1) + TranslateText("tess::ComputationLog", " mm + ") +
            FormatFixed(settings.SigmaHeightPpm, 1) + TranslateText("tess::ComputationLog", " ppm"));
        // Indexed like the list. Links, fixed stations and stations out of reach keep npos, which
        // the solver and correction() take as having no unknown.
        std::vector<std::size_t> unknown(static_cast<std::size_t>(count), THeightChainSolver::npos);
        std::size_t unknowns = 0;
        for (int i = top; i <= bottom; i += 2) {
            // Numbered along the chain, so neighbouring unknown stations get consecutive numbers,
            // as the solver's single off-diagonal requires. Where a fixed station stands between
            // two unknowns, no observation joins them and their off-diagonal entry stays 0.
            if (!item(i).IsFixed)
                unknown[static_cast<std::size_t>(i)] = unknowns++;
        }
        // Observed minus computed with the carried elevations: zero but on
        // the last leg of each section, which holds its misclosure.
        auto reduced = [&](int i) { return observed(i) - (item(i + 1).ElevationM - item(i - 1).ElevationM); };
        auto weight = [&](int i) {
            // With 5 mm + 10 ppm a leg of 200 m has σ = 5 + 2 = 7 mm and the weight 1 / 0.007² ≈
            // 20408. The constant part is above zero once the settings are accepted, so a leg of
            // no length does not divide by zero.
            const double sigma = settings.SigmaHeightM(LegLengthM(*list.LinkAt(i)));
            return 1.0 / (sigma * sigma);
        };
        THeightChainSolver solver(unknowns);
        int observations = 0;
        for (int i = top + 1; i < bottom; i += 2) {
            // On the last leg of a section the reduced observation is the misclosure with the
            // opposite sign, as it is observed minus computed.
            solver.Add(unknown[static_cast<std::size_t>(i - 1)], unknown[static_cast<std::size_t>(i + 1)],
                       weight(i), reduced(i));
            ++observations;
        }
        std::vector<double> x, cofactor;
        if (!solver.Solve(x, cofactor))
            return refuse(
                -1, TranslateText(
                        "tess::ComputationLog",
                        "The least-squares adjustment of the heights cannot be made: an elevation is not "
                        "tied to a fixed one."));
        auto correction = [&](int station) {
            const std::size_t u = unknown[static_cast<std::size_t>(station)];
            return u == THeightChainSolver::npos ? 0.0 : x[u];
        };
        double vtpv = 0.0;
        for (int i = top + 1; i < bottom; i += 2) {
            // Adjusted minus observed. This must run before the corrections are added to the
            // elevations, because reduced() reads ElevationM. Three legs of equal weight with a
            // misclosure of 0.012 m get 0.004 m each, and with σ = 7 mm vTPv is 3 · 4² / 7² ≈
            // 0.98.
            const double v = correction(i + 1) - correction(i - 1) - reduced(i);
            vtpv += weight(i) * v * v;
            item(i).HasHeightResidual = true;
            item(i).HeightResidualM = v;
            item(i).CorrHeightDifferenceM = observed(i) + v;
        }
        THeightAdjustment &a = result.Adjustment;
        a.Made = true;
        a.ObservationCount = observations;
        a.UnknownCount = static_cast<int>(unknowns);
        // A chain has one leg fewer than stations, so this equals the number of fixed stations
        // less one. Four stations with both ends fixed have 3 observations, 2 unknowns and 1
        // degree of freedom.
        a.DegreesOfFreedom = observations - a.UnknownCount;
        if (a.DegreesOfFreedom > 0) {
            // Without redundancy this block is skipped, which avoids a division by zero and leaves
            // the factor at its default.
            a.VarianceFactor = vtpv / a.DegreesOfFreedom;
            const auto [lower, upper] = ChiSquareInterval95(a.DegreesOfFreedom);
            a.GlobalTestPossible = true;
            a.ChiSquareLower = lower;
            a.ChiSquareUpper = upper;
            // The bounds apply to vTPv itself, not to the variance factor, which is already
            // divided by the degrees of freedom.
            a.GlobalTestPassed = vtpv >= lower && vtpv <= upper;
        }
        // The factor scales the cofactors whether or not the global test passed; without
        // redundancy the a-priori σ stands.
        const double scale = a.GlobalTestPossible ? a.VarianceFactor : 1.0;
        for (int i = top; i <= bottom; i += 2) {
            const std::size_t u = unknown[static_cast<std::size_t>(i)];
            if (u == THeightChainSolver::npos)
                continue;
            // Turns the carried elevation into the adjusted one. Fixed stations were skipped above
            // and keep their figure.
            item(i).ElevationM += x[u];
            item(i).HasSigmaElevation = true;
            // The weights are in 1/m², so the cofactors are in m² and the root in metres.
            item(i).SigmaElevationM = std::sqrt(scale * cofactor[u]);
        }
        say(TranslateText("tess::ComputationLog", "    Observations = ") +
            std::to_string(a.ObservationCount) + TranslateText("tess::ComputationLog", ", unknowns = ") +
            std::to_string(a.UnknownCount) +
            TranslateText("tess::ComputationLog", ", degrees of freedom = ") +
            std::to_string(a.DegreesOfFreedom));
        if (a.GlobalTestPossible) {
            say(TranslateText("tess::ComputationLog", "    Height variance factor = ") +
                FormatFixed(a.VarianceFactor, 3));
            say(TranslateText("tess::ComputationLog",
                              "    Global test of the heights (chi-square, 95 %) : ") +
                std::string(a.GlobalTestPassed ? TranslateText("tess::ComputationLog", "passed")
                                               : TranslateText("tess::ComputationLog", "failed")) +
                TranslateText("tess::ComputationLog", ", vTPv = ") + FormatFixed(vtpv, 2) +
                TranslateText("tess::ComputationLog", ", accepted from ") + FormatFixed(a.ChiSquareLower, 2) +
                TranslateText("tess::ComputationLog", " to ") + FormatFixed(a.ChiSquareUpper, 2));
        } else {
            say(TranslateText(
                "tess::ComputationLog",
                "    No redundancy in the heights: the global test cannot be made; the standard deviations "
                "are a "
                "priori."));
        }
    }

    // Finite input can still overflow once summed, for instance two differences of 1e308. Stations
    // and legs are walked together, as fields that do not apply are zero and pass.
    for (int i = top; i <= bottom; ++i) {
        const THeightItem &h = item(i);
        if (!std::isfinite(h.ElevationM) || !std::isfinite(h.CorrHeightDifferenceM) ||
            !std::isfinite(h.SigmaElevationM) || !std::isfinite(h.HeightResidualM)) {
            if (const TCalcStation *s = list.StationAt(i))
                return refuse(i,
                              TranslateText("tess::ComputationLog", "Station ") + s->Name +
                                  TranslateText("tess::ComputationLog",
                                                ": the elevation overflows; check the height differences."));
            return refuse(
                i, TranslateText("tess::ComputationLog", "Leg ") + LegName(*list.LinkAt(i)) +
                       TranslateText(
                           "tess::ComputationLog",
                           ": the corrected height difference overflows; check the height differences."));
        }
    }
    say(TranslateText("tess::ComputationLog", kSuccess));
    return true;
}

} // namespace tess
