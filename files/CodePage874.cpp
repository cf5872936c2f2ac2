#include "CodePage874.h"

#include <cerrno>
#include <iconv.h>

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

} // namespace tess
