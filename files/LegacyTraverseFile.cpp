#include "files/LegacyTraverseFile.h"

#include "files/Extended80.h"

#include <bit>
#include <cstring>

namespace tess {

TUTMProjectionPacked TransferByteArrayToUTMProjection(const TUTMProjectionBytes &bytes) {
    TUTMProjectionPacked utm;
    utm.UseUTM = bytes[0] != 0;
    utm.UseMeanElevation = bytes[1] != 0;
    utm.MeanElevation = ExtendedToDouble(bytes.data() + 8);
    utm.ScaleFactor = ExtendedToDouble(bytes.data() + 24);
    const uint64_t third = std::bit_cast<uint64_t>(ExtendedToDouble(bytes.data() + 40));
    for (int i = 0; i < 8; ++i)
        utm.Reserved[i] = static_cast<uint8_t>(third >> (8 * i));
    return utm;
}

bool ReadOldInfoHeader(TByteCursor &in, TTessarovindaInfoHeader &info) {
    const std::size_t start = in.Position();
    if (in.Remaining() < kOldInfoHeaderSize)
        return false;
    // The record was laid out by a compiler that aligned its numbers; the
    // padding bytes carry nothing.
    return ReadShortString(in, info.ProjectName) && ReadShortString(in, info.Organization) &&
           ReadShortString(in, info.Location) && ReadShortString(in, info.TraverseNo) &&
           ReadShortString(in, info.SurveyDate) && ReadShortString(in, info.LoopNo) &&
           ReadShortString(in, info.FromStation) && ReadShortString(in, info.ToStation) &&
           in.ReadBool(info.UseMinusSign) && in.Seek(start + 1036) && in.ReadI32(info.DatumIndex) &&
           in.ReadI32(info.EllipsoidIndex) && in.Seek(start + 1048) && in.ReadF64(info.SemiMajorAxis) &&
           in.ReadF64(info.InvFlattening) && ReadShortString(in, info.ExtraText1) &&
           ReadShortString(in, info.ExtraText2) && in.Position() == start + kOldInfoHeaderSize;
}

bool TOldTraverseFile::ReadOldTraverseFile(const uint8_t *data, std::size_t size) {
    TByteCursor in(data, size);
    ReadFinished = ReadTessarovindaHeader(in);
    return ReadFinished;
}

bool TOldTraverseFile::ReadTessarovindaHeader(TByteCursor &in) {
    if (in.Size() < kOldGridTextOffset)
        return false;
    TTessarovindaAppHeader header;
    if (!ReadAppHeader(in, header))
        return false;
    if (header.AppName.Str() != kAppName || header.Signature.Str() != kSignature)
        return false;
    TTessarovindaInfoHeader info;
    if (!ReadOldInfoHeader(in, info))
        return false;
    TUTMProjectionBytes utmBytes{};
    if (!in.ReadBytes(utmBytes.data(), utmBytes.size()))
        return false;
    FileHeader = header;
    TraverseInfo = info;
    AUTM = utmBytes;
    UTMProjPacked = TransferByteArrayToUTMProjection(AUTM);
    return true;
}

void TOldTraverseFile::GetFileHeader(TTessarovindaAppHeader &header) const {
    if (ReadFinished)
        header = FileHeader;
}

void TOldTraverseFile::GetProjInfoHeader(TTessarovindaInfoHeader &info) const {
    if (ReadFinished)
        info = TraverseInfo;
}

void TOldTraverseFile::GetUTMProjection(TUTMProjectionPacked &utm) const {
    if (ReadFinished)
        utm = UTMProjPacked;
}

} // namespace tess
