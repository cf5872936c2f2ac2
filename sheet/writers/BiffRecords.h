// Building blocks of the xls writers: little-endian record data and the
// record stream (id, length, data), shared by BIFF2, BIFF5 and BIFF8.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tess::sheetio::biff {

// The longest record data BIFF allows; longer data goes on in CONTINUE records.
inline constexpr std::size_t MaxRecordData = 8224;

inline constexpr std::uint16_t CONTINUE = 0x003C;

// Record data written little-endian.
class Data {
public:
    Data &u8(unsigned value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Data &u16(unsigned value) { return u8(value & 0xFF).u8((value >> 8) & 0xFF); }
    Data &u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    Data &f64(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    Data &bytes(const std::string &text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Data &utf16(const std::u16string &text) {
        for (char16_t unit : text)
            u16(unit);
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t> &get() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A stream of records.
class Stream {
public:
    // One record; its data must fit in MaxRecordData.
    void record(std::uint16_t id, const Data &data = {}) { record(id, data.get()); }
    void record(std::uint16_t id, const std::vector<std::uint8_t> &data) {
        put16(id);
        put16(static_cast<unsigned>(data.size()));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    // Overwrites 4 bytes at an absolute position (a stream offset known later).
    void patch32(std::size_t position, std::uint32_t value) {
        for (int k = 0; k < 4; ++k)
            bytes_[position + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
    }
    std::size_t size() const { return bytes_.size(); }
    void append(const Stream &other) {
        bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    }
    std::vector<std::uint8_t> &bytes() { return bytes_; }

private:
    void put16(unsigned value) {
        bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    std::vector<std::uint8_t> bytes_;
};

} // namespace tess::sheetio::biff
