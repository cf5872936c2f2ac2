#include "core/GeographicCoordinates.h"

#include "core/AngleText.h"
#include "core/UTMReduction.h"

#include <proj.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tess {

namespace {

constexpr int kIndian1975 = 0;
constexpr int kWgs1984 = 1;

// The shortest text that reads back as the same double, "." always.
std::string ExactNumber(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

bool IsUserDefined(const TDatumInfo &datum) {
    return datum.DatumIndex != kIndian1975 && datum.DatumIndex != kWgs1984;
}

} // namespace

std::optional<TUtmZone> ParseUtmZone(std::string_view text) {
    TUtmZone zone;
    if (!text.empty() &&
        (text.back() == 'N' || text.back() == 'n' || text.back() == 'S' || text.back() == 's')) {
        zone.South = text.back() == 'S' || text.back() == 's';
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < 1 || number > 60)
        return std::nullopt;
    zone.Number = number;
    return zone;
}

std::string UtmZoneText(TUtmZone zone) {
    return std::to_string(zone.Number) + (zone.South ? "S" : "N");
}

std::string GeographicFrameFault(const TDatumInfo &datum, TUtmZone zone) {
    if (zone.Number < 1 || zone.Number > 60)
        return "UTM zone " + std::to_string(zone.Number) + " does not exist: zones run from 1 to 60";
    if (datum.DatumIndex == kIndian1975) {
        if (zone.South || (zone.Number != 47 && zone.Number != 48))
            return "Indian 1975 (Thailand) has no UTM grid in zone " + UtmZoneText(zone) +
                   ": it is defined in zones 47N and 48N only";
        return {};
    }
    if (IsUserDefined(datum)) {
        const double a = datum.SemiMajorAxis;
        const double invF = datum.InvFlattening;
        if (!UserEllipsoidFault(a, invF).empty())
            return "the user-defined ellipsoid (a = " + ExactNumber(a) + ", 1/f = " + ExactNumber(invF) +
                   ") is no ellipsoid: its semi-major axis must be positive and its inverse flattening above "
                   "1";
    }
    return {};
}

namespace {

// The parameters' own order: TX, TY, TZ, RX, RY, RZ, S.
constexpr double kParameterLimits[] = {5000, 5000, 5000, 100, 100, 100, 1000};

std::string ParametersName(const TDatumShift &shift) {
    const std::vector<double> &p = shift.Parameters;
    std::string name = p.size() == 3
                           ? std::string("Three-parameter shift")
                           : std::string("Seven-parameter shift (") +
                                 (shift.CoordinateFrame ? "coordinate frame" : "position vector") + ")";
    name += " TX " + ExactNumber(p[0]) + " m, TY " + ExactNumber(p[1]) + " m, TZ " + ExactNumber(p[2]) + " m";
    if (p.size() == 7)
        name += ", RX " + ExactNumber(p[3]) + "\", RY " + ExactNumber(p[4]) + "\", RZ " + ExactNumber(p[5]) +
                "\", S " + ExactNumber(p[6]) + " ppm";
    return name;
}

// +towgs84 takes the rotations in the position vector convention: those of
// the coordinate frame convention change their signs.
std::string Towgs84(const TDatumShift &shift) {
    std::string text = " +towgs84=";
    for (std::size_t i = 0; i < shift.Parameters.size(); ++i) {
        const bool rotation = i >= 3 && i <= 5;
        const double value = shift.CoordinateFrame && rotation ? -shift.Parameters[i] : shift.Parameters[i];
        text += (i == 0 ? "" : ",") + ExactNumber(value);
    }
    return text;
}

std::string UtmProjString(TUtmZone zone) {
    return "+proj=utm +zone=" + std::to_string(zone.Number) + (zone.South ? " +south" : "");
}

// The frame of datum, zone and shift; the name and accuracy of an EPSG
// shift and the description are filled once PROJ has the operation.
TGeographicFrame FrameFor(const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift) {
    if (const std::string fault = GeographicFrameFault(datum, zone); !fault.empty())
        throw TGeographicError(fault);
    if (const std::string fault = DatumShiftFault(datum, shift); !fault.empty())
        throw TDatumShiftError(fault);
    TGeographicFrame frame;
    const std::string zoneText = UtmZoneText(zone);
    const bool parameters = shift.Kind == TDatumShift::TKind::Parameters;
    if (parameters)
        frame.Shift = TDatumShiftInfo{"custom", ParametersName(shift), std::nullopt};
    if (IsUserDefined(datum)) {
        const std::string ellipsoid =
            " +a=" + ExactNumber(datum.SemiMajorAxis) + " +rf=" + ExactNumber(datum.InvFlattening);
        frame.DatumName = "User defined";
        frame.GridName = "UTM zone " + zoneText + " on the user-defined ellipsoid";
        if (parameters) {
            frame.SourceCrs =
                UtmProjString(zone) + ellipsoid + Towgs84(shift) + " +units=m +no_defs +type=crs";
            frame.TargetCrs = "EPSG:4326";
            return frame;
        }
        frame.SourceCrs = UtmProjString(zone) + ellipsoid + " +units=m +no_defs +type=crs";
        frame.TargetCrs = "+proj=longlat" + ellipsoid + " +no_defs +type=crs";
        frame.IsWgs84 = false;
        return frame;
    }
    if (datum.DatumIndex == kIndian1975) {
        frame.EpsgCode = 24000 + zone.Number;
        frame.DatumName = "Indian 1975";
        if (!parameters) {
            const int code =
                shift.Kind == TDatumShift::TKind::Epsg ? shift.EpsgCode : kDefaultIndian1975ShiftCode;
            frame.Shift = TDatumShiftInfo{"EPSG:" + std::to_string(code), {}, std::nullopt};
        }
    } else {
        frame.EpsgCode = (zone.South ? 32700 : 32600) + zone.Number;
        frame.DatumName = "WGS 84";
    }
    // The grid of EPSG:24047 is UTM on Everest 1830 (1937 Adjustment).
    frame.SourceCrs =
        parameters ? UtmProjString(zone) + " +ellps=evrst30" + Towgs84(shift) + " +units=m +no_defs +type=crs"
                   : "EPSG:" + std::to_string(frame.EpsgCode);
    frame.TargetCrs = "EPSG:4326";
    frame.GridName = frame.DatumName + " / UTM zone " + zoneText;
    return frame;
}

// The one sentence that names the conversion and its datum shift.
std::string FrameDescription(const TGeographicFrame &frame, const TDatumInfo &datum) {
    std::string shift;
    if (frame.Shift) {
        const TDatumShiftInfo &s = *frame.Shift;
        shift = s.Code == "custom"
                    ? ", with the datum shift given: " + s.Name
                    : ", with the datum shift " + s.Code + ", " + s.Name +
                          (s.AccuracyM ? " (stated accuracy " + ExactNumber(*s.AccuracyM) + " m)"
                                       : std::string(" (accuracy not stated)"));
    }
    const std::string ellipsoid =
        "(a = " + ExactNumber(datum.SemiMajorAxis) + " m, 1/f = " + ExactNumber(datum.InvFlattening) + ")";
    if (!frame.IsWgs84)
        return "Latitude and longitude on the user-defined ellipsoid " + ellipsoid + ", " +
               frame.GridName.substr(0, frame.GridName.find(" on the")) +
               ", without a datum shift: not WGS 84.";
    if (frame.EpsgCode == 0)
        return "Latitude and longitude on WGS 84 (EPSG:4326) from " + frame.GridName + " " + ellipsoid +
               shift + ".";
    return "Latitude and longitude on WGS 84 (EPSG:4326) from " + frame.GridName +
           " (EPSG:" + std::to_string(frame.EpsgCode) + ")" + shift + ".";
}

void DestroyPj(PJ *p) {
    if (p != nullptr)
        proj_destroy(p);
}
using TPj = std::unique_ptr<PJ, decltype(&DestroyPj)>;
TPj Owned(PJ *p) {
    return TPj(p, &DestroyPj);
}

// PROJ's log lines are its own wording for what the program then says in
// one sentence: they are kept here, never printed.
void DiscardProjLog(void *, int, const char *) {}

// The folder PROJ looks for proj.db in: PROJ_DATA, the older PROJ_LIB, or
// the search path PROJ was built with.
std::string ProjDataFolder() {
    for (const char *variable : {"PROJ_DATA", "PROJ_LIB"}) {
        if (const char *value = std::getenv(variable); value != nullptr && *value != '\0')
            return std::string(value) + " (" + variable + ")";
    }
    const char *path = proj_info().searchpath;
    return path != nullptr && *path != '\0' ? std::string(path) : std::string("(none)");
}

// Empty when PROJ's database opens; else the one sentence that says it
// does not, naming the folder.
std::string DatabaseFault(PJ_CONTEXT *context) {
    if (proj_context_get_database_path(context) != nullptr)
        return {};
    return "PROJ's database proj.db is missing or unreadable in the PROJ data folder " + ProjDataFolder() +
           ": no geographic coordinates can be computed; set PROJ_DATA to the folder of PROJ's own "
           "proj.db (projinfo --searchpaths lists where it looks)";
}

// Throws the database's fault when there is one, else fault: whatever PROJ
// then says is about the missing database, not about this conversion.
[[noreturn]] void Refuse(PJ_CONTEXT *context, const std::string &fault) {
    if (const std::string database = DatabaseFault(context); !database.empty())
        throw TGeographicError(database);
    throw TGeographicError(fault);
}

struct TContext {
    PJ_CONTEXT *Context = nullptr;
    TContext() {
        // The default context logs too (a database it could not open) when
        // PROJ falls back on it.
        proj_log_func(nullptr, nullptr, &DiscardProjLog);
        Context = proj_context_create();
        if (Context == nullptr)
            throw TGeographicError("PROJ could not start");
        // Only the grids installed here: a conversion never waits for the
        // network. The program says what failed; PROJ's own log stays quiet.
        proj_context_set_enable_network(Context, 0);
        proj_log_level(Context, PJ_LOG_NONE);
        proj_log_func(Context, nullptr, &DiscardProjLog);
    }
    ~TContext() { proj_context_destroy(Context); }
    TContext(const TContext &) = delete;
    TContext &operator=(const TContext &) = delete;
};

bool IsEpsgCrs(PJ *crs, const char *code) {
    const TPj owned = Owned(crs);
    if (crs == nullptr)
        return false;
    const char *authority = proj_get_id_auth_name(crs, 0);
    const char *id = proj_get_id_code(crs, 0);
    return authority != nullptr && id != nullptr && std::string_view(authority) == "EPSG" &&
           std::string_view(id) == code;
}

// The operation EPSG:code from Indian 1975 to WGS 84, or null with fault
// saying why there is none.
TPj IndianOperation(PJ_CONTEXT *context, int code, std::string &fault) {
    const std::string text = std::to_string(code);
    TPj operation = Owned(proj_create_from_database(context, "EPSG", text.c_str(),
                                                    PJ_CATEGORY_COORDINATE_OPERATION, 0, nullptr));
    if (!operation) {
        if (const std::string database = DatabaseFault(context); !database.empty())
            throw TGeographicError(database);
        fault = "PROJ knows no operation EPSG:" + text;
        return Owned(nullptr);
    }
    const char *name = proj_get_name(operation.get());
    if (!IsEpsgCrs(proj_get_source_crs(context, operation.get()), "4240") ||
        !IsEpsgCrs(proj_get_target_crs(context, operation.get()), "4326")) {
        fault = "EPSG:" + text + " (" + (name ? name : "") +
                ") is no datum shift from Indian 1975 (EPSG:4240) to WGS 84 (EPSG:4326)";
        return Owned(nullptr);
    }
    if (!proj_coordoperation_is_instantiable(context, operation.get())) {
        fault = "PROJ cannot apply EPSG:" + text + " (" + (name ? name : "") +
                ") here: a grid it needs is not installed";
        return Owned(nullptr);
    }
    return operation;
}

TPj Normalized(PJ_CONTEXT *context, TPj raw) {
    return raw ? Owned(proj_normalize_for_visualization(context, raw.get())) : Owned(nullptr);
}

} // namespace

std::optional<TDatumShift> ParseDatumShift(std::string_view text) {
    TDatumShift shift;
    if (text.empty())
        return shift;
    if (text.size() > 5 && AsciiLower(text.substr(0, 5)) == "epsg:") {
        const std::string_view digits = text.substr(5);
        int code = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        if (ec != std::errc() || end != digits.data() + digits.size() || code <= 0 || digits[0] == '+')
            return std::nullopt;
        shift.Kind = TDatumShift::TKind::Epsg;
        shift.EpsgCode = code;
        return shift;
    }
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (fields.size() == 8) {
        if (fields.back() != "pv" && fields.back() != "cf")
            return std::nullopt;
        shift.CoordinateFrame = fields.back() == "cf";
        fields.pop_back();
    } else if (fields.size() != 3) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        double value = 0.0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (field.empty() || ec != std::errc() || end != field.data() + field.size() ||
            !std::isfinite(value) || std::fabs(value) > kParameterLimits[i])
            return std::nullopt;
        shift.Parameters.push_back(value);
    }
    shift.Kind = TDatumShift::TKind::Parameters;
    return shift;
}

std::string DatumShiftText(const TDatumShift &shift) {
    switch (shift.Kind) {
    case TDatumShift::TKind::Default:
        return {};
    case TDatumShift::TKind::Epsg:
        return "EPSG:" + std::to_string(shift.EpsgCode);
    case TDatumShift::TKind::Parameters:
        break;
    }
    std::string text;
    for (std::size_t i = 0; i < shift.Parameters.size(); ++i)
        text += (i == 0 ? "" : ",") + ExactNumber(shift.Parameters[i]);
    if (shift.Parameters.size() == 7)
        text += shift.CoordinateFrame ? ",cf" : ",pv";
    return text;
}

bool DatumTakesShift(const TDatumInfo &datum) {
    return datum.DatumIndex != kWgs1984;
}

std::string DatumShiftFault(const TDatumInfo &datum, const TDatumShift &shift) {
    if (shift.Kind == TDatumShift::TKind::Default)
        return {};
    if (!DatumTakesShift(datum))
        return "WGS 1984 needs no datum shift to WGS 84: leave the datum shift out";
    if (shift.Kind == TDatumShift::TKind::Epsg && IsUserDefined(datum))
        return "EPSG:" + std::to_string(shift.EpsgCode) +
               " is a shift from Indian 1975: the user-defined ellipsoid takes its shift as parameters, "
               "TX,TY,TZ or TX,TY,TZ,RX,RY,RZ,S,pv|cf";
    return {};
}

std::string DatumShiftCodeFault(int epsgCode) {
    const TContext context;
    std::string fault;
    IndianOperation(context.Context, epsgCode, fault);
    return fault;
}

std::string GeographicDmsText(double degrees, bool latitude) {
    if (!std::isfinite(degrees))
        return "-";
    // Whole ten-thousandths of a second, so that the rounding carries.
    constexpr long long kPerSecond = 10000;
    const long long total = std::llround(std::fabs(degrees) * 3600.0 * kPerSecond);
    const long long d = total / (3600 * kPerSecond);
    const long long m = total / (60 * kPerSecond) % 60;
    const long long tenThousandths = total % (60 * kPerSecond);
    char text[64];
    std::snprintf(text, sizeof text, "%lld\u00B0%02lld'%02lld.%04lld\"%c", d, m, tenThousandths / kPerSecond,
                  tenThousandths % kPerSecond,
                  latitude ? (degrees < 0 && total > 0 ? 'S' : 'N') : (degrees < 0 && total > 0 ? 'W' : 'E'));
    return text;
}

struct TGeographicConverter::TImpl {
    TContext Context;
    // Grid to latitude and longitude: on WGS 84 at once, or on Indian 1975
    // with Shift after it.
    TPj Transform = Owned(nullptr);
    TPj Shift = Owned(nullptr);
    // Grid to Indian 1975 for the comparison of the datum shifts, made on
    // first use when Transform does not end there: each made once a run,
    // since PROJ's search for an operation costs more than all the points.
    TPj ToIndian = Owned(nullptr);
};

TGeographicConverter::TGeographicConverter(const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift)
    : FFrame(FrameFor(datum, zone, shift)), FImpl(std::make_unique<TImpl>()) {
    PJ_CONTEXT *context = FImpl->Context.Context;
    const bool epsgShift = FFrame.Shift && FFrame.Shift->Code != "custom";
    if (epsgShift) {
        std::string fault;
        TPj operation = IndianOperation(
            context, shift.Kind == TDatumShift::TKind::Epsg ? shift.EpsgCode : kDefaultIndian1975ShiftCode,
            fault);
        if (!operation)
            throw TDatumShiftError(fault);
        if (const char *name = proj_get_name(operation.get()))
            FFrame.Shift->Name = name;
        if (const double accuracy = proj_coordoperation_get_accuracy(context, operation.get()); accuracy >= 0)
            FFrame.Shift->AccuracyM = accuracy;
        // Longitude, latitude in and out, whatever the authorities' axis order.
        FImpl->Shift = Normalized(context, std::move(operation));
        if (!FImpl->Shift)
            throw TGeographicError("PROJ could not order the axes of " + FFrame.Shift->Code);
    }
    FFrame.Description = FrameDescription(FFrame, datum);
    // The inverse projection alone when an operation of its own follows.
    const std::string target = epsgShift ? "EPSG:4240" : FFrame.TargetCrs;
    TPj raw = Owned(proj_create_crs_to_crs(context, FFrame.SourceCrs.c_str(), target.c_str(), nullptr));
    if (!raw)
        Refuse(context, "PROJ has no conversion from " + FFrame.GridName + ": " +
                            proj_context_errno_string(context, proj_context_errno(context)));
    // Easting, northing in; longitude, latitude out.
    FImpl->Transform = Normalized(context, std::move(raw));
    if (!FImpl->Transform)
        throw TGeographicError("PROJ could not order the axes of " + FFrame.GridName);
}

TGeographicConverter::~TGeographicConverter() = default;

namespace {

// Longitude and latitude (degrees) of p through transform; throws
// TGeographicError naming the point when PROJ cannot place it.
PJ_COORD Apply(PJ_CONTEXT *context, PJ *transform, PJ_COORD in, double northingM, double eastingM,
               const std::string &gridName) {
    proj_errno_reset(transform);
    const PJ_COORD out = proj_trans(transform, PJ_FWD, in);
    const int error = proj_errno(transform);
    if (error != 0 || !std::isfinite(out.lp.lam) || !std::isfinite(out.lp.phi))
        throw TGeographicError(
            "the point N " + ExactNumber(northingM) + ", E " + ExactNumber(eastingM) +
            " cannot be placed in " + gridName +
            (error != 0 ? std::string(": ") + proj_context_errno_string(context, error) : std::string()));
    return out;
}

} // namespace

TLatLon TGeographicConverter::Convert(double northingM, double eastingM) const {
    PJ_CONTEXT *context = FImpl->Context.Context;
    PJ_COORD out = Apply(context, FImpl->Transform.get(), proj_coord(eastingM, northingM, 0.0, 0.0),
                         northingM, eastingM, FFrame.GridName);
    if (FImpl->Shift)
        out = Apply(context, FImpl->Shift.get(), proj_coord(out.xy.x, out.xy.y, 0.0, 0.0), northingM,
                    eastingM, FFrame.GridName);
    return {out.xy.y, out.xy.x};
}

std::string TGeographicConverter::ShiftDisagreement(const std::vector<TGridPosition> &points) const {
    if (FFrame.DatumName != "Indian 1975" || points.empty())
        return {};
    PJ_CONTEXT *context = FImpl->Context.Context;
    // With an EPSG shift the conversion already ends on Indian 1975.
    const bool endsOnIndian = FImpl->Shift != nullptr;
    if (!endsOnIndian && !FImpl->ToIndian) {
        const std::string grid = "EPSG:" + std::to_string(FFrame.EpsgCode);
        FImpl->ToIndian =
            Normalized(context, Owned(proj_create_crs_to_crs(context, grid.c_str(), "EPSG:4240", nullptr)));
        if (!FImpl->ToIndian)
            Refuse(context, "PROJ has no conversion from " + FFrame.GridName + " to Indian 1975");
    }
    PJ *const toIndian = endsOnIndian ? FImpl->Transform.get() : FImpl->ToIndian.get();
    std::vector<PJ_COORD> indian;
    double west = 180, east = -180, south = 90, north = -90;
    for (const TGridPosition &p : points) {
        const PJ_COORD g = Apply(context, toIndian, proj_coord(p.EastingM, p.NorthingM, 0.0, 0.0),
                                 p.NorthingM, p.EastingM, FFrame.GridName);
        indian.push_back(g);
        west = std::min(west, g.xy.x);
        east = std::max(east, g.xy.x);
        south = std::min(south, g.xy.y);
        north = std::max(north, g.xy.y);
    }
    // The operations whose area of use touches the stations'.
    PJ_OPERATION_FACTORY_CONTEXT *factory = proj_create_operation_factory_context(context, nullptr);
    if (factory == nullptr)
        return {};
    proj_operation_factory_context_set_area_of_interest(context, factory, west, south, east, north);
    proj_operation_factory_context_set_spatial_criterion(context, factory,
                                                         PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
    proj_operation_factory_context_set_grid_availability_use(
        context, factory, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
    const TPj source = Owned(proj_create(context, "EPSG:4240"));
    const TPj target = Owned(proj_create(context, "EPSG:4326"));
    PJ_OBJ_LIST *list =
        source && target ? proj_create_operations(context, source.get(), target.get(), factory) : nullptr;
    proj_operation_factory_context_destroy(factory);
    struct TCandidate {
        std::string Label;
        double AccuracyM;
        std::vector<PJ_COORD> Placed;
    };
    std::vector<TCandidate> candidates;
    const int count = list != nullptr ? proj_list_get_count(list) : 0;
    for (int i = 0; i < count; ++i) {
        TPj operation = Owned(proj_list_get(context, list, i));
        if (!operation || proj_coordoperation_has_ballpark_transformation(context, operation.get()))
            continue;
        const double accuracy = proj_coordoperation_get_accuracy(context, operation.get());
        // Without a stated accuracy nothing says how far apart is too far.
        if (accuracy < 0)
            continue;
        const char *authority = proj_get_id_auth_name(operation.get(), 0);
        const char *code = proj_get_id_code(operation.get(), 0);
        const char *name = proj_get_name(operation.get());
        TCandidate candidate;
        candidate.Label = (authority && code ? std::string(authority) + ":" + code + " " : std::string()) +
                          "(" + (name ? name : "") + ", " + ExactNumber(accuracy) + " m)";
        candidate.AccuracyM = accuracy;
        const TPj normalized = Normalized(context, std::move(operation));
        if (!normalized)
            continue;
        bool placed = true;
        for (const PJ_COORD &g : indian) {
            proj_errno_reset(normalized.get());
            const PJ_COORD out = proj_trans(normalized.get(), PJ_FWD, proj_coord(g.xy.x, g.xy.y, 0.0, 0.0));
            placed = placed && proj_errno(normalized.get()) == 0 && std::isfinite(out.xy.x) &&
                     std::isfinite(out.xy.y);
            candidate.Placed.push_back(out);
        }
        if (placed)
            candidates.push_back(std::move(candidate));
    }
    if (list != nullptr)
        proj_list_destroy(list);
    // Distances on the WGS 84 ellipsoid (geodesics), radians in.
    const TPj ellipsoid = Owned(proj_create(context, "+proj=longlat +ellps=WGS84"));
    if (!ellipsoid)
        return {};
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    double worstExcess = 0.0, worstSpread = 0.0;
    const TCandidate *first = nullptr, *second = nullptr;
    for (std::size_t a = 0; a < candidates.size(); ++a) {
        for (std::size_t b = a + 1; b < candidates.size(); ++b) {
            double spread = 0.0;
            for (std::size_t k = 0; k < indian.size(); ++k) {
                const PJ_COORD &p = candidates[a].Placed[k], &q = candidates[b].Placed[k];
                spread = std::max(
                    spread,
                    proj_lp_dist(ellipsoid.get(),
                                 proj_coord(p.xy.x * kRadiansPerDegree, p.xy.y * kRadiansPerDegree, 0, 0),
                                 proj_coord(q.xy.x * kRadiansPerDegree, q.xy.y * kRadiansPerDegree, 0, 0)));
            }
            const double excess = spread - (candidates[a].AccuracyM + candidates[b].AccuracyM);
            if (excess > worstExcess) {
                worstExcess = excess;
                worstSpread = spread;
                first = &candidates[a];
                second = &candidates[b];
            }
        }
    }
    if (first == nullptr)
        return {};
    char spread[32];
    std::snprintf(spread, sizeof spread, "%.1f", worstSpread);
    return std::string("The datum shifts PROJ has for the stations' area disagree by up to ") + spread +
           " m, more than the sum of their stated accuracies (" +
           ExactNumber(first->AccuracyM + second->AccuracyM) + " m): " + first->Label + " and " +
           second->Label + ". Check which shift the figures need.";
}

} // namespace tess
