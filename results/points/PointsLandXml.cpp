// LandXML 1.2: metric units, the coordinate system with its UTM zone, and
// the stations as CgPoints holding "Northing Easting" on the plane grid.
#include "results/points/PointsExport.h"
#include "results/points/PointsXml.h"

#include <QByteArray>
#include <QXmlStreamWriter>

namespace tess::points {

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
    for (const TAdjustedPoint &p : points.Points) {
        xml.writeStartElement(QStringLiteral("CgPoint"));
        xml.writeAttribute(QStringLiteral("name"), XmlText(p.Name));
        xml.writeAttribute(QStringLiteral("pntSurv"),
                           p.Fixed ? QStringLiteral("control") : QStringLiteral("traverse"));
        xml.writeCharacters(
            QString::fromStdString(CoordinateText(p.NorthingM) + " " + CoordinateText(p.EastingM)));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

} // namespace tess::points
