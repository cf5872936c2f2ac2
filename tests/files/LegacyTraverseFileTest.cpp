#include "files/CodePage874.h"
#include "files/Extended80.h"
#include "files/LegacyTraverseFile.h"
#include "files/TraverseFile.h"
#include "tests/files/TrvSamples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace tess;

namespace {

std::u16string ThaiRun(std::size_t n) {
    std::u16string text;
    for (std::size_t i = 0; i < n; ++i)
        text.push_back(static_cast<char16_t>(0x0E01 + i % 46)); // the consonants ก ... ฮ
    return text;
}

uint64_t Bits(double value) {
    return std::bit_cast<uint64_t>(value);
}

std::array<uint8_t, 10> Ext(uint16_t signExponent, uint64_t significand) {
    std::array<uint8_t, 10> b{};
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<uint8_t>(significand >> (8 * i));
    b[8] = static_cast<uint8_t>(signExponent & 0xFF);
    b[9] = static_cast<uint8_t>(signExponent >> 8);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------
// Whole older files

TEST(OlderTraverseFile, OpensWithThaiTextsAndExtendedNumbersRight) {
    trvsample::TOlderSample s = trvsample::TypicalOlderSample();
    const std::u16string longName = ThaiRun(128); // the most the older field holds
    s.Texts[0] = trvsample::ThaiToCp874(longName);
    s.Texts[7] = trvsample::ThaiToCp874(u"\u0E2B\u0E21\u0E38\u0E14 4"); // หมุด 4
    const std::vector<uint8_t> f = trvsample::BuildOlder(s);

    TBlockFileReadWrite read;
    ASSERT_TRUE(read.ReadTraverseBytes(f.data(), f.size())) << read.ReadError.Message();
    EXPECT_TRUE(read.OlderLayout);
    EXPECT_DOUBLE_EQ(read.FileVersion, 1.2);
    EXPECT_EQ(read.GridTextOffset, 2642u);

    EXPECT_EQ(InfoText(read.InfoHeader, iiProjectName), longName);
    EXPECT_EQ(InfoText(read.InfoHeader, iiOrganization),
              u"\u0E01\u0E23\u0E21\u0E17\u0E35\u0E48\u0E14\u0E34\u0E19");
    EXPECT_EQ(InfoText(read.InfoHeader, iiLocation), u"Lampang");
    EXPECT_EQ(InfoText(read.InfoHeader, iiTraverseNo), u"Loop 2");
    EXPECT_EQ(InfoText(read.InfoHeader, iiSurveyDate), u"12/01/1999");
    EXPECT_EQ(InfoText(read.InfoHeader, iiLoopNo), u"2");
    EXPECT_EQ(InfoText(read.InfoHeader, iiFromStation), u"BM1");
    EXPECT_EQ(InfoText(read.InfoHeader, iiToStation), u"\u0E2B\u0E21\u0E38\u0E14 4");
    EXPECT_TRUE(read.InfoHeader.UseMinusSign);

    EXPECT_EQ(trvsample::Value(read.DatumInfo.DatumIndex), 0);
    EXPECT_EQ(trvsample::Value(read.DatumInfo.EllipsoidIndex), 0);
    EXPECT_EQ(trvsample::Value(read.DatumInfo.SemiMajorAxis), 6377276.345);
    EXPECT_EQ(trvsample::Value(read.DatumInfo.InvFlattening), 300.8017);
    EXPECT_EQ(read.DatumInfo.ExtraText1.Str(), "Indian 1975");
    EXPECT_EQ(read.DatumInfo.ExtraText2.Str(), "Everest 1830");

    EXPECT_TRUE(read.UTMProjection.UseUTM);
    EXPECT_FALSE(read.UTMProjection.UseMeanElevation);
    EXPECT_EQ(trvsample::Value(read.UTMProjection.MeanElevation), 25.5);
    EXPECT_EQ(trvsample::Value(read.UTMProjection.ScaleFactor), 0.99961234);
    uint64_t third = 0;
    for (int i = 7; i >= 0; --i)
        third = third << 8 | read.UTMProjection.Reserved[i];
    EXPECT_EQ(third, Bits(1234.5678));

    EXPECT_EQ(read.FileVersionText(), "1.20");
    EXPECT_EQ(read.FileAppHeader.WebSite.Str(), "old.example.org");
    EXPECT_EQ(read.LineStrings, trvsample::TypicalRows()); // taken as stored

    // Saved again, the document is a current-layout file with the same content.
    const std::vector<uint8_t> saved = read.WriteTraverseBytes();
    TBlockFileReadWrite reread;
    ASSERT_TRUE(reread.ReadTraverseBytes(saved.data(), saved.size()));
    EXPECT_FALSE(reread.OlderLayout);
    EXPECT_DOUBLE_EQ(reread.FileVersion, 2.75);
    EXPECT_EQ(std::memcmp(&reread.InfoHeader, &read.InfoHeader, sizeof read.InfoHeader), 0);
    EXPECT_EQ(std::memcmp(&reread.DatumInfo, &read.DatumInfo, sizeof read.DatumInfo), 0);
    EXPECT_EQ(std::memcmp(&reread.UTMProjection, &read.UTMProjection, sizeof read.UTMProjection), 0);
    EXPECT_EQ(reread.LineStrings, read.LineStrings);
}

TEST(OlderTraverseFile, HeaderMismatchAndShortFilesAreRefused) {
    trvsample::TOlderSample s = trvsample::TypicalOlderSample();
    s.Lines.clear();
    const std::vector<uint8_t> good = trvsample::BuildOlder(s);

    std::vector<uint8_t> shortFile(good.begin(), good.begin() + 2641);
    TBlockFileReadWrite read;
    EXPECT_FALSE(read.ReadTraverseBytes(shortFile.data(), shortFile.size()));
    EXPECT_NE(read.ReadError.Reason.find("shorter than the fixed parts"), std::string::npos);

    trvsample::TOlderSample wrongName = s;
    wrongName.Header[7] = "Tessarovinda2";
    const std::vector<uint8_t> f = trvsample::BuildOlder(wrongName);
    EXPECT_FALSE(read.ReadTraverseBytes(f.data(), f.size()));

    TOldTraverseFile old;
    EXPECT_FALSE(old.ReadOldTraverseFile(f.data(), f.size()));
    TUTMProjectionPacked untouched;
    untouched.MeanElevation = 7.0;
    old.GetUTMProjection(untouched);
    EXPECT_EQ(trvsample::Value(untouched.MeanElevation), 7.0) << "a failed read hands nothing out";

    EXPECT_TRUE(old.ReadOldTraverseFile(good.data(), good.size()));
    old.GetUTMProjection(untouched);
    EXPECT_EQ(trvsample::Value(untouched.MeanElevation), 25.5);
}

TEST(OlderTraverseFile, TransferCopiesTheHeaderAndConvertsTheTexts) {
    TTessarovindaAppHeader oldHeader = CurrentAppHeader();
    oldHeader.Version.Assign("1.10");
    TTessarovindaInfoHeader oldInfo;
    oldInfo.ProjectName.Assign(trvsample::ThaiToCp874(u"\u0E07\u0E32\u0E19"));
    oldInfo.LoopNo.Assign("\x80 5"); // the euro sign of the code page
    oldInfo.ExtraText1.Assign(std::string(102, 'e'));
    oldInfo.ExtraText1.Length = 250; // damaged length: the field holds at most 102
    oldInfo.UseMinusSign = true;
    oldInfo.DatumIndex = 1;
    oldInfo.EllipsoidIndex = 1;

    TTessarovindaAppHeaderPacked header;
    TTessarovindaInfoHeaderPackedEx info;
    info.Reserved[0] = 9; // replaced as a whole
    TDatumInfo datum;
    ASSERT_TRUE(TBlockFileReadWrite::TransferOld2NewType(oldHeader, oldInfo, header, info, datum));
    EXPECT_EQ(std::memcmp(&header, &oldHeader, sizeof header), 0);
    EXPECT_EQ(InfoText(info, iiProjectName), u"\u0E07\u0E32\u0E19");
    EXPECT_EQ(InfoText(info, iiLoopNo), u"\u20AC 5");
    EXPECT_EQ(InfoText(info, iiOrganization), u"");
    EXPECT_EQ(info.Reserved[0], 0);
    EXPECT_TRUE(info.UseMinusSign);
    EXPECT_EQ(trvsample::Value(datum.DatumIndex), 1);
    EXPECT_EQ(datum.ExtraText1.Str(), std::string(102, 'e'));
    EXPECT_EQ(datum.ExtraText1.Length, 102);
}

TEST(OlderTraverseFile, UtmBytesGiveFlagsAndRoundedNumbers) {
    trvsample::TOlderSample s;
    TUTMProjectionBytes bytes{};
    bytes[0] = 0;
    bytes[1] = 1;
    const auto put = [&](std::size_t at, const std::array<uint8_t, 10> &ext) {
        std::copy(ext.begin(), ext.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(8, trvsample::EncodeExtended(-3.75));
    // 1 + 2^-60: not a double; rounds to 1.
    put(24, Ext(0x3FFF, 0x8000000000000008ull));
    put(40, Ext(0x7FFF, 0x8000000000000000ull));
    bytes[20] = 0xEE; // padding is never read
    const TUTMProjectionPacked utm = TransferByteArrayToUTMProjection(bytes);
    EXPECT_FALSE(utm.UseUTM);
    EXPECT_TRUE(utm.UseMeanElevation);
    EXPECT_EQ(trvsample::Value(utm.MeanElevation), -3.75);
    EXPECT_EQ(trvsample::Value(utm.ScaleFactor), 1.0);
    uint64_t third = 0;
    for (int i = 7; i >= 0; --i)
        third = third << 8 | utm.Reserved[i];
    EXPECT_EQ(third, Bits(std::numeric_limits<double>::infinity()));
}

// ---------------------------------------------------------------------------
// Code page 874

TEST(CodePage874, ThaiLettersAndPunctuationConvert) {
    const std::optional<std::u16string> text = Cp874ToUtf16("\x80\x85\x91\x97\xA0\xA1\xDF\xFB"
                                                            "A1");
    ASSERT_TRUE(text.has_value()) << "the system has no CP874 converter";
    EXPECT_EQ(*text, u"\u20AC\u2026\u2018\u2014\u00A0\u0E01\u0E3F\u0E5B"
                     u"A1");

    const std::u16string thai = ThaiRun(46);
    EXPECT_EQ(Cp874ToUtf16(trvsample::ThaiToCp874(thai)), thai);
}

TEST(CodePage874, EveryByteGivesOneUnitAndUndefinedBytesGiveTheReplacement) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::optional<std::u16string> text = Cp874ToUtf16(all);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->size(), 256u);
    EXPECT_EQ((*text)[0x41], u'A');
    EXPECT_EQ((*text)[0xDB], u'\uFFFD');
    EXPECT_EQ((*text)[0xFC], u'\uFFFD');
    EXPECT_EQ((*text)[0x81], u'\uFFFD');
    EXPECT_EQ((*text)[0xDF], u'\u0E3F'); // the byte after a refused one is still right
    EXPECT_EQ(Cp874ToUtf16("a\xDB"
                           "b"),
              u"a\uFFFDb");
}

TEST(CodePage874, TheOwnTableAgreesWithTheSystemsConverterBothWays) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::optional<std::u16string> text = Cp874ToUtf16(all);
    ASSERT_TRUE(text.has_value());
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp874ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(c, static_cast<char32_t>((*text)[static_cast<std::size_t>(b)])) << b;
        EXPECT_EQ(UnicodeToCp874(c), c == 0xFFFD ? -1 : b) << b;
    }
    EXPECT_EQ(UnicodeToCp874(U'\u00E9'), -1);
    EXPECT_EQ(UnicodeToCp874(U'\u0E5C'), -1);
}

// ---------------------------------------------------------------------------
// 80-bit extended numbers

struct TExtendedCase {
    const char *Name;
    uint16_t SignExponent;
    uint64_t Significand;
    double Expected; // compared bit for bit; NaN means any NaN
};

class ExtendedConversion : public ::testing::TestWithParam<TExtendedCase> {};

TEST_P(ExtendedConversion, GivesTheNearestDouble) {
    const std::array<uint8_t, 10> b = Ext(GetParam().SignExponent, GetParam().Significand);
    const double value = ExtendedToDouble(b.data());
    if (std::isnan(GetParam().Expected))
        EXPECT_TRUE(std::isnan(value)) << value;
    else
        EXPECT_EQ(Bits(value), Bits(GetParam().Expected)) << value << " expected " << GetParam().Expected;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMinSub = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Values, ExtendedConversion,
    ::testing::Values(
        TExtendedCase{"TwentyFivePointFive", 0x4003, 0xCC00000000000000ull, 25.5},
        TExtendedCase{"One", 0x3FFF, 0x8000000000000000ull, 1.0},
        TExtendedCase{"MinusTwo", 0xC000, 0x8000000000000000ull, -2.0}, TExtendedCase{"Zero", 0x0000, 0, 0.0},
        TExtendedCase{"MinusZero", 0x8000, 0, -0.0},
        TExtendedCase{"Infinity", 0x7FFF, 0x8000000000000000ull, kInf},
        TExtendedCase{"MinusInfinity", 0xFFFF, 0x8000000000000000ull, -kInf},
        TExtendedCase{"QuietNaN", 0x7FFF, 0xC000000000000000ull, kNaN},
        TExtendedCase{"PseudoInfinity", 0x7FFF, 0, kNaN},
        TExtendedCase{"Unnormal", 0x3FFF, 0x4000000000000000ull, kNaN},
        TExtendedCase{"TieRoundsToEvenDown", 0x3FFF, 0x8000000000000400ull, 1.0},
        TExtendedCase{"TieRoundsToEvenUp", 0x3FFF, 0x8000000000000C00ull, 1.0 + std::ldexp(1.0, -51)},
        TExtendedCase{"AboveTieRoundsUp", 0x3FFF, 0x8000000000000401ull, 1.0 + std::ldexp(1.0, -52)},
        TExtendedCase{"LargestDouble", 0x43FE, 0xFFFFFFFFFFFFF800ull, std::numeric_limits<double>::max()},
        TExtendedCase{"RoundsPastTheLargest", 0x43FE, 0xFFFFFFFFFFFFFC00ull, kInf},
        TExtendedCase{"BeyondTheRange", 0x43FF, 0x8000000000000000ull, kInf},
        TExtendedCase{"SmallestNormal", 0x3C01, 0x8000000000000000ull, std::numeric_limits<double>::min()},
        TExtendedCase{"SmallestSubnormal", 0x3BCD, 0x8000000000000000ull, kMinSub},
        TExtendedCase{"HalfTheSmallestIsZero", 0x3BCC, 0x8000000000000000ull, 0.0},
        TExtendedCase{"AboveHalfTheSmallest", 0x3BCC, 0x8000000000000001ull, kMinSub},
        TExtendedCase{"ThreeHalvesRoundToTwo", 0x3BCD, 0xC000000000000000ull, 2 * kMinSub},
        TExtendedCase{"SubnormalRoundsToNormal", 0x3C00, 0xFFFFFFFFFFFFFFFFull,
                      std::numeric_limits<double>::min()},
        TExtendedCase{"FarBelow", 0x0001, 0x8000000000000000ull, 0.0},
        TExtendedCase{"NegativeFarBelow", 0x8001, 0x8000000000000000ull, -0.0},
        TExtendedCase{"PseudoDenormal", 0x0000, 0x8000000000000000ull, 0.0}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(ExtendedConversionRoundTrip, EveryDoubleComesBackExactly) {
    std::mt19937_64 random(20240315);
    std::vector<double> values = {0.9996,
                                  25.5,
                                  -1e308,
                                  1e-310,
                                  6377276.345,
                                  kMinSub,
                                  -kMinSub,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min()};
    for (int i = 0; i < 20000; ++i) {
        const double v = std::bit_cast<double>(random());
        if (!std::isnan(v))
            values.push_back(v);
    }
    for (const double v : values) {
        const std::array<uint8_t, 10> ext = trvsample::EncodeExtended(v);
        ASSERT_EQ(Bits(ExtendedToDouble(ext.data())), Bits(v)) << v;
    }
}

// Where the compiler's long double is the x87 format, the hardware's own
// conversion is the reference for any bit pattern.
TEST(ExtendedConversionRoundTrip, AgreesWithTheX87WhereThereIsOne) {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__clang_analyzer__)
    static_assert(std::numeric_limits<long double>::digits == 64);
    std::mt19937_64 random(874);
    for (int i = 0; i < 200000; ++i) {
        uint64_t significand = random();
        // Exponents around the double's normal and subnormal range, and anywhere.
        const int choice = static_cast<int>(random() % 4);
        int exponent = 0;
        if (choice == 0)
            exponent = 16383 - 1090 + static_cast<int>(random() % 80);
        else if (choice == 1)
            exponent = 16383 + 1000 + static_cast<int>(random() % 40);
        else if (choice == 2)
            exponent = 16383 - 60 + static_cast<int>(random() % 120);
        else
            exponent = static_cast<int>(random() % 0x8000);
        if (random() % 8 == 0)
            significand &= ~0ull << 11 | (random() % 2 == 0 ? 0x400 : 0); // ties and exact values
        const uint16_t signExponent = static_cast<uint16_t>(exponent | (random() % 2 ? 0x8000 : 0));
        const std::array<uint8_t, 10> b = Ext(signExponent, significand);
        long double x87 = 0;
        std::memcpy(&x87, b.data(), 10);
        const double reference = static_cast<double>(x87);
        const double value = ExtendedToDouble(b.data());
        if (std::isnan(reference)) {
            ASSERT_TRUE(std::isnan(value)) << std::hex << signExponent << " " << significand;
        } else {
            ASSERT_EQ(Bits(value), Bits(reference)) << std::hex << signExponent << " " << significand;
        }
    }
#else
    GTEST_SKIP() << "no x87 long double on this host";
#endif
}
