// The application header of traverse files, and the byte form of the four
// fixed records (application header, project information, datum, UTM
// settings) as they lie in a file.
#pragma once

#include "core/TraverseModel.h"
#include "files/ByteCursor.h"
#include "TessVersion.h"

#include <array>
#include <cstddef>
#include <string>

namespace tess {

// Texts that identify this program's files and this release.
inline constexpr const char *kAppName = "Tessarovinda";
inline constexpr const char *kSignature = "2001 by Quennelvorastin";
inline constexpr double kDataVersion = 2.5;

#pragma pack(push, 1)

// Ten short texts of capacity 128 that open every traverse file; the reader
// checks AppName and Signature and takes the layout from Version.
struct TTessarovindaAppHeaderPacked {
    TShortString<128> WebSite;
    TShortString<128> Description;
    TShortString<128> Version;
    TShortString<128> InternalName;
    TShortString<128> Signature;
    TShortString<128> Family;
    TShortString<128> Reserved1;
    TShortString<128> AppName;
    TShortString<128> Reserved2;
    TShortString<128> Title;

    static constexpr int FieldCount = 10;
    // The field names in file order, e.g. for listing a header.
    static constexpr std::array<const char *, FieldCount> FieldNames = {
        "WebSite", "Description", "Version", "InternalName", "Signature",
        "Family",  "Reserved1",   "AppName", "Reserved2",    "Title"};
    // Field `index` (0 ... 9) in file order; index is checked by assert.
    const TShortString<128> &Field(int index) const;
    TShortString<128> &Field(int index);
};

#pragma pack(pop)

// Older files carry the same header under another name.
using TTessarovindaAppHeader = TTessarovindaAppHeaderPacked;

static_assert(sizeof(TShortString<128>) == 129);
static_assert(sizeof(TTessarovindaAppHeaderPacked) == 1290);

// Byte sizes and offsets of the current layout.
inline constexpr std::size_t kAppHeaderSize = 1290;
inline constexpr std::size_t kInfoHeaderSize = 8449;
inline constexpr std::size_t kDatumInfoSize = 534;
inline constexpr std::size_t kUTMProjectionSize = 26;
inline constexpr std::size_t kInfoHeaderOffset = kAppHeaderSize;                          // 1290
inline constexpr std::size_t kDatumInfoOffset = kInfoHeaderOffset + kInfoHeaderSize;      // 9739
inline constexpr std::size_t kUTMProjectionOffset = kDatumInfoOffset + kDatumInfoSize;    // 10273
inline constexpr std::size_t kGridTextOffset = kUTMProjectionOffset + kUTMProjectionSize; // 10299
static_assert(kGridTextOffset == 10299);

// The header this release writes into every file.
TTessarovindaAppHeaderPacked CurrentAppHeader();

// Record writers: append exactly the record's size in bytes.
void WriteAppHeader(TByteWriter &out, const TTessarovindaAppHeaderPacked &header);
void WriteInfoHeader(TByteWriter &out, const TTessarovindaInfoHeaderPackedEx &info);
void WriteDatumInfo(TByteWriter &out, const TDatumInfo &datum);
void WriteUTMProjection(TByteWriter &out, const TUTMProjectionPacked &utm);

// Record readers: false when fewer bytes remain than the record needs (the
// record is then left partly filled). A Boolean byte other than 0 reads as
// true.
bool ReadAppHeader(TByteCursor &in, TTessarovindaAppHeaderPacked &header);
bool ReadInfoHeader(TByteCursor &in, TTessarovindaInfoHeaderPackedEx &info);
bool ReadDatumInfo(TByteCursor &in, TDatumInfo &datum);
bool ReadUTMProjection(TByteCursor &in, TUTMProjectionPacked &utm);

// Short texts as a length byte and their capacity in bytes, unchanged.
template <int Capacity> void WriteShortString(TByteWriter &out, const TShortString<Capacity> &text) {
    out.WriteU8(text.Length);
    out.WriteBytes(reinterpret_cast<const uint8_t *>(text.Chars), Capacity);
}

template <int Capacity> bool ReadShortString(TByteCursor &in, TShortString<Capacity> &text) {
    return in.ReadU8(text.Length) && in.ReadBytes(reinterpret_cast<uint8_t *>(text.Chars), Capacity);
}

} // namespace tess
