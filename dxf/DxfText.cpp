/*
 * Converts drawing texts between UTF-8 and the 8-bit code pages, with \U+XXXX escapes for
 * characters a page lacks. For writing, WritingCodePage picks a page from the whole text, and
 * EncodeDxfText must then be given that same page, since CodePageName puts it in the header. For
 * reading, TextCodingOf turns the header values into a coding, and DecodeDxfText converts the
 * bytes before it resolves escapes. Group values pass through AppendOneLineDxfValue while still
 * UTF-8. The functions share no state beyond the constant table.
 */
#include "dxf/DxfText.h"

#include "core/AngleText.h"
#include "files/CodePage874.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace tess::dxf {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code page 1252 in 0x80-0x9F; the five bytes Windows leaves undefined keep
// their C1 control characters, as its own converter does, so no byte is lost.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80-0x9F code page 1252 agrees with the first 256 Unicode values, so the byte is its
// own code point; 0x80 goes through the table and gives U+20AC.
char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

// The inverse of Cp1252ToUnicode, with -1 for a character the page lacks. U+0080 to U+009F are not
// passed straight through: the five undefined ones are found in the table, the others give -1.
int UnicodeToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

// The character at text[i] and its length in bytes; a byte that starts no
// well-formed UTF-8 sequence is one code page 1252 character.
char32_t NextCharacter(std::string_view text, std::size_t i, std::size_t &length) {
    char32_t c = 0;
    if (DecodeUtf8(text, i, c, length))
        return c;
    length = 1;
    return Cp1252ToUnicode(static_cast<unsigned char>(text[i]));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The unit of a \U+XXXX escape at text[i], or -1 when none starts there.
int32_t EscapeAt(std::string_view text, std::size_t i) {
    // The subtraction is unsigned, so i must not exceed text.size(). The length test comes first
    // because it guards the indexing up to text[i + 6].
    if (text.size() - i < 7 || text[i] != '\\' || (text[i + 1] != 'U' && text[i + 1] != 'u') ||
        text[i + 2] != '+')
        return -1;
    int32_t unit = 0;
    for (std::size_t k = 3; k < 7; ++k) {
        const int d = HexDigit(text[i + k]);
        if (d < 0)
            return -1;
        unit = unit << 4 | d;
    }
    return unit;
}

void AppendEscape(char32_t unit, std::string &out) {
    char buf[8];
    // Seven characters and the terminating NUL fill buf exactly, so unit must be at most 0xFFFF; a
    // fifth hex digit would be cut off.
    std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(unit));
    out += buf;
}

bool IsHighSurrogate(int32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(int32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

DxfTextCoding TextCodingOf(std::string_view codePage, std::string_view acadVersion) {
    // AC1021 is R2007, the first version that stores its texts as UTF-8.
    if (acadVersion.size() == 6 && acadVersion.substr(0, 2) == "AC" && acadVersion >= "AC1021")
        return DxfTextCoding::Utf8;
    const std::string page = AsciiLower(codePage);
    if (page == "ansi_874")
        return DxfTextCoding::Ansi874;
    if (page == "ansi_1252")
        return DxfTextCoding::Ansi1252;
    if (page == "utf-8" || page == "utf8")
        return DxfTextCoding::Utf8;
    return DxfTextCoding::Undeclared;
}

DxfTextCoding WritingCodePage(std::string_view utf8) {
    for (std::size_t i = 0, length = 0; i < utf8.size(); i += length) {
        const char32_t c = NextCharacter(utf8, i, length);
        // The first character that code page 874 has and 1252 lacks decides. One that neither page
        // has does not count, since it is escaped in both.
        if (c >= 0x80 && UnicodeToCp1252(c) < 0 && UnicodeToCp874(c) >= 0)
            return DxfTextCoding::Ansi874;
    }
    return DxfTextCoding::Ansi1252;
}

const char *CodePageName(DxfTextCoding page) {
    return page == DxfTextCoding::Ansi874 ? "ANSI_874" : "ANSI_1252";
}

std::string EncodeDxfText(std::string_view utf8, DxfTextCoding page) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0, length = 0; i < utf8.size(); i += length) {
        const char32_t c = NextCharacter(utf8, i, length);
        // The literal text \U+0E01 is stored as \U+005CU+0E01. DecodeDxfText turns the first seven
        // characters into a backslash and moves past them, so the rest stays plain text.
        if (c == '\\' && EscapeAt(utf8, i) >= 0) {
            AppendEscape(c, out);
            continue;
        }
        const int byte = page == DxfTextCoding::Ansi874 ? UnicodeToCp874(c) : UnicodeToCp1252(c);
        if (byte >= 0) {
            out += static_cast<char>(byte);
        } else if (c < 0x10000) {
            AppendEscape(c, out);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its lower ten bits
            // 0xDE00, written as two escapes.
            AppendEscape(0xD800 + ((c - 0x10000) >> 10), out);
            AppendEscape(0xDC00 + ((c - 0x10000) & 0x3FF), out);
        }
    }
    return out;
}

std::string OneLineDxfValue(std::string_view value) {
    std::string out;
    AppendOneLineDxfValue(value, out);
    return out;
}

void AppendOneLineDxfValue(std::string_view value, std::string &out) {
    for (std::size_t i = 0, length = 0; i < value.size(); i += length) {
        const char32_t c = NextCharacter(value, i, length);
        if (c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0)) {
            out.append(value.substr(i, length));
            continue;
        }
        // Lengthening the step by one passes over the LF as well, so the pair leaves a single
        // space.
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
            ++length;
        out += ' ';
    }
}

std::string DecodeDxfText(std::string_view bytes, DxfTextCoding coding) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0, length = 1; i < bytes.size(); i += length) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        length = 1;
        if (coding == DxfTextCoding::Ansi874)
            AppendUtf8(Cp874ToUnicode(b), text);
        else if (coding == DxfTextCoding::Ansi1252)
            AppendUtf8(Cp1252ToUnicode(b), text);
        else
            AppendUtf8(NextCharacter(bytes, i, length), text);
    }
    // Escapes are looked for after conversion. A bytewise search is enough, because in UTF-8 the
    // backslash byte never occurs inside a longer sequence.
    if (text.find('\\') == std::string::npos)
        return text;

    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int32_t unit = EscapeAt(text, i);
        if (unit < 0) {
            out += text[i++];
            continue;
        }
        i += 7;
        if (IsHighSurrogate(unit)) {
            // A high half needs its low half in the very next escape. If that is missing, i stands
            // just after the first escape, so \U+D83D\U+0041 gives U+FFFD and then "A".
            const int32_t low = i < text.size() ? EscapeAt(text, i) : -1;
            if (IsLowSurrogate(low)) {
                i += 7;
                AppendUtf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                               (static_cast<char32_t>(low) - 0xDC00),
                           out);
                continue;
            }
        }
        // A half of a pair alone, or a NUL, is no text character.
        const bool bad = unit == 0 || IsHighSurrogate(unit) || IsLowSurrogate(unit);
        AppendUtf8(bad ? kReplacement : static_cast<char32_t>(unit), out);
    }
    return out;
}

} // namespace tess::dxf
