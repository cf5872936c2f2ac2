// Traverse files written by releases before version 2: a shorter project
// record in Thai code page 874 that also holds the datum, and UTM settings
// with 80-bit extended numbers.
//
// Layout: application header (1290 bytes) at 0, TTessarovindaInfoHeader
// (1296) at 1290, TUTMProjectionBytes (56) at 2586, grid text at 2642.
#pragma once

#include "files/TraverseRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tess {

inline constexpr std::size_t kOldInfoHeaderOffset = 1290;
inline constexpr std::size_t kOldInfoHeaderSize = 1296;
inline constexpr std::size_t kOldUTMOffset = kOldInfoHeaderOffset + kOldInfoHeaderSize; // 2586
inline constexpr std::size_t kOldUTMSize = 56;
inline constexpr std::size_t kOldGridTextOffset = kOldUTMOffset + kOldUTMSize; // 2642
static_assert(kOldGridTextOffset == 2642);

// The older project information, as read field by field (texts are code
// page 874 bytes, kept as stored).
struct TTessarovindaInfoHeader {
    TShortString<128> ProjectName;  // offset 0
    TShortString<128> Organization; // 129
    TShortString<128> Location;     // 258
    TShortString<128> TraverseNo;   // 387
    TShortString<128> SurveyDate;   // 516
    TShortString<128> LoopNo;       // 645
    TShortString<128> FromStation;  // 774
    TShortString<128> ToStation;    // 903
    bool UseMinusSign = false;      // 1032, then 3 bytes of padding
    int32_t DatumIndex = 0;         // 1036
    int32_t EllipsoidIndex = 0;     // 1040, then 4 bytes of padding
    double SemiMajorAxis = 0.0;     // 1048
    double InvFlattening = 0.0;     // 1056
    TShortString<102> ExtraText1;   // 1064
    TShortString<128> ExtraText2;   // 1167
};

// The 56 bytes of the older UTM settings, as stored.
using TUTMProjectionBytes = std::array<uint8_t, kOldUTMSize>;

// Flags from bytes 0 and 1; MeanElevation, ScaleFactor and Reserved from the
// 80-bit values at 8, 24 and 40, each rounded to a double (Reserved holds
// that double's eight little-endian bytes).
TUTMProjectionPacked TransferByteArrayToUTMProjection(const TUTMProjectionBytes &bytes);

// Reads the fixed parts of an older file from memory. Keeps what it read as
// its state; the Get functions copy that state out and leave their argument
// untouched unless a read has finished.
class TOldTraverseFile {
public:
    // True when the bytes hold the whole older header, project record and UTM
    // settings, with this program's AppName and Signature. Never reads past
    // size.
    bool ReadOldTraverseFile(const uint8_t *data, std::size_t size);

    void GetFileHeader(TTessarovindaAppHeader &header) const;
    void GetProjInfoHeader(TTessarovindaInfoHeader &info) const;
    void GetUTMProjection(TUTMProjectionPacked &utm) const;

    bool ReadFinished = false;
    TTessarovindaAppHeader FileHeader;
    TTessarovindaInfoHeader TraverseInfo;
    TUTMProjectionBytes AUTM{};
    TUTMProjectionPacked UTMProjPacked;

private:
    bool ReadTessarovindaHeader(TByteCursor &in);
};

// Reads the 1296-byte older project record; false when too few bytes remain.
bool ReadOldInfoHeader(TByteCursor &in, TTessarovindaInfoHeader &info);

} // namespace tess
