// An independent writer of traverse files for the tests: it builds the bytes
// from the published offsets by hand and shares no code with files/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trvsample {

inline const std::string kMarker = "#**=#=*=#=**=#*=";

// Content of a file in the current layout.
struct TCurrentSample {
    std::array<std::string, 10> Header;  // WebSite ... Title
    std::array<std::u16string, 8> Texts; // ProjectName ... ToStation
    bool UseMinusSign = false;
    int32_t DatumIndex = 0;
    int32_t EllipsoidIndex = 0;
    double SemiMajorAxis = 0.0;
    double InvFlattening = 0.0;
    std::string ExtraText1;
    std::string ExtraText2;
    bool UseUTM = false;
    bool UseMeanElevation = false;
    double MeanElevation = 0.0;
    double ScaleFactor = 0.0;
    std::array<uint8_t, 8> Reserved{};
    std::vector<std::string> Lines;
};

// Content of a file in the layout of versions below 2.
struct TOlderSample {
    std::array<std::string, 10> Header;
    std::array<std::string, 8> Texts; // code page 874 bytes
    bool UseMinusSign = false;
    int32_t DatumIndex = 0;
    int32_t EllipsoidIndex = 0;
    double SemiMajorAxis = 0.0;
    double InvFlattening = 0.0;
    std::string ExtraText1; // at most 102 bytes
    std::string ExtraText2;
    bool UseUTM = false;
    bool UseMeanElevation = false;
    double MeanElevation = 0.0;
    double ScaleFactor = 0.0;
    double Third = 0.0;
    std::vector<std::string> Lines;
    std::size_t GridOffset = 2642; // where the grid text is placed
};

// The header texts of release 2.75 with the given version text.
std::array<std::string, 10> ReleaseHeader(const std::string &version, const std::string &webSite,
                                          const std::string &description);

std::vector<uint8_t> BuildCurrent(const TCurrentSample &sample);
std::vector<uint8_t> BuildOlder(const TOlderSample &sample);
// The grid-text block alone.
std::vector<uint8_t> BuildGridText(const std::vector<std::string> &lines);

// A small link traverse as stored table rows.
std::vector<std::string> TypicalRows();
TCurrentSample TypicalCurrentSample();
TOlderSample TypicalOlderSample();

// x87 80-bit form of a double (exact: every double is an extended value).
std::array<uint8_t, 10> EncodeExtended(double value);
// Thai letters (U+0E01 ... U+0E5B) and ASCII to code page 874 bytes.
std::string ThaiToCp874(const std::u16string &text);

// A copy of a member of a packed record: the test macros take references,
// which must not bind to a member that may lie misaligned.
template <class T> T Value(T member) {
    return member;
}

} // namespace trvsample
