#include "sheet/NumberFormat.h"

#include "core/AngleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

using namespace tess::sheet;

namespace {

struct FormatCase {
    double value;
    const char *pattern;
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << c.value << " as \"" << c.pattern << "\"";
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, RendersAsTheSpreadsheetShowsIt) {
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected);
}

// The patterns the input and computation tables use.
// clang-format off
INSTANTIATE_TEST_SUITE_P(TablePatterns, FormatNumberTest, ::testing::Values(
    FormatCase{123.453, "#0.000000", "123.453000"},
    FormatCase{0.5, "#0.000000", "0.500000"},
    FormatCase{359.9999995, "#0.000000", "360.000000"},
    FormatCase{1234.56785, "#0.0000", "1234.5679"},
    FormatCase{-0.00005, "#0.0000", "-0.0001"},
    FormatCase{1000.0005, "#0.000", "1000.001"},
    FormatCase{1234567890123.4567, "#0.000", "1234567890123.460"},
    FormatCase{0, "0", "0"},
    FormatCase{7, "0", "7"},
    FormatCase{2.5, "0", "3"},
    FormatCase{-2.5, "0", "-3"},
    FormatCase{0.49, "0", "0"},
    FormatCase{2.675, "0.00", "2.68"},
    FormatCase{1.005, "0.00", "1.01"},
    FormatCase{-2.675, "0.00", "-2.68"},
    FormatCase{12.5, "0.00", "12.50"},
    FormatCase{0.0005, "0.000", "0.001"},
    FormatCase{-0.0004, "0.000", "0.000"},
    FormatCase{-0.0, "0.000", "0.000"},
    FormatCase{1234567.8915, "#,##0.000", "1,234,567.892"},
    FormatCase{-1234.5, "#,##0.000", "-1,234.500"},
    FormatCase{999.9995, "#,##0.000", "1,000.000"},
    FormatCase{123, "#,##0.000", "123.000"},
    FormatCase{0, "#,##0.000", "0.000"},
    FormatCase{1e12, "#,##0.000", "1,000,000,000,000.000"},
    FormatCase{-999999.9999, "#,##0.000", "-1,000,000.000"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(General, FormatNumberTest, ::testing::Values(
    FormatCase{0.1 + 0.2, "General", "0.3"},
    FormatCase{0.1 + 0.2, "", "0.3"},
    FormatCase{0, "General", "0"},
    FormatCase{-0.0, "", "0"},
    FormatCase{100, "General", "100"},
    FormatCase{-1.5, "general", "-1.5"},
    FormatCase{123456789.123, "General", "123456789.123"},
    FormatCase{1e-7, "General", "1E-07"},
    FormatCase{0.00001, "General", "0.00001"},
    FormatCase{1e20, "General", "1E+20"},
    FormatCase{-1.25e-20, "General", "-1.25E-20"},
    FormatCase{123456789012345.0, "General", "123456789012345"},
    FormatCase{12.5, "General\" m\"", "12.5 m"},
    FormatCase{-2.5, "@", "-2.5"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(SectionsAndLiterals, FormatNumberTest, ::testing::Values(
    FormatCase{-5, "0.00;(0.00)", "(5.00)"},
    FormatCase{5, "0.00;(0.00)", "5.00"},
    FormatCase{0, "0.00;(0.00)", "0.00"},
    FormatCase{0, "0.0;-0.0;\"zero\"", "zero"},
    FormatCase{-1, "0.0;-0.0;\"zero\"", "-1.0"},
    FormatCase{-5, "0;", ""},
    FormatCase{12.5, "0.000\" m\"", "12.500 m"},
    FormatCase{-5, "\\$0.00", "-$5.00"},
    FormatCase{5, "\"a;b\"0", "a;b5"},
    FormatCase{12.5, "0.0_)", "12.5 "},
    FormatCase{3, "[Red]0.0", "3.0"},
    FormatCase{5, "000-00", "000-05"},
    FormatCase{5, "\"N/A\"", "N/A"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Placeholders, FormatNumberTest, ::testing::Values(
    FormatCase{0.5, "#.00", ".50"},
    FormatCase{12.5, ".00", "12.50"},
    FormatCase{5, "#.##", "5."},
    FormatCase{1.25, "0.0#", "1.25"},
    FormatCase{1.5, "0.0#", "1.5"},
    FormatCase{3, "0.0??", "3.0  "},
    FormatCase{7, "??0", "  7"},
    FormatCase{0, "#", ""},
    FormatCase{0.125, "0%", "13%"},
    FormatCase{0.123, "0.0%", "12.3%"},
    FormatCase{1234567, "#,##0,", "1,235"},
    FormatCase{12345, "0.00E+00", "1.23E+04"},
    FormatCase{0.00012345, "0.00E+00", "1.23E-04"},
    FormatCase{99999, "0.00E+00", "1.00E+05"},
    FormatCase{0, "0.00E+00", "0.00E+00"},
    FormatCase{-12345, "0.0E-0", "-1.2E4"},
    FormatCase{12345, "##0.0E+0", "12.3E+3"}));
// clang-format on

TEST(FormatNumber, ValuesThatAreNotFiniteShowAWordForAnyPattern) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const char *pattern : {"0.00", "#,##0.000", "General", "", "0.00E+00", "0;(0)"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN(), pattern), "NAN");
        EXPECT_EQ(formatNumber(inf, pattern), "INF");
        EXPECT_EQ(formatNumber(-inf, pattern), "-INF");
    }
}

TEST(FormatNumber, MalformedPatternsDoNotFail) {
    // Unclosed quotes, brackets and escapes at the end.
    EXPECT_EQ(formatNumber(5, "0\"abc"), "5abc");
    EXPECT_EQ(formatNumber(5, "0[Red"), "5");
    EXPECT_EQ(formatNumber(5, "0\\"), "5");
    EXPECT_EQ(formatNumber(5, "0_"), "5 ");
    EXPECT_EQ(formatNumber(5, ";;;"), "");
    EXPECT_EQ(formatNumber(1e300, "0.0E+0"), "1.0E+300");
    EXPECT_EQ(formatNumber(5e-324, "0.00"), "0.00");
}

// ---- Typed text and read-back

struct TypedCase {
    const char *text;
    std::optional<double> expected;
};

TEST(ReadTypedNumber, AcceptsPlainDecimalsOnly) {
    const TypedCase cases[] = {
        {"123.4530", 123.453}, {" 12 ", 12.0},          {"+5", 5.0},
        {"-0.5e3", -500.0},    {"1e-7", 1e-7},          {".5", 0.5},
        {"\t-7\r\n", -7.0},    {"abc", std::nullopt},   {"1,5", std::nullopt},
        {"12a", std::nullopt}, {"inf", std::nullopt},   {"nan", std::nullopt},
        {"1-2", std::nullopt}, {".", std::nullopt},     {"e5", std::nullopt},
        {"+-1", std::nullopt}, {"1e400", std::nullopt}, {"0x10", std::nullopt},
        {"", std::nullopt},    {"   ", std::nullopt},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readTypedNumber(c.text), c.expected);
        // Every text that is not blank reads exactly as the program's number reader reads it.
        if (!tess::Trim(c.text).empty()) {
            if (c.expected)
                EXPECT_EQ(tess::StrToFloatEx(c.text), *c.expected);
            else
                EXPECT_THROW(tess::StrToFloatEx(c.text), tess::TConversionError);
        }
    }
}

TEST(ShortestText, GivesTheShortestExactForm) {
    EXPECT_EQ(shortestText(0.1), "0.1");
    EXPECT_EQ(shortestText(1e-7), "1e-07");
    EXPECT_EQ(shortestText(123456789.123), "123456789.123");
    EXPECT_EQ(shortestText(-0.0), "-0");
    EXPECT_EQ(shortestText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestText(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(shortestText(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(ShortestText, ReadsBackToTheSameBits) {
    const double values[] = {0.1,
                             1e-7,
                             123456789.123,
                             -0.0,
                             1.0 / 3.0,
                             2.675,
                             0.1 + 0.2,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             -359.99999999999994,
                             1e21};
    for (double value : values) {
        SCOPED_TRACE(shortestText(value));
        const std::optional<double> back = readTypedNumber(shortestText(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value));
    }
}

} // namespace
