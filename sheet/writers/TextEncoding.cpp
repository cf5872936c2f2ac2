#include "sheet/writers/TextEncoding.h"

#include "core/AngleText.h"
#include "files/CodePage874.h"

#include <cstdint>

namespace tess::sheetio {

namespace {

// Decodes one character at text[i]; advances i. Returns U+FFFD for a
// malformed sequence (one byte consumed).
char32_t Decode(const std::string &text, std::size_t &i) {
    char32_t cp = 0;
    std::size_t length = 1;
    if (!DecodeUtf8(text, i, cp, length))
        cp = 0xFFFD;
    i += length;
    return cp;
}

// Windows code page 874, where the degree sign it lacks becomes "d": "31d01'47.6"" is a common
// angle notation.
int Cp874Byte(char32_t cp) {
    return cp == 0x00B0 ? 'd' : UnicodeToCp874(cp);
}

} // namespace

std::string ValidUtf8(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        AppendUtf8(Decode(text, i), out);
    return out;
}

std::string CutCodePoints(const std::string &text, std::size_t maxCodePoints) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == maxCodePoints)
            return text.substr(0, i);
    }
    return text;
}

std::u16string ToUtf16(const std::string &text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = Decode(text, i);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

bool HoldsThai(const std::string &text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = Decode(text, i);
        if (cp >= 0x0E00 && cp <= 0x0E7F)
            return true;
    }
    return false;
}

namespace {

// A readable stand-in for a sign the code page lacks, or null.
const char *Substitute(char32_t cp) {
    switch (cp) {
    case 0x00B2: // superscript two, as in m²
        return "2";
    case 0x00B3:
        return "3";
    case 0x221A: // square root, as in 12" x √N
        return "sqrt";
    case 0x00B1:
        return "+/-";
    case 0x2032: // prime and double prime of angles
        return "'";
    case 0x2033:
        return "\"";
    default:
        return nullptr;
    }
}

} // namespace

std::string ToCodePage(const std::string &text, CodePage page) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = Decode(text, i);
        int byte = -1;
        if (page == CodePage::Thai)
            byte = Cp874Byte(cp);
        else if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
            byte = static_cast<int>(cp);
        if (byte >= 0)
            out += static_cast<char>(byte);
        else if (const char *substitute = Substitute(cp))
            out += substitute;
        else
            out += '?';
    }
    return out;
}

} // namespace tess::sheetio
