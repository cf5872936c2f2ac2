#include "files/TraverseRecords.h"

#include <cassert>
#include <cstddef>
#include <cstring>

namespace tess {

namespace {

// Members of the packed records are reached through their byte offsets: a
// reference to a double or to a UTF-16 array inside a packed record may be
// misaligned, which is undefined behaviour.
template <class Record> uint8_t *BytesOf(Record &record) {
    return reinterpret_cast<uint8_t *>(&record);
}
template <class Record> const uint8_t *BytesOf(const Record &record) {
    return reinterpret_cast<const uint8_t *>(&record);
}

// The UTF-16 unit at a byte offset of the project information's text part.
char16_t UnitAt(const TTessarovindaInfoHeaderPackedEx &info, std::size_t byteOffset) {
    char16_t unit = 0;
    std::memcpy(&unit, BytesOf(info) + byteOffset, sizeof unit);
    return unit;
}

void SetUnitAt(TTessarovindaInfoHeaderPackedEx &info, std::size_t byteOffset, char16_t unit) {
    std::memcpy(BytesOf(info) + byteOffset, &unit, sizeof unit);
}

} // namespace

TShortString<128> &TTessarovindaAppHeaderPacked::Field(int index) {
    assert(index >= 0 && index < FieldCount);
    switch (index) {
    case 0:
        return WebSite;
    case 1:
        return Description;
    case 2:
        return Version;
    case 3:
        return InternalName;
    case 4:
        return Signature;
    case 5:
        return Family;
    case 6:
        return Reserved1;
    case 7:
        return AppName;
    case 8:
        return Reserved2;
    default:
        return Title;
    }
}

const TShortString<128> &TTessarovindaAppHeaderPacked::Field(int index) const {
    return const_cast<TTessarovindaAppHeaderPacked *>(this)->Field(index);
}

TTessarovindaAppHeaderPacked CurrentAppHeader() {
    TTessarovindaAppHeaderPacked header;
    header.WebSite.Assign("tessarovinda.example.org");
    header.Description.Assign(
        "Tessarovinda traverse adjustment by the Tessarovinda project, built with C++20 and Qt 6");
    header.Version.Assign(kProgramVersionText);
    header.InternalName.Assign(kAppName);
    header.Signature.Assign(kSignature);
    header.Family.Assign("Brandelquists & Tessarovinda");
    header.Reserved1.Assign("");
    header.AppName.Assign(kAppName);
    header.Reserved2.Assign("");
    header.Title.Assign("Tessarovinda for Civil/Surveyor");
    return header;
}

void WriteAppHeader(TByteWriter &out, const TTessarovindaAppHeaderPacked &header) {
    for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i)
        WriteShortString(out, header.Field(i));
}

bool ReadAppHeader(TByteCursor &in, TTessarovindaAppHeaderPacked &header) {
    for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i) {
        if (!ReadShortString(in, header.Field(i)))
            return false;
    }
    return true;
}

void WriteInfoHeader(TByteWriter &out, const TTessarovindaInfoHeaderPackedEx &info) {
    for (std::size_t at = 0; at < 4352; at += 2)
        out.WriteU16(static_cast<uint16_t>(UnitAt(info, at)));
    out.WriteBytes(info.Reserved, sizeof info.Reserved);
    out.WriteBool(info.UseMinusSign);
}

bool ReadInfoHeader(TByteCursor &in, TTessarovindaInfoHeaderPackedEx &info) {
    for (std::size_t at = 0; at < 4352; at += 2) {
        uint16_t unit = 0;
        if (!in.ReadU16(unit))
            return false;
        SetUnitAt(info, at, static_cast<char16_t>(unit));
    }
    bool useMinusSign = false;
    if (!in.ReadBytes(info.Reserved, sizeof info.Reserved) || !in.ReadBool(useMinusSign))
        return false;
    info.UseMinusSign = useMinusSign;
    return true;
}

void WriteDatumInfo(TByteWriter &out, const TDatumInfo &datum) {
    out.WriteI32(datum.DatumIndex);
    out.WriteI32(datum.EllipsoidIndex);
    out.WriteF64(datum.SemiMajorAxis);
    out.WriteF64(datum.InvFlattening);
    WriteShortString(out, datum.ExtraText1);
    WriteShortString(out, datum.ExtraText2);
}

bool ReadDatumInfo(TByteCursor &in, TDatumInfo &datum) {
    int32_t datumIndex = 0, ellipsoidIndex = 0;
    double semiMajorAxis = 0.0, invFlattening = 0.0;
    if (!in.ReadI32(datumIndex) || !in.ReadI32(ellipsoidIndex) || !in.ReadF64(semiMajorAxis) ||
        !in.ReadF64(invFlattening) || !ReadShortString(in, datum.ExtraText1) ||
        !ReadShortString(in, datum.ExtraText2))
        return false;
    datum.DatumIndex = datumIndex;
    datum.EllipsoidIndex = ellipsoidIndex;
    datum.SemiMajorAxis = semiMajorAxis;
    datum.InvFlattening = invFlattening;
    return true;
}

void WriteUTMProjection(TByteWriter &out, const TUTMProjectionPacked &utm) {
    out.WriteBool(utm.UseUTM);
    out.WriteBool(utm.UseMeanElevation);
    out.WriteF64(utm.MeanElevation);
    out.WriteF64(utm.ScaleFactor);
    out.WriteBytes(utm.Reserved, sizeof utm.Reserved);
}

bool ReadUTMProjection(TByteCursor &in, TUTMProjectionPacked &utm) {
    bool useUTM = false, useMeanElevation = false;
    double meanElevation = 0.0, scaleFactor = 0.0;
    if (!in.ReadBool(useUTM) || !in.ReadBool(useMeanElevation) || !in.ReadF64(meanElevation) ||
        !in.ReadF64(scaleFactor) || !in.ReadBytes(utm.Reserved, sizeof utm.Reserved))
        return false;
    utm.UseUTM = useUTM;
    utm.UseMeanElevation = useMeanElevation;
    utm.MeanElevation = meanElevation;
    utm.ScaleFactor = scaleFactor;
    return true;
}

} // namespace tess
