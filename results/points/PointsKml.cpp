// KML 2.2: a Placemark per station and one for the traverse line, as
// Google Earth and GDAL read them.
#include "results/points/PointsExport.h"
#include "results/points/PointsXml.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace tess::points {

namespace {

QString Position(const TLatLon &g) {
    return QString::fromStdString(ExactNumber(g.LongitudeDeg) + "," + ExactNumber(g.LatitudeDeg));
}

void Data(QXmlStreamWriter &xml, const QString &name, const QString &value) {
    xml.writeStartElement(QStringLiteral("Data"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeTextElement(QStringLiteral("value"), value);
    xml.writeEndElement();
}

} // namespace

std::string KmlText(const TAdjustedPoints &points, const TPointsHeader &header) {
    if (!points.HasGeographic)
        throw std::logic_error("KML needs the stations' latitudes and longitudes");
    if (!WgsOnlyFault(points, TPointsFormat::Kml).empty())
        throw std::logic_error("KML holds WGS 84 only");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"), XmlText(header.Title));
    if (points.Frame)
        xml.writeTextElement(QStringLiteral("description"), XmlText(points.Frame->Description));
    for (const TAdjustedPoint &p : points.Points) {
        xml.writeStartElement(QStringLiteral("Placemark"));
        xml.writeTextElement(QStringLiteral("name"), XmlText(p.Name));
        xml.writeStartElement(QStringLiteral("ExtendedData"));
        Data(xml, QStringLiteral("northing"), QString::fromStdString(CoordinateText(p.NorthingM)));
        Data(xml, QStringLiteral("easting"), QString::fromStdString(CoordinateText(p.EastingM)));
        Data(xml, QStringLiteral("fixed"), p.Fixed ? QStringLiteral("true") : QStringLiteral("false"));
        // Above the survey's datum, not KML's altitude above the ellipsoid:
        // a field, and the Point stays on the ground.
        if (p.HasElevation)
            Data(xml, QStringLiteral("elevation"), QString::fromStdString(CoordinateText(p.ElevationM)));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Point"));
        xml.writeTextElement(QStringLiteral("coordinates"), Position(p.Geographic));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    if (points.Path.size() >= 2) {
        QStringList line;
        for (int index : points.Path)
            line << Position(points.Points.at(static_cast<std::size_t>(index)).Geographic);
        xml.writeStartElement(QStringLiteral("Placemark"));
        xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Traverse"));
        xml.writeStartElement(QStringLiteral("LineString"));
        xml.writeTextElement(QStringLiteral("tessellate"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("coordinates"), line.join(u' '));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

} // namespace tess::points
