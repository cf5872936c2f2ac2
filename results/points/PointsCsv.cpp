// The CSV point file of CAD and civil packages: point number, northing,
// easting, elevation (empty for a station without one), description (the
// station name); comma
// separated, no header line, RFC 4180 quoting, UTF-8, CRLF.
#include "results/points/PointsExport.h"

namespace tess::points {

namespace {

std::string Field(const std::string &text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string CsvPointText(const TAdjustedPoints &points) {
    std::string text;
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const TAdjustedPoint &p = points.Points[i];
        text += std::to_string(i + 1) + ',' + CoordinateText(p.NorthingM) + ',' + CoordinateText(p.EastingM) +
                ',' + (p.HasElevation ? CoordinateText(p.ElevationM) : std::string()) + ',' + Field(p.Name) +
                "\r\n";
    }
    return text;
}

} // namespace tess::points
