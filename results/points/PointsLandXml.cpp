// LandXML 1.2: metric units, the coordinate system with its UTM zone, and
// the stations as CgPoints holding "Northing Easting" on the plane grid, and
// "Northing Easting Elevation" for a station with an elevation.
#include "results/points/PointsExport.h"
#include "results/points/PointsXml.h"

#include <set>

namespace tess::points {

namespace {

// The written names as XML holds them, so that names that differ only in
// characters XML drops count as the same.
std::vector<std::string> UniqueNames(const TAdjustedPoints &points) {
    std::vector<std::string> names;
    names.reserve(points.Points.size());
    std::set<std::string> taken;
    for (const TAdjustedPoint &p : points.Points)
        taken.insert(XmlText(p.Name));
    std::set<std::string> written;
    for (const TAdjustedPoint &p : points.Points) {
        std::string name = XmlText(p.Name);
        if (!written.insert(name).second) {
            const std::string base = name;
            for (int k = 2;; ++k) {
                name = base + " (" + std::to_string(k) + ")";
                if (taken.count(name) == 0)
                    break;
            }
            taken.insert(name);
            written.insert(name);
        }
        names.push_back(name);
    }
    return names;
}

} // namespace

std::vector<std::string> LandXmlPointNames(const TAdjustedPoints &points) {
    return UniqueNames(points);
}

std::string LandXmlRenameWarning(const TAdjustedPoints &points) {
    const std::vector<std::string> names = UniqueNames(points);
    std::string renamed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == XmlText(points.Points[i].Name))
            continue;
        renamed += renamed.empty() ? "" : ", ";
        renamed += "\"" + XmlText(points.Points[i].Name) + "\" as \"" + names[i] + "\"";
    }
    if (renamed.empty())
        return {};
    return "LandXML point names must be unique, so stations that only share a name with an earlier one "
           "are written under another, with their own name in desc: " +
           renamed + ".";
}

std::string LandXmlText(const TAdjustedPoints &points, const TPointsHeader &header) {
    TXmlWriter xml;
    xml.StartElement("LandXML");
    xml.Attribute("xmlns", "http://www.landxml.org/schema/LandXML-1.2");
    xml.Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    xml.Attribute("xsi:schemaLocation", "http://www.landxml.org/schema/LandXML-1.2 "
                                        "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd");
    xml.Attribute("version", "1.2");
    xml.Attribute("date", header.Date);
    xml.Attribute("time", header.Time);

    xml.StartElement("Units");
    xml.EmptyElement("Metric");
    xml.Attribute("areaUnit", "squareMeter");
    xml.Attribute("linearUnit", "meter");
    xml.Attribute("volumeUnit", "cubicMeter");
    xml.Attribute("temperatureUnit", "celsius");
    xml.Attribute("pressureUnit", "milliBars");
    xml.Attribute("angularUnit", "decimal degrees");
    xml.Attribute("directionUnit", "decimal degrees");
    xml.EndElement();

    xml.EmptyElement("CoordinateSystem");
    if (points.Frame && points.Zone) {
        const TGeographicFrame &f = *points.Frame;
        xml.Attribute("name", f.GridName);
        xml.Attribute("desc", f.Description);
        if (f.EpsgCode > 0)
            xml.Attribute("epsgCode", std::to_string(f.EpsgCode));
        xml.Attribute("horizontalDatum", f.DatumName);
        xml.Attribute("projectedCoordinateSystemName", "UTM zone " + UtmZoneText(*points.Zone));
    } else {
        xml.Attribute("name", "Local plane grid");
        xml.Attribute("desc", "Plane coordinates of the traverse, not placed on a map projection");
    }

    xml.EmptyElement("Project");
    xml.Attribute("name", XmlText(header.Title));
    xml.EmptyElement("Application");
    xml.Attribute("name", "Tessarovinda");
    xml.Attribute("version", header.ProgramVersion);

    xml.StartElement("CgPoints");
    xml.Attribute("name", "Adjusted stations");
    const std::vector<std::string> names = UniqueNames(points);
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const TAdjustedPoint &p = points.Points[i];
        xml.StartElement("CgPoint");
        xml.Attribute("name", names[i]);
        if (const std::string own = XmlText(p.Name); names[i] != own)
            xml.Attribute("desc", own);
        xml.Attribute("pntSurv", p.Fixed ? "control" : "traverse");
        std::string position = CoordinateText(p.NorthingM) + " " + CoordinateText(p.EastingM);
        if (p.HasElevation)
            position += " " + CoordinateText(p.ElevationM);
        xml.Characters(position);
        xml.EndElement();
    }
    xml.EndElement();

    xml.EndElement();
    return xml.Finish();
}

} // namespace tess::points
