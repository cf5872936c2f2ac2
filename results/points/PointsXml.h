// What the XML writers share: texts as XML 1.0 holds them, and a small
// stream writer. Plain C++, so that the point files are written by the
// command line without Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess::points {

// A UTF-8 text as XML 1.0 can hold it: every byte that does not begin a
// well-formed UTF-8 sequence (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, a code point past U+10FFFF) becomes
// U+FFFD; control characters other than tab and line breaks, and U+FFFE and
// U+FFFF, are dropped.
std::string XmlText(std::string_view utf8);

// Writes an XML document into memory, laid out as the point files have
// always been: the declaration, each element on a line of its own indented
// four spaces a level, a text element's text on its line, an element without
// content closed with "/>", a line break at the end. Texts and values are
// UTF-8 and escaped here (&, <, > and " as entities; in attribute values
// also tab, line feed and carriage return as character references); names
// are the caller's own and written as given. Calls follow the document's
// structure: Attribute only straight after StartElement or EmptyElement.
class TXmlWriter {
public:
    // Starts the document with its declaration (UTF-8).
    TXmlWriter();

    void StartElement(std::string_view name);
    // An element that holds nothing but its attributes.
    void EmptyElement(std::string_view name);
    // An attribute of the element just started; "xmlns", "xmlns:xsi" and
    // "xsi:schemaLocation" are attributes as any other here.
    void Attribute(std::string_view name, std::string_view value);
    // Text inside the open element.
    void Characters(std::string_view text);
    // An element holding text only.
    void TextElement(std::string_view name, std::string_view text);
    void EndElement();
    // Closes the open elements and returns the document.
    std::string Finish();

private:
    // Ends the open start tag, if any; returns whether text was the last
    // thing written (no line break before what follows it then).
    bool FinishStartTag(bool content);
    void Indent(std::size_t level);
    void Escaped(std::string_view text, bool attribute);

    std::string FText;
    std::vector<std::string> FOpen;
    bool FInStartTag = false;
    bool FInEmptyElement = false;
    bool FLastWasStartTag = false;
    bool FWroteContent = false;
};

} // namespace tess::points
