/*
 * Adjusts a survey network by least squares from the command line. The arguments become one
 * options record; each input file is then read as a gama-local document, a field file or a
 * traverse, and the resulting networks are merged into one by point name. network::Adjust solves
 * the merged network, and its result holds points and observations in the same order as the
 * network, so the writers below pair the two by index. Files that were asked for are written first
 * and the text or JSON goes to out last. Failures travel as exceptions: TUsageFailure for a wrong
 * command line, TInputFailure for inputs that cannot be used.
 */
#include "app/NetworkCommand.h"
#include "app/PointsCommand.h"

#include "app/CliSupport.h"
#include "app/DxfReaderUi.h"
#include "app/PlotPngCommand.h"
#include "app/WindowProgram.h"
#include "core/AngleText.h"
#include "core/network/NetworkAdjustment.h"
#include "core/network/NetworkTexts.h"
#include "core/network/TraverseNetwork.h"
#include "files/InputKinds.h"
#include "dxf/NetworkDrawing.h"
#include "dxf/PlotDrawing.h"
#include "files/SafeSave.h"
#include "files/field/FieldReduction.h"
#include "files/gama/GamaLocal.h"
#include "grid/model/TableText.h"
#include "results/NetworkSheets.h"
#include "results/points/PointsExport.h"
#include "sheet/writers/SheetWriters.h"
#include "TessVersion.h"


#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>

namespace tess::cli {

// The printed report draws with Qt: it is written in the window's program
// (app/NetworkReportCommand.cpp), to which the program without Qt hands
// every network command that asks for one (NetworkDraws).
[[gnu::weak]] void WriteNetworkReport(const TNetworkReportRequest &request, const network::TNetwork &net,
                                      const network::TNetworkResult &r,
                                      const std::vector<network::TNetworkMember> &members, std::ostream &err);
// The picture of the network, likewise (the network plot's painting); returns
// the PNG's bytes, or throws TInputFailure.
[[gnu::weak]] std::string EncodeNetworkPng(const TNetworkPlotRequest &request, const network::TNetwork &net,
                                           const network::TNetworkResult &r);

namespace {

// Two inputs that fix one name further apart than this disagree.
constexpr double kFixedToleranceM = 0.001;
// Degrees in a radian. Angular observations are held in radians inside the network, while field
// files and the options give degrees and seconds.
constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;
// Seconds of arc in a radian, about 206265. A standard deviation of 5 seconds divided by it is
// about 0.0000242 rad.
constexpr double kSecPerRad = kDegPerRad * 3600.0;

// The command line after parsing. An empty text means the option was not given, which is how
// Network decides what to write, so the parser refuses an empty value for the file options.
struct TNetworkOptions {
    std::vector<std::string> paths;
    bool json = false;
    network::TNetworkSettings settings;
    // Besides serving traverses, these two standard deviations are the base for field files and
    // for the defaults handed to the gama-local reader.
    TAdjustmentSettings traverse; // --sigma-angle, --sigma-distance
    double sigmaDirectionSec = 0.0; // 0: the angle's σ / √2
    double sigmaAzimuthSec = 0.0;   // 0: the angle's σ
    std::string exportPath;
    std::string reportPath;
    // ParseNetworkOptions puts this into lower case, so after parsing it is "a4" or "letter",
    // whatever the spelling on the command line.
    std::string paper = "A4";
    bool landscape = false, portrait = false;
    std::string workbookPath;
    std::string controlPath; // --control: control points for the field files
    THeightSettings heights;  // --sigma-height MM,PPM
    // The drawing and the picture.
    std::string dxfPath, basePath, pngPath, size;
    bool relativeEllipses = false, confidenceEllipses = false;
    // The adjusted points as a point file, and where they lie on the Earth
    // (--format, --zone, --datum, --a, --invf, --datum-shift as points takes
    // them).
    std::string pointsPath, pointsFormat;
    // Option names and their values in turn, unchecked at this stage; PlaceOptions hands them to
    // the shared option parser, which applies its own rules to them.
    std::vector<std::string> placeArgs;
};

// Returning a pair lets a caller assign both numbers at once through std::tie or a structured
// binding.
std::pair<double, double> MmPpm(const std::string &option, const std::string &value) {
    std::pair<double, double> read;
    ParseMmPpm(option, value, read.first, read.second);
    return read;
}

// Reads a standard deviation in seconds of arc. The range test is written as a negated "within",
// so a value that is not a number fails it too, since any comparison with NaN is false.
double Seconds(const std::string &option, const std::string &value) {
    const double seconds = OptionNumber(option, value);
    if (!(seconds >= kMinSigmaAngleSec && seconds <= kMaxSigmaAngleSec))
        throw TUsageFailure{option + " " + QuoteForMessage(value) + ": a standard deviation of " +
                            FormatFixed(kMinSigmaAngleSec, 2) + " to " + FormatFixed(kMaxSigmaAngleSec, 0) +
                            " seconds"};
    return seconds;
}

// Works in two stages: the loop stores each argument by itself, then the checks after it compare
// options with one another. Those checks cannot move into the loop, because options may come in
// any order and --size may stand before the --png it needs. args[0] is the command's name and
// serves only the messages.
TNetworkOptions ParseNetworkOptions(const std::vector<std::string> &args, const TOptionRules &rules) {
    TNetworkOptions o;
    auto has = [](const std::vector<std::string> &list, const std::string &arg) {
        return std::find(list.begin(), list.end(), arg) != list.end();
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Whatever does not begin with two hyphens is an input file, so a single "-" is a path as
        // well. An empty argument also lands here and is refused by name.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (arg.empty())
                throw TUsageFailure{"an empty file name"};
            o.paths.push_back(arg);
            continue;
        }
        // Which names are flags comes from the command's rules, while their effect comes from this
        // chain. A new flag needs both: listed in the rules alone, it would be accepted and change
        // nothing.
        if (has(rules.flagOptions, arg)) {
            if (arg == "--json")
                o.json = true;
            else if (arg == "--free")
                o.settings.Free = true;
            else if (arg == "--landscape")
                o.landscape = true;
            else if (arg == "--portrait")
                o.portrait = true;
            else if (arg == "--relative-ellipses")
                o.relativeEllipses = true;
            else if (arg == "--confidence-ellipses")
                o.confidenceEllipses = true;
            continue;
        }
        if (!has(rules.valueOptions, arg))
            throw TUsageFailure{"unknown option " + QuoteForMessage(arg) + " for " + args[0]};
        if (i + 1 >= args.size())
            throw TUsageFailure{arg + " needs a value"};
        // The next argument is the value whatever it looks like, and the index moves past it so
        // that the loop does not take it for a file.
        std::string value = args[++i];
        // Blanks and tabs around the value are cut, so " 3,2 " is read as "3,2". A value of blanks
        // alone becomes empty and meets the checks for empty values below. Input paths do not pass
        // through here and keep their blanks.
        const std::size_t first = value.find_first_not_of(" \t");
        value = first == std::string::npos ? std::string()
                                           : value.substr(first, value.find_last_not_of(" \t") - first + 1);
        if (arg == "--confidence") {
            // A probability between 0 and 1, not a percentage: 95 is refused and 0.95 accepted.
            // The negated test also refuses NaN.
            const double p = OptionNumber(arg, value);
            if (!(p >= 0.5 && p <= 0.9999))
                throw TUsageFailure{"--confidence is a probability from 0.5 to 0.9999, not " + QuoteForMessage(value)};
            o.settings.Confidence = p;
        } else if (arg == "--sigma-angle") {
            o.traverse.SigmaAngleSec = Seconds(arg, value);
        } else if (arg == "--sigma-direction") {
            o.sigmaDirectionSec = Seconds(arg, value);
        } else if (arg == "--sigma-azimuth") {
            o.sigmaAzimuthSec = Seconds(arg, value);
        } else if (arg == "--sigma-distance") {
            // The copy starts from the current settings, so an angle's standard deviation given
            // earlier on the command line survives when the copy is stored back. SigmaFault judges
            // the whole record with the new distance values in it.
            TAdjustmentSettings read = o.traverse;
            std::tie(read.SigmaDistanceMm, read.SigmaDistancePpm) = MmPpm(arg, value);
            if (const std::string fault = read.SigmaFault(); !fault.empty())
                throw TUsageFailure{"--sigma-distance " + QuoteForMessage(value) + ": " + fault};
            o.traverse = read;
        } else if (arg == "--relative-precision") {
            const auto [mm, ppm] = MmPpm(arg, value);
            // One part may be 0 but not both: "20,0" and "0,50" pass, while "0,0" would allow no
            // error at all. Naming the option is also what turns the test on.
            if (!(mm >= 0.0 && ppm >= 0.0 && mm + ppm > 0.0 && mm <= 10000.0 && ppm <= 10000.0))
                throw TUsageFailure{"--relative-precision " + QuoteForMessage(value) +
                                    ": millimetres and parts per million, 0 to 10000, not both 0"};
            o.settings.TestRelative = true;
            o.settings.RelativeMm = mm;
            o.settings.RelativePpm = ppm;
        } else if (arg == "--sigma-height") {
            // Same pattern as --sigma-distance: change a copy, let it judge itself, and store it
            // only when it has no fault.
            THeightSettings read = o.heights;
            std::tie(read.SigmaHeightMm, read.SigmaHeightPpm) = MmPpm(arg, value);
            if (const std::string fault = read.SettingsFault(); !fault.empty())
                throw TUsageFailure{"--sigma-height " + QuoteForMessage(value) + ": " + fault};
            o.heights = read;
        } else if (arg == "--control") {
            if (value.empty())
                throw TUsageFailure{"--control needs a file name"};
            o.controlPath = value;
        } else if (arg == "--export-gama") {
            if (value.empty())
                throw TUsageFailure{"--export-gama needs a file name"};
            o.exportPath = value;
        } else if (arg == "--report" || arg == "--export") {
            if (value.empty())
                throw TUsageFailure{arg + " needs a file name"};
            (arg == "--report" ? o.reportPath : o.workbookPath) = value;
        } else if (arg == "--paper") {
            o.paper = value;
        } else if (arg == "--dxf" || arg == "--png" || arg == "--base" || arg == "--points" || arg == "--size" ||
                   arg == "--format") {
            // One reference selects the field, so the checks for repetition and emptiness are
            // written once. Since an empty value is refused, a field that holds text proves the
            // option came before. Other options, such as --control, have no such check, and there
            // the last value given counts.
            std::string &field = arg == "--dxf"      ? o.dxfPath
                                 : arg == "--png"    ? o.pngPath
                                 : arg == "--base"   ? o.basePath
                                 : arg == "--points" ? o.pointsPath
                                 : arg == "--size"   ? o.size
                                                     : o.pointsFormat;
            if (!field.empty())
                throw TUsageFailure{arg + " is given twice"};
            if (value.empty())
                throw TUsageFailure{arg + " needs a value, not an empty text"};
            field = value;
        } else if (arg == "--zone" || arg == "--datum" || arg == "--a" || arg == "--invf" ||
                   arg == "--datum-shift") {
            // Name and value go in together to keep the list in pairs; the first entry is also the
            // name quoted when --points is absent.
            o.placeArgs.push_back(arg);
            o.placeArgs.push_back(value);
        }
    }
    if (o.paths.empty())
        throw TUsageFailure{args[0] + " needs at least one file"};
    if (o.landscape && o.portrait)
        throw TUsageFailure{"--landscape and --portrait exclude each other"};
    // Only one of the two can be set at this point, because the check before has refused both
    // together, so the message names the right one.
    if ((o.landscape || o.portrait) && o.reportPath.empty())
        throw TUsageFailure{std::string(o.landscape ? "--landscape" : "--portrait") + " goes with --report"};
    // The comparison is made on a lower-case copy so that the message can still quote the paper as
    // typed. The lambda takes unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::string paper = o.paper;
    std::transform(paper.begin(), paper.end(), paper.begin(), [](unsigned char c) { return std::tolower(c); });
    if (paper != "a4" && paper != "letter")
        throw TUsageFailure{"--paper takes A4 or Letter, not " + QuoteForMessage(o.paper)};
    o.paper = paper;
    if (!o.size.empty() && o.pngPath.empty())
        throw TUsageFailure{"--size goes with --png"};
    if (!o.basePath.empty() && o.dxfPath.empty())
        throw TUsageFailure{"--base goes with --dxf"};
    // Both kinds of ellipse are drawn only in the drawing and the picture. When both flags are
    // given without either output, the message names the relative one.
    if ((o.relativeEllipses || o.confidenceEllipses) && o.dxfPath.empty() && o.pngPath.empty())
        throw TUsageFailure{std::string(o.relativeEllipses ? "--relative-ellipses" : "--confidence-ellipses") +
                            " goes with --dxf or --png"};
    if ((!o.pointsFormat.empty() || !o.placeArgs.empty()) && o.pointsPath.empty())
        throw TUsageFailure{std::string(!o.pointsFormat.empty() ? "--format" : o.placeArgs.front()) +
                            " goes with --points"};
    if (!o.workbookPath.empty()) {
        // An unknown extension yields an empty optional, which differs from each of the three
        // formats and so is refused as well. WriteNetworkWorkbook dereferences the same call
        // without a test and depends on this check.
        const std::optional<sheetio::SpreadsheetFormat> format = sheetio::FormatFromFileName(o.workbookPath);
        if (format != sheetio::SpreadsheetFormat::Xlsx && format != sheetio::SpreadsheetFormat::Ods &&
            format != sheetio::SpreadsheetFormat::Csv)
            throw TUsageFailure{"--export writes a workbook of several sheets: " + QuoteForMessage(o.workbookPath) +
                                " needs the extension .xlsx, .ods or .csv"};
    }
    return o;
}

// Only the path is put into lower case, so the suffix must be passed in lower case: "JOB.GKF" ends
// with ".gkf", but ".GKF" as a suffix would match nothing. A path shorter than the suffix gives
// false before compare is reached.
bool EndsWith(std::string path, std::string_view suffix) {
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The gama-local document at path, or none when path is not one (.gkf, or
// .xml whose root element is gama-local).
bool ReadGama(const std::string &path, const TNetworkOptions &o, network::TNetwork &net) {
    const bool gkf = EndsWith(path, ".gkf");
    // Other names are turned away before the file is opened, so traverses and most field files are
    // not loaded here.
    if (!gkf && !EndsWith(path, ".xml"))
        return false;
    std::vector<uint8_t> bytes;
    TFileError error;
    if (!LoadWholeFile(path, gama::kMaxGamaBytes, bytes, error))
        throw TInputFailure{error.Message()};
    // A view into bytes, not a copy: bytes must stay alive and unchanged until ReadGamaLocal has
    // returned.
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    // The extension .gkf is enough by itself, while .xml is shared by two kinds of file and is
    // told apart by content. XML of neither kind stops the run here, so a file named .xml does not
    // get as far as ReadTraverse.
    if (!gkf && !gama::IsGamaLocal(text)) {
        if (IsLandXmlSurveyText(text))
            return false; // a field file
        throw TInputFailure{path + ": XML that is neither a gama-local document nor a LandXML survey"};
    }
    gama::TGamaDefaults defaults;
    defaults.SigmaAngleSec = o.traverse.SigmaAngleSec;
    // An angle is the difference of two directions, so its variance is twice a direction's. An
    // angle of 5 seconds therefore gives a direction of 5 / 1.414 = 3.54 seconds, unless
    // --sigma-direction says otherwise. ReadField uses the same rule, and the two must stay alike
    // for one network to be weighed evenly.
    defaults.SigmaDirectionSec = o.sigmaDirectionSec > 0.0 ? o.sigmaDirectionSec : o.traverse.SigmaAngleSec / std::sqrt(2.0);
    defaults.SigmaAzimuthSec = o.sigmaAzimuthSec > 0.0 ? o.sigmaAzimuthSec : o.traverse.SigmaAngleSec;
    defaults.SigmaDistanceMm = o.traverse.SigmaDistanceMm;
    defaults.SigmaDistancePpm = o.traverse.SigmaDistancePpm;
    // Set beforehand so that the message built from the error can name the file.
    error.Path = path;
    if (!gama::ReadGamaLocal(text, defaults, 0, net, error))
        throw TInputFailure{error.Message()};
    return true;
}

// The heights of a traverse: its stations' fixed elevations held, each leg's
// height difference (the 8th field) between two of its points an
// observation, weighted by its horizontal length as compute's least squares
// weighs it.
void AddTraverseHeights(const TCalcList &list, network::TTraverseNetwork &traverse, const THeightSettings &heights) {
    // A reference to the network inside traverse, so what is added here is part of what
    // ReadTraverse returns.
    network::TNetwork &net = traverse.Net;
    // The list alternates stations at even indexes with links at odd ones, hence the step of 2.
    // Point(i) gives the station's index in the network, and a negative value marks a station that
    // has none there.
    for (int i = 0; i < list.Count(); i += 2) {
        const TCalcStation *s = list.StationAt(i);
        if (traverse.Point(i) >= 0 && s->HasFixedElevation) {
            net.Points[traverse.Point(i)].HasFixedHeight = true;
            net.Points[traverse.Point(i)].HeightM = s->FixedElevation;
        }
    }
    // Links only. With a Count of 5 the stations are 0, 2 and 4 and the loop visits links 1 and 3;
    // the test on l + 1 ensures that a station stands on both sides of each link.
    for (int l = 1; l + 1 < list.Count(); l += 2) {
        const TCalcLink *link = list.LinkAt(l);
        const int a = traverse.Point(l - 1), b = traverse.Point(l + 1);
        // A leg without a height difference, or with an end outside the network, adds nothing to
        // the heights but keeps its part in the plane.
        if (!link->HasHeightDifference || a < 0 || b < 0)
            continue;
        network::TNetworkObservation obs;
        obs.Kind = network::TObservationKind::HeightDifference;
        obs.At = a;
        obs.To = b;
        obs.Observed = link->HeightDifference;
        // The sign of the horizontal distance is dropped, since the standard deviation grows with
        // the length alone.
        obs.Sigma = heights.SigmaHeightM(std::abs(link->HozDist));
        obs.Tag = l;
        net.Observations.push_back(obs);
    }
}

// A traverse computed as compute does (its stations carried by the compass
// rule give the approximate coordinates), as network observations.
network::TNetwork ReadTraverse(const std::string &path, const TNetworkOptions &o) {
    TComputeOptions compute;
    compute.path = path;
    compute.adjustment = o.traverse;
    // The method is forced to the compass rule for this computation only. The network is built
    // with o.traverse as given, because here the compass result serves as a starting position and
    // not as the answer.
    compute.adjustment.Method = TAdjustmentMethod::Compass;
    const TComputationSnapshot result = ComputeInput(compute);
    // A reference into the snapshot: result has to outlive list and the use of it when the network
    // is built.
    const TCalcList &list = *result->CalcList;
    const auto [first, last] = network::CoordinateSpan(list);
    network::TTraverseNetwork traverse(list, first, last, o.traverse);
    AddTraverseHeights(list, traverse, o.heights);
    return traverse.Net;
}

// ---- Field files as network inputs

// The control points of --control, read once for every field file.
std::vector<TFieldPoint> ReadControl(const TNetworkOptions &o) {
    std::vector<TFieldPoint> points;
    // Without --control the empty list is returned, and field files are then reduced with no
    // control points. ReadInputs calls this before it opens any input, so an unreadable control
    // file stops the run even if no field file is among the inputs.
    if (o.controlPath.empty())
        return points;
    std::string text, fault;
    TFileError error;
    if (!ReadFieldFile(o.controlPath, text, error)) {
        // The path is filled in only where the reader left it empty, so a more exact one set by
        // the reader is kept.
        if (error.Path.empty())
            error.Path = o.controlPath;
        throw TInputFailure{"control file " + error.Message()};
    }
    if (!ReadControlPoints(text, o.controlPath, points, fault))
        throw TInputFailure{fault};
    return points;
}

// The field file at path reduced as import reduces it (faces and sets
// meaned, slope to horizontal with curvature and refraction), as network
// observations: each setup's reduced directions one direction set, each
// pointing's horizontal distance an observation of its own (a leg measured
// forward and back gives two, so that the adjustment weighs and tests each
// measurement), side shots like any other pointing, the control points
// fixed (with their elevations), each pointing's trigonometric height
// difference an observation of the heights. A direction meaned over n sets
// counts n times a single set's.
network::TNetwork ReadField(const std::string &path, const TFieldKind &kind, const std::string &text,
                            const TNetworkOptions &o, const std::vector<TFieldPoint> &control) {
    TFieldData data;
    TFileError error;
    if (!kind.Read(text, data, error))
        throw TInputFailure{path + ": " + error.Reason};
    TReductionOptions options;
    options.Control = control;
    options.ControlName = o.controlPath;
    const TReduction reduction = ReduceField(data, options);

    network::TNetwork net;
    // Point names already met, each with its index in net.Points.
    std::map<std::string, int> index;
    // Returns the index of a named point and adds the point on first use. The emplace offers the
    // present size as the index; if the name exists, the old index stays and is returned. Points
    // thus stand in the order in which observations first mention them, and only observed points
    // enter the network.
    auto point = [&](const std::string &name) {
        const auto [it, added] = index.emplace(name, static_cast<int>(net.Points.size()));
        if (added) {
            network::TNetworkPoint p;
            p.Name = name;
            net.Points.push_back(p);
        }
        return it->second;
    };
    // The option's own value if given, otherwise the angle's divided by the square root of 2,
    // turned into radians to match the observed directions.
    const double sigmaDirection =
        (o.sigmaDirectionSec > 0.0 ? o.sigmaDirectionSec : o.traverse.SigmaAngleSec / std::sqrt(2.0)) / kSecPerRad;
    // Directions with the same number share one unknown orientation. The number is per setup and
    // not per station, so an instrument set up twice on a point gets two sets, each with its own
    // orientation.
    int set = 0;
    for (const TSetupReport &s : reduction.Setups) {
        // Picks the usable directions first, because their number decides whether a set is made.
        // Requiring Sets above 0 keeps the square root below from becoming a divisor of zero, and
        // a target that is the station itself has no direction.
        std::vector<const TDirectionReport *> directions;
        for (const TDirectionReport &d : s.Directions)
            if (d.DirectionDeg && d.Sets > 0 && d.Target != s.Station)
                directions.push_back(&d);
        // A set of one direction fixes nothing but its own orientation.
        if (directions.size() >= 2) {
            for (const TDirectionReport *d : directions) {
                network::TNetworkObservation obs;
                obs.Kind = network::TObservationKind::Direction;
                obs.At = point(s.Station);
                obs.To = point(d->Target);
                obs.Observed = *d->DirectionDeg / kDegPerRad;
                // The mean of n sets has its standard deviation divided by the square root of n:
                // 3.54 seconds over 4 sets becomes 1.77. That gives the direction n times the
                // weight of a single set.
                obs.Sigma = sigmaDirection / std::sqrt(static_cast<double>(d->Sets));
                obs.Set = set;
                net.Observations.push_back(obs);
            }
            // Advanced only when a set was written, so the numbers run without gaps.
            ++set;
        }
        // A separate pass over all the setup's directions: a distance counts even where the setup
        // had fewer than two directions and formed no set.
        for (const TDirectionReport &d : s.Directions) {
            // The comparison is negated so that a distance that is not a number is skipped along
            // with zero and negative ones. Skipping also drops the height difference, whose weight
            // needs this distance.
            if (!d.HorizontalDistanceM || !(*d.HorizontalDistanceM > 0.0) || d.Target == s.Station)
                continue;
            network::TNetworkObservation obs;
            obs.Kind = network::TObservationKind::Distance;
            obs.At = point(s.Station);
            obs.To = point(d.Target);
            obs.Observed = *d.HorizontalDistanceM;
            obs.Sigma = o.traverse.SigmaDistanceM(*d.HorizontalDistanceM);
            net.Observations.push_back(obs);
            // The trigonometric height, ground to ground, where the
            // instrument and target heights are known.
            if (d.HeightDifferenceM) {
                // push_back has stored a copy, so obs can be reused: At and To stay as they are,
                // and only kind, value and standard deviation change.
                obs.Kind = network::TObservationKind::HeightDifference;
                obs.Observed = *d.HeightDifferenceM;
                obs.Sigma = o.heights.SigmaHeightM(*d.HorizontalDistanceM);
                net.Observations.push_back(obs);
            }
        }
    }
    // A file without one usable observation is an error and not an empty part. The text adds a
    // reason when the reduction found no setup at all.
    if (net.Observations.empty())
        throw TInputFailure{path + ": no setup with directions or distances to use in a network" +
                            (reduction.Setups.empty() ? std::string(": it holds no setup of the instrument")
                                                      : std::string())};
    // Comes after the observations because index then holds the observed names. Fixing a point
    // here also gives it coordinates; the file's other points leave this function with no more
    // than their names.
    for (const TFieldPoint &c : reduction.Control) {
        const auto it = index.find(c.Name);
        if (it == index.end())
            continue; // a control point nothing in this file observes
        network::TNetworkPoint &p = net.Points[it->second];
        p.Kind = network::TPointKind::Fixed;
        p.HasCoordinates = true;
        p.Northing = c.Northing;
        p.Easting = c.Easting;
        // A control point without an elevation is held in the plane only, and its height stays
        // open to be adjusted.
        if (c.Elevation) {
            p.HasFixedHeight = true;
            p.HeightM = *c.Elevation;
        }
    }
    return net;
}

// path as a field file when its extension names a field kind, or when it is
// an .xml name (not gama-local) and its content a LandXML survey; false for
// a traverse input.
bool ReadFieldInput(const std::string &path, const TNetworkOptions &o, const std::vector<TFieldPoint> &control,
                    network::TNetwork &net) {
    // ReadInputs asks ReadGama first, so an .xml file that arrives here has already been found not
    // to be gama-local. Its name gives no kind, which is why a null kind is not yet a refusal.
    const TFieldKind *kind = FieldKindOfName(path);
    if (kind == nullptr && !EndsWith(path, ".xml"))
        return false;
    std::string text;
    TFileError error;
    if (!ReadFieldFile(path, text, error)) {
        if (error.Path.empty())
            error.Path = path;
        throw TInputFailure{"field file " + error.Message()};
    }
    // Where the name did not settle the kind, the content is examined too. From here on a failure
    // is an error and not false, because the file can no longer be a traverse.
    if (kind == nullptr)
        kind = FieldKindToImport(path, text);
    if (kind == nullptr)
        throw TInputFailure{path + ": not a field file this program reads: " + FieldKindsText()};
    net = ReadField(path, *kind, text, o, control);
    return true;
}

// Reads the inputs in the order given and merges them, adding to members one line of record for
// each. The readers are tried from the most specific to the least: gama-local, field file, then
// traverse, which takes whatever the other two decline.
network::TNetwork ReadInputs(const TNetworkOptions &o, std::vector<network::TNetworkMember> &members) {
    const std::vector<TFieldPoint> control = ReadControl(o);
    network::TNetwork net;
    // For each fixed name, the first file that fixed it and a pointer to that point within parts.
    std::map<std::string, std::pair<std::string, const network::TNetworkPoint *>> fixedBy;
    std::map<std::string, std::pair<std::string, double>> heightBy;
    std::vector<network::TNetwork> parts;
    // fixedBy points into the networks stored here. Reserving room for all of them means the
    // vector does not reallocate while those pointers are in use.
    parts.reserve(o.paths.size());
    for (const std::string &path : o.paths) {
        network::TNetwork part;
        network::TNetworkMember member{path, "gama-local", 0, 0};
        const bool gama = ReadGama(path, o, part);
        // The short circuit keeps a gama-local file from being read again as a field file, and the
        // branch below keeps it from being taken for a traverse.
        if (!gama && ReadFieldInput(path, o, control, part)) {
            member.Kind = "field file";
        } else if (!gama) {
            part = ReadTraverse(path, o);
            member.Kind = "traverse";
        }
        // Counted before the move, which leaves part without its content. These are the file's own
        // counts, so a point shared by two files is counted in both.
        member.Points = static_cast<int>(part.Points.size());
        member.Observations = static_cast<int>(part.Observations.size());
        members.push_back(std::move(member));
        parts.push_back(std::move(part));
        // Walks the stored copy, not the moved-from part, since the addresses kept in fixedBy must
        // belong to parts.
        for (const network::TNetworkPoint &p : parts.back().Points) {
            if (p.HasFixedHeight) {
                // emplace keeps the first entry, so later files are compared with the first one
                // and not with the one before. Elevations of 10.0000, 10.0008 and 10.0016 m fail
                // at the third, 1.6 mm from the first, though it lies only 0.8 mm from the second.
                // For a name just inserted the difference is 0.
                const auto [it, inserted] = heightBy.emplace(p.Name, std::pair{path, p.HeightM});
                const double apart = std::abs(p.HeightM - it->second.second);
                if (!inserted && apart > kFixedToleranceM)
                    throw TInputFailure{"the point " + QuoteForMessage(p.Name) + " has fixed elevations " +
                                        FormatFixed(apart, 4) + " m apart in " + it->second.first + " and " + path};
            }
            if (p.Kind != network::TPointKind::Fixed)
                continue;
            const auto [it, inserted] = fixedBy.emplace(p.Name, std::pair{path, &p});
            const network::TNetworkPoint &q = *it->second.second;
            // The plane distance counts, not each coordinate alone: 0.6 mm in northing with 0.9 mm
            // in easting is 1.08 mm apart and is refused. The check stands before the merge so
            // that the message can name both files and the distance; the merge reports no more
            // than the point.
            const double apart = std::hypot(p.Northing - q.Northing, p.Easting - q.Easting);
            if (!inserted && apart > kFixedToleranceM)
                throw TInputFailure{"the point " + QuoteForMessage(p.Name) + " is fixed " + FormatFixed(apart, 4) +
                                    " m apart by " + it->second.first + " and " + path};
        }
        std::string conflict;
        // Joins this part to the network gathered so far, with the same tolerance as the checks
        // above.
        if (!network::MergeNetwork(net, parts.back(), kFixedToleranceM, conflict))
            throw TInputFailure{"the point " + QuoteForMessage(conflict) + " is fixed at two places in " + path};
    }
    return net;
}

using network::IsAngular;
using network::KindName;
using network::ShownSmall;
using network::ShownValue;

// Builds the --json document. ordered_json keeps the keys in the order written here, so a reader
// sees them as listed. Success can be a constant because Network throws on a failed adjustment
// before it calls this.
nlohmann::ordered_json Json(const network::TNetwork &net, const network::TNetworkResult &r) {
    nlohmann::ordered_json doc;
    doc["Success"] = true;
    doc["Points"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        // Adjusted points are matched to the network's points by position, so neither list may be
        // sorted or filtered before this.
        const network::TAdjustedPoint &p = r.Points[i];
        doc["Points"].push_back({{"Name", net.Points[i].Name},
                                 {"Fixed", !r.FreeDatum && net.Points[i].Kind == network::TPointKind::Fixed},
                                 {"Northing", p.Northing},
                                 {"Easting", p.Easting},
                                 {"SigmaNorthing", p.SigmaNorthingM},
                                 {"SigmaEasting", p.SigmaEastingM},
                                 {"EllipseMajor", p.EllipseMajorM},
                                 {"EllipseMinor", p.EllipseMinorM},
                                 {"EllipseAzimuth", p.EllipseAzimuthDeg},
                                 {"ConfidenceMajor", p.ConfidenceMajorM},
                                 {"ConfidenceMinor", p.ConfidenceMinorM}});
        // The two height keys are absent when no heights were adjusted. When they were, a point
        // that got no height shows null, which keeps it distinct from a height of 0.
        if (r.Heights.Made) {
            auto height = [&p](double value) {
                return p.HasHeight ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
            };
            doc["Points"].back()["Height"] = height(p.HeightM);
            doc["Points"].back()["SigmaHeight"] = height(p.SigmaHeightM);
        }
    }
    doc["Observations"] = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        // At, From and To are indexes into net.Points. From is negative for an observation that
        // has no third point, and the JSON then gives null.
        const network::TNetworkObservation &o = net.Observations[k];
        const network::TAdjustedObservation &a = r.Observations[k];
        doc["Observations"].push_back(
            {{"Kind", KindName(o.Kind)},
             {"At", net.Points[o.At].Name},
             {"From", o.From >= 0 ? nlohmann::ordered_json(net.Points[o.From].Name) : nlohmann::ordered_json(nullptr)},
             {"To", net.Points[o.To].Name},
             {"Observed", ShownValue(o.Kind, o.Observed)},
             {"Adjusted", ShownValue(o.Kind, a.Adjusted)},
             {"Residual", ShownSmall(o.Kind, a.Residual)},
             {"SigmaResidual", ShownSmall(o.Kind, a.SigmaResidual)},
             {"Standardised", a.Standardised},
             {"Redundancy", a.Redundancy},
             {"MDB", ShownSmall(o.Kind, a.MinimalBias)},
             {"Outlier", a.Outlier}});
    }
    doc["RelativeEllipses"] = nlohmann::ordered_json::array();
    for (const network::TRelativeEllipse &e : r.RelativeEllipses)
        doc["RelativeEllipses"].push_back(
            {{"From", net.Points[e.From].Name},
             {"To", net.Points[e.To].Name},
             {"Major", e.MajorM},
             {"Minor", e.MinorM},
             {"Azimuth", e.AzimuthDeg},
             {"Passed", e.Tested ? nlohmann::ordered_json(e.Passed) : nlohmann::ordered_json(nullptr)}});
    // SuspectedOutlier is a zero-based index into the Observations array above, or null when there
    // is none. GlobalTestPassed is null and not false when the test could not be made, so the two
    // cases can be told apart.
    doc["Summary"] = {{"Observations", r.ObservationCount},
                      {"Unknowns", r.UnknownCount},
                      {"DegreesOfFreedom", r.DegreesOfFreedom},
                      {"VarianceFactor", r.VarianceFactor},
                      {"GlobalTestPassed", r.GlobalTestPossible ? nlohmann::ordered_json(r.GlobalTestPassed)
                                                                : nlohmann::ordered_json(nullptr)},
                      {"Iterations", r.Iterations},
                      {"Datum", r.FreeDatum ? "free" : "fixed"},
                      {"SuspectedOutlier", r.SuspectedOutlier >= 0 ? nlohmann::ordered_json(r.SuspectedOutlier)
                                                                   : nlohmann::ordered_json(nullptr)}};
    // Must follow the assignment of Summary, which sets the whole object and would discard a
    // Heights entry written earlier.
    if (r.Heights.Made) {
        const network::THeightsSummary &h = r.Heights;
        doc["Summary"]["Heights"] = {{"Observations", h.ObservationCount},
                                     {"Unknowns", h.UnknownCount},
                                     {"DegreesOfFreedom", h.DegreesOfFreedom},
                                     {"VarianceFactor", h.VarianceFactor},
                                     {"GlobalTestPassed", h.GlobalTestPossible ? nlohmann::ordered_json(h.GlobalTestPassed)
                                                                               : nlohmann::ordered_json(nullptr)}};
    }
    return doc;
}

// The attribute lets the compiler check the arguments against the format as it does for printf. A
// std::string has to be passed as c_str().
std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *format, ...) {
    // vsnprintf writes no more than the buffer holds and ends the text with a zero, so a longer
    // line is cut at 511 characters.
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// Names an observation by its kind and points in the order At, From, To, leaving From out where
// there is none. k must be a valid index, which the caller tests by k >= 0.
std::string ObservationText(const network::TNetwork &net, int k) {
    const network::TNetworkObservation &o = net.Observations[k];
    std::string text = std::string(KindName(o.Kind)) + " " + net.Points[o.At].Name;
    if (o.From >= 0)
        text += " " + net.Points[o.From].Name;
    return text + " " + net.Points[o.To].Name;
}

// The heights part: its own counts and global test, and each point's
// elevation with its σ.
void PrintHeights(std::ostream &out, const network::TNetwork &net, const network::TNetworkResult &r) {
    const network::THeightsSummary &h = r.Heights;
    out << "\nHeights (metres; adjusted apart from the plane, held on the fixed elevations)\n";
    out << "  Height differences = " << h.ObservationCount << ", unknowns = " << h.UnknownCount
        << ", degrees of freedom = " << h.DegreesOfFreedom << "\n";
    // The variance factor is vTPv divided by the degrees of freedom, so multiplying gives vTPv
    // back for comparison with the chi-square limits: 1.5 with 4 degrees of freedom prints 6.00.
    // With no redundancy there is nothing to divide by, and the other branch is printed.
    if (h.GlobalTestPossible) {
        out << "  Height variance factor = " << FormatFixed(h.VarianceFactor, 3) << "\n";
        out << "  Global test of the heights (chi-square, 95 %) : " << (h.GlobalTestPassed ? "passed" : "failed")
            << ", vTPv = " << FormatFixed(h.VarianceFactor * h.DegreesOfFreedom, 2) << ", accepted from "
            << FormatFixed(h.ChiSquareLower, 2) << " to " << FormatFixed(h.ChiSquareUpper, 2) << "\n";
    } else {
        out << "  No redundancy in the heights: the global test cannot be made; the standard deviations are a "
               "priori.\n";
    }
    out << Format("%-12s %12s %8s\n", "Point", "Height", "sH");
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        const network::TAdjustedPoint &p = r.Points[i];
        if (!p.HasHeight)
            continue;
        // A fixed elevation is marked as such whatever the plane's datum is, because heights are
        // held on the fixed elevations even in a free network.
        if (net.Points[i].HasFixedHeight)
            out << Format("%-12s %12.4f %8s\n", net.Points[i].Name.c_str(), p.HeightM, "fixed");
        else
            out << Format("%-12s %12.4f %8.4f\n", net.Points[i].Name.c_str(), p.HeightM, p.SigmaHeightM);
    }
}

// Prints the adjustment as tables of fixed columns. The headings and rows are separate formats
// with matching widths, so a change of one width has to be made in both.
void PrintText(std::ostream &out, const network::TNetwork &net, const network::TNetworkResult &r,
               const network::TNetworkSettings &settings) {
    out << "Network adjustment\n";
    out << "  Datum : " << (r.FreeDatum ? "free network, inner constraints on the approximate coordinates of all points"
                                        : "fixed and weighted points as given")
        << "\n";
    out << "  Observations = " << r.ObservationCount << ", unknowns = " << r.UnknownCount
        << ", degrees of freedom = " << r.DegreesOfFreedom << ", iterations = " << r.Iterations << "\n";
    if (r.GlobalTestPossible) {
        out << "  Variance factor = " << FormatFixed(r.VarianceFactor, 3) << "\n";
        out << "  Global test (chi-square, 95 %) : " << (r.GlobalTestPassed ? "passed" : "failed")
            << ", vTPv = " << FormatFixed(r.VarianceFactor * r.DegreesOfFreedom, 2) << ", accepted from "
            << FormatFixed(r.ChiSquareLower, 2) << " to " << FormatFixed(r.ChiSquareUpper, 2) << "\n";
    } else {
        out << "  No redundancy: the global test cannot be made; the standard deviations are a priori.\n";
    }
    if (r.SuspectedOutlier >= 0)
        out << "  Suspected outlier : " << ObservationText(net, r.SuspectedOutlier) << " (w = "
            << FormatFixed(r.Observations[r.SuspectedOutlier].Standardised, 2) << ")\n";
    else
        out << "  Suspected outlier : none (no |w| above " << FormatFixed(network::kSnoopingLimit, 2) << ")\n";

    // The confidence is stored as a probability and shown as a percentage: 0.95 prints as 95.0. It
    // concerns the last two columns, a(P) and b(P), while the global test is labelled 95 % in any
    // case.
    out << "\nPoints (metres; ellipses: standard, and at " << FormatFixed(settings.Confidence * 100.0, 1)
        << " % confidence)\n";
    out << Format("%-12s %15s %15s %8s %8s %8s %8s %6s %8s %8s\n", "Point", "Northing", "Easting", "sN", "sE", "a",
                  "b", "Az(a)", "a(P)", "b(P)");
    for (std::size_t i = 0; i < net.Points.size(); ++i) {
        const network::TAdjustedPoint &p = r.Points[i];
        // In a free network no point is held, so a point the inputs fixed is printed with its
        // standard deviations like the others. Json applies the same rule to its Fixed key.
        const bool fixed = !r.FreeDatum && net.Points[i].Kind == network::TPointKind::Fixed;
        if (fixed)
            out << Format("%-12s %15.4f %15.4f %8s\n", net.Points[i].Name.c_str(), p.Northing, p.Easting, "fixed");
        else
            out << Format("%-12s %15.4f %15.4f %8.4f %8.4f %8.4f %8.4f %6.1f %8.4f %8.4f\n", net.Points[i].Name.c_str(),
                          p.Northing, p.Easting, p.SigmaNorthingM, p.SigmaEastingM, p.EllipseMajorM, p.EllipseMinorM,
                          p.EllipseAzimuthDeg, p.ConfidenceMajorM, p.ConfidenceMinorM);
    }

    if (r.Heights.Made)
        PrintHeights(out, net, r);

    out << "\nObservations (angles in degrees, their residuals in seconds; lengths in metres)\n";
    out << Format("%-9s %-10s %-10s %-10s %14s %9s %8s %7s %6s %9s %8s\n", "Kind", "At", "From", "To", "Observed",
                  "Residual", "s(v)", "w", "r", "MDB", "Ext.(m)");
    for (std::size_t k = 0; k < net.Observations.size(); ++k) {
        const network::TNetworkObservation &o = net.Observations[k];
        const network::TAdjustedObservation &a = r.Observations[k];
        const bool angular = IsAngular(o.Kind);
        // Each ".*" takes an int from the arguments just before its value, so the order of the
        // arguments matters. Angles get 6 decimals of a degree (0.0036 seconds) and lengths 4
        // decimals of a metre; residuals, their standard deviations and the MDB get 2 decimals of
        // a second or 4 of a metre.
        out << Format("%-9s %-10s %-10s %-10s %14.*f %9.*f %8.*f %7.2f %6.3f %9.*f %8.4f%s\n", KindName(o.Kind),
                      net.Points[o.At].Name.c_str(), o.From >= 0 ? net.Points[o.From].Name.c_str() : "-",
                      net.Points[o.To].Name.c_str(), angular ? 6 : 4, ShownValue(o.Kind, o.Observed), angular ? 2 : 4,
                      ShownSmall(o.Kind, a.Residual), angular ? 2 : 4, ShownSmall(o.Kind, a.SigmaResidual),
                      a.Standardised, a.Redundancy, angular ? 2 : 4, ShownSmall(o.Kind, a.MinimalBias),
                      a.ExternalReliabilityM, a.Outlier ? "  outlier?" : "");
    }

    out << "\nRelative ellipses of the observed pairs (standard, metres)";
    if (settings.TestRelative)
        out << "; relative precision test at 95 %: " << FormatFixed(settings.RelativeMm, 1) << " mm + "
            << FormatFixed(settings.RelativePpm, 1) << " ppm";
    out << "\n";
    out << Format("%-10s %-10s %8s %8s %6s", "From", "To", "a", "b", "Az(a)");
    if (settings.TestRelative)
        out << Format(" %9s %9s %s", "a(95 %)", "allowed", "verdict");
    out << "\n";
    // The factor that enlarges a standard ellipse to 95 % for two dimensions: the square root of
    // -2 ln 0.05 = 5.99, about 2.448. A major axis of 0.0100 m is thus shown as 0.0245 m. It
    // serves the display; the verdict comes ready in e.Passed.
    const double factor95 = std::sqrt(-2.0 * std::log(0.05));
    int failed = 0;
    for (const network::TRelativeEllipse &e : r.RelativeEllipses) {
        out << Format("%-10s %-10s %8.4f %8.4f %6.1f", net.Points[e.From].Name.c_str(), net.Points[e.To].Name.c_str(),
                      e.MajorM, e.MinorM, e.AzimuthDeg);
        if (e.Tested) {
            out << Format(" %9.4f %9.4f %s", e.MajorM * factor95, e.AllowedM, e.Passed ? "passed" : "failed");
            // Counts tested pairs only, for the closing line.
            failed += e.Passed ? 0 : 1;
        }
        out << "\n";
    }
    if (settings.TestRelative)
        out << "  Relative precision : " << (failed == 0 ? "every pair passed" : std::to_string(failed) + " pairs failed")
            << "\n";
}

// Puts the result into sheets and saves them in the format the file's extension names. That format
// is present because ParseNetworkOptions refused names without a workbook extension.
void WriteNetworkWorkbook(const TNetworkOptions &o, const network::TNetwork &net, const network::TNetworkResult &r,
                          const std::vector<network::TNetworkMember> &members) {
    const TNetworkWorkbook book = NetworkWorkbook(net, r, o.settings, members);
    TFileError error;
    if (!sheetio::WriteWorkbook(book.Sheets(), *sheetio::FormatFromFileName(o.workbookPath), o.workbookPath, error))
        throw CannotWrite(error);
}

// "WxH", each side 1..kMaxPlotSide, as plot's --size reads it.
bool ParseNetworkPlotSize(const std::string &text, int &width, int &height) {
    // The separator is a small x: "764X314" is refused.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto side = [](const char *first, const char *last, int &value) {
        // from_chars takes no leading blanks or plus sign and reports an empty side or a number
        // too large for int as an error. Requiring end == last refuses trailing text, as in
        // "764x314px".
        const auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last && value >= 1 && value <= kMaxPlotSide;
    };
    return side(text.data(), text.data() + x, width) && side(text.data() + x + 1, text.data() + text.size(), height);
}

// Reads --zone and the datum options with the rules of the point commands.
TComputeOptions PlaceOptions(const TNetworkOptions &o) {
    // The shared parser expects a whole command line, so the first two entries take the places of
    // the command's name and its input file. With no place options it still runs and gives its
    // defaults.
    std::vector<std::string> args{"network", "-"};
    args.insert(args.end(), o.placeArgs.begin(), o.placeArgs.end());
    TOptionRules rules;
    rules.utm = rules.zone = rules.datumShift = true;
    return ParseOptions(args, rules);
}

// Settles the format of the point file before any input is read. None means that no point file was
// asked for, and Network relies on that to skip the writing.
std::optional<points::TPointsFormat> PointsFormat(const TNetworkOptions &o) {
    if (o.pointsPath.empty())
        return std::nullopt;
    // The extension and --format may each decide alone, but they may not disagree. A name with an
    // unknown extension needs --format; "out.kml" with --format csv is refused, because the name
    // would promise another content.
    const std::optional<points::TPointsFormat> named = points::FormatFromFileName(o.pointsPath);
    if (o.pointsFormat.empty()) {
        if (!named)
            throw TUsageFailure{"the format of " + o.pointsPath +
                                " is not known by its extension (.geojson, .kml, .xml, .csv): give --format"};
        return named;
    }
    const std::optional<points::TPointsFormat> format = points::FormatFromName(o.pointsFormat);
    if (!format)
        throw TUsageFailure{"--format is one of geojson, kml, landxml and csv, not " +
                            QuoteForMessage(o.pointsFormat)};
    if (named && *named != *format)
        throw TUsageFailure{QuoteForMessage(o.pointsPath) + " ends in the extension of another format than " +
                            o.pointsFormat + ": give it the extension " + points::DefaultExtension(*format) +
                            " or leave --format out"};
    return format;
}

// The adjusted points of the network, each once, in the network's order.
TAdjustedPoints NetworkPoints(const network::TNetwork &net, const network::TNetworkResult &r) {
    TAdjustedPoints adjusted;
    // Bounded by both lists, which are read side by side. Whether a point counts as held is asked
    // of the drawing module, so the point file and the drawing agree.
    for (std::size_t i = 0; i < net.Points.size() && i < r.Points.size(); ++i) {
        TAdjustedPoint p;
        p.Name = net.Points[i].Name;
        p.NorthingM = r.Points[i].Northing;
        p.EastingM = r.Points[i].Easting;
        p.Fixed = dxf::IsHeldPoint(net, r, i);
        adjusted.Points.push_back(std::move(p));
    }
    return adjusted;
}

// The header's title is the input's name without folder and extension when there is a single file:
// "jobs/north.gkf" gives "north". Several inputs, or "-", give "Network".
points::TPointsHeader PointsHeader(const TNetworkOptions &o) {
    return StampedPointsHeader(o.paths.size() == 1 && o.paths[0] != "-"
                                   ? std::filesystem::path(o.paths[0]).stem().string()
                                   : std::string("Network"));
}

void WriteNetworkPoints(const TNetworkOptions &o, points::TPointsFormat format, const TComputeOptions &place,
                        const network::TNetwork &net, const network::TNetworkResult &r, std::ostream &err) {
    TAdjustedPoints adjusted = NetworkPoints(net, r);
    // Options not given fall back to datum 0, the default named in the option table, and to 0 for
    // the ellipsoid's two values.
    const TDatumInfo datum = DatumRecord(place.datumIndex.value_or(0), place.semiMajorAxis.value_or(0.0),
                                         place.invFlattening.value_or(0.0));
    CheckDatumShift(place, datum);
    try {
        // The zone's effect depends on the format: one that needs latitude and longitude has its
        // points converted, LandXML only has the zone noted, and for the remaining formats a zone
        // changes nothing.
        if (place.zone && points::NeedsGeographic(format))
            PlaceOnEarth(adjusted, datum, *place.zone, place.datumShift);
        else if (place.zone && format == points::TPointsFormat::LandXml)
            NoteZone(adjusted, datum, *place.zone, place.datumShift);
    } catch (const TDatumShiftError &e) {
        throw TUsageFailure{std::string("--datum-shift: ") + e.what()};
    } catch (const TGeographicError &e) {
        throw TInputFailure{std::string("--points: ") + e.what()};
    }
    // Reached without geographic positions when no zone was given, since the conversion above is
    // then skipped. Grid coordinates alone do not say where on the Earth they lie.
    if (points::NeedsGeographic(format) && !adjusted.HasGeographic)
        throw TInputFailure{"--points " + o.pointsPath + ": " + PlaneGridGeographicText() + " (--zone)"};
    // Asked before saving, so a format that cannot take these points leaves no file behind.
    if (const std::string fault = points::WgsOnlyFault(adjusted, format); !fault.empty())
        throw TInputFailure{"--points " + o.pointsPath + ": " + fault +
                            ", or give the shift with --datum-shift TX,TY,TZ or TX,TY,TZ,RX,RY,RZ,S,pv|cf"};
    TFileError error;
    if (!points::SavePoints(adjusted, format, PointsHeader(o), o.pointsPath, error))
        throw CannotWrite(error);
    // The warning comes after a successful save and does not change the exit code. It passes
    // through QuoteControls because its text can hold point names taken from the input files.
    if (format == points::TPointsFormat::LandXml)
        if (const std::string warning = points::LandXmlRenameWarning(adjusted); !warning.empty())
            err << "tessarovinda: Warning: " << QuoteControls(warning, {}) << '\n';
}

// The base drawing read whole, or a failure; as plot reads it.
std::unique_ptr<dxf::DXF_Object> ReadBaseDrawing(const TNetworkOptions &o, std::ostream &err) {
    const std::string exeDir = ExecutableFolder();
    // A path given with --base is used as it is; otherwise the drawing is looked for starting from
    // the program's folder.
    const std::string basePath = o.basePath.empty() ? dxf::FindBaseDrawing(exeDir) : o.basePath;
    if (basePath.empty()) {
        std::string message = dxf::MissingBaseDrawingMessage(exeDir);
        // Carriage returns become blanks, since on a terminal they would send the cursor back and
        // overwrite the start of the line.
        for (char &c : message)
            if (c == '\r')
                c = ' ';
        throw TInputFailure{message};
    }
    TStderrReaderUi ui(err);
    std::vector<std::string> skipped;
    bool readError = false;
    // Failure can show in three ways: the flag set by the reader, an error raised through the
    // interface object, or no object returned. All three are tested, so a drawing read only in
    // part is not used.
    std::unique_ptr<dxf::DXF_Object> base = dxf::DXF_Object::create_from_file(basePath, &skipped, ui, &readError);
    if (readError || ui.RaisedError || base == nullptr)
        throw TInputFailure{"cannot read the base drawing " + basePath};
    return base;
}

} // namespace

constexpr std::string_view kNetworkSynopsis[] = {
    "network IN... [--json] [--free] [--confidence P]",
    "[--sigma-angle S] [--sigma-distance MM,PPM] [--sigma-direction S] [--sigma-azimuth S]",
    "[--sigma-height MM,PPM]",
    "[--relative-precision MM,PPM] [--control FILE] [--export-gama OUT.xml]",
    "[--report OUT.pdf [--paper A4|Letter] [--landscape | --portrait]] [--export OUT.xlsx|.ods|.csv]",
    "[--dxf OUT.dxf [--base FILE]] [--png OUT.png [--size WxH]] [--relative-ellipses] [--confidence-ellipses]",
    "[--points OUT [--format geojson|kml|landxml|csv] [--zone 1..60[N|S]]",
    "[--datum 0|1|2 [--a A --invf F]] [--datum-shift EPSG:CODE|TX,TY,TZ[,RX,RY,RZ,S,pv|cf]]]",
};
// The second text names the option's value and is empty for the flags, the six that
// ParseNetworkOptions handles without a value. Defaults in brackets are plain text: changing a
// default in the code does not change them here.
constexpr TOption kNetworkOptions[] = {
    {"--json", "", "one JSON document: points, observations, relative ellipses and the summary"},
    {"--free", "", "a free network: no point held, the datum inner constraints on all points"},
    {"--confidence", "P", "the probability of the confidence ellipses (0.95)"},
    {"--sigma-angle", "S", "an angle's standard deviation in seconds (5)"},
    {"--sigma-distance", "MM,PPM", "a distance's, millimetres and parts per million (3,2)"},
    {"--sigma-direction", "S", "a direction's, seconds (the angle's divided by the square root of 2)"},
    {"--sigma-azimuth", "S", "an azimuth's, seconds (the angle's)"},
    {"--sigma-height", "MM,PPM", "a height difference's, millimetres and parts per million of its length (5,10)"},
    {"--relative-precision", "MM,PPM", "test each observed pair's relative ellipse at 95 % (20,50 for ALTA/NSPS)"},
    {"--control", "FILE", "control points for the field files, a PNEZD CSV (point, northing, easting, elevation)"},
    {"--export-gama", "OUT.xml", "also write the network as a GNU Gama gama-local document"},
    {"--report", "OUT.pdf", "also write the printed report of the adjustment as a PDF"},
    {"--paper", "A4|Letter", "the report's paper, A4 unless told"},
    {"--landscape", "", "the report in landscape, whatever the stored page setup says"},
    {"--portrait", "", "the report in portrait, whatever the stored page setup says"},
    {"--export", "OUT", "also write the workbook of sheets Points, Observations and Statistics (.xlsx, .ods, .csv)"},
    {"--dxf", "OUT.dxf", "also write the network's drawing: lines, BM and TBM, names, error ellipses"},
    {"--base", "FILE", "the base drawing whose BM and TBM blocks the drawing inserts"},
    {"--png", "OUT.png", "also write the network's plot as a picture"},
    {"--size", "WxH", "the picture's width and height in pixels, each 1 to 16384 (764x314)"},
    {"--relative-ellipses", "", "draw the relative ellipse of each observed pair at the middle of its line"},
    {"--confidence-ellipses", "", "draw the confidence ellipses in place of the standard ones"},
    {"--points", "OUT", "also write the adjusted points as GeoJSON, KML, LandXML or CSV (PNEZD)"},
    {"--format", "F", "the point file's format: geojson, kml, landxml or csv; else as OUT's extension says"},
    {"--zone", "Z", "the UTM zone the coordinates lie in: 1 to 60, N or S after it (47, 47N)"},
    {"--datum", "0|1|2", "Indian 1975 (the default), WGS 1984, or the ellipsoid of --a and --invf"},
    {"--a", "A", "the semi-major axis of that ellipsoid, 6000000 to 7000000 m"},
    {"--invf", "F", "its inverse flattening, 100 to 1000"},
    {"--datum-shift", "S", "the shift to WGS 84: EPSG:CODE (EPSG:1304 unless told) or Helmert parameters"},
};
// Runs on the raw arguments before they are parsed, so it looks for the exact words anywhere, even
// where one stands as another option's value.
bool NetworkDraws(const std::vector<std::string> &args) {
    return std::find(args.begin(), args.end(), "--report") != args.end() ||
           std::find(args.begin(), args.end(), "--png") != args.end();
}

// Designated initialisers must follow the order in which TCommand declares its members. Network
// itself takes its parsing rules from this entry.
constexpr TCommand kNetworkCommand{.name = "network",
                                   .synopsis = kNetworkSynopsis,
                                   .files = 1,
                                   .options = kNetworkOptions,
                                   .drawsWith = NetworkDraws,
                                   .run = Network};

// Everything the options alone can tell about the picture's size, the point format and the place
// is checked before the first input is read. Each output that follows may throw, and then the
// later ones are not written.
int Network(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    TNetworkOptions o = ParseNetworkOptions(args, RulesOf(kNetworkCommand));
    // Starts with the default size, which stays unless --size replaces both sides.
    TNetworkPlotRequest plot{o.pngPath, kDefaultPlotWidth, kDefaultPlotHeight, o.relativeEllipses,
                             o.confidenceEllipses};
    if (!o.size.empty() && !ParseNetworkPlotSize(o.size, plot.width, plot.height))
        throw TUsageFailure{"--size needs WxH, each from 1 to " + std::to_string(kMaxPlotSide) + " pixels"};
    const std::optional<points::TPointsFormat> pointsFormat = PointsFormat(o);
    const TComputeOptions place = PlaceOptions(o);
    std::vector<network::TNetworkMember> members;
    network::TNetwork net = ReadInputs(o, members);
    // Written from the merged network before the adjustment, so the document exists even when the
    // adjustment then fails.
    if (!o.exportPath.empty()) {
        std::string document, failure;
        if (!gama::WriteGamaLocal(net, document, failure))
            throw TInputFailure{"cannot write " + o.exportPath + ": " + failure};
        TFileError error;
        if (!SafeSaveBytes(o.exportPath, std::string_view(document), error))
            throw CannotWrite(error);
    }
    const network::TNetworkResult result = network::Adjust(net, o.settings);
    // No result means no report, workbook, drawing, picture or point file: none of them is
    // started.
    if (!result.Success)
        throw TInputFailure{"the network cannot be adjusted: " + result.Failure};
    if (!o.reportPath.empty()) {
        // A weak function that no linked file defines has a null address, so this test tells
        // whether the running program contains the report. Calling it without the test would jump
        // to address zero.
        if (WriteNetworkReport == nullptr)
            throw TInputFailure{"the network's report is written by the window's program"};
        WriteNetworkReport({o.reportPath, o.paper, o.landscape, o.portrait, o.settings}, net, result, members, err);
    }
    if (!o.workbookPath.empty())
        WriteNetworkWorkbook(o, net, result, members);
    if (!o.dxfPath.empty()) {
        // Declared before drawing and therefore destroyed after it, so the base outlives the
        // drawing built from it.
        const std::unique_ptr<dxf::DXF_Object> base = ReadBaseDrawing(o, err);
        const std::unique_ptr<dxf::DXF_Object> drawing =
            dxf::BuildNetworkDrawing(net, result, base.get(), {o.confidenceEllipses, o.relativeEllipses});
        SaveDrawing(*drawing, o.dxfPath);
    }
    if (!o.pngPath.empty()) {
        if (EncodeNetworkPng == nullptr)
            throw TInputFailure{"the network's picture is drawn by the window's program"};
        // The string holds binary data. The view made from it below carries its length, so zero
        // bytes in the picture do not cut it short.
        const std::string png = EncodeNetworkPng(plot, net, result);
        TFileError error;
        if (!SafeSaveBytes(o.pngPath, std::string_view(png), error))
            throw CannotWrite(error);
    }
    if (pointsFormat)
        WriteNetworkPoints(o, *pointsFormat, place, net, result, err);
    // Printed last: if writing any file above fails, out receives nothing, and a program reading
    // the JSON does not mistake a failed run for a complete one.
    if (o.json)
        out << Json(net, result).dump(2) << '\n';
    else
        PrintText(out, net, result, o.settings);
    return 0;
}

} // namespace tess::cli
