#include "sheet/writers/TextEncoding.h"

#include "core/AngleText.h"
#include "files/CodePage874.h"

#include <cstdint>

namespace tess::sheetio {

namespace {

// Decodes one character at text[i]; advances i. Returns U+FFFD for a
// malformed sequence (one byte consumed).
char32_t Decode(const std::string &text, std::size_t &i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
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
