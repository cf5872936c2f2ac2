#include "files/TraverseFile.h"

#include "files/CodePage874.h"
#include "files/SafeSave.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace tess {

namespace {

// The result of reading a grid-text block.
struct TGridText {
    std::vector<std::string> Lines;
    std::size_t Dropped = 0;
    std::string Reason; // why the block was refused
    std::size_t Offset = 0;
    std::size_t End = 0; // the offset just past the block
};

bool FailGrid(TGridText &grid, const TByteCursor &in, std::string reason) {
    grid.Reason = std::move(reason);
    grid.Offset = in.Position();
    return false;
}

// The block at `start`: highest line index H, then H + 1 lines of a 32-bit
// length and that many bytes. A line ends early at a zero byte. Lines beyond
// the table's capacity are checked but not kept.
bool ReadGridStrings(const uint8_t *data, std::size_t size, std::size_t start, TGridText &grid) {
    TByteCursor in(data, size);
    if (!in.Seek(start))
        return FailGrid(grid, in, "the file ends before its table text");
    int32_t highestIndex = 0;
    if (!in.ReadI32(highestIndex))
        return FailGrid(grid, in, "the file ends inside the line count of its table text");
    if (highestIndex < -1)
        return FailGrid(grid, in,
                        "the table text has a negative line count (" +
                            std::to_string(static_cast<int64_t>(highestIndex) + 1) + ")");
    const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(highestIndex) + 1);
    // Every line takes at least its 4-byte length, so a count that cannot fit
    // in what is left is refused before any work.
    if (count > in.Remaining() / 4)
        return FailGrid(grid, in,
                        "the table text claims " + std::to_string(count) + " lines, more than its " +
                            std::to_string(in.Remaining()) + " remaining bytes can hold");
    grid.Lines.reserve(static_cast<std::size_t>(std::min<uint64_t>(count, kGridLineCapacity)));
    for (uint64_t i = 0; i < count; ++i) {
        int32_t length = 0;
        if (!in.ReadI32(length))
            return FailGrid(grid, in,
                            "the file ends inside the length of table line " + std::to_string(i + 1));
        if (length < 0)
            return FailGrid(grid, in, "table line " + std::to_string(i + 1) + " has a negative length");
        if (static_cast<std::size_t>(length) > kMaxGridLineBytes)
            return FailGrid(grid, in,
                            "table line " + std::to_string(i + 1) + " is " + std::to_string(length) +
                                " bytes long, more than the " + std::to_string(kMaxGridLineBytes) +
                                " bytes a table line may hold");
        const uint8_t *bytes = nullptr;
        if (!in.Take(static_cast<std::size_t>(length), bytes))
            return FailGrid(grid, in,
                            "table line " + std::to_string(i + 1) + " (" + std::to_string(length) +
                                " bytes) runs past the end of the file");
        if (grid.Lines.size() < kGridLineCapacity) {
            const uint8_t *end = std::find(bytes, bytes + length, uint8_t{0});
            // Older releases stored Thai names in code page 874.
            grid.Lines.push_back(TableTextToUtf8(
                std::string(reinterpret_cast<const char *>(bytes), static_cast<std::size_t>(end - bytes))));
        } else {
            ++grid.Dropped;
        }
    }
    grid.End = in.Position();
    return true;
}

void WriteGridStrings(TByteWriter &out, const std::vector<std::string> &lines) {
    if (lines.size() > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("the table has too many lines for a traverse file");
    out.WriteI32(static_cast<int32_t>(lines.size()) - 1);
    for (const std::string &line : lines) {
        if (line.size() > kMaxGridLineBytes)
            throw std::length_error("a table line is " + std::to_string(line.size()) +
                                    " bytes long, more than the " + std::to_string(kMaxGridLineBytes) +
                                    " bytes a traverse file may hold");
        out.WriteI32(static_cast<int32_t>(line.size()));
        // Everything from a zero byte on is written as zero bytes: readers
        // end the line there, and the stored length stays the line's length.
        const std::size_t zero = line.find('\0');
        const std::size_t kept = zero == std::string::npos ? line.size() : zero;
        out.WriteBytes(reinterpret_cast<const uint8_t *>(line.data()), kept);
        out.WriteZeros(line.size() - kept);
    }
}

void WritePackedTessarovindaHeader(TByteWriter &out, const TTessarovindaAppHeaderPacked &header,
                                   const TTessarovindaInfoHeaderPackedEx &info,
                                   const TUTMProjectionPacked &utm, const TDatumInfo &datum) {
    WriteAppHeader(out, header);
    WriteInfoHeader(out, info);
    WriteDatumInfo(out, datum);
    WriteUTMProjection(out, utm);
}

bool ReadPackedTessarovinda(TByteCursor &in, TTessarovindaAppHeaderPacked &header,
                            TTessarovindaInfoHeaderPackedEx &info, TUTMProjectionPacked &utm,
                            TDatumInfo &datum) {
    return in.Seek(0) && ReadAppHeader(in, header) && ReadInfoHeader(in, info) && ReadDatumInfo(in, datum) &&
           ReadUTMProjection(in, utm);
}

// A header text fit for a one-line message: control bytes become '?'.
std::string Printable(const std::string &text) {
    std::string out = text;
    for (char &c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return out;
}

} // namespace

bool TBlockFileReadWrite::SplitVersion(const std::string &text, int &major, int &minor, int &build) {
    major = minor = build = 0;
    std::size_t pos = 0;
    // Reads one run of digits; false when there is none or it passes 10000.
    auto readPart = [&](int &part) {
        const std::size_t first = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            part = part * 10 + (text[pos] - '0');
            ++pos;
            if (part > 10000)
                return false;
        }
        return pos > first;
    };
    auto readDot = [&] {
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            return true;
        }
        return false;
    };
    return readPart(major) && readDot() && readPart(minor) && readDot() && readPart(build);
}

bool TBlockFileReadWrite::TransferOld2NewType(const TTessarovindaAppHeader &oldHeader,
                                              const TTessarovindaInfoHeader &oldInfo,
                                              TTessarovindaAppHeaderPacked &newHeader,
                                              TTessarovindaInfoHeaderPackedEx &newInfo, TDatumInfo &datum) {
    TTessarovindaInfoHeaderPackedEx info;
    const TShortString<128> *texts[] = {&oldInfo.ProjectName, &oldInfo.Organization, &oldInfo.Location,
                                        &oldInfo.TraverseNo,  &oldInfo.SurveyDate,   &oldInfo.LoopNo,
                                        &oldInfo.FromStation, &oldInfo.ToStation};
    static_assert(std::size(texts) == kInfoTextFields.size());
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const std::optional<std::u16string> text = Cp874ToUtf16(texts[i]->Str());
        if (!text)
            return false;
        StoreInfoText(info, static_cast<TInfoTextIndex>(i), *text);
    }
    info.UseMinusSign = oldInfo.UseMinusSign;

    TDatumInfo newDatum;
    newDatum.DatumIndex = oldInfo.DatumIndex;
    newDatum.EllipsoidIndex = oldInfo.EllipsoidIndex;
    newDatum.SemiMajorAxis = oldInfo.SemiMajorAxis;
    newDatum.InvFlattening = oldInfo.InvFlattening;
    newDatum.ExtraText1.Assign(oldInfo.ExtraText1.Str());
    newDatum.ExtraText2.Assign(oldInfo.ExtraText2.Str());

    for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i)
        newHeader.Field(i) = oldHeader.Field(i);
    newInfo = info;
    datum = newDatum;
    return true;
}

bool TBlockFileReadWrite::ReadTraverseFile(const std::string &path) {
    FileName = path;
    return ReadTraverseFile();
}

bool TBlockFileReadWrite::ReadTraverseFile() {
    std::vector<uint8_t> bytes;
    if (!LoadWholeFile(FileName, kMaxTraverseFileBytes, bytes, ReadError))
        return false;
    const bool ok = ReadTraverseBytes(bytes.data(), bytes.size());
    if (!ok)
        ReadError.Path = FileName;
    return ok;
}

bool TBlockFileReadWrite::ReadTraverseBytes(const uint8_t *data, std::size_t size) {
    ReadError = TFileError{};
    auto fail = [&](TFileErrorKind kind, std::string reason, int64_t offset) {
        ReadError.Kind = kind;
        ReadError.Reason = std::move(reason);
        ReadError.Offset = offset;
        return false;
    };
    if (data == nullptr)
        size = 0;

    TTessarovindaAppHeaderPacked header;
    TByteCursor in(data, size);
    if (size < kAppHeaderSize || !ReadAppHeader(in, header))
        return fail(TFileErrorKind::Format,
                    "not a Tessarovinda file: " + std::to_string(size) +
                        " bytes, shorter than the application header",
                    static_cast<int64_t>(size));
    if (header.AppName.Str() != kAppName)
        return fail(TFileErrorKind::Format,
                    "not a Tessarovinda file: the application name is not \"Tessarovinda\"", 903);
    if (header.Signature.Str() != kSignature)
        return fail(TFileErrorKind::Format, "not a Tessarovinda file: the signature does not match", 516);

    int major = 0, minor = 0, build = 0;
    SplitVersion(header.Version.Str(), major, minor, build);
    const double version = minor / 100.0 + major;
    // Decisions are taken on whole hundredths, where "1.20" is exactly 120.
    const int64_t hundredths = static_cast<int64_t>(major) * 100 + minor;

    TTessarovindaAppHeaderPacked fileHeader;
    TTessarovindaInfoHeaderPackedEx info;
    TDatumInfo datum;
    TUTMProjectionPacked utm;
    TGridText grid;
    std::size_t gridOffset = 0;
    const bool older = hundredths < 200;

    if (older) {
        TOldTraverseFile old;
        if (!old.ReadOldTraverseFile(data, size))
            return fail(TFileErrorKind::Format,
                        "not a Tessarovinda file: " + std::to_string(size) +
                            " bytes, shorter than the fixed parts of a version \"" +
                            Printable(header.Version.Str()) + "\" file",
                        static_cast<int64_t>(size));
        TTessarovindaAppHeader oldHeader;
        TTessarovindaInfoHeader oldInfo;
        old.GetFileHeader(oldHeader);
        old.GetProjInfoHeader(oldInfo);
        old.GetUTMProjection(utm);
        if (!TransferOld2NewType(oldHeader, oldInfo, fileHeader, info, datum))
            return fail(TFileErrorKind::System,
                        "cannot convert its Thai texts: the system has no CP874 converter", -1);
        // Older releases wrote the table text right after their records. For a
        // version between 1.2 and 2.0 the current layout's place (10299) is a
        // second candidate; a block that ends exactly at the end of the file
        // wins, else the first that reads.
        std::vector<std::size_t> candidates = {kOldGridTextOffset};
        if (hundredths > 120)
            candidates.push_back(kGridTextOffset);
        bool found = false;
        TGridText firstFailure;
        for (const std::size_t candidate : candidates) {
            TGridText attempt;
            if (!ReadGridStrings(data, size, candidate, attempt)) {
                if (candidate == candidates.front())
                    firstFailure = std::move(attempt);
                continue;
            }
            const bool endsTheFile = attempt.End == size;
            if (!found || endsTheFile) {
                grid = std::move(attempt);
                gridOffset = candidate;
                found = true;
            }
            if (endsTheFile)
                break;
        }
        if (!found)
            return fail(TFileErrorKind::Format, "damaged table text: " + firstFailure.Reason,
                        static_cast<int64_t>(firstFailure.Offset));
    } else {
        if (size < kGridTextOffset)
            return fail(TFileErrorKind::Format,
                        "not a Tessarovinda file: " + std::to_string(size) +
                            " bytes, shorter than the fixed parts of a version \"" +
                            Printable(header.Version.Str()) + "\" file",
                        static_cast<int64_t>(size));
        if (!ReadPackedTessarovinda(in, fileHeader, info, utm, datum))
            return fail(TFileErrorKind::Format, "cannot read the fixed records",
                        static_cast<int64_t>(in.Position()));
        gridOffset = kGridTextOffset;
        if (!ReadGridStrings(data, size, gridOffset, grid))
            return fail(TFileErrorKind::Format, "damaged table text: " + grid.Reason,
                        static_cast<int64_t>(grid.Offset));
    }

    FileAppHeader = fileHeader;
    InfoHeader = info;
    DatumInfo = datum;
    UTMProjection = utm;
    LineStrings = std::move(grid.Lines);
    DroppedLineCount = grid.Dropped;
    GridTextOffset = gridOffset;
    FileVersion = version;
    OlderLayout = older;
    return true;
}

std::vector<uint8_t> TBlockFileReadWrite::WriteTraverseBytes() const {
    TByteWriter out;
    WritePackedTessarovindaHeader(out, CurAppHeader, InfoHeader, UTMProjection, DatumInfo);
    WriteGridStrings(out, LineStrings);
    return std::move(out.Bytes());
}

bool TBlockFileReadWrite::WriteTraverseFile(const std::string &path) {
    FileName = path;
    return WriteTraverseFile();
}

bool TBlockFileReadWrite::WriteTraverseFile() {
    Saved = false;
    SaveError = TFileError{};
    // What the reader would refuse is never written: the document could not
    // be opened again.
    std::size_t size = kGridTextOffset + 4;
    for (const std::string &line : LineStrings)
        size += 4 + line.size();
    if (size > kMaxTraverseFileBytes) {
        SaveError.Kind = TFileErrorKind::TooLarge;
        SaveError.Path = FileName;
        SaveError.Reason = "too large: the document would be " + std::to_string(size) +
                           " bytes, more than the " + std::to_string(kMaxTraverseFileBytes) +
                           " a traverse file may hold; shorten the table's texts";
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = WriteTraverseBytes();
    } catch (const std::length_error &e) {
        SaveError.Kind = TFileErrorKind::Format;
        SaveError.Path = FileName;
        SaveError.Reason = e.what();
        return false;
    }
    Saved = SafeSaveBytes(FileName, bytes, SaveError);
    return Saved;
}

} // namespace tess
