// KML 2.2: a Placemark per station and one for the traverse line, as
// Google Earth and GDAL read them.
#include "results/points/PointsExport.h"
#include "results/points/PointsXml.h"

#include <stdexcept>

namespace tess::points {

namespace {

std::string Position(const TLatLon &g) {
    return ExactNumber(g.LongitudeDeg) + "," + ExactNumber(g.LatitudeDeg);
}

void Data(TXmlWriter &xml, std::string_view name, std::string_view value) {
    xml.StartElement("Data");
    xml.Attribute("name", name);
    xml.TextElement("value", value);
    xml.EndElement();
}

} // namespace

std::string KmlText(const TAdjustedPoints &points, const TPointsHeader &header) {
    if (!points.HasGeographic)
        throw std::logic_error("KML needs the stations' latitudes and longitudes");
    if (!WgsOnlyFault(points, TPointsFormat::Kml).empty())
        throw std::logic_error("KML holds WGS 84 only");
    TXmlWriter xml;
    xml.StartElement("kml");
    xml.Attribute("xmlns", "http://www.opengis.net/kml/2.2");
    xml.StartElement("Document");
    xml.TextElement("name", XmlText(header.Title));
    if (points.Frame)
        xml.TextElement("description", XmlText(points.Frame->Description));
    for (const TAdjustedPoint &p : points.Points) {
        xml.StartElement("Placemark");
        xml.TextElement("name", XmlText(p.Name));
        xml.StartElement("ExtendedData");
        Data(xml, "northing", CoordinateText(p.NorthingM));
        Data(xml, "easting", CoordinateText(p.EastingM));
        Data(xml, "fixed", p.Fixed ? "true" : "false");
        // Above the survey's datum, not KML's altitude above the ellipsoid:
        // a field, and the Point stays on the ground.
        if (p.HasElevation)
            Data(xml, "elevation", CoordinateText(p.ElevationM));
        xml.EndElement();
        xml.StartElement("Point");
        xml.TextElement("coordinates", Position(p.Geographic));
        xml.EndElement();
        xml.EndElement();
    }
    if (points.Path.size() >= 2) {
        std::string line;
        for (std::size_t i = 0; i < points.Path.size(); ++i)
            line += (i == 0 ? "" : " ") +
                    Position(points.Points.at(static_cast<std::size_t>(points.Path[i])).Geographic);
        xml.StartElement("Placemark");
        xml.TextElement("name", "Traverse");
        xml.StartElement("LineString");
        xml.TextElement("tessellate", "1");
        xml.TextElement("coordinates", line);
        xml.EndElement();
        xml.EndElement();
    }
    return xml.Finish();
}

} // namespace tess::points
