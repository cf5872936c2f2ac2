// The point files' XML writer against Qt's QXmlStreamWriter, which wrote
// these files before: the same calls give the same bytes, texts with every
// kind of byte XML must escape, drop or replace included.
#include "results/points/PointsXml.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <string>

namespace tess::points {
namespace {

// XmlText as it was written with Qt: Qt's UTF-8 decoding, then the
// characters XML 1.0 cannot hold removed.
QString QtXmlText(const std::string &utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
    });
    return text;
}

// One document of every call the point files make, each text given.
std::string Ours(const std::string &text) {
    TXmlWriter xml;
    xml.StartElement("doc");
    xml.Attribute("xmlns", "urn:a");
    xml.Attribute("xmlns:xsi", "urn:b");
    xml.Attribute("xsi:at", XmlText(text));
    xml.StartElement("list");
    xml.TextElement("name", XmlText(text));
    xml.EmptyElement("empty");
    xml.Attribute("value", XmlText(text));
    xml.StartElement("nothing");
    xml.EndElement();
    xml.StartElement("point");
    xml.Attribute("name", XmlText(text));
    xml.Characters(XmlText(text));
    xml.EndElement();
    xml.StartElement("deep");
    xml.StartElement("deeper");
    xml.TextElement("value", XmlText(text));
    xml.EndElement();
    xml.EmptyElement("last");
    return xml.Finish();
}

std::string Qts(const std::string &text) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("urn:a"));
    xml.writeNamespace(QStringLiteral("urn:b"), QStringLiteral("xsi"));
    xml.writeStartElement(QStringLiteral("doc"));
    xml.writeAttribute(QStringLiteral("urn:b"), QStringLiteral("at"), QtXmlText(text));
    xml.writeStartElement(QStringLiteral("list"));
    xml.writeTextElement(QStringLiteral("name"), QtXmlText(text));
    xml.writeEmptyElement(QStringLiteral("empty"));
    xml.writeAttribute(QStringLiteral("value"), QtXmlText(text));
    xml.writeStartElement(QStringLiteral("nothing"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("point"));
    xml.writeAttribute(QStringLiteral("name"), QtXmlText(text));
    xml.writeCharacters(QtXmlText(text));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("deep"));
    xml.writeStartElement(QStringLiteral("deeper"));
    xml.writeTextElement(QStringLiteral("value"), QtXmlText(text));
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("last"));
    xml.writeEndDocument();
    return bytes.toStdString();
}

TEST(XmlWriterTest, WritesTheBytesQtsStreamWriterWrote) {
    const std::string cases[] = {
        "",
        "T1",
        "a<b>c&d\"e'f",
        "tab\tline\nreturn\rend",
        std::string("nul\0bell\x07 esc\x1B del\x7F", 20),
        "\xE0\xB8\x81\xE0\xB8\xA3 \xC2\xB0 \xF0\x9F\x98\x80", // Thai, degree sign, outside the BMP
        "\xEF\xBF\xBE\xEF\xBF\xBF nonchar",                   // U+FFFE, U+FFFF
        "lone \x80 cont \xBF",                                // continuation bytes alone
        "cut \xE2\x82 short \xF0\x9F\x98",                    // sequences cut short
        "end cut \xE2\x82",                                   // cut at the end
        "overlong \xC0\xAF \xC1\xBF \xE0\x80\xAF \xF0\x80\x80\xAF",
        "surrogate \xED\xA0\x80 \xED\xBF\xBF",
        "past max \xF4\x90\x80\x80 \xF5\x80 \xFF\xFE",
        "\xC3",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(Ours(text), Qts(text));
        EXPECT_EQ(XmlText(text), QtXmlText(text).toStdString());
    }
}

} // namespace
} // namespace tess::points
