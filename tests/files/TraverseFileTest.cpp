#include "files/TraverseFile.h"
#include "tests/files/TrvSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace tess;

namespace {

std::string Bytes(const std::vector<uint8_t> &bytes, std::size_t at, std::size_t n) {
    return std::string(reinterpret_cast<const char *>(bytes.data()) + at, n);
}

int32_t I32At(const std::vector<uint8_t> &bytes, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | bytes.at(at + i);
    return static_cast<int32_t>(v);
}

// A document with every record filled, as the program would save it.
TBlockFileReadWrite FilledDocument(std::vector<std::string> lines) {
    TBlockFileReadWrite doc;
    doc.SetCurAppHeader(CurrentAppHeader());
    StoreInfoText(doc.InfoHeader, iiProjectName,
                     std::u16string(600, u'\u0E01')); // cut to 512, no terminator
    StoreInfoText(doc.InfoHeader, iiOrganization, u"Survey Office");
    StoreInfoText(doc.InfoHeader, iiLocation, u"\u0E40\u0E0A\u0E35\u0E22\u0E07\u0E43\u0E2B\u0E21\u0E48");
    StoreInfoText(doc.InfoHeader, iiTraverseNo, u"Loop A");
    StoreInfoText(doc.InfoHeader, iiSurveyDate, u"2024-03-15");
    StoreInfoText(doc.InfoHeader, iiLoopNo, u"7");
    StoreInfoText(doc.InfoHeader, iiFromStation, u"BM1");
    StoreInfoText(doc.InfoHeader, iiToStation, std::u16string(128, u'Z'));
    doc.InfoHeader.UseMinusSign = true;
    doc.DatumInfo.DatumIndex = 2;
    doc.DatumInfo.EllipsoidIndex = 2;
    doc.DatumInfo.SemiMajorAxis = 6378137.0;
    doc.DatumInfo.InvFlattening = 298.257223563;
    doc.DatumInfo.ExtraText1.Assign("first extra");
    doc.DatumInfo.ExtraText2.Assign(std::string(254, 'x'));
    doc.UTMProjection.UseUTM = true;
    doc.UTMProjection.UseMeanElevation = false;
    doc.UTMProjection.MeanElevation = -12.25;
    doc.UTMProjection.ScaleFactor = 0.99987654321;
    for (int i = 0; i < 8; ++i)
        doc.UTMProjection.Reserved[i] = static_cast<uint8_t>(0xA0 + i);
    doc.AssignLineStrings(lines);
    return doc;
}

template <class T> bool SameBytes(const T &a, const T &b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::vector<std::string> FullTable() {
    std::vector<std::string> rows = trvsample::TypicalRows();
    rows.resize(kGridLineCapacity); // the table stores every row, empty or not
    return rows;
}

} // namespace

// ---------------------------------------------------------------------------
// Layout of what this program writes

TEST(TraverseFileLayout, ReleaseHeaderHoldsTheTextsOfThisRelease) {
    const TTessarovindaAppHeaderPacked h = CurrentAppHeader();
    EXPECT_EQ(h.Version.Str(), "2.75");
    EXPECT_EQ(h.InternalName.Str(), "Tessarovinda");
    EXPECT_EQ(h.Signature.Str(), "2001 by Quennelvorastin");
    EXPECT_EQ(h.Family.Str(), "Brandelquists & Tessarovinda");
    EXPECT_EQ(h.Reserved1.Str(), "");
    EXPECT_EQ(h.AppName.Str(), "Tessarovinda");
    EXPECT_EQ(h.Reserved2.Str(), "");
    EXPECT_EQ(h.Title.Str(), "Tessarovinda for Civil/Surveyor");
    EXPECT_EQ(h.WebSite.Str(), "tessarovinda.example.org");
    EXPECT_NE(h.Description.Str().find("Tessarovinda project"), std::string::npos);
    EXPECT_NE(h.Description.Str().find("built with C++20 and Qt 6"), std::string::npos);
    for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i)
        EXPECT_EQ(&h.Field(i),
                  reinterpret_cast<const TShortString<128> *>(reinterpret_cast<const char *>(&h) + 129 * i))
            << TTessarovindaAppHeaderPacked::FieldNames[i];
}

TEST(TraverseFileLayout, RecordsLieAtTheirOffsets) {
    const TBlockFileReadWrite doc = FilledDocument({"A\tB"});
    const std::vector<uint8_t> f = doc.WriteTraverseBytes();
    ASSERT_EQ(f.size(), 10299u + 4 + 4 + 3);
    EXPECT_EQ(f[258], 4);
    EXPECT_EQ(Bytes(f, 259, 4), "2.75");
    EXPECT_EQ(f[903], 12);
    EXPECT_EQ(Bytes(f, 904, 12), "Tessarovinda");
    EXPECT_EQ(f[516], 23);
    EXPECT_EQ(Bytes(f, 517, 23), "2001 by Quennelvorastin");
    // Project name: 512 units of U+0E01, little-endian, no terminator.
    EXPECT_EQ(f[1290], 0x01);
    EXPECT_EQ(f[1291], 0x0E);
    EXPECT_EQ(f[1290 + 1022], 0x01);
    EXPECT_EQ(f[1290 + 1024], 'S'); // Organization starts right after
    EXPECT_EQ(f[1290 + 1025], 0);
    EXPECT_EQ(f[1290 + 3840], 'B'); // FromStation
    EXPECT_EQ(f[1290 + 8448], 1);   // UseMinusSign
    EXPECT_EQ(I32At(f, 9739), 2);
    EXPECT_EQ(I32At(f, 9743), 2);
    double a = 0;
    std::memcpy(&a, &f[9747], 8);
    EXPECT_EQ(a, 6378137.0);
    EXPECT_EQ(f[9739 + 24], 11);
    EXPECT_EQ(Bytes(f, 9739 + 25, 11), "first extra");
    EXPECT_EQ(f[9739 + 279], 254);
    EXPECT_EQ(f[10273], 1);
    EXPECT_EQ(f[10274], 0);
    double scale = 0;
    std::memcpy(&scale, &f[10273 + 10], 8);
    EXPECT_EQ(scale, 0.99987654321);
    EXPECT_EQ(f[10273 + 18], 0xA0);
    EXPECT_EQ(f[10273 + 25], 0xA7);
    EXPECT_EQ(I32At(f, 10299), 0); // one line: highest index 0
    EXPECT_EQ(I32At(f, 10303), 3);
    EXPECT_EQ(Bytes(f, 10307, 3), "A\tB");
}

// The test's own writer builds the bytes from the offsets by hand; the
// program must write exactly those bytes and read them back as the content.
TEST(TraverseFileLayout, MatchesAnIndependentWriterByteForByte) {
    const trvsample::TCurrentSample sample = trvsample::TypicalCurrentSample();
    const std::vector<uint8_t> expected = trvsample::BuildCurrent(sample);

    TBlockFileReadWrite doc;
    for (int i = 0; i < TTessarovindaAppHeaderPacked::FieldCount; ++i)
        doc.CurAppHeader.Field(i).Assign(sample.Header[i]);
    StoreInfoText(doc.InfoHeader, iiProjectName, sample.Texts[0]);
    StoreInfoText(doc.InfoHeader, iiOrganization, sample.Texts[1]);
    StoreInfoText(doc.InfoHeader, iiLocation, sample.Texts[2]);
    StoreInfoText(doc.InfoHeader, iiTraverseNo, sample.Texts[3]);
    StoreInfoText(doc.InfoHeader, iiSurveyDate, sample.Texts[4]);
    StoreInfoText(doc.InfoHeader, iiLoopNo, sample.Texts[5]);
    StoreInfoText(doc.InfoHeader, iiFromStation, sample.Texts[6]);
    StoreInfoText(doc.InfoHeader, iiToStation, sample.Texts[7]);
    doc.InfoHeader.UseMinusSign = sample.UseMinusSign;
    doc.DatumInfo.DatumIndex = sample.DatumIndex;
    doc.DatumInfo.EllipsoidIndex = sample.EllipsoidIndex;
    doc.DatumInfo.SemiMajorAxis = sample.SemiMajorAxis;
    doc.DatumInfo.InvFlattening = sample.InvFlattening;
    doc.UTMProjection.UseUTM = sample.UseUTM;
    doc.UTMProjection.UseMeanElevation = sample.UseMeanElevation;
    doc.UTMProjection.MeanElevation = sample.MeanElevation;
    doc.UTMProjection.ScaleFactor = sample.ScaleFactor;
    doc.AssignLineStrings(sample.Lines);
    EXPECT_EQ(doc.WriteTraverseBytes(), expected);
    // The header of this release is the one the independent writer used.
    doc.SetCurAppHeader(CurrentAppHeader());
    EXPECT_EQ(doc.WriteTraverseBytes(), expected);

    TBlockFileReadWrite read;
    ASSERT_TRUE(read.ReadTraverseBytes(expected.data(), expected.size())) << read.ReadError.Message();
    EXPECT_FALSE(read.OlderLayout);
    EXPECT_DOUBLE_EQ(read.FileVersion, 2.75);
    EXPECT_EQ(read.FileVersionText(), "2.75");
    EXPECT_EQ(read.GridTextOffset, 10299u);
    EXPECT_EQ(InfoText(read.InfoHeader, iiProjectName), sample.Texts[0]);
    EXPECT_EQ(InfoText(read.InfoHeader, iiToStation), sample.Texts[7]);
    EXPECT_TRUE(read.InfoHeader.UseMinusSign);
    EXPECT_EQ(trvsample::Value(read.DatumInfo.SemiMajorAxis), 6377276.345);
    EXPECT_EQ(trvsample::Value(read.DatumInfo.InvFlattening), 300.8017);
    EXPECT_TRUE(read.UTMProjection.UseUTM);
    EXPECT_TRUE(read.UTMProjection.UseMeanElevation);
    EXPECT_EQ(trvsample::Value(read.UTMProjection.MeanElevation), 312.75);
    EXPECT_EQ(trvsample::Value(read.UTMProjection.ScaleFactor), 0.9996);
    EXPECT_EQ(read.LineStrings, sample.Lines);
    EXPECT_TRUE(SameBytes(read.InfoHeader, doc.InfoHeader));
    EXPECT_TRUE(SameBytes(read.DatumInfo, doc.DatumInfo));
    EXPECT_TRUE(SameBytes(read.UTMProjection, doc.UTMProjection));
}

// ---------------------------------------------------------------------------
// Round trips

struct TRoundTripCase {
    const char *Name;
    std::vector<std::string> Lines;
};

class TraverseFileRoundTrip : public ::testing::TestWithParam<TRoundTripCase> {};

TEST_P(TraverseFileRoundTrip, WriteReadWriteGivesTheSameBytesAndContent) {
    const TBlockFileReadWrite doc = FilledDocument(GetParam().Lines);
    const std::vector<uint8_t> first = doc.WriteTraverseBytes();

    std::size_t expectedSize = 10299 + 4;
    for (const std::string &line : GetParam().Lines)
        expectedSize += 4 + line.size();
    EXPECT_EQ(first.size(), expectedSize);
    EXPECT_EQ(I32At(first, 10299), static_cast<int32_t>(GetParam().Lines.size()) - 1);

    TBlockFileReadWrite read;
    ASSERT_TRUE(read.ReadTraverseBytes(first.data(), first.size())) << read.ReadError.Message();
    EXPECT_EQ(read.LineStrings, GetParam().Lines);
    EXPECT_TRUE(SameBytes(read.FileAppHeader, doc.CurAppHeader));
    EXPECT_TRUE(SameBytes(read.InfoHeader, doc.InfoHeader));
    EXPECT_TRUE(SameBytes(read.DatumInfo, doc.DatumInfo));
    EXPECT_TRUE(SameBytes(read.UTMProjection, doc.UTMProjection));
    EXPECT_EQ(read.DroppedLineCount, 0u);

    read.SetCurAppHeader(read.GetFileAppHeader());
    EXPECT_EQ(read.WriteTraverseBytes(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TraverseFileRoundTrip,
    ::testing::Values(TRoundTripCase{"FullTable", FullTable()},
                      TRoundTripCase{"OneLine", {"BM1\t\t\t\t1000\t2000\t"}},
                      TRoundTripCase{"EmptyLines", {"", "B", ""}}, TRoundTripCase{"NoLines", {}},
                      TRoundTripCase{"ThaiUtf8", {"\xE0\xB8\xAB\xE0\xB8\xA1\xE0\xB8\xB8\xE0\xB8\x94\t1.5"}},
                      TRoundTripCase{"ControlBytes", {std::string("\x01\t\r\n", 4)}},
                      TRoundTripCase{"LongestLine", {std::string(kMaxGridLineBytes, 'a')}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(TraverseFileWrite, ALineLongerThanAFileMayHoldIsNotWritten) {
    TBlockFileReadWrite doc = FilledDocument({std::string(kMaxGridLineBytes + 1, 'a')});
    EXPECT_THROW(doc.WriteTraverseBytes(), std::length_error);
}

TEST(TraverseFileRoundTripZero, LineWithAZeroByteKeepsItsLengthAndReadsUpToTheZero) {
    const std::string line("ab\0cd", 5);
    const TBlockFileReadWrite doc = FilledDocument({line, "next"});
    const std::vector<uint8_t> first = doc.WriteTraverseBytes();
    EXPECT_EQ(I32At(first, 10303), 5);
    EXPECT_EQ(Bytes(first, 10307, 5), std::string("ab\0\0\0", 5));
    EXPECT_EQ(I32At(first, 10312), 4);

    TBlockFileReadWrite read;
    ASSERT_TRUE(read.ReadTraverseBytes(first.data(), first.size()));
    EXPECT_EQ(read.LineStrings, (std::vector<std::string>{"ab", "next"}));

    // What was read saves as a stable file: the next generation is identical.
    const std::vector<uint8_t> second = read.WriteTraverseBytes();
    TBlockFileReadWrite again;
    ASSERT_TRUE(again.ReadTraverseBytes(second.data(), second.size()));
    EXPECT_EQ(again.LineStrings, read.LineStrings);
    EXPECT_EQ(again.WriteTraverseBytes(), second);
}

TEST(TraverseFileRoundTripFile, WritesAndReadsThroughTheFileSystem) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "trv-roundtrip";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "doc.trv").string();

    TBlockFileReadWrite doc = FilledDocument(FullTable());
    ASSERT_TRUE(doc.WriteTraverseFile(path)) << doc.SaveError.Message();
    EXPECT_TRUE(doc.Saved);
    EXPECT_FALSE(doc.SaveError.Failed());

    TBlockFileReadWrite read(path);
    ASSERT_TRUE(read.ReadTraverseFile()) << read.ReadError.Message();
    EXPECT_EQ(read.LineStrings, doc.LineStrings);
    EXPECT_TRUE(SameBytes(read.InfoHeader, doc.InfoHeader));
    std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Header checks and versions

struct THeaderCase {
    const char *Name;
    int Field; // index in the header
    std::string Text;
    bool Accepted;
};

class TraverseFileHeader : public ::testing::TestWithParam<THeaderCase> {};

TEST_P(TraverseFileHeader, OnlyTheExactNameAndSignatureAreAccepted) {
    TBlockFileReadWrite doc = FilledDocument({"x"});
    doc.CurAppHeader.Field(GetParam().Field).Assign(GetParam().Text);
    const std::vector<uint8_t> f = doc.WriteTraverseBytes();
    TBlockFileReadWrite read;
    EXPECT_EQ(read.ReadTraverseBytes(f.data(), f.size()), GetParam().Accepted) << read.ReadError.Message();
    if (!GetParam().Accepted) {
        EXPECT_EQ(read.ReadError.Kind, TFileErrorKind::Format);
        EXPECT_TRUE(read.LineStrings.empty()) << "nothing is read from a refused file";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TraverseFileHeader,
                         ::testing::Values(THeaderCase{"Exact", 7, "Tessarovinda", true},
                                           THeaderCase{"NameLowerCase", 7, "tessarovinda", false},
                                           THeaderCase{"NameUpperCase", 7, "TESSAROVINDA", false},
                                           THeaderCase{"NameTrailingBlank", 7, "Tessarovinda ", false},
                                           THeaderCase{"NameShort", 7, "Tessarovind", false},
                                           THeaderCase{"NameEmpty", 7, "", false},
                                           THeaderCase{"SignatureCase", 4, "2001 by quennelvorastin", false},
                                           THeaderCase{"SignatureLonger", 4, "2001 by Quennelvorastin.",
                                                       false},
                                           THeaderCase{"InternalNameIsNotChecked", 3, "Other", true},
                                           THeaderCase{"WebSiteIsNotChecked", 0, "example.com", true}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(TraverseFileHeaderLength, LengthByteBeyondTheCapacityIsNotTheName) {
    const TBlockFileReadWrite doc = FilledDocument({"x"});
    std::vector<uint8_t> f = doc.WriteTraverseBytes();
    f[903] = 200; // "Tessarovinda" followed by zeros, claiming 200 bytes
    TBlockFileReadWrite read;
    EXPECT_FALSE(read.ReadTraverseBytes(f.data(), f.size()));
}

struct TSplitCase {
    const char *Text;
    int Major, Minor, Build;
    bool Result;
};

class SplitVersionCases : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitVersionCases, GivesTheDecimalParts) {
    int major = -1, minor = -1, build = -1;
    EXPECT_EQ(TBlockFileReadWrite::SplitVersion(GetParam().Text, major, minor, build), GetParam().Result);
    EXPECT_EQ(major, GetParam().Major);
    EXPECT_EQ(minor, GetParam().Minor);
    EXPECT_EQ(build, GetParam().Build);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitVersionCases,
    ::testing::Values(TSplitCase{"2.75", 2, 75, 0, false}, TSplitCase{"1.20", 1, 20, 0, false},
                      TSplitCase{"1.2", 1, 2, 0, false}, TSplitCase{"1.50", 1, 50, 0, false},
                      TSplitCase{"", 0, 0, 0, false}, TSplitCase{"abc", 0, 0, 0, false},
                      TSplitCase{".75", 0, 0, 0, false}, TSplitCase{"2.", 2, 0, 0, false},
                      TSplitCase{"2.76.3", 2, 76, 3, true}, TSplitCase{"2.76.3.6424", 2, 76, 3, true},
                      TSplitCase{"10000.1.1", 10000, 1, 1, true}, TSplitCase{"10001.1.1", 10001, 0, 0, false},
                      TSplitCase{"99999999999999999999.5", 99999, 0, 0, false},
                      TSplitCase{"2.99999999999999999999", 2, 99999, 0, false}));

// The version text selects the layout and where the table text is read.
struct TVersionCase {
    const char *Name;
    std::string Version;
    bool Older;
    std::size_t GridOffset; // where the sample puts the table text
    double FileVersion;
};

class TraverseFileVersion : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(TraverseFileVersion, SelectsTheLayoutAndTheTableText) {
    const TVersionCase &c = GetParam();
    std::vector<uint8_t> f;
    if (c.Older) {
        trvsample::TOlderSample s = trvsample::TypicalOlderSample();
        s.Header[2] = c.Version;
        s.GridOffset = c.GridOffset;
        f = trvsample::BuildOlder(s);
    } else {
        trvsample::TCurrentSample s = trvsample::TypicalCurrentSample();
        s.Header[2] = c.Version;
        f = trvsample::BuildCurrent(s);
    }
    TBlockFileReadWrite read;
    ASSERT_TRUE(read.ReadTraverseBytes(f.data(), f.size())) << read.ReadError.Message();
    EXPECT_EQ(read.OlderLayout, c.Older);
    EXPECT_DOUBLE_EQ(read.FileVersion, c.FileVersion);
    EXPECT_EQ(read.FileVersionText(), c.Version);
    EXPECT_EQ(read.GridTextOffset, c.GridOffset);
    EXPECT_EQ(read.LineStrings, trvsample::TypicalRows());
}

INSTANTIATE_TEST_SUITE_P(Versions, TraverseFileVersion,
                         ::testing::Values(TVersionCase{"Current275", "2.75", false, 10299, 2.75},
                                           TVersionCase{"Current250", "2.50", false, 10299, 2.5},
                                           TVersionCase{"Current2", "2", false, 10299, 2.0},
                                           TVersionCase{"Older120", "1.20", true, 2642, 1.2},
                                           TVersionCase{"Older12IsOneOhTwo", "1.2", true, 2642, 1.02},
                                           TVersionCase{"NoDigits", "beta", true, 2642, 0.0},
                                           TVersionCase{"Older150AfterTheRecords", "1.50", true, 2642, 1.5},
                                           TVersionCase{"Older150AtTheCurrentPlace", "1.50", true, 10299,
                                                        1.5}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(TraverseFileVersionRule, UpToVersion12TheTableTextIsOnlyReadAfterTheOlderRecords) {
    trvsample::TOlderSample s = trvsample::TypicalOlderSample();
    s.GridOffset = 10299;
    std::vector<uint8_t> f = trvsample::BuildOlder(s);
    // The gap would read as a one-line table; make it unreadable instead.
    f[2642] = 0x10;
    f[2643] = 0x27;
    TBlockFileReadWrite read;
    EXPECT_FALSE(read.ReadTraverseBytes(f.data(), f.size()));
    EXPECT_NE(read.ReadError.Reason.find("table text"), std::string::npos) << read.ReadError.Reason;
}

// ---------------------------------------------------------------------------
// Damaged files

// A current-layout file whose grid-text block is the given bytes.
std::vector<uint8_t> WithGridBytes(const std::vector<uint8_t> &grid) {
    trvsample::TCurrentSample s = trvsample::TypicalCurrentSample();
    s.Lines.clear();
    std::vector<uint8_t> f = trvsample::BuildCurrent(s);
    f.resize(10299);
    f.insert(f.end(), grid.begin(), grid.end());
    return f;
}

std::vector<uint8_t> Le32(std::initializer_list<int64_t> values) {
    std::vector<uint8_t> out;
    for (int64_t v : values)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::string &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct TGridCase {
    const char *Name;
    std::vector<uint8_t> Grid;
    bool Accepted;
    std::vector<std::string> Lines;
};

class TraverseFileDamagedGrid : public ::testing::TestWithParam<TGridCase> {};

TEST_P(TraverseFileDamagedGrid, IsRefusedWithAReasonOrReadWithinItsBytes) {
    const std::vector<uint8_t> f = WithGridBytes(GetParam().Grid);
    TBlockFileReadWrite read;
    read.LineStrings = {"kept from before"};
    const bool ok = read.ReadTraverseBytes(f.data(), f.size());
    ASSERT_EQ(ok, GetParam().Accepted) << read.ReadError.Message();
    if (ok) {
        EXPECT_EQ(read.LineStrings, GetParam().Lines);
    } else {
        EXPECT_EQ(read.ReadError.Kind, TFileErrorKind::Format);
        EXPECT_FALSE(read.ReadError.Reason.empty());
        EXPECT_GE(read.ReadError.Offset, 10299);
        EXPECT_LE(read.ReadError.Offset, static_cast<int64_t>(f.size()));
        EXPECT_EQ(read.LineStrings, std::vector<std::string>{"kept from before"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TraverseFileDamagedGrid,
    ::testing::Values(
        TGridCase{"Missing", {}, false, {}}, TGridCase{"CountCut", {0xFF, 0xFF}, false, {}},
        TGridCase{"NoLines", Le32({-1}), true, {}}, TGridCase{"NegativeCount", Le32({-2}), false, {}},
        TGridCase{"MostNegativeCount", Le32({INT32_MIN}), false, {}},
        TGridCase{"HugeCount", Concat(Le32({INT32_MAX, 1}), "A"), false, {}},
        TGridCase{"CountBeyondTheLines", Concat(Le32({1, 1}), "A"), false, {}},
        TGridCase{"NegativeLength", Le32({0, -1}), false, {}},
        TGridCase{"HugeLength", Concat(Le32({0, INT32_MAX}), "abc"), false, {}},
        TGridCase{"LengthPastTheEnd", Concat(Le32({0, 5}), "abcd"), false, {}},
        TGridCase{"LengthCut", Concat(Le32({0}), "ab"), false, {}},
        TGridCase{"TrailingBytesAreIgnored", Concat(Le32({0, 2}), "abXYZ"), true, {"ab"}},
        TGridCase{"LineLongerThanATableLineMayHold",
                  Concat(Le32({0, static_cast<int32_t>(kMaxGridLineBytes) + 1}),
                         std::string(kMaxGridLineBytes + 1, 'a')),
                  false,
                  {}},
        // Table text that is not UTF-8 is older releases' code page 874.
        TGridCase{"CodePage874Text",
                  Concat(Le32({0, 10}), "\xCB\xC1\xD8\xB4 3\t1.5"),
                  true,
                  {"\xE0\xB8\xAB\xE0\xB8\xA1\xE0\xB8\xB8\xE0\xB8\x94 3\t1.5"}},
        TGridCase{"Utf8TextAsItIs", Concat(Le32({0, 6}), "\xE0\xB8\xAB 3\t"), true, {"\xE0\xB8\xAB 3\t"}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(TraverseFileDamaged, MoreLinesThanTheTableHoldsKeepsWhatTheTableTakes) {
    std::vector<std::string> lines;
    for (int i = 0; i < 2100; ++i)
        lines.push_back("row " + std::to_string(i));
    const std::vector<uint8_t> f = WithGridBytes(trvsample::BuildGridText(lines));
    TBlockFileReadWrite read;
    ASSERT_TRUE(read.ReadTraverseBytes(f.data(), f.size())) << read.ReadError.Message();
    ASSERT_EQ(read.LineStrings.size(), kGridLineCapacity);
    EXPECT_EQ(read.LineStrings.front(), "row 0");
    EXPECT_EQ(read.LineStrings.back(), "row 1998");
    EXPECT_EQ(read.DroppedLineCount, 101u);
}

TEST(TraverseFileDamaged, SurplusLinesMustStillLieWithinTheFile) {
    std::vector<std::string> lines(2100, "r");
    std::vector<uint8_t> f = WithGridBytes(trvsample::BuildGridText(lines));
    f.resize(f.size() - 1); // the last line loses its byte
    TBlockFileReadWrite read;
    EXPECT_FALSE(read.ReadTraverseBytes(f.data(), f.size()));
}

// Each prefix is copied into a buffer of exactly its length, so a read past
// the end is caught by AddressSanitizer in the sanitize build.
void ExpectEveryTruncationRefused(const std::vector<uint8_t> &whole) {
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        TBlockFileReadWrite read;
        const bool ok = read.ReadTraverseBytes(prefix.data(), prefix.size());
        ASSERT_FALSE(ok) << "prefix of " << length << " bytes was read";
        ASSERT_EQ(read.ReadError.Kind, TFileErrorKind::Format) << length;
        ASSERT_LE(read.ReadError.Offset, static_cast<int64_t>(length)) << length;
    }
    TBlockFileReadWrite read;
    EXPECT_TRUE(read.ReadTraverseBytes(whole.data(), whole.size()));
}

TEST(TraverseFileTruncated, EveryPrefixOfACurrentFileIsRefused) {
    ExpectEveryTruncationRefused(trvsample::BuildCurrent(trvsample::TypicalCurrentSample()));
}

TEST(TraverseFileTruncated, EveryPrefixOfAnOlderFileIsRefused) {
    ExpectEveryTruncationRefused(trvsample::BuildOlder(trvsample::TypicalOlderSample()));
}

TEST(TraverseFileTruncated, NullBufferIsRefused) {
    TBlockFileReadWrite read;
    EXPECT_FALSE(read.ReadTraverseBytes(nullptr, 0));
    EXPECT_EQ(read.ReadError.Kind, TFileErrorKind::Format);
}

// ---------------------------------------------------------------------------
// Files on disk

TEST(TraverseFileOpen, MissingFileAndFolderAreSystemErrorsNamingThePath) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "trv-open";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    TBlockFileReadWrite missing;
    const std::string missingPath = (folder / "none.trv").string();
    EXPECT_FALSE(missing.ReadTraverseFile(missingPath));
    EXPECT_EQ(missing.ReadError.Kind, TFileErrorKind::System);
    EXPECT_EQ(missing.ReadError.Path, missingPath);
    EXPECT_NE(
        missing.ReadError.Message().find(missingPath + ": cannot open for reading: " + std::strerror(ENOENT)),
        std::string::npos)
        << missing.ReadError.Message();

    TBlockFileReadWrite folderRead;
    EXPECT_FALSE(folderRead.ReadTraverseFile(folder.string()));
    EXPECT_EQ(folderRead.ReadError.Kind, TFileErrorKind::System);

    const std::string textPath = (folder / "notes.trv").string();
    std::ofstream(textPath) << "just some text\n";
    TBlockFileReadWrite text;
    EXPECT_FALSE(text.ReadTraverseFile(textPath));
    EXPECT_EQ(text.ReadError.Kind, TFileErrorKind::Format);
    EXPECT_EQ(text.ReadError.Path, textPath);
    std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Fixtures: the fuzzer's seeds and every input it ever crashed on

namespace {

std::vector<uint8_t> LoadFixture(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path kFixtures = std::filesystem::path(TESS_SOURCE_DIR) / "tests/files/fixtures";

} // namespace

TEST(TraverseFileFixtures, SeedsAreTheSamplesAndReadRight) {
    const std::vector<uint8_t> current = LoadFixture(kFixtures / "current-2.75.trv");
    EXPECT_EQ(current, trvsample::BuildCurrent(trvsample::TypicalCurrentSample()));
    const std::vector<uint8_t> older = LoadFixture(kFixtures / "older-1.20.trv");
    EXPECT_EQ(older, trvsample::BuildOlder(trvsample::TypicalOlderSample()));

    TBlockFileReadWrite read;
    ASSERT_TRUE(read.ReadTraverseBytes(older.data(), older.size())) << read.ReadError.Message();
    EXPECT_TRUE(read.OlderLayout);
    EXPECT_EQ(read.LineStrings, trvsample::TypicalRows());
}

// Every other fixture is an input that once broke the reader; each must now
// be read or refused cleanly, and what is read must save and read back.
TEST(TraverseFileFixtures, CrashInputsAreHandled) {
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator(kFixtures)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("crash-", 0) != 0 && name.rfind("timeout-", 0) != 0 && name.rfind("oom-", 0) != 0)
            continue;
        ++count;
        const std::vector<uint8_t> bytes = LoadFixture(entry.path());
        TBlockFileReadWrite read;
        if (read.ReadTraverseBytes(bytes.data(), bytes.size())) {
            EXPECT_LE(read.LineStrings.size(), kGridLineCapacity) << name;
            const std::vector<uint8_t> saved = read.WriteTraverseBytes();
            TBlockFileReadWrite again;
            ASSERT_TRUE(again.ReadTraverseBytes(saved.data(), saved.size())) << name;
            EXPECT_EQ(again.LineStrings, read.LineStrings) << name;
        } else {
            EXPECT_EQ(read.ReadError.Kind, TFileErrorKind::Format) << name;
            EXPECT_FALSE(read.ReadError.Reason.empty()) << name;
        }
    }
    RecordProperty("CrashFixtures", count);
}
