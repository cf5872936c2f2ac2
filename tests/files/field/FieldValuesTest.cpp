// Values of field files as text: packed DDD.MMSS read from its digits (the
// nearest double to the exact angle, where arithmetic on the decimal would
// drift), decimals without inf or nan, and the unit factors.
#include "files/field/FieldValues.h"

#include <gtest/gtest.h>

namespace {

using namespace tess::field;

TEST(FieldValues, PackedAnglesAreTheNearestDoubleToTheExactValue) {
    // Each expected value is the exact angle written as a decimal literal.
    struct TCase {
        const char *Text;
        double Degrees;
    };
    for (const TCase &c : {TCase{"0.0036", 0.01}, TCase{"0.1800", 0.3}, TCase{"10.3009", 10.5025},
                           TCase{"359.5924", 359.99}, TCase{"12.5", 12 + 50 / 60.0}, TCase{"-0.3000", -0.5},
                           TCase{"45", 45.0}, TCase{" 200.410636 ", 200.6851},
                           // 1 + 3723.045 / 3600 rounded once (Python's Fraction); a sum of
                           // degrees, minutes and seconds gives 1.0341791666666669.
                           TCase{"+1.0203045", 1.0341791666666666}}) {
        const std::optional<double> value = ParsePackedDms(c.Text);
        ASSERT_TRUE(value.has_value()) << c.Text;
        EXPECT_EQ(*value, c.Degrees) << c.Text;
    }
    for (const char *text :
         {"", ".", "10.6000", "10.0060", "1.2.3", "abc", "1e5", "12.34x", "--1", "1234567890.123456"}) {
        EXPECT_FALSE(ParsePackedDms(text).has_value()) << text;
    }
}

TEST(FieldValues, DecimalsAreFiniteNumbersAndNothingElse) {
    EXPECT_EQ(ParseDecimal(" -12.5 "), -12.5);
    EXPECT_EQ(ParseDecimal("+.5"), 0.5);
    EXPECT_EQ(ParseDecimal("1e3"), 1000.0);
    for (const char *text : {"", "inf", "nan", "1e999", "0x10", "1,5", "1.5m", "- 1"})
        EXPECT_FALSE(ParseDecimal(text).has_value()) << text;
}

TEST(FieldValues, UnitsBecomeDegreesAndMetres) {
    EXPECT_EQ(ParseAngle("100", TAngleUnit::Gon), 90.0);
    EXPECT_EQ(ParseAngle("1600", TAngleUnit::Mil), 90.0);
    EXPECT_NEAR(*ParseAngle("3.14159265358979", TAngleUnit::Radians), 180.0, 1e-12);
    EXPECT_EQ(ParseLength("10000", TLengthUnit::Foot), 3048.0);
    EXPECT_EQ(ParseLength("3937", TLengthUnit::UsSurveyFoot), 1200.0);
    EXPECT_EQ(ParseLength("1500", TLengthUnit::Millimetre), 1.5);
    EXPECT_FALSE(ParseLength("1e308", TLengthUnit::Mile).has_value());
    EXPECT_EQ(PointId("00000031"), "31");
    // Texts: UTF-8 kept, other high bytes as Latin-1, control bytes shown as '?'.
    EXPECT_EQ(FieldText(" \xe0\xb8\x81 caf\xe9\x01 "), "\xe0\xb8\x81 caf\xc3\xa9?");
    EXPECT_EQ(PointId("0000"), "0");
    EXPECT_EQ(PointId(" 0012A "), "0012A");
}

} // namespace
