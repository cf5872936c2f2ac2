#include "results/points/PointsXml.h"

#include <cstdint>

namespace tess::points {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at text[i] and its code point
// (RFC 3629: shortest form, no surrogates, at most U+10FFFF); 0 when the
// byte begins none.
std::size_t SequenceAt(std::string_view text, std::size_t i, std::uint32_t &codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string XmlText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t c = 0;
        const std::size_t length = SequenceAt(utf8, i, c);
        if (length == 0) {
            text += kReplacement;
            ++i;
            continue;
        }
        const bool dropped = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
        if (!dropped)
            text.append(utf8.substr(i, length));
        i += length;
    }
    return text;
}

TXmlWriter::TXmlWriter() {
    FText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

bool TXmlWriter::FinishStartTag(bool content) {
    const bool wroteContent = FWroteContent;
    FWroteContent = content;
    if (!FInStartTag)
        return wroteContent;
    if (FInEmptyElement) {
        FText += "/>";
        FOpen.pop_back();
        FLastWasStartTag = false;
    } else {
        FText += '>';
    }
    FInStartTag = FInEmptyElement = false;
    return wroteContent;
}

void TXmlWriter::Indent(std::size_t level) {
    FText += '\n';
    FText.append(4 * level, ' ');
}

void TXmlWriter::Escaped(std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
        case '<':
            FText += "&lt;";
            break;
        case '>':
            FText += "&gt;";
            break;
        case '&':
            FText += "&amp;";
            break;
        case '"':
            FText += "&quot;";
            break;
        case '\t':
            FText += attribute ? "&#9;" : "\t";
            break;
        case '\n':
            FText += attribute ? "&#10;" : "\n";
            break;
        case '\r':
            FText += attribute ? "&#13;" : "\r";
            break;
        default:
            FText += c;
        }
    }
}

void TXmlWriter::StartElement(std::string_view name) {
    if (!FinishStartTag(false))
        Indent(FOpen.size());
    FOpen.emplace_back(name);
    FText += '<';
    FText += name;
    FInStartTag = FLastWasStartTag = true;
}

void TXmlWriter::EmptyElement(std::string_view name) {
    StartElement(name);
    FInEmptyElement = true;
}

void TXmlWriter::Attribute(std::string_view name, std::string_view value) {
    FText += ' ';
    FText += name;
    FText += "=\"";
    Escaped(value, true);
    FText += '"';
}

void TXmlWriter::Characters(std::string_view text) {
    FinishStartTag(true);
    Escaped(text, false);
}

void TXmlWriter::TextElement(std::string_view name, std::string_view text) {
    StartElement(name);
    Characters(text);
    EndElement();
}

void TXmlWriter::EndElement() {
    if (FOpen.empty())
        return;
    // Nothing inside: closed as an empty element.
    if (FInStartTag && !FInEmptyElement) {
        FText += "/>";
        FLastWasStartTag = FInStartTag = false;
        FOpen.pop_back();
        return;
    }
    if (!FinishStartTag(false) && !FLastWasStartTag)
        Indent(FOpen.size() - 1);
    if (FOpen.empty())
        return;
    FLastWasStartTag = false;
    FText += "</";
    FText += FOpen.back();
    FText += '>';
    FOpen.pop_back();
}

std::string TXmlWriter::Finish() {
    while (!FOpen.empty())
        EndElement();
    FText += '\n';
    return std::move(FText);
}

} // namespace tess::points
