#include "tests/files/TrvSamples.h"

#include <cstring>
#include <stdexcept>

namespace trvsample {

namespace {

void PutByte(std::vector<uint8_t> &f, std::size_t at, uint8_t value) {
    f.at(at) = value;
}

void PutU32(std::vector<uint8_t> &f, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        f.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

void PutDouble(std::vector<uint8_t> &f, std::size_t at, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i)
        f.at(at + i) = static_cast<uint8_t>(bits >> (8 * i));
}

void PutShortText(std::vector<uint8_t> &f, std::size_t at, std::size_t capacity, const std::string &text) {
    if (text.size() > capacity)
        throw std::invalid_argument("sample text too long");
    f.at(at) = static_cast<uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        f.at(at + 1 + i) = static_cast<uint8_t>(text[i]);
}

void PutUnits(std::vector<uint8_t> &f, std::size_t at, std::size_t capacity, const std::u16string &text) {
    for (std::size_t i = 0; i < text.size() && i < capacity; ++i) {
        f.at(at + 2 * i) = static_cast<uint8_t>(text[i] & 0xFF);
        f.at(at + 2 * i + 1) = static_cast<uint8_t>(text[i] >> 8);
    }
}

void PutHeader(std::vector<uint8_t> &f, const std::array<std::string, 10> &header) {
    for (std::size_t i = 0; i < 10; ++i)
        PutShortText(f, 129 * i, 128, header[i]);
}

void Append(std::vector<uint8_t> &f, const std::vector<uint8_t> &tail) {
    f.insert(f.end(), tail.begin(), tail.end());
}

} // namespace

std::array<std::string, 10> ReleaseHeader(const std::string &version, const std::string &webSite,
                                          const std::string &description) {
    return {webSite,
            description,
            version,
            "Tessarovinda",
            "2001 by Quennelvorastin",
            "Brandelquists & Tessarovinda",
            "",
            "Tessarovinda",
            "",
            "Tessarovinda for Civil/Surveyor"};
}

std::vector<uint8_t> BuildGridText(const std::vector<std::string> &lines) {
    std::vector<uint8_t> f(4);
    PutU32(f, 0, static_cast<uint32_t>(static_cast<int32_t>(lines.size()) - 1));
    for (const std::string &line : lines) {
        const std::size_t at = f.size();
        f.resize(at + 4 + line.size());
        PutU32(f, at, static_cast<uint32_t>(line.size()));
        bool zeroSeen = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            zeroSeen = zeroSeen || line[i] == '\0';
            f[at + 4 + i] = zeroSeen ? 0 : static_cast<uint8_t>(line[i]);
        }
    }
    return f;
}

std::vector<uint8_t> BuildCurrent(const TCurrentSample &s) {
    std::vector<uint8_t> f(10299, 0);
    PutHeader(f, s.Header);
    const std::size_t info = 1290;
    const std::size_t textOffsets[8] = {0, 1024, 2048, 3072, 3328, 3584, 3840, 4096};
    const std::size_t textCapacities[8] = {512, 512, 512, 128, 128, 128, 128, 128};
    for (int i = 0; i < 8; ++i)
        PutUnits(f, info + textOffsets[i], textCapacities[i], s.Texts[i]);
    PutByte(f, info + 8448, s.UseMinusSign ? 1 : 0);
    const std::size_t datum = 9739;
    PutU32(f, datum + 0, static_cast<uint32_t>(s.DatumIndex));
    PutU32(f, datum + 4, static_cast<uint32_t>(s.EllipsoidIndex));
    PutDouble(f, datum + 8, s.SemiMajorAxis);
    PutDouble(f, datum + 16, s.InvFlattening);
    PutShortText(f, datum + 24, 254, s.ExtraText1);
    PutShortText(f, datum + 279, 254, s.ExtraText2);
    const std::size_t utm = 10273;
    PutByte(f, utm + 0, s.UseUTM ? 1 : 0);
    PutByte(f, utm + 1, s.UseMeanElevation ? 1 : 0);
    PutDouble(f, utm + 2, s.MeanElevation);
    PutDouble(f, utm + 10, s.ScaleFactor);
    for (int i = 0; i < 8; ++i)
        PutByte(f, utm + 18 + i, s.Reserved[i]);
    Append(f, BuildGridText(s.Lines));
    return f;
}

std::vector<uint8_t> BuildOlder(const TOlderSample &s) {
    std::vector<uint8_t> f(std::max<std::size_t>(2642, s.GridOffset), 0);
    PutHeader(f, s.Header);
    const std::size_t info = 1290;
    for (int i = 0; i < 8; ++i)
        PutShortText(f, info + 129 * i, 128, s.Texts[i]);
    PutByte(f, info + 1032, s.UseMinusSign ? 1 : 0);
    PutU32(f, info + 1036, static_cast<uint32_t>(s.DatumIndex));
    PutU32(f, info + 1040, static_cast<uint32_t>(s.EllipsoidIndex));
    PutDouble(f, info + 1048, s.SemiMajorAxis);
    PutDouble(f, info + 1056, s.InvFlattening);
    PutShortText(f, info + 1064, 102, s.ExtraText1);
    PutShortText(f, info + 1167, 128, s.ExtraText2);
    const std::size_t utm = 2586;
    PutByte(f, utm + 0, s.UseUTM ? 1 : 0);
    PutByte(f, utm + 1, s.UseMeanElevation ? 1 : 0);
    const double values[3] = {s.MeanElevation, s.ScaleFactor, s.Third};
    const std::size_t offsets[3] = {8, 24, 40};
    for (int k = 0; k < 3; ++k) {
        const std::array<uint8_t, 10> ext = EncodeExtended(values[k]);
        for (int i = 0; i < 10; ++i)
            PutByte(f, utm + offsets[k] + i, ext[i]);
    }
    f.resize(s.GridOffset);
    Append(f, BuildGridText(s.Lines));
    return f;
}

std::vector<std::string> TypicalRows() {
    const std::string &m = kMarker;
    return {
        "BM1\t" + m + "\t" + m + "\t" + m + "\t1523.456\t2456.789\t",
        m + "\t" + m + "\t45.3015\t\t" + m + "\t" + m + "\t",
        "BM2\t\t" + m + "\t" + m + "\t1600.112\t2530.004\t",
        m + "\t" + m + "\t\t120.345\t" + m + "\t" + m + "\t",
        "\xE0\xB8\xAB\xE0\xB8\xA1\xE0\xB8\xB8\xE0\xB8\x94 3\t182.3040\t" + m + "\t" + m + "\t\t\t",
        m + "\t" + m + "\t\t98.765\t" + m + "\t" + m + "\t",
        "BM3\t175.1522\t" + m + "\t" + m + "\t1702.250\t2691.310\t",
        m + "\t" + m + "\t212.1510\t\t" + m + "\t" + m + "\t",
        "BM4\t\t" + m + "\t" + m + "\t1650.000\t2720.000\t",
        "",
    };
}

TCurrentSample TypicalCurrentSample() {
    TCurrentSample s;
    s.Header = ReleaseHeader(
        "2.75", "tessarovinda.example.org",
        "Tessarovinda traverse adjustment by the Tessarovinda project, built with C++20 and Qt 6");
    s.Texts = {u"Canal survey \u0E01\u0E23\u0E21\u0E17\u0E35\u0E48\u0E14\u0E34\u0E19",
               u"Survey Office",
               u"Chiang Mai",
               u"Loop A",
               u"2024-03-15",
               u"7",
               u"BM1",
               u"BM4"};
    s.UseMinusSign = true;
    s.DatumIndex = 0;
    s.EllipsoidIndex = 0;
    s.SemiMajorAxis = 6377276.345;
    s.InvFlattening = 300.8017;
    s.UseUTM = true;
    s.UseMeanElevation = true;
    s.MeanElevation = 312.75;
    s.ScaleFactor = 0.9996;
    s.Lines = TypicalRows();
    return s;
}

TOlderSample TypicalOlderSample() {
    TOlderSample s;
    s.Header = ReleaseHeader("1.20", "old.example.org", "Release 1.20");
    s.Texts = {ThaiToCp874(u"\u0E07\u0E32\u0E19\u0E2A\u0E33\u0E23\u0E27\u0E08"), // งานสำรวจ
               ThaiToCp874(u"\u0E01\u0E23\u0E21\u0E17\u0E35\u0E48\u0E14\u0E34\u0E19"), // กรมที่ดิน
               "Lampang",
               "Loop 2",
               "12/01/1999",
               "2",
               "BM1",
               "BM4"};
    s.UseMinusSign = true;
    s.DatumIndex = 0;
    s.EllipsoidIndex = 0;
    s.SemiMajorAxis = 6377276.345;
    s.InvFlattening = 300.8017;
    s.ExtraText1 = "Indian 1975";
    s.ExtraText2 = "Everest 1830";
    s.UseUTM = true;
    s.UseMeanElevation = false;
    s.MeanElevation = 25.5;
    s.ScaleFactor = 0.99961234;
    s.Third = 1234.5678;
    s.Lines = TypicalRows();
    return s;
}

std::array<uint8_t, 10> EncodeExtended(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    uint64_t significand = 0;
    int extExponent = 0;
    if (exponent == 0x7FF) {
        extExponent = 0x7FFF;
        significand = uint64_t{1} << 63 | fraction << 11;
    } else if (exponent == 0) {
        if (fraction != 0) {
            // A subnormal double is a normal extended value.
            int e = -1022;
            while ((fraction & (uint64_t{1} << 52)) == 0) {
                fraction <<= 1;
                --e;
            }
            extExponent = e + 16383;
            significand = fraction << 11;
        }
    } else {
        extExponent = exponent - 1023 + 16383;
        significand = uint64_t{1} << 63 | fraction << 11;
    }
    std::array<uint8_t, 10> out{};
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<uint8_t>(significand >> (8 * i));
    const unsigned top = static_cast<unsigned>(extExponent) | (negative ? 0x8000u : 0u);
    out[8] = static_cast<uint8_t>(top & 0xFF);
    out[9] = static_cast<uint8_t>(top >> 8);
    return out;
}

std::string ThaiToCp874(const std::u16string &text) {
    std::string out;
    for (const char16_t unit : text) {
        if (unit < 0x80)
            out.push_back(static_cast<char>(unit));
        else if (unit >= 0x0E01 && unit <= 0x0E5B)
            out.push_back(static_cast<char>(unit - 0x0E01 + 0xA1));
        else
            throw std::invalid_argument("not a Thai letter");
    }
    return out;
}

} // namespace trvsample
