// GeoJSON (RFC 7946): a FeatureCollection of the stations as Point features
// ([longitude, latitude]) and the traverse as one LineString.
#include "results/points/PointsExport.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tess::points {

std::string GeoJsonText(const TAdjustedPoints &points, const TPointsHeader &header) {
    if (!points.HasGeographic)
        throw std::logic_error("GeoJSON needs the stations' latitudes and longitudes");
    if (!WgsOnlyFault(points, TPointsFormat::GeoJson).empty())
        throw std::logic_error("GeoJSON holds WGS 84 only");
    using nlohmann::ordered_json;
    auto position = [&](int index) {
        const TLatLon &g = points.Points.at(static_cast<std::size_t>(index)).Geographic;
        return ordered_json::array({g.LongitudeDeg, g.LatitudeDeg});
    };
    ordered_json features = ordered_json::array();
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const TAdjustedPoint &p = points.Points[i];
        ordered_json properties = {
            {"name", p.Name}, {"northing", p.NorthingM}, {"easting", p.EastingM}, {"fixed", p.Fixed}};
        // Above the survey's datum, not the ellipsoid height a third
        // coordinate would mean: a property, and the geometry stays 2D.
        if (points.HasHeights)
            properties["elevation"] = p.HasElevation ? ordered_json(p.ElevationM) : ordered_json(nullptr);
        features.push_back({{"type", "Feature"},
                            {"properties", properties},
                            {"geometry", {{"type", "Point"}, {"coordinates", position(static_cast<int>(i))}}}});
    }
    if (points.Path.size() >= 2) {
        ordered_json line = ordered_json::array();
        for (int index : points.Path)
            line.push_back(position(index));
        features.push_back({{"type", "Feature"},
                            {"properties", {{"name", "Traverse"}}},
                            {"geometry", {{"type", "LineString"}, {"coordinates", line}}}});
    }
    ordered_json collection = {{"type", "FeatureCollection"}, {"name", header.Title}};
    // The file names the conversion and its datum shift.
    if (points.Frame)
        collection["description"] = points.Frame->Description;
    collection["features"] = features;
    return collection.dump(1, ' ', false, ordered_json::error_handler_t::replace) + '\n';
}

} // namespace tess::points
