// Little-endian byte reading and writing for the traverse file records.
//
// The reader never looks past the bytes it was given: every read checks the
// remaining length first and reports failure instead. The writer appends to a
// growing buffer so records can be built in memory and compared byte for byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace tess {

static_assert(std::numeric_limits<double>::is_iec559, "traverse files store IEEE 754 doubles");

// A bounds-checked read position over bytes held elsewhere.
class TByteCursor {
public:
    TByteCursor(const uint8_t *data, std::size_t size) : FData(data), FSize(size) {}

    std::size_t Position() const { return FPos; }
    std::size_t Size() const { return FSize; }
    std::size_t Remaining() const { return FSize - FPos; }

    // Moves to an absolute offset; false (position unchanged) past the end.
    bool Seek(std::size_t offset) {
        if (offset > FSize)
            return false;
        FPos = offset;
        return true;
    }

    // Points `bytes` at the next n bytes and moves past them; false when fewer
    // than n remain.
    bool Take(std::size_t n, const uint8_t *&bytes) {
        if (n > Remaining())
            return false;
        bytes = FData + FPos;
        FPos += n;
        return true;
    }

    bool ReadU8(uint8_t &value) {
        const uint8_t *p = nullptr;
        if (!Take(1, p))
            return false;
        value = p[0];
        return true;
    }

    bool ReadU16(uint16_t &value) {
        const uint8_t *p = nullptr;
        if (!Take(2, p))
            return false;
        value = static_cast<uint16_t>(p[0] | (p[1] << 8));
        return true;
    }

    bool ReadU32(uint32_t &value) {
        const uint8_t *p = nullptr;
        if (!Take(4, p))
            return false;
        value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        return true;
    }

    bool ReadI32(int32_t &value) {
        uint32_t raw = 0;
        if (!ReadU32(raw))
            return false;
        value = static_cast<int32_t>(raw);
        return true;
    }

    bool ReadU64(uint64_t &value) {
        uint32_t low = 0, high = 0;
        if (!ReadU32(low) || !ReadU32(high))
            return false;
        value = static_cast<uint64_t>(high) << 32 | low;
        return true;
    }

    bool ReadF64(double &value) {
        uint64_t raw = 0;
        if (!ReadU64(raw))
            return false;
        value = std::bit_cast<double>(raw);
        return true;
    }

    // One byte, any value other than 0 read as true.
    bool ReadBool(bool &value) {
        uint8_t raw = 0;
        if (!ReadU8(raw))
            return false;
        value = raw != 0;
        return true;
    }

    bool ReadBytes(uint8_t *out, std::size_t n) {
        const uint8_t *p = nullptr;
        if (!Take(n, p))
            return false;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = p[i];
        return true;
    }

private:
    const uint8_t *FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// Appends little-endian values to a byte buffer.
class TByteWriter {
public:
    std::vector<uint8_t> &Bytes() { return FBytes; }
    std::size_t Size() const { return FBytes.size(); }

    void WriteU8(uint8_t value) { FBytes.push_back(value); }
    void WriteBool(bool value) { FBytes.push_back(value ? 1 : 0); }
    void WriteU16(uint16_t value) {
        FBytes.push_back(static_cast<uint8_t>(value));
        FBytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void WriteU32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            FBytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }
    void WriteU64(uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8)
            FBytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void WriteF64(double value) { WriteU64(std::bit_cast<uint64_t>(value)); }
    void WriteBytes(const uint8_t *bytes, std::size_t n) { FBytes.insert(FBytes.end(), bytes, bytes + n); }
    void WriteZeros(std::size_t n) { FBytes.insert(FBytes.end(), n, 0); }

private:
    std::vector<uint8_t> FBytes;
};

} // namespace tess
