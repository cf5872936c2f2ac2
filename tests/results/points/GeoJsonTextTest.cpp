// The GeoJSON writer against the JSON tree it replaced: nlohmann::json's
// dump(1) of the same collection gives the same bytes, for names of every
// kind and numbers of every form.
#include "results/points/PointsExport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace tess::points {
namespace {

// The collection as it was built and dumped as a tree.
std::string TreeText(const TAdjustedPoints &points, const TPointsHeader &header) {
    using nlohmann::ordered_json;
    // Longitude comes before latitude, the order GeoJSON uses. An index outside the points throws
    // through at() and does not read past the end.
    auto position = [&](int index) {
        const TLatLon &g = points.Points.at(static_cast<std::size_t>(index)).Geographic;
        return ordered_json::array({g.LongitudeDeg, g.LatitudeDeg});
    };
    // ordered_json keeps keys in the order they are inserted, while plain json would sort them and
    // change the bytes.
    ordered_json features = ordered_json::array();
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const TAdjustedPoint &p = points.Points[i];
        features.push_back(
            {{"type", "Feature"},
             {"properties",
              {{"name", p.Name}, {"northing", p.NorthingM}, {"easting", p.EastingM}, {"fixed", p.Fixed}}},
             {"geometry", {{"type", "Point"}, {"coordinates", position(static_cast<int>(i))}}}});
    }
    // A line needs two positions, so a path of none or one adds no feature.
    if (points.Path.size() >= 2) {
        ordered_json line = ordered_json::array();
        for (int index : points.Path)
            line.push_back(position(index));
        features.push_back({{"type", "Feature"},
                            {"properties", {{"name", "Traverse"}}},
                            {"geometry", {{"type", "LineString"}, {"coordinates", line}}}});
    }
    // The description is set between the name and the features because insertion order is output
    // order.
    ordered_json collection = {{"type", "FeatureCollection"}, {"name", header.Title}};
    if (points.Frame)
        collection["description"] = points.Frame->Description;
    collection["features"] = features;
    // Indents by one space, leaves characters beyond ASCII as UTF-8, and writes the replacement
    // character for invalid bytes, where the default handler would throw.
    return collection.dump(1, ' ', false, ordered_json::error_handler_t::replace) + '\n';
}

TAdjustedPoint Point(std::string name, double n, double e, bool fixed, double lat, double lon) {
    TAdjustedPoint p;
    p.Name = std::move(name);
    p.NorthingM = n;
    p.EastingM = e;
    p.Fixed = fixed;
    p.Geographic = {lat, lon};
    return p;
}

TEST(GeoJsonTextTest, WritesTheBytesOfTheJsonTreeItReplaced) {
    TAdjustedPoints none;
    // GeoJsonText throws for points without geographic positions, so the flag is set even for the
    // empty collection, and the other sets copy it.
    none.HasGeographic = true;

    TAdjustedPoints one = none;
    one.Points.push_back(Point("BM1", 1521304.512, 671250.118, true, 13.758760733509137, 100.58087964336286));

    TAdjustedPoints names = none;
    names.Frame = TGeographicFrame{};
    names.Frame->Description = "Latitude \"and\" longitude\\ on WGS 84";
    // Covers quotes, backslashes, control characters, valid multi-byte text, and bytes that are
    // not UTF-8: stray ones, a sequence cut short and an encoded surrogate. The negative zeros
    // check that the sign is kept.
    for (const char *name : {"", "T \"1\"", "back\\slash", "tab\tline\nfeed", "\x01\x1F\x7F",
                             "\xE0\xB8\x81 \xC2\xB0", "bad \xFF\xC3 \xE2\x82 end \xED\xA0\x80", "/slash"})
        names.Points.push_back(Point(name, 0.0, -0.0, false, -0.0, 0.0));

    TAdjustedPoints numbers = none;
    numbers.Frame = TGeographicFrame{};
    const double values[] = {1500000.0, 1e-7,   123456789012345678.0,  1e21, -2.5e-5,
                             0.1 + 0.2, 5e-324, 1.7976931348623157e308};
    // Each value is also written negated, divided by 1e300 and as its neighbour towards zero,
    // which needs the full digits. For 5e-324 the last two both come to 0.
    for (double v : values)
        numbers.Points.push_back(Point("P", v, -v, false, v / 1e300, std::nextafter(v, 0.0)));
    numbers.Path = {0, 1, 2, 0};

    TAdjustedPoints path = one;
    path.Points.push_back(Point("T1", 1521010.337, 671402.905, false, 13.75609269026907, 100.58227459486781));
    path.Path = {0, 1};

    TPointsHeader header;
    // The second title is invalid UTF-8: C3 opens a two-byte sequence, but 28 is a plain bracket
    // and cannot continue it.
    for (const std::string &title : {std::string("Job \"7\""), std::string("\xC3\x28")}) {
        header.Title = title;
        for (const TAdjustedPoints *points : {&none, &one, &names, &numbers, &path}) {
            SCOPED_TRACE(testing::Message()
                         << "title " << title << ", " << points->Points.size() << " points");
            EXPECT_EQ(GeoJsonText(*points, header), TreeText(*points, header));
        }
    }
}

} // namespace
} // namespace tess::points
