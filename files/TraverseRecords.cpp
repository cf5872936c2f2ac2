#include "TraverseRecords.h"

#include <cassert>

namespace tess {

namespace {

template <std::size_t N>
void WriteUnits(TByteWriter &out, const char16_t (&units)[N]) {
    for (const char16_t unit : units)
        out.WriteU16(static_cast<uint16_t>(unit));
}

template <std::size_t N>
bool ReadUnits(TByteCursor &in, char16_t (&units)[N]) {
    for (char16_t &unit : units) {
        uint16_t raw = 0;
        if (!in.ReadU16(raw))
            return false;
        unit = static_cast<char16_t>(raw);
    }
    return true;
}

} // namespace

TShortString<128> &TTessarovindaAppHeaderPacked::Field(int index) {
    assert(index >= 0 && index < FieldCount);
    switch (index) {
    case 0: return WebSite;
    case 1: return Description;
    case 2: return Version;
    case 3: return InternalName;
    case 4: return Signature;
    case 5: return Family;
    case 6: return Reserved1;
    case 7: return AppName;
    case 8: return Reserved2;
    default: return Title;
    }
}

const TShortString<128> &TTessarovindaAppHeaderPacked::Field(int index) const {
    return const_cast<TTessarovindaAppHeaderPacked *>(this)->Field(index);
}

TTessarovindaAppHeaderPacked CurrentAppHeader() {
    TTessarovindaAppHeaderPacked header;
    header.WebSite.Assign("tessarovinda.example.org");
    header.Description.Assign("Tessarovinda traverse adjustment by the Tessarovinda project, built with C++20 and Qt 6");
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
    WriteUnits(out, info.ProjectName);
    WriteUnits(out, info.Organization);
    WriteUnits(out, info.Location);
    WriteUnits(out, info.TraverseNo);
    WriteUnits(out, info.SurveyDate);
    WriteUnits(out, info.LoopNo);
    WriteUnits(out, info.FromStation);
    WriteUnits(out, info.ToStation);
    out.WriteBytes(info.Reserved, sizeof info.Reserved);
    out.WriteBool(info.UseMinusSign);
}

bool ReadInfoHeader(TByteCursor &in, TTessarovindaInfoHeaderPackedEx &info) {
    return ReadUnits(in, info.ProjectName) && ReadUnits(in, info.Organization) && ReadUnits(in, info.Location) &&
           ReadUnits(in, info.TraverseNo) && ReadUnits(in, info.SurveyDate) && ReadUnits(in, info.LoopNo) &&
           ReadUnits(in, info.FromStation) && ReadUnits(in, info.ToStation) &&
           in.ReadBytes(info.Reserved, sizeof info.Reserved) && in.ReadBool(info.UseMinusSign);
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
    return in.ReadI32(datum.DatumIndex) && in.ReadI32(datum.EllipsoidIndex) && in.ReadF64(datum.SemiMajorAxis) &&
           in.ReadF64(datum.InvFlattening) && ReadShortString(in, datum.ExtraText1) &&
           ReadShortString(in, datum.ExtraText2);
}

void WriteUTMProjection(TByteWriter &out, const TUTMProjectionPacked &utm) {
    out.WriteBool(utm.UseUTM);
    out.WriteBool(utm.UseMeanElevation);
    out.WriteF64(utm.MeanElevation);
    out.WriteF64(utm.ScaleFactor);
    out.WriteBytes(utm.Reserved, sizeof utm.Reserved);
}

bool ReadUTMProjection(TByteCursor &in, TUTMProjectionPacked &utm) {
    return in.ReadBool(utm.UseUTM) && in.ReadBool(utm.UseMeanElevation) && in.ReadF64(utm.MeanElevation) &&
           in.ReadF64(utm.ScaleFactor) && in.ReadBytes(utm.Reserved, sizeof utm.Reserved);
}

} // namespace tess
