#include "files/field/FieldReduction.h"

#include "core/AngleText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace tess {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr std::size_t kMostStations = 999; // what the input table holds

double Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360.0;
    return d >= 360.0 ? d - 360.0 : d;
}

double Wrap180(double degrees) {
    double d = Wrap360(degrees);
    return d > 180.0 ? d - 360.0 : d;
}

// The mean of directions near each other, taken around the first so that
// 359°59' and 0°01' mean 0°.
double MeanDirection(const std::vector<double> &directions) {
    double sum = 0;
    for (double d : directions)
        sum += Wrap180(d - directions.front());
    return Wrap360(directions.front() + sum / static_cast<double>(directions.size()));
}

std::optional<double> Mean(const std::vector<double> &values) {
    if (values.empty())
        return std::nullopt;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

// A table cell holds no control character (a tab, a line break, a NUL);
// a point id from a file might.
std::string CellText(const std::string &name) {
    std::string text = name;
    for (char &c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return text;
}

// One target of one setup, as its pointings gave it.
struct TTarget {
    std::string Name;
    std::vector<std::optional<double>> SetHorizontals; // each set's face mean, circle degrees
    std::vector<double> Collimations;                  // 2c of each pair, degrees
    std::vector<double> IndexErrors;                   // of each pair, degrees
    std::vector<double> PairZeniths, SingleZeniths;    // degrees
    std::vector<double> SlopeDistances, FileHorizontal, FileHeight, TargetHeights;
    bool EveryTargetHeight = true;
    std::size_t FirstLine = 0;
};

struct TSetupWork {
    const TFieldSetup *First = nullptr; // the station line
    std::optional<double> InstrumentHeight;
    std::string NamedBacksight;
    std::vector<const TFieldObservation *> Observations;
    std::vector<TTarget> Targets;
    std::string Backsight, Foresight;

    TTarget *Find(const std::string &name) {
        for (TTarget &t : Targets)
            if (t.Name == name)
                return &t;
        return nullptr;
    }
};

// Face left and right pointings of each target paired in order: the k-th
// of face left with the k-th of face right. A face right left over has no
// face left to be meaned with.
void BuildTargets(TSetupWork &work, std::vector<TFieldSkipped> &skipped) {
    struct TFaces {
        std::vector<const TFieldObservation *> Left, Right;
    };
    std::vector<std::pair<std::string, TFaces>> byTarget;
    for (const TFieldObservation *o : work.Observations) {
        auto it = std::find_if(byTarget.begin(), byTarget.end(), [&](const auto &e) { return e.first == o->Target; });
        if (it == byTarget.end()) {
            byTarget.push_back({o->Target, {}});
            it = byTarget.end() - 1;
        }
        TFace face = o->Face;
        if (face == TFace::Unknown)
            face = o->Zenith && Wrap360(*o->Zenith) > 180.0 ? TFace::Right : TFace::Left;
        (face == TFace::Right ? it->second.Right : it->second.Left).push_back(o);
    }
    for (auto &[name, faces] : byTarget) {
        TTarget target;
        target.Name = name;
        const std::size_t left = faces.Left.size();
        for (std::size_t k = left; k < faces.Right.size(); ++k)
            skipped.push_back({faces.Right[k]->Line, "face 2 without face 1 (" + name + ")"});
        if (left == 0)
            continue;
        target.FirstLine = faces.Left.front()->Line;
        auto takeDistances = [&target](const TFieldObservation &o) {
            if (o.SlopeDistance) {
                double s = *o.SlopeDistance;
                if (o.PpmToApply)
                    s *= 1.0 + *o.PpmToApply * 1e-6;
                if (o.PrismConstantToApply)
                    s += *o.PrismConstantToApply;
                target.SlopeDistances.push_back(s);
            }
            if (o.HorizontalDistance)
                target.FileHorizontal.push_back(*o.HorizontalDistance);
            if (o.HeightDifference)
                target.FileHeight.push_back(*o.HeightDifference);
            if (o.TargetHeight)
                target.TargetHeights.push_back(*o.TargetHeight);
            else
                target.EveryTargetHeight = false;
        };
        for (std::size_t k = 0; k < left; ++k) {
            const TFieldObservation &l = *faces.Left[k];
            const TFieldObservation *r = k < faces.Right.size() ? faces.Right[k] : nullptr;
            takeDistances(l);
            if (r != nullptr)
                takeDistances(*r);
            std::optional<double> h;
            if (l.Horizontal && r != nullptr && r->Horizontal) {
                const double difference = Wrap180(*l.Horizontal - (*r->Horizontal - 180.0));
                target.Collimations.push_back(difference);
                h = Wrap360(*l.Horizontal - difference / 2.0);
            } else if (l.Horizontal) {
                h = Wrap360(*l.Horizontal);
            } else if (r != nullptr && r->Horizontal) {
                h = Wrap360(*r->Horizontal - 180.0);
            }
            target.SetHorizontals.push_back(h);
            if (l.Zenith && r != nullptr && r->Zenith) {
                target.PairZeniths.push_back((*l.Zenith - *r->Zenith + 360.0) / 2.0);
                target.IndexErrors.push_back((*l.Zenith + *r->Zenith - 360.0) / 2.0);
            } else if (l.Zenith) {
                target.SingleZeniths.push_back(*l.Zenith);
            } else if (r != nullptr && r->Zenith) {
                target.SingleZeniths.push_back(360.0 - *r->Zenith);
            }
        }
        work.Targets.push_back(std::move(target));
    }
}

// Slope distance and zenith to the horizontal distance and the height
// difference of the instrument's axis and the target, with the Earth's
// curvature and refraction: D = Y - A X Y, dH = X + B Y^2, X = S cos z,
// Y = S sin z, A = (1 - k/2) / R, B = (1 - k) / (2 R), as total stations
// reduce their distances (Rueger, Electronic Distance Measurement, ch. on
// reductions of slope distances).
void SlopeToLevel(double slopeM, double zenithDeg, double k, double radiusM, double &horizontalM,
                  double &verticalM) {
    const double x = slopeM * std::cos(zenithDeg * kRadPerDeg);
    const double y = slopeM * std::sin(zenithDeg * kRadPerDeg);
    horizontalM = y - (1.0 - k / 2.0) / radiusM * x * y;
    verticalM = x + (1.0 - k) / (2.0 * radiusM) * y * y;
}

struct TControl {
    TFieldPoint Point;
    std::string Source; // "line 4" or "control.csv line 2"
};

double Apart(const TFieldPoint &a, const TFieldPoint &b) {
    return std::hypot(a.Northing - b.Northing, a.Easting - b.Easting);
}

std::string Mm(double metres) {
    return FormatFixed(metres * 1000.0, 1) + " mm";
}

std::string Sec(double seconds) {
    return FormatFixed(seconds, 1) + "\"";
}

// D°MM'SS.SS", for the report.
std::string Dms(double degrees, int decimals = 2) {
    const double unit = std::pow(10.0, decimals);
    const auto total = static_cast<long long>(std::llround(std::fabs(degrees) * 3600.0 * unit));
    const long long whole = total / static_cast<long long>(3600 * unit);
    const long long rest = total % static_cast<long long>(3600 * unit);
    const long long minutes = rest / static_cast<long long>(60 * unit);
    const double seconds = static_cast<double>(rest % static_cast<long long>(60 * unit)) / unit;
    std::string text = degrees < 0 && total != 0 ? "-" : "";
    text += std::to_string(whole) + "\xC2\xB0" + (minutes < 10 ? "0" : "") + std::to_string(minutes) + "'" +
            (seconds < 10 ? "0" : "") + FormatFixed(seconds, decimals) + "\"";
    return text;
}

std::string Signed(double value, int decimals) {
    const std::string text = FormatFixed(value, decimals);
    return text[0] == '-' ? text : "+" + text;
}

} // namespace

const char *FieldFormatName(TFieldFormat format) {
    switch (format) {
    case TFieldFormat::Gsi:
        return "gsi";
    case TFieldFormat::Sdr:
        return "sdr";
    case TFieldFormat::Rw5:
        return "rw5";
    case TFieldFormat::LandXml:
        return "landxml";
    }
    return "gsi";
}

std::string PackedAngleText(double degrees) {
    const long long total = std::llround(Wrap360(degrees) * 360000.0); // hundredths of a second
    const long long d = total / 360000 % 360;
    const long long m = total / 6000 % 60;
    const long long s = total % 6000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld%04lld", d, m, s);
    return text;
}

bool ReadControlPoints(std::string_view text, const std::string &name, std::vector<TFieldPoint> &points,
                       std::string &fault) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string line(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (TrimmedView(line).empty())
            continue;
        std::vector<std::string> fields;
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = line.find(',', from);
            std::string field = Trim(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
                field = field.substr(1, field.size() - 2);
            fields.push_back(field);
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        const std::string where = name + " line " + std::to_string(lineNumber);
        if (fields.size() < 3 || fields[0].empty()) {
            fault = where + ": not point, northing, easting[, elevation, description]";
            return false;
        }
        TFieldPoint point;
        point.Line = lineNumber;
        point.Name = fields[0];
        try {
            if (fields[1].empty() || fields[2].empty())
                throw TConversionError(fields[1].empty() ? fields[1] : fields[2]);
            point.Northing = StrToFloatEx(fields[1]);
            point.Easting = StrToFloatEx(fields[2]);
            if (fields.size() > 3 && !fields[3].empty())
                point.Elevation = StrToFloatEx(fields[3]);
        } catch (const TConversionError &e) {
            if (lineNumber == 1 && points.empty())
                continue; // a heading
            fault = where + ": \"" + e.Text().substr(0, 40) + "\" is not a number";
            return false;
        }
        if (!std::isfinite(point.Northing) || !std::isfinite(point.Easting)) {
            fault = where + ": a coordinate that is not a finite number";
            return false;
        }
        if (fields.size() > 4)
            point.Description = fields[4];
        points.push_back(std::move(point));
    }
    return true;
}

TReduction ReduceField(const TFieldData &data, const TReductionOptions &options) {
    TReduction r;
    r.Format = data.Format;
    r.Job = data.Job;
    r.Date = data.Date;
    r.Instrument = data.Instrument;
    r.Refraction = options.Refraction;
    r.EarthRadiusM = options.EarthRadiusM;
    r.Skipped = data.Skipped;
    r.Warnings = data.Warnings;
    const TReductionTolerances &tol = options.Tolerances;

    // Control: the file's records first, then the control file's.
    std::map<std::string, TControl> control;
    for (const TFieldPoint &p : data.Points) {
        const auto [it, added] = control.try_emplace(p.Name, TControl{p, "line " + std::to_string(p.Line)});
        if (added)
            r.Control.push_back(p);
        if (!added && Apart(it->second.Point, p) > 0.001)
            r.Warnings.push_back("Point " + p.Name + " has two positions in the field file, " +
                                 Mm(Apart(it->second.Point, p)) + " apart: the one of " + it->second.Source +
                                 " is used, not that of line " + std::to_string(p.Line) + ".");
    }
    for (const TFieldPoint &p : options.Control) {
        const std::string source = options.ControlName + " line " + std::to_string(p.Line);
        const auto [it, added] = control.try_emplace(p.Name, TControl{p, source});
        if (added)
            r.Control.push_back(p);
        if (!added && Apart(it->second.Point, p) > 0.001)
            r.Warnings.push_back("Control point " + p.Name + " of " + source + " lies " +
                                 Mm(Apart(it->second.Point, p)) + " from the field file's (" + it->second.Source +
                                 "): the field file's is used.");
    }

    // Setups one after the other over the same station are one setup.
    std::vector<TSetupWork> setups;
    for (const TFieldSetup &s : data.Setups) {
        if (!setups.empty() && setups.back().First->Station == s.Station) {
            TSetupWork &same = setups.back();
            if (s.InstrumentHeight && same.InstrumentHeight &&
                std::fabs(*s.InstrumentHeight - *same.InstrumentHeight) > 0.0005)
                r.Warnings.push_back("Station " + s.Station + " is set up again on line " + std::to_string(s.Line) +
                                     " with another instrument height: the one of line " +
                                     std::to_string(same.First->Line) + " is used.");
            if (!same.InstrumentHeight)
                same.InstrumentHeight = s.InstrumentHeight;
            for (const TFieldObservation &o : s.Observations)
                same.Observations.push_back(&o);
            continue;
        }
        TSetupWork work;
        work.First = &s;
        work.InstrumentHeight = s.InstrumentHeight;
        work.NamedBacksight = s.Backsight;
        for (const TFieldObservation &o : s.Observations)
            work.Observations.push_back(&o);
        setups.push_back(std::move(work));
    }
    for (TSetupWork &w : setups)
        BuildTargets(w, r.Skipped);

    if (setups.empty()) {
        r.Refusal = "it holds no setup of the instrument";
    }

    // The chain: each setup's backsight the station before it, its
    // foresight the one after it; at the ends the references.
    const std::size_t n = setups.size();
    auto hasHorizontal = [](const TTarget *t) {
        return t != nullptr && std::any_of(t->SetHorizontals.begin(), t->SetHorizontals.end(),
                                           [](const auto &h) { return h.has_value(); });
    };
    for (std::size_t i = 0; i < n; ++i) {
        TSetupWork &w = setups[i];
        const std::string &station = w.First->Station;
        if (i > 0) {
            if (w.Find(setups[i - 1].First->Station) != nullptr)
                w.Backsight = setups[i - 1].First->Station;
            else
                r.Warnings.push_back("The setup at " + station + " (line " + std::to_string(w.First->Line) +
                                     ") has no pointing to its backsight " + setups[i - 1].First->Station + ".");
        } else {
            const std::string next = n > 1 ? setups[1].First->Station : std::string();
            std::vector<const TTarget *> candidates;
            for (const TTarget &t : w.Targets)
                if (t.Name != next && t.Name != station && hasHorizontal(&t))
                    candidates.push_back(&t);
            const TTarget *chosen = nullptr;
            for (const TTarget *t : candidates)
                if (!w.NamedBacksight.empty() && t->Name == w.NamedBacksight)
                    chosen = t;
            for (const TTarget *t : candidates)
                if (chosen == nullptr && control.count(t->Name) != 0)
                    chosen = t;
            if (chosen == nullptr && !candidates.empty())
                chosen = candidates.front();
            if (chosen != nullptr)
                w.Backsight = chosen->Name;
        }
        if (i + 1 < n) {
            if (w.Find(setups[i + 1].First->Station) != nullptr)
                w.Foresight = setups[i + 1].First->Station;
            else
                r.Warnings.push_back("The setup at " + station + " (line " + std::to_string(w.First->Line) +
                                     ") has no pointing to its foresight " + setups[i + 1].First->Station + ".");
        } else {
            const TTarget *chosen = nullptr;
            for (const TTarget &t : w.Targets)
                if (chosen == nullptr && t.Name != w.Backsight && t.Name != station && hasHorizontal(&t) &&
                    control.count(t.Name) != 0)
                    chosen = &t;
            // A single setup closes on its other target even without control.
            for (const TTarget &t : w.Targets)
                if (chosen == nullptr && n == 1 && t.Name != w.Backsight && t.Name != station && hasHorizontal(&t))
                    chosen = &t;
            if (chosen != nullptr)
                w.Foresight = chosen->Name;
        }
    }

    // Faces, sets, angles and distances of each setup.
    std::map<std::pair<std::size_t, std::string>, TDirectionReport> measured; // (setup, target)
    for (std::size_t setupIndex = 0; setupIndex < n; ++setupIndex) {
        TSetupWork &w = setups[setupIndex];
        TSetupReport s;
        s.Line = w.First->Line;
        s.Station = w.First->Station;
        s.InstrumentHeight = w.InstrumentHeight;
        s.Backsight = w.Backsight;
        s.Foresight = w.Foresight;
        std::vector<double> collimations, indexErrors;
        const TTarget *back = w.Backsight.empty() ? nullptr : w.Find(w.Backsight);
        std::vector<double> backSets;
        if (back != nullptr)
            for (const auto &h : back->SetHorizontals)
                if (h)
                    backSets.push_back(*h);
        for (const TTarget &t : w.Targets) {
            collimations.insert(collimations.end(), t.Collimations.begin(), t.Collimations.end());
            indexErrors.insert(indexErrors.end(), t.IndexErrors.begin(), t.IndexErrors.end());
            TDirectionReport d;
            d.Target = t.Name;
            std::vector<double> reduced;
            for (std::size_t k = 0; k < t.SetHorizontals.size(); ++k) {
                if (!t.SetHorizontals[k])
                    continue;
                const double origin = backSets.empty() ? 0.0 : backSets[std::min(k, backSets.size() - 1)];
                reduced.push_back(Wrap360(*t.SetHorizontals[k] - origin));
            }
            d.Sets = static_cast<int>(reduced.size());
            if (!reduced.empty()) {
                d.DirectionDeg = MeanDirection(reduced);
                if (reduced.size() >= 2) {
                    double spread = 0;
                    for (double v : reduced)
                        spread = std::max(spread, std::fabs(Wrap180(v - *d.DirectionDeg)) * 3600.0);
                    d.SpreadSec = spread;
                    if (spread > tol.SpreadSec && &t != back)
                        r.Warnings.push_back("At " + s.Station + " the sets of the direction to " + t.Name +
                                             " spread " + Sec(spread) + ", more than the " + Sec(tol.SpreadSec) +
                                             " allowed.");
                }
            }
            d.ZenithDeg = !t.PairZeniths.empty() ? Mean(t.PairZeniths) : Mean(t.SingleZeniths);
            d.SlopeDistanceM = Mean(t.SlopeDistances);
            const std::optional<double> targetHeight =
                t.EveryTargetHeight ? Mean(t.TargetHeights) : std::optional<double>();
            if (d.SlopeDistanceM && d.ZenithDeg) {
                double h = 0, v = 0;
                SlopeToLevel(*d.SlopeDistanceM, *d.ZenithDeg, options.Refraction, options.EarthRadiusM, h, v);
                d.HorizontalDistanceM = h;
                if (w.InstrumentHeight && targetHeight)
                    d.HeightDifferenceM = *w.InstrumentHeight + v - *targetHeight;
            } else {
                if (d.SlopeDistanceM)
                    r.Warnings.push_back("At " + s.Station + " the slope distance to " + t.Name + " (line " +
                                         std::to_string(t.FirstLine) +
                                         ") has no zenith angle: it is not reduced.");
                d.HorizontalDistanceM = Mean(t.FileHorizontal);
                d.HeightDifferenceM = Mean(t.FileHeight);
            }
            if (t.Name == w.Foresight) {
                s.Sets = d.Sets;
                if (back != nullptr && d.DirectionDeg && !backSets.empty()) {
                    s.AngleDeg = d.DirectionDeg;
                    s.AngleSpreadSec = d.SpreadSec;
                }
            }
            measured[{setupIndex, t.Name}] = d;
            s.Directions.push_back(std::move(d));
        }
        if (s.Sets == 0 && back != nullptr)
            s.Sets = static_cast<int>(backSets.size());
        if (!collimations.empty()) {
            s.CollimationSec = *Mean(collimations) * 3600.0;
            if (std::fabs(*s.CollimationSec) > tol.CollimationSec)
                r.Warnings.push_back("At " + s.Station + " the collimation error 2c is " + Sec(*s.CollimationSec) +
                                     ", more than the " + Sec(tol.CollimationSec) + " allowed.");
        }
        if (!indexErrors.empty()) {
            s.IndexErrorSec = *Mean(indexErrors) * 3600.0;
            if (std::fabs(*s.IndexErrorSec) > tol.IndexErrorSec)
                r.Warnings.push_back("At " + s.Station + " the index error is " + Sec(*s.IndexErrorSec) +
                                     ", more than the " + Sec(tol.IndexErrorSec) + " allowed.");
        }
        if (!s.Foresight.empty() && !s.Backsight.empty() && !s.AngleDeg)
            r.Warnings.push_back("At " + s.Station + " no angle is formed: the backsight " + s.Backsight +
                                 " or the foresight " + s.Foresight + " has no horizontal circle reading.");
        for (const TDirectionReport &d : s.Directions) {
            if (d.Target == s.Backsight || d.Target == s.Foresight)
                continue;
            r.SideShots.push_back({s.Station, d.Target, d.HorizontalDistanceM,
                                   d.DirectionDeg, d.HeightDifferenceM});
        }
        r.Setups.push_back(std::move(s));
    }

    // The chain and its legs.
    if (n > 0) {
        if (!setups.front().Backsight.empty())
            r.Chain.push_back(setups.front().Backsight);
        for (const TSetupWork &w : setups)
            r.Chain.push_back(w.First->Station);
        if (!setups.back().Foresight.empty())
            r.Chain.push_back(setups.back().Foresight);
    }
    const std::size_t offset = n > 0 && !setups.front().Backsight.empty() ? 1 : 0;
    // The setup at chain place i, or n for a reference.
    auto setupAt = [&](std::size_t i) { return i >= offset && i - offset < n ? i - offset : n; };
    std::vector<std::optional<double>> legDistances;
    std::vector<std::optional<double>> legHeights;
    for (std::size_t i = 0; i + 1 < r.Chain.size(); ++i) {
        const std::string &from = r.Chain[i], &to = r.Chain[i + 1];
        const auto forward = measured.find({setupAt(i), to});
        const auto backward = measured.find({setupAt(i + 1), from});
        // Plain values beside their flags: a leg is measured one way or both.
        const TDirectionReport *f = forward != measured.end() ? &forward->second : nullptr;
        const TDirectionReport *b = backward != measured.end() ? &backward->second : nullptr;
        const bool hasF = f != nullptr && f->HorizontalDistanceM.has_value();
        const bool hasB = b != nullptr && b->HorizontalDistanceM.has_value();
        if (!hasF && !hasB) {
            legDistances.push_back(std::nullopt);
            legHeights.push_back(std::nullopt);
            continue;
        }
        const double fh = hasF ? *f->HorizontalDistanceM : 0.0;
        const double bh = hasB ? *b->HorizontalDistanceM : 0.0;
        TLegReport leg;
        leg.From = from;
        leg.To = to;
        leg.HorizontalDistanceM = hasF && hasB ? (fh + bh) / 2.0 : hasF ? fh : bh;
        const bool hasFv = hasF && f->HeightDifferenceM.has_value();
        const bool hasBv = hasB && b->HeightDifferenceM.has_value();
        if (hasFv && hasBv)
            leg.HeightDifferenceM = (*f->HeightDifferenceM - *b->HeightDifferenceM) / 2.0;
        else if (hasFv)
            leg.HeightDifferenceM = *f->HeightDifferenceM;
        else if (hasBv)
            leg.HeightDifferenceM = -*b->HeightDifferenceM;
        if (hasF && hasB) {
            leg.ForwardBackDifferenceM = fh - bh;
            const double allowed = tol.DistanceMm / 1000.0 + tol.DistancePpm * 1e-6 * leg.HorizontalDistanceM;
            if (std::fabs(fh - bh) > allowed)
                r.Warnings.push_back("The leg " + from + " - " + to + " measured forward and back differs by " +
                                     Mm(fh - bh) + ", more than the " + Mm(allowed) + " allowed.");
        }
        legDistances.push_back(leg.HorizontalDistanceM);
        legHeights.push_back(leg.HeightDifferenceM);
        r.Legs.push_back(std::move(leg));
    }

    if (r.Refusal.empty() &&
        std::none_of(r.Setups.begin(), r.Setups.end(), [](const TSetupReport &s) { return s.AngleDeg.has_value(); }))
        r.Refusal = "no setup has pointings to both a backsight and a foresight, so no angle of a traverse "
                    "can be formed";
    if (r.Refusal.empty() && r.Chain.size() > kMostStations)
        r.Refusal = "its chain of " + std::to_string(r.Chain.size()) + " stations is longer than the " +
                    std::to_string(kMostStations) + " the input table holds";
    std::stable_sort(r.Skipped.begin(), r.Skipped.end(),
                     [](const TFieldSkipped &a, const TFieldSkipped &b) { return a.Line < b.Line; });
    if (!r.Refusal.empty()) {
        r.Chain.clear();
        return r;
    }

    // The table: coordinates at the first two and the last two stations,
    // where the traverse takes them; a leg between two of them is a sight.
    const std::size_t last = r.Chain.size() - 1;
    auto fixed = [&](std::size_t i) -> const TControl * {
        if (i > 1 && i + 2 <= last)
            return nullptr;
        const auto it = control.find(r.Chain[i]);
        return it == control.end() ? nullptr : &it->second;
    };
    // A control point's elevation fixes the height of its station wherever
    // it stands in the chain; the heights go in the eighth field, which a
    // line without a height leaves out.
    auto elevation = [&](std::size_t i) -> std::optional<double> {
        const auto it = control.find(r.Chain[i]);
        return it == control.end() ? std::nullopt : it->second.Point.Elevation;
    };
    std::string text;
    for (std::size_t i = 0; i <= last; ++i) {
        std::string line = CellText(r.Chain[i]) + '\t';
        if (setupAt(i) < n && r.Setups[setupAt(i)].AngleDeg)
            line += PackedAngleText(*r.Setups[setupAt(i)].AngleDeg);
        const TControl *c = fixed(i);
        if (c != nullptr)
            line += "\t\t\t" + FormatFixed(c->Point.Northing, 4) + '\t' + FormatFixed(c->Point.Easting, 4);
        if (const std::optional<double> height = elevation(i))
            line += (c != nullptr ? "\t\t" : "\t\t\t\t\t\t") + FormatFixed(*height, 4);
        text += line + '\n';
        if (i == last)
            break;
        const bool sight = fixed(i) != nullptr && fixed(i + 1) != nullptr;
        line = !sight && legDistances[i] ? "\t\t\t" + FormatFixed(*legDistances[i], 4) : std::string("\t\t");
        if (legHeights[i])
            line += (!sight && legDistances[i] ? "\t\t\t\t" : "\t\t\t\t\t") + FormatFixed(*legHeights[i], 4);
        text += line + '\n';
        if (!sight && !legDistances[i])
            r.Warnings.push_back("The leg " + r.Chain[i] + " - " + r.Chain[i + 1] +
                                 " has no measured distance: type it into the table.");
    }
    if (fixed(0) == nullptr || fixed(std::min<std::size_t>(1, last)) == nullptr)
        r.Warnings.push_back("The traverse has no control coordinates for " + r.Chain[0] +
                             (last > 0 ? " and " + r.Chain[1] : std::string()) +
                             " in the field file or the control file: type the opening coordinates (or a control "
                             "azimuth) into the table before computing.");
    r.TableText = std::move(text);
    return r;
}

std::string ReductionReportText(const TReduction &r) {
    std::string t;
    static const char *const kFormatNames[] = {"Leica GSI", "Sokkia SDR33", "Carlson RW5", "LandXML survey"};
    t += "Reduction report: ";
    t += kFormatNames[static_cast<int>(r.Format)];
    t += " field data\n";
    if (!r.Job.empty())
        t += "Job: " + r.Job + "\n";
    if (!r.Date.empty())
        t += "Date: " + r.Date + "\n";
    if (!r.Instrument.empty())
        t += "Instrument: " + r.Instrument + "\n";
    t += "Distances reduced with the coefficient of refraction k = " + FormatFixed(r.Refraction, 3) +
         " and the Earth radius " + FormatFixed(r.EarthRadiusM, 0) +
         " m\n(the program's mean radius: a field file names no datum).\n";

    t += "\n1. Faces and sets\n";
    for (const TSetupReport &s : r.Setups) {
        t += "Setup at " + s.Station + " (line " + std::to_string(s.Line) + ")";
        t += s.InstrumentHeight ? ", instrument height " + FormatFixed(*s.InstrumentHeight, 3) + " m" : "";
        t += "\n  Backsight " + (s.Backsight.empty() ? std::string("-") : s.Backsight) + ", foresight " +
             (s.Foresight.empty() ? std::string("-") : s.Foresight) + ", " + std::to_string(s.Sets) +
             (s.Sets == 1 ? " set" : " sets");
        t += "; 2c " + (s.CollimationSec ? Signed(*s.CollimationSec, 1) + "\"" : std::string("-"));
        t += ", index error " + (s.IndexErrorSec ? Signed(*s.IndexErrorSec, 1) + "\"" : std::string("-")) + "\n";
        for (const TDirectionReport &d : s.Directions) {
            t += "  " + d.Target + ": " + std::to_string(d.Sets) + (d.Sets == 1 ? " set" : " sets");
            t += ", direction " + (d.DirectionDeg ? Dms(*d.DirectionDeg) : std::string("-"));
            t += ", spread " + (d.SpreadSec ? Sec(*d.SpreadSec) : std::string("-"));
            t += ", zenith " + (d.ZenithDeg ? Dms(*d.ZenithDeg) : std::string("-"));
            t += ", slope " + (d.SlopeDistanceM ? FormatFixed(*d.SlopeDistanceM, 4) + " m" : std::string("-"));
            t += "\n";
        }
    }

    t += "\n2. Angles\n";
    for (const TSetupReport &s : r.Setups) {
        t += "  " + s.Station + ": ";
        if (s.AngleDeg)
            t += s.Backsight + " to " + s.Foresight + " " + Dms(*s.AngleDeg) + " (" + PackedAngleText(*s.AngleDeg) +
                 ")" + (s.AngleSpreadSec ? ", spread of the sets " + Sec(*s.AngleSpreadSec) : std::string());
        else
            t += "no angle";
        t += "\n";
    }

    t += "\n3. Distances\n";
    for (const TLegReport &l : r.Legs) {
        t += "  " + l.From + " - " + l.To + ": horizontal " + FormatFixed(l.HorizontalDistanceM, 4) + " m";
        t += ", height difference " +
             (l.HeightDifferenceM ? Signed(*l.HeightDifferenceM, 4) + " m" : std::string("-"));
        t += l.ForwardBackDifferenceM ? ", forward less back " + Mm(*l.ForwardBackDifferenceM)
                                      : std::string(", measured one way");
        t += "\n";
    }
    if (!r.SideShots.empty()) {
        t += "Side shots (not in the traverse)\n";
        for (const TSideShotReport &s : r.SideShots) {
            t += "  " + s.From + " to " + s.To + ": direction " +
                 (s.DirectionDeg ? Dms(*s.DirectionDeg) : std::string("-")) + ", horizontal " +
                 (s.HorizontalDistanceM ? FormatFixed(*s.HorizontalDistanceM, 4) + " m" : std::string("-")) +
                 ", height difference " +
                 (s.HeightDifferenceM ? Signed(*s.HeightDifferenceM, 4) + " m" : std::string("-")) + "\n";
        }
    }

    t += "\n4. The traverse\n";
    if (!r.Refusal.empty()) {
        t += "  No traverse: " + r.Refusal + ".\n";
    } else {
        t += "  ";
        for (std::size_t i = 0; i < r.Chain.size(); ++i)
            t += (i > 0 ? " - " : "") + r.Chain[i];
        t += "\n";
    }

    t += "\nSkipped\n";
    if (r.Skipped.empty())
        t += "  none\n";
    for (const TFieldSkipped &s : r.Skipped)
        t += "  line " + std::to_string(s.Line) + ": " + s.Reason + "\n";
    t += "\nWarnings\n";
    if (r.Warnings.empty())
        t += "  none\n";
    for (const std::string &w : r.Warnings)
        t += "  " + w + "\n";
    return t;
}

} // namespace tess
