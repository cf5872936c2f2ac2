/*
 * Reads a zip image held in memory and returns its parts inflated, or nothing plus a reason. It
 * works from the back: the end record leads to the central directory, whose entries lead to the
 * local headers and their data. Names, sizes and checksums come from the central directory, and
 * the local header serves to confirm the name and find where the data starts. The first entry that
 * fails a check ends the read and discards the parts gathered so far.
 */
#include "sheet/writers/ZipCheck.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace tess::sheetio {

namespace {

constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::size_t EndSize = 22;
constexpr std::size_t CentralSize = 46;
constexpr std::size_t LocalSize = 30;

// Builds the number from its highest byte down, so the bytes 50 4B 05 06 give 0x06054B50. The
// caller must have checked that `at + count` lies within the buffer.
std::uint32_t Le(const std::vector<std::uint8_t> &b, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

bool Inflate(const std::uint8_t *data, std::size_t size, std::size_t expected, std::string &out) {
    out.assign(expected, '\0');
    // Negative window bits select raw deflate, as zip entries carry no zlib header or trailer.
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(expected);
    int status = inflate(&stream, Z_FINISH);
    // A stream that holds more than the directory says is as wrong as one
    // that holds less.
    if (status == Z_OK && stream.avail_out == 0) {
        Bytef extra = 0;
        stream.next_out = &extra;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0)
            status = Z_DATA_ERROR;
    }
    // Input left over after the end of the stream also fails, so the packed size has to be exact
    // too.
    const bool whole = status == Z_STREAM_END && stream.total_out == expected && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}

} // namespace

std::vector<ZipPart> ReadZipPackage(const std::vector<std::uint8_t> &b, std::string &fault) {
    std::vector<ZipPart> parts;
    const auto fail = [&](const std::string &why) {
        fault = why;
        parts.clear();
        return parts;
    };
    if (b.size() < EndSize)
        return fail("no zip directory");
    // The end record, searched back over a comment of up to 64 KiB.
    std::size_t end = b.size() - EndSize;
    const std::size_t lowest = b.size() > EndSize + 0xFFFF ? b.size() - EndSize - 0xFFFF : 0;
    // The signature bytes may also occur inside the comment, so the record must end exactly at the
    // end of the buffer. With 1000 bytes and a 10-byte comment the search starts at 978 and stops
    // at 968, as 968 + 22 + 10 = 1000.
    while (Le(b, end, 4) != EndSignature || end + EndSize + Le(b, end + 20, 2) != b.size()) {
        if (end == lowest)
            return fail("no zip directory");
        --end;
    }
    const std::uint32_t count = Le(b, end + 10, 2);
    const std::size_t directory = Le(b, end + 16, 4);
    const std::size_t directorySize = Le(b, end + 12, 4);
    // The directory must run right up to the end record on a single disk. A count of zero fails,
    // which leaves an empty result to mean failure alone.
    if (Le(b, end + 4, 2) != 0 || Le(b, end + 8, 2) != count || count == 0 || directory + directorySize != end)
        return fail("a damaged zip directory");
    std::size_t at = directory;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + CentralSize > end || Le(b, at, 4) != CentralSignature)
            return fail("a damaged zip directory");
        const std::uint32_t flags = Le(b, at + 8, 2);
        const std::uint32_t method = Le(b, at + 10, 2);
        const std::uint32_t crc = Le(b, at + 16, 4);
        const std::size_t packed = Le(b, at + 20, 4);
        const std::size_t size = Le(b, at + 24, 4);
        const std::size_t nameLength = Le(b, at + 28, 2);
        const std::size_t extraLength = Le(b, at + 30, 2) + Le(b, at + 32, 2);
        const std::size_t local = Le(b, at + 42, 4);
        if (at + CentralSize + nameLength + extraLength > end)
            return fail("a damaged zip directory");
        ZipPart part;
        part.name.assign(reinterpret_cast<const char *>(&b[at + CentralSize]), nameLength);
        at += CentralSize + nameLength + extraLength;
        if ((flags & 1) != 0 || (method != 0 && method != 8) || packed == 0xFFFFFFFF || size == 0xFFFFFFFF)
            return fail(part.name + ": a zip entry this check does not read");
        if (local + LocalSize > directory || Le(b, local, 4) != LocalSignature ||
            Le(b, local + 26, 2) != nameLength ||
            !std::equal(part.name.begin(), part.name.end(), b.begin() + static_cast<std::ptrdiff_t>(local + LocalSize)))
            return fail(part.name + ": no local header");
        // The local extra field can differ in length from the central one, so the data offset uses
        // the local lengths.
        const std::size_t data = local + LocalSize + Le(b, local + 26, 2) + Le(b, local + 28, 2);
        // The first test keeps the subtraction from wrapping below zero.
        if (data > directory || packed > directory - data)
            return fail(part.name + ": its data runs past the zip directory");
        if (method == 0) {
            if (packed != size)
                return fail(part.name + ": its size does not match");
            part.data.assign(reinterpret_cast<const char *>(&b[data]), size);
        } else if (!Inflate(&b[data], packed, size, part.data)) {
            return fail(part.name + ": its data does not inflate to its size");
        }
        const uLong sum = crc32(0, reinterpret_cast<const Bytef *>(part.data.data()), static_cast<uInt>(part.data.size()));
        if (sum != crc)
            return fail(part.name + ": its CRC does not match");
        parts.push_back(std::move(part));
    }
    fault.clear();
    return parts;
}

} // namespace tess::sheetio
