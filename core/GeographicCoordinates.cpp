#include "core/GeographicCoordinates.h"

#include "core/UTMReduction.h"

#include <proj.h>

#include <charconv>
#include <cmath>
#include <cstdio>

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

TGeographicFrame GeographicFrameFor(const TDatumInfo &datum, TUtmZone zone) {
    if (const std::string fault = GeographicFrameFault(datum, zone); !fault.empty())
        throw TGeographicError(fault);
    TGeographicFrame frame;
    const std::string zoneText = UtmZoneText(zone);
    if (IsUserDefined(datum)) {
        const std::string ellipsoid =
            " +a=" + ExactNumber(datum.SemiMajorAxis) + " +rf=" + ExactNumber(datum.InvFlattening);
        frame.SourceCrs = "+proj=utm +zone=" + std::to_string(zone.Number) + (zone.South ? " +south" : "") +
                          ellipsoid + " +units=m +no_defs +type=crs";
        frame.TargetCrs = "+proj=longlat" + ellipsoid + " +no_defs +type=crs";
        frame.DatumName = "User defined";
        frame.GridName = "UTM zone " + zoneText + " on the user-defined ellipsoid";
        frame.Description =
            "Latitude and longitude on the user-defined ellipsoid (a = " + ExactNumber(datum.SemiMajorAxis) +
            " m, 1/f = " + ExactNumber(datum.InvFlattening) + "), UTM zone " + zoneText +
            ", without a datum shift: not WGS 84.";
        frame.IsWgs84 = false;
        return frame;
    }
    if (datum.DatumIndex == kIndian1975) {
        frame.EpsgCode = 24000 + zone.Number;
        frame.DatumName = "Indian 1975";
    } else {
        frame.EpsgCode = (zone.South ? 32700 : 32600) + zone.Number;
        frame.DatumName = "WGS 84";
    }
    frame.SourceCrs = "EPSG:" + std::to_string(frame.EpsgCode);
    frame.TargetCrs = "EPSG:4326";
    frame.GridName = frame.DatumName + " / UTM zone " + zoneText;
    frame.Description =
        "Latitude and longitude on WGS 84 (EPSG:4326) from " + frame.GridName + " (" + frame.SourceCrs + ")" +
        (datum.DatumIndex == kIndian1975 ? ", with the datum shift PROJ chooses for the point." : ".");
    return frame;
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
    PJ_CONTEXT *Context = nullptr;
    PJ *Transform = nullptr;
    ~TImpl() {
        if (Transform != nullptr)
            proj_destroy(Transform);
        if (Context != nullptr)
            proj_context_destroy(Context);
    }
};

TGeographicConverter::TGeographicConverter(const TDatumInfo &datum, TUtmZone zone)
    : FFrame(GeographicFrameFor(datum, zone)), FImpl(std::make_unique<TImpl>()) {
    FImpl->Context = proj_context_create();
    if (FImpl->Context == nullptr)
        throw TGeographicError("PROJ could not start");
    // Only the grids installed here: a conversion never waits for the network.
    proj_context_set_enable_network(FImpl->Context, 0);
    PJ *raw =
        proj_create_crs_to_crs(FImpl->Context, FFrame.SourceCrs.c_str(), FFrame.TargetCrs.c_str(), nullptr);
    if (raw == nullptr)
        throw TGeographicError("PROJ has no conversion from " + FFrame.GridName + ": " +
                               proj_context_errno_string(FImpl->Context, proj_context_errno(FImpl->Context)));
    // Easting, northing in; longitude, latitude out, whatever the
    // authorities' axis order.
    FImpl->Transform = proj_normalize_for_visualization(FImpl->Context, raw);
    proj_destroy(raw);
    if (FImpl->Transform == nullptr)
        throw TGeographicError("PROJ could not order the axes of " + FFrame.GridName);
}

TGeographicConverter::~TGeographicConverter() = default;

TLatLon TGeographicConverter::Convert(double northingM, double eastingM) const {
    proj_errno_reset(FImpl->Transform);
    const PJ_COORD out = proj_trans(FImpl->Transform, PJ_FWD, proj_coord(eastingM, northingM, 0.0, 0.0));
    const int error = proj_errno(FImpl->Transform);
    if (error != 0 || !std::isfinite(out.lp.lam) || !std::isfinite(out.lp.phi))
        throw TGeographicError("the point N " + ExactNumber(northingM) + ", E " + ExactNumber(eastingM) +
                               " cannot be placed in " + FFrame.GridName +
                               (error != 0
                                    ? std::string(": ") + proj_context_errno_string(FImpl->Context, error)
                                    : std::string()));
    return {out.xy.y, out.xy.x};
}

} // namespace tess
