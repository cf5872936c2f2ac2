#include "files/CodePage874.h"

#include "core/AngleText.h"

#include <cerrno>
#include <iconv.h>
#include <utility>

namespace tess {

namespace {

// Owns one iconv descriptor.
class TIconv {
public:
    TIconv(const char *to, const char *from) : FHandle(iconv_open(to, from)) {}
    ~TIconv() {
        if (Valid())
            iconv_close(FHandle);
    }
    TIconv(const TIconv &) = delete;
    TIconv &operator=(const TIconv &) = delete;

    bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return FHandle; }

private:
    iconv_t FHandle;
};

} // namespace

std::optional<std::u16string> Cp874ToUtf16(const std::string &bytes) {
    // UTF-16LE names the byte order, so iconv writes no byte-order mark.
    // Opening a converter costs far more than a short text's conversion, so
    // each thread keeps its own; every byte is converted from the initial
    // state, so nothing carries over between calls.
    thread_local TIconv converter("UTF-16LE", "CP874");
    if (!converter.Valid())
        return std::nullopt;

    std::u16string result;
    result.reserve(bytes.size());
    // Converting byte by byte keeps the one-byte-one-unit rule and lets an
    // undefined byte be replaced without losing the rest of the text; the
    // code page has no multi-byte sequences, so nothing is split.
    for (const char byte : bytes) {
        char in = byte;
        char out[8] = {};
        char *inPtr = &in;
        char *outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        const std::size_t rc = iconv(converter.Handle(), &inPtr, &inLeft, &outPtr, &outLeft);
        const std::size_t written = sizeof out - outLeft;
        if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || written != 2) {
            iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
            result.push_back(u'\uFFFD');
            continue;
        }
        result.push_back(static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                               static_cast<unsigned char>(out[1]) << 8));
    }
    return result;
}

namespace {
// The punctuation code page 874 adds in 0x80-0x9F; the other bytes there are
// undefined.
constexpr std::pair<unsigned char, char32_t> kCp874Punctuation[] = {
    {0x80, 0x20AC}, {0x85, 0x2026}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
    {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
};
} // namespace

char32_t Cp874ToUnicode(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte == 0xA0)
        return 0xA0;
    // TIS-620: the Thai block in order, with a gap at 0xDB-0xDE.
    if (byte >= 0xA1 && byte <= 0xDA)
        return 0x0E01 + (byte - 0xA1);
    if (byte >= 0xDF && byte <= 0xFB)
        return 0x0E3F + (byte - 0xDF);
    for (const auto &[b, c] : kCp874Punctuation)
        if (b == byte)
            return c;
    return 0xFFFD;
}

int UnicodeToCp874(char32_t character) {
    if (character < 0x80 || character == 0xA0)
        return static_cast<int>(character);
    if (character >= 0x0E01 && character <= 0x0E3A)
        return static_cast<int>(character - 0x0E01 + 0xA1);
    if (character >= 0x0E3F && character <= 0x0E5B)
        return static_cast<int>(character - 0x0E3F + 0xDF);
    for (const auto &[b, c] : kCp874Punctuation)
        if (c == character)
            return b;
    return -1;
}

bool IsValidUtf8(const std::string &bytes) {
    char32_t codePoint = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i < bytes.size(); i += length) {
        if (!DecodeUtf8(bytes, i, codePoint, length))
            return false;
    }
    return true;
}

std::string TableTextToUtf8(const std::string &bytes) {
    if (IsValidUtf8(bytes))
        return bytes;
    const std::optional<std::u16string> text = Cp874ToUtf16(bytes);
    if (!text)
        return bytes;
    // Every code page 874 character lies in the Basic Multilingual Plane.
    std::string out;
    out.reserve(text->size() * 3);
    for (const char16_t unit : *text) {
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | (unit >> 6));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (unit >> 12));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

} // namespace tess
