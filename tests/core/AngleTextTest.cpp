#include "core/AngleText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace tess;

namespace {
std::string Dms(TSeparatorType sep, double value) {
    return Utf16ToUtf8(DegreeToDMSText(sep, value));
}
} // namespace

TEST(NumberText, StrToFloatExReadsDecimalsAndRejectsOtherText) {
    EXPECT_EQ(StrToFloatEx("   "), 0.0);
    EXPECT_EQ(StrToFloatEx(""), 0.0);
    EXPECT_EQ(StrToFloatEx("12.5"), 12.5);
    EXPECT_EQ(StrToFloatEx(" -0.25\r"), -0.25);
    EXPECT_EQ(StrToFloatEx("+1e3"), 1000.0);
    EXPECT_EQ(StrToFloatEx("5."), 5.0);
    for (const char *bad :
         {"12,5", ".", "abc", "1 2", "inf", "nan", "0x10", "1e999", "+-1", "--1", "1.2.3"}) {
        EXPECT_THROW(StrToFloatEx(bad), TConversionError) << bad;
    }
    try {
        StrToFloatEx("12,5");
    } catch (const TConversionError &e) {
        EXPECT_STREQ(e.what(), "\"12,5\" is not a number");
    }
}

TEST(NumberText, DecimalSeparatorIgnoresTheLocale) {
    const char *old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    EXPECT_EQ(StrToFloatEx("12.5"), 12.5);
    EXPECT_EQ(FormatFixed(12.5, 3), "12.500");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberText, FormatFixedRoundsTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        int minInt;
        const char *expected;
    };
    const Case cases[] = {
        {45.3015, 6, 3, "045.301500"},
        {45.3015999, 6, 3, "045.301600"},
        {0.0001, 6, 3, "000.000100"},
        {359.5959, 6, 3, "359.595900"},
        {0.0, 6, 3, "000.000000"},
        {2.675, 2, 1, "2.68"},   // the double lies below 2.675; the typed value rounds up
        {1.0005, 3, 1, "1.001"}, // likewise
        {-1234.5, 8, 1, "-1234.50000000"},
        {-0.0004, 3, 1, "0.000"}, // no "-0.000"
        {999.9999996, 6, 3, "1000.000000"},
        {0.5, 0, 1, "1"},
        {1234567.891, 0, 1, "1234568"},
        {0.00049, 3, 1, "0.000"},
        {0.0005, 3, 1, "0.001"},
        {1e20, 2, 1, "100000000000000000000.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.minInt), c.expected) << c.value;
    EXPECT_EQ(FormatFixed(std::nan(""), 3), "NAN");
    EXPECT_EQ(FormatFixed(-INFINITY, 3), "-INF");
}

namespace {

// The rule FormatFixed keeps, worked out on text: printf's correctly rounded
// 15 significant digits, then rounded half up at the decimals asked for.
std::string FixedOracle(double value, int decimals) {
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(value));
    std::string digits;
    const char *p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    const int pointPos = std::atoi(p + 1) + 1;
    const int keep = pointPos + decimals;
    std::string kept = keep > 0 ? digits.substr(0, std::min<std::size_t>(keep, 15)) : std::string();
    if (keep > 15)
        kept.append(static_cast<std::size_t>(keep - 15), '0');
    if (keep >= 0 && keep < 15 && digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++kept[static_cast<std::size_t>(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    if (kept.size() < static_cast<std::size_t>(decimals) + 1)
        kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
    std::string text = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    if (decimals > 0)
        text += "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    if (value < 0 && kept.find_first_not_of('0') != std::string::npos)
        text.insert(0, "-");
    return text;
}

} // namespace

// Coordinates, distances, angles and their tiny and huge neighbours, and
// values one step beside a rounding edge, against the rule on text.
TEST(NumberText, FormatFixedMatchesTheRuleOnTextForManyValues) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scales[] = {1e-12, 1e-9, 1e-4, 0.01, 1.0, 360.0, 1e4, 1.5e6, 1e9, 1e14, 1e15, 1e17};
    const int decimals[] = {0, 1, 2, 3, 5, 6, 8, 12};
    std::string appended = "x";
    for (int i = 0; i < 40000; ++i) {
        double value = scales[i % std::size(scales)] * unit(random) * ((i & 1) ? -1.0 : 1.0);
        if (i % 5 == 0) // a typed value with a 5 past the last decimal, and its neighbours
            value = std::nextafter(std::round(value * 1e3) / 1e3 + 5e-4,
                                   (i % 3 == 0) ? INFINITY : (i % 3 == 1) ? -INFINITY : value);
        const int d = decimals[(i / 3) % std::size(decimals)];
        ASSERT_EQ(FormatFixed(value, d), FixedOracle(value, d)) << std::hexfloat << value << " " << d;
        AppendFixed(appended, value, d);
        ASSERT_EQ(appended, "x" + FixedOracle(value, d));
        appended.resize(1);
    }
    // Beside the half of the last decimal, where rounding to 15 digits first
    // can decide the last digit: exactly there, a few steps away, and a few
    // parts in 10^15 away.
    for (int i = 0; i < 20000; ++i) {
        const int d = decimals[i % std::size(decimals)];
        const double whole = std::floor(unit(random) * std::pow(10.0, 1 + i % 13));
        const double half = (whole + 0.5) / std::pow(10.0, d);
        double value = half * (1.0 + ((i % 9) - 4) * 1e-15);
        for (int step = 0; step < (i % 4); ++step)
            value = std::nextafter(value, (i & 1) ? INFINITY : 0.0);
        ASSERT_EQ(FormatFixed(value, d), FixedOracle(value, d)) << std::hexfloat << value << " " << d;
        ASSERT_EQ(FormatFixed(-value, d), FixedOracle(-value, d)) << std::hexfloat << -value << " " << d;
    }
    // Just beside each power of ten, where the 15 digits carry into a new
    // leading digit.
    for (double power = 1e-9; power < 1e15; power *= 10.0) {
        for (const double value : {std::nextafter(power, 0.0), power, std::nextafter(power, INFINITY),
                                   power * (1.0 - 4e-16), -std::nextafter(power, 0.0)}) {
            for (const int d : decimals)
                ASSERT_EQ(FormatFixed(value, d), FixedOracle(value, d)) << std::hexfloat << value << " " << d;
        }
    }
}

TEST(AngleText, DMSToDegreeReadsPackedAnglesAsTyped) {
    struct Case {
        double packed;
        double degrees;
    };
    const Case cases[] = {
        {0.0, 0.0},
        {45.3015, 45.0 + 30.0 / 60 + 15.0 / 3600},
        {359.5959, 359.0 + 59.0 / 60 + 59.0 / 3600},
        {0.0001, 1.0 / 3600},
        {45.3015999, 45.0 + 30.0 / 60 + 16.0 / 3600},
        {123.453025, 123.0 + 45.0 / 60 + 30.25 / 3600},
        {45.7590, 45.0 + 75.0 / 60 + 90.0 / 3600}, // minutes and seconds are not range-checked
        {90.0, 90.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(DMSToDegree(c.packed), c.degrees, 1e-12) << c.packed;
    // The result is exact to the last bit for the textbook value.
    EXPECT_EQ(DMSToDegree(45.3015), static_cast<double>(30.0L / 60.0L + 45.0L + 15.0L / 3600.0L));
}

TEST(AngleText, DegreeToDMSTextCarriesRoundedSeconds) {
    EXPECT_EQ(Dms(TSeparatorType::stDegree, 45.5), "45\u00B030'00.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, 45.5), "45-30'00.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stDegree, 0.0), "0\u00B000'00.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, 130.2034).substr(0, 7), "130-12'");
    // Seconds that round to 60.0 carry into the minutes and the degrees.
    EXPECT_EQ(Dms(TSeparatorType::stMinus, 45.99999), "46-00'00.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, DMSToDegree(45.1400)), "45-14'00.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, DMSToDegree(340.1400)), "340-14'00.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, DMSToDegree(12.5959999)), "13-00'00.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, DMSToDegree(123.453025)), "123-45'30.3\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, DMSToDegree(359.5959)), "359-59'59.0\"");
    EXPECT_EQ(Dms(TSeparatorType::stMinus, -1.0), ""); // outside the packed range
}

TEST(NumberText, AsciiLowerChangesOnlyTheAsciiCapitals) {
    // Bytes of UTF-8 text (here "É" and Thai) pass unchanged, whatever the locale.
    EXPECT_EQ(AsciiLower("Plan.DXF"), "plan.dxf");
    EXPECT_EQ(AsciiLower("\xC3\x89T\xE0\xB8\x81Z@[`{"), "\xC3\x89t\xE0\xB8\x81z@[`{");
    EXPECT_EQ(AsciiLower(""), "");
}

TEST(TextSplitting, CountPartsAndParse) {
    EXPECT_EQ(CountParts("abc", "."), 0);
    EXPECT_EQ(CountParts("045.301500", "."), 2);
    EXPECT_EQ(CountParts("", ","), 0);
    EXPECT_EQ(CountParts("a,b,c", ""), 3);
    EXPECT_EQ(CountParts("a::b", "::"), 0);
    EXPECT_EQ(Parse("a,b,c", 2, ","), "b");
    EXPECT_EQ(Parse("a,b", 3, ","), "");
    EXPECT_EQ(Parse("a,,c", 2, ","), "");
    EXPECT_EQ(Parse("abc", 1, ","), "abc");
    EXPECT_EQ(Parse("a,b,c", 3, ""), "c");
}

TEST(TextSplitting, TokenizerSkipsEmptyLinesAndStopsAfterMaxTokensPlusOne) {
    TGetTokens tokens;
    tokens.Source = "a\n\nb";
    tokens.Delimiter = "\n";
    EXPECT_EQ(tokens.GetAllTokens(), (std::vector<std::string>{"a", "b"}));

    TGetTokens capped;
    capped.Source = "1\n2\n3\n4\n5\n6\n";
    capped.Delimiter = "\n";
    capped.MaxTokens = 3;
    EXPECT_EQ(capped.GetAllTokens().size(), 4u);

    TGetTokens edges;
    edges.Source = "\n\nx\n";
    edges.Delimiter = "\n";
    EXPECT_EQ(edges.GetAllTokens(), (std::vector<std::string>{"x"}));
    edges.Source = "y";
    EXPECT_EQ(edges.GetAllTokens().size(), 2u); // a second call appends

    // Only a one-character delimiter splits; the cap is first looked at with
    // the second token.
    struct Case {
        std::string source, delimiter;
        int maxTokens;
        std::vector<std::string> tokens;
    };
    for (const Case &c : std::vector<Case>{{"x--y", "--", 100, {"x--y"}},
                                           {"x--y", "", 100, {"x--y"}},
                                           {"a\nb\nc", "\n", 0, {"a", "b"}},
                                           {"a\nb\nc", "\n", 1, {"a", "b"}},
                                           {"\t\ta\t\tb\t", "\t", 100, {"a", "b"}},
                                           {"\n\n", "\n", 100, {}}}) {
        TGetTokens split;
        split.Source = c.source;
        split.Delimiter = c.delimiter;
        split.MaxTokens = c.maxTokens;
        EXPECT_EQ(split.GetAllTokens(), c.tokens) << c.source << " / " << c.maxTokens;
    }
}

// A latitude reads as its size with S after it south of the equator; the
// north keeps the text it always had.
TEST(AngleText, LatitudeTextNamesTheSouth) {
    const struct {
        double latitudeDeg;
        const char *text;
    } cases[] = {
        {13.5, "13\u00B030'00.0\""},
        {-13.5616, "13\u00B033'41.8\"S"},
        {-0.00001, "0\u00B000'00.0\""},
        {-0.0001, "0\u00B000'00.4\"S"},
        {-90.0, "90\u00B000'00.0\"S"},
        {90.0, "90\u00B000'00.0\""},
        {-90.0001, ""},
        {std::nan(""), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LatitudeToDMSUtf8(TSeparatorType::stDegree, c.latitudeDeg), c.text) << c.latitudeDeg;
    EXPECT_EQ(LatitudeToDMSUtf8(TSeparatorType::stMinus, -13.5616), "13-33'41.8\"S");
}

TEST(AngleText, DegreesMinutesSecondsAsSurveyorsWriteThemArePacked) {
    struct Case {
        const char *typed;
        const char *packed;
        double degrees, minutes, seconds; // the angle, independently of the text
    };
    const Case cases[] = {
        {"125 06 52", "125.0652", 125, 6, 52},
        {"125-06-52", "125.0652", 125, 6, 52},
        {"125\u00B006'52\"", "125.0652", 125, 6, 52},
        {"125d06m52s", "125.0652", 125, 6, 52},
        {" 125D06M52S ", "125.0652", 125, 6, 52},
        {"125d 06m 52s", "125.0652", 125, 6, 52},
        {"125\u00B0 06' 52.5\"", "125.06525", 125, 6, 52.5},
        {"125\u00B006\u203252.25\u2033", "125.065225", 125, 6, 52.25},
        {"125\u00BA06'52''", "125.0652", 125, 6, 52},
        {"125\u00B006'52", "125.0652", 125, 6, 52},
        {"125  6  5.10", "125.060510", 125, 6, 5.1},
        {"0 00 00", "0.0000", 0, 0, 0},
        {"359-59-59.99", "359.595999", 359, 59, 59.99},
        {"007 06 52", "007.0652", 7, 6, 52},
        {"+45 30 00", "45.3000", 45, 30, 0},
        {"-12 30 15", "-12.3015", -12, -30, -15}, // the sign kept, for the reading to judge
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const TDmsText dms = ReadDmsText(c.typed);
        ASSERT_TRUE(dms.Matched);
        EXPECT_EQ(dms.Fault, "");
        EXPECT_EQ(dms.Packed, c.packed);
        const double expected = c.degrees + c.minutes / 60.0 + c.seconds / 3600.0;
        const double packed = StrToFloatEx(dms.Packed);
        EXPECT_NEAR(packed < 0 ? -DMSToDegree(-packed) : DMSToDegree(packed), expected, 0.0001 / 3600.0);
    }
}

TEST(AngleText, DegreesMinutesSecondsOutOfRangeAreRefusedAndOtherTextIsLeftAlone) {
    const std::pair<const char *, const char *> refused[] = {
        {"125 60 00", "has 60 minutes: an angle takes minutes below 60"},
        {"125-06-60", "has 60 seconds: an angle takes seconds below 60"},
        {"125d06m75.5s", "has 75.5 seconds: an angle takes seconds below 60"},
        {"125 006 99999999", "has 99999999 seconds: an angle takes seconds below 60"},
        {"125\u00B006'52.125\"",
         "has seconds to 3 decimals: an angle DDD.MMSSss keeps hundredths of a second"},
        {"1000 00 00", "has 1000 degrees: an angle takes degrees below 1000"},
    };
    for (const auto &[typed, fault] : refused) {
        SCOPED_TRACE(typed);
        const TDmsText dms = ReadDmsText(typed);
        EXPECT_TRUE(dms.Matched);
        EXPECT_EQ(dms.Fault, fault);
        EXPECT_EQ(dms.Packed, "");
    }
    // The packed form itself, numbers, words and mixed or cut forms are no
    // degrees-minutes-seconds text: their readers judge them.
    for (const char *other :
         {"125.0652", "125", "-125.0652", "1e-5", "", "abc", "125 06", "125-06", "125 06 52 1", "125-06 52",
          "125d06'52\"", "125\u00B006m52s", "125 06.5 00", "125 06 52.", "12,5", "125 06 52\"", "125d06m52\"",
          "N45 30 00E", "125--06--52"}) {
        SCOPED_TRACE(other);
        const TDmsText dms = ReadDmsText(other);
        EXPECT_FALSE(dms.Matched);
        EXPECT_EQ(dms.Packed, "");
        EXPECT_EQ(dms.Fault, "");
    }
}
