#include "results/points/PointsExport.h"

#include "core/AngleText.h"
#include "files/SafeSave.h"

#include <algorithm>
#include <charconv>

namespace tess::points {

namespace {

struct TFormatName {
    TPointsFormat Format;
    const char *Name;
    const char *Extension;
};

constexpr TFormatName kFormats[] = {
    {TPointsFormat::GeoJson, "geojson", ".geojson"},
    {TPointsFormat::Kml, "kml", ".kml"},
    {TPointsFormat::LandXml, "landxml", ".xml"},
    {TPointsFormat::Csv, "csv", ".csv"},
};

} // namespace

std::optional<TPointsFormat> FormatFromName(std::string_view name) {
    for (const TFormatName &f : kFormats) {
        if (name == f.Name)
            return f.Format;
    }
    return std::nullopt;
}

std::optional<TPointsFormat> FormatFromFileName(std::string_view path) {
    const std::string lower = AsciiLower(path);
    for (const TFormatName &f : kFormats) {
        const std::string_view ext = f.Extension;
        if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0)
            return f.Format;
    }
    return std::nullopt;
}

std::string DefaultExtension(TPointsFormat format) {
    for (const TFormatName &f : kFormats) {
        if (f.Format == format)
            return f.Extension;
    }
    return {};
}

bool NeedsGeographic(TPointsFormat format) {
    return format == TPointsFormat::GeoJson || format == TPointsFormat::Kml;
}

std::string WgsOnlyFault(const TAdjustedPoints &points, TPointsFormat format) {
    if (!NeedsGeographic(format) || !points.Frame || points.Frame->IsWgs84)
        return {};
    return std::string(format == TPointsFormat::GeoJson ? "GeoJSON (RFC 7946)" : "KML 2.2") +
           " holds WGS 84 latitudes and longitudes only, and the user-defined ellipsoid has no datum shift "
           "to "
           "WGS 84: write CSV or LandXML, which keep the grid coordinates";
}

std::string ExactNumber(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string CoordinateText(double metres) {
    return FormatFixed(metres, 4);
}

std::string PointsText(const TAdjustedPoints &points, TPointsFormat format, const TPointsHeader &header) {
    switch (format) {
    case TPointsFormat::GeoJson:
        return GeoJsonText(points, header);
    case TPointsFormat::Kml:
        return KmlText(points, header);
    case TPointsFormat::LandXml:
        return LandXmlText(points, header);
    case TPointsFormat::Csv:
        break;
    }
    return CsvPointText(points);
}

bool SavePoints(const TAdjustedPoints &points, TPointsFormat format, const TPointsHeader &header,
                const std::string &path, TFileError &error) {
    const std::string text = PointsText(points, format, header);
    return SafeSaveBytes(path, std::string_view(text), error);
}

} // namespace tess::points
