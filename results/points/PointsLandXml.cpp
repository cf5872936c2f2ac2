// LandXML 1.2: metric units, the coordinate system with its UTM zone, and
// the stations as CgPoints holding "Northing Easting" on the plane grid, and
// "Northing Easting Elevation" for a station with an elevation.
#include "results/points/PointsExport.h"
#include "results/points/PointsXml.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <set>

namespace tess::points {

namespace {

// The written names as XML holds them, so that names that differ only in
// characters XML drops count as the same.
std::vector<QString> UniqueNames(const TAdjustedPoints &points) {
    std::vector<QString> names;
    names.reserve(points.Points.size());
    std::set<QString> taken;
    for (const TAdjustedPoint &p : points.Points)
        taken.insert(XmlText(p.Name));
    std::set<QString> written;
    for (const TAdjustedPoint &p : points.Points) {
        QString name = XmlText(p.Name);
        if (!written.insert(name).second) {
            const QString base = name;
            for (int k = 2;; ++k) {
                name = base + QStringLiteral(" (%1)").arg(k);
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
    std::vector<std::string> names;
    for (const QString &name : UniqueNames(points))
        names.push_back(name.toStdString());
    return names;
}

std::string LandXmlRenameWarning(const TAdjustedPoints &points) {
    const std::vector<QString> names = UniqueNames(points);
    std::string renamed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == XmlText(points.Points[i].Name))
            continue;
        renamed += renamed.empty() ? "" : ", ";
        renamed +=
            "\"" + XmlText(points.Points[i].Name).toStdString() + "\" as \"" + names[i].toStdString() + "\"";
    }
    if (renamed.empty())
        return {};
    return "LandXML point names must be unique, so stations that only share a name with an earlier one "
           "are written under another, with their own name in desc: " +
           renamed + ".";
}

std::string LandXmlText(const TAdjustedPoints &points, const TPointsHeader &header) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.landxml.org/schema/LandXML-1.2"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    xml.writeStartElement(QStringLiteral("LandXML"));
    xml.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                       QStringLiteral("schemaLocation"),
                       QStringLiteral("http://www.landxml.org/schema/LandXML-1.2 "
                                      "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeAttribute(QStringLiteral("date"), QString::fromStdString(header.Date));
    xml.writeAttribute(QStringLiteral("time"), QString::fromStdString(header.Time));

    xml.writeStartElement(QStringLiteral("Units"));
    xml.writeEmptyElement(QStringLiteral("Metric"));
    xml.writeAttribute(QStringLiteral("areaUnit"), QStringLiteral("squareMeter"));
    xml.writeAttribute(QStringLiteral("linearUnit"), QStringLiteral("meter"));
    xml.writeAttribute(QStringLiteral("volumeUnit"), QStringLiteral("cubicMeter"));
    xml.writeAttribute(QStringLiteral("temperatureUnit"), QStringLiteral("celsius"));
    xml.writeAttribute(QStringLiteral("pressureUnit"), QStringLiteral("milliBars"));
    xml.writeAttribute(QStringLiteral("angularUnit"), QStringLiteral("decimal degrees"));
    xml.writeAttribute(QStringLiteral("directionUnit"), QStringLiteral("decimal degrees"));
    xml.writeEndElement();

    xml.writeEmptyElement(QStringLiteral("CoordinateSystem"));
    if (points.Frame && points.Zone) {
        const TGeographicFrame &f = *points.Frame;
        xml.writeAttribute(QStringLiteral("name"), QString::fromStdString(f.GridName));
        xml.writeAttribute(QStringLiteral("desc"), QString::fromStdString(f.Description));
        if (f.EpsgCode > 0)
            xml.writeAttribute(QStringLiteral("epsgCode"), QString::number(f.EpsgCode));
        xml.writeAttribute(QStringLiteral("horizontalDatum"), QString::fromStdString(f.DatumName));
        xml.writeAttribute(QStringLiteral("projectedCoordinateSystemName"),
                           QStringLiteral("UTM zone ") + QString::fromStdString(UtmZoneText(*points.Zone)));
    } else {
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Local plane grid"));
        xml.writeAttribute(QStringLiteral("desc"),
                           QStringLiteral("Plane coordinates of the traverse, not placed on "
                                          "a map projection"));
    }

    xml.writeEmptyElement(QStringLiteral("Project"));
    xml.writeAttribute(QStringLiteral("name"), XmlText(header.Title));
    xml.writeEmptyElement(QStringLiteral("Application"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Tessarovinda"));
    xml.writeAttribute(QStringLiteral("version"), QString::fromStdString(header.ProgramVersion));

    xml.writeStartElement(QStringLiteral("CgPoints"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Adjusted stations"));
    const std::vector<QString> names = UniqueNames(points);
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const TAdjustedPoint &p = points.Points[i];
        xml.writeStartElement(QStringLiteral("CgPoint"));
        xml.writeAttribute(QStringLiteral("name"), names[i]);
        if (names[i] != XmlText(p.Name))
            xml.writeAttribute(QStringLiteral("desc"), XmlText(p.Name));
        xml.writeAttribute(QStringLiteral("pntSurv"),
                           p.Fixed ? QStringLiteral("control") : QStringLiteral("traverse"));
        std::string position = CoordinateText(p.NorthingM) + " " + CoordinateText(p.EastingM);
        if (p.HasElevation)
            position += " " + CoordinateText(p.ElevationM);
        xml.writeCharacters(QString::fromStdString(position));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

} // namespace tess::points
