// The reduction of field data: the errors put into generated field data
// come back in the report, each tolerance exceeded is a warning, and field
// data that forms no traverse is refused with the reason.
#include "files/field/FieldReduction.h"
#include "tests/files/field/FieldGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tess;
using namespace tess::fieldtest;

namespace {

// Matches a part of the warning, so a test can pin the words and figures that matter without the
// whole sentence.
bool HasWarning(const TReduction &r, const std::string &part) {
    for (const std::string &w : r.Warnings)
        if (w.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(FieldReduction, GivesBackTheErrorsTheAnglesAndTheDistancesPutIn) {
    const std::vector<TKnownPoint> known = KnownLinkTraverse();
    struct TCase {
        double CollimationSec, IndexErrorSec, Refraction;
    };
    // Both signs and zero are tried. The figures stay below the 30" limits that the next test
    // exceeds, so no warning may appear.
    for (const TCase c : {TCase{12.0, -8.0, 0.13}, TCase{-25.0, 19.5, 0.2}, TCase{0.0, 0.0, 0.0}}) {
        SCOPED_TRACE(c.CollimationSec);
        TGeneratorSettings settings;
        settings.CollimationSec = c.CollimationSec;
        settings.IndexErrorSec = c.IndexErrorSec;
        settings.Refraction = c.Refraction;
        TReductionOptions options;
        // The reducer needs the generator's refraction coefficient: height differences are
        // compared to 1e-7 m below, and another value would shift them.
        options.Refraction = c.Refraction;
        const TReduction r = ReduceField(GenerateField(known, settings), options);
        ASSERT_TRUE(r.Refusal.empty()) << r.Refusal;
        // front() is evaluated only when the expectation fails, that is, when the list has an
        // element.
        EXPECT_TRUE(r.Warnings.empty()) << r.Warnings.front();
        // The two end points are sighted but carry no setup, so n points give n - 2 setups, and
        // setup i stands on known[i + 1].
        ASSERT_EQ(r.Setups.size(), known.size() - 2);
        EXPECT_EQ(r.Chain.size(), known.size());
        for (std::size_t i = 0; i < r.Setups.size(); ++i) {
            const TSetupReport &s = r.Setups[i];
            EXPECT_EQ(s.Backsight, known[i].Name);
            EXPECT_EQ(s.Foresight, known[i + 2].Name);
            EXPECT_EQ(s.Sets, 2);
            ASSERT_TRUE(s.CollimationSec && s.IndexErrorSec && s.AngleDeg && s.AngleSpreadSec);
            EXPECT_NEAR(*s.CollimationSec, c.CollimationSec, 1e-6);
            EXPECT_NEAR(*s.IndexErrorSec, c.IndexErrorSec, 1e-6);
            EXPECT_LT(*s.AngleSpreadSec, 1e-6);
            // The angle from the known coordinates, clockwise from the backsight.
            const TKnownPoint &b = known[i], &a = known[i + 1], &f = known[i + 2];
            // Easting comes first in atan2, which makes the result an azimuth clockwise from
            // north.
            const double toBack = std::atan2(b.Easting - a.Easting, b.Northing - a.Northing);
            const double toFore = std::atan2(f.Easting - a.Easting, f.Northing - a.Northing);
            // The difference of two azimuths can be negative and fmod keeps the sign, so 720 is
            // added first. A backsight at 170 and a foresight at -100 give -270 + 720 = 450, which
            // leaves 90.
            double angle = std::fmod((toFore - toBack) * 180.0 / M_PI + 720.0, 360.0);
            EXPECT_NEAR(*s.AngleDeg, angle, 1e-9);
        }
        // Legs between setups are measured both ways; the references one way.
        ASSERT_EQ(r.Legs.size(), known.size() - 1);
        for (std::size_t i = 0; i < r.Legs.size(); ++i) {
            const TKnownPoint &from = known[i], &to = known[i + 1];
            EXPECT_EQ(r.Legs[i].From, from.Name);
            EXPECT_NEAR(r.Legs[i].HorizontalDistanceM,
                        std::hypot(to.Northing - from.Northing, to.Easting - from.Easting), 1e-7);
            ASSERT_TRUE(r.Legs[i].HeightDifferenceM);
            EXPECT_NEAR(*r.Legs[i].HeightDifferenceM, to.Elevation - from.Elevation, 1e-7);
            // True for all legs but the first and the last: of 5 legs, i = 1, 2 and 3 pass, and i
            // = 4 fails because 6 < 6 is false. The outer legs end at a point without a setup, so
            // nothing measures them back.
            const bool both = i > 0 && i + 2 < r.Legs.size() + 1;
            EXPECT_EQ(r.Legs[i].ForwardBackDifferenceM.has_value(), both) << i;
        }
        ASSERT_EQ(r.SideShots.size(), 1u);
        const TKnownPoint side = KnownSideShot();
        EXPECT_EQ(r.SideShots[0].To, side.Name);
        EXPECT_NEAR(*r.SideShots[0].HorizontalDistanceM,
                    std::hypot(side.Northing - known[2].Northing, side.Easting - known[2].Easting), 1e-7);
    }
}

TEST(FieldReduction, EachToleranceExceededIsAWarningAndTheTraverseIsStillMade) {
    TGeneratorSettings settings;
    settings.CollimationSec = 40;
    settings.IndexErrorSec = -35;
    TFieldData data = GenerateField(KnownLinkTraverse(), settings);
    // The second set of the foresight at the second setup turned by 12",
    // and one face of a backward distance 20 mm long.
    TFieldSetup &second = data.Setups[1];
    // The count takes in pointings to 2 alone. The first two are both faces of the first set and
    // stay as they are; the later ones are turned. The 12" between the two sets is reported below
    // as a spread of 6.0", half of it.
    int foresights = 0;
    for (TFieldObservation &o : second.Observations) {
        if (o.Target == "2" && ++foresights > 2)
            *o.Horizontal += 12.0 / 3600.0;
    }
    // Every pointing to 1 at this setup is lengthened, so averaging cannot dilute the 20 mm. Back
    // is then longer than forward, hence the minus sign in the warning.
    for (TFieldObservation &o : data.Setups[2].Observations) {
        if (o.Target == "1")
            *o.SlopeDistance += 0.020;
    }
    const TReduction r = ReduceField(data, {});
    ASSERT_TRUE(r.Refusal.empty());
    EXPECT_TRUE(HasWarning(r, "the collimation error 2c is 40.0\", more than the 30.0\" allowed")) << r.Warnings[0];
    EXPECT_TRUE(HasWarning(r, "the index error is -35.0\", more than the 30.0\" allowed"));
    EXPECT_TRUE(HasWarning(r, "At 1 the sets of the direction to 2 spread 6.0\", more than the 5.0\" allowed."))
        << ReductionReportText(r);
    EXPECT_FALSE(HasWarning(r, "the direction to 101 spread")); // the backsight itself defines the sets
    EXPECT_TRUE(HasWarning(r, "The leg 1 - 2 measured forward and back differs by -20.0 mm, more than the 11.9 mm allowed."));
    EXPECT_FALSE(r.TableText.empty());
}

TEST(FieldReduction, FieldDataThatFormsNoTraverseIsRefusedWithTheReason) {
    TFieldData none;
    EXPECT_EQ(ReduceField(none, {}).Refusal, "it holds no setup of the instrument");
    // One setup seeing one point: no angle.
    TFieldData lone = GenerateField(KnownLinkTraverse(), {});
    lone.Setups.resize(1);
    // Leaves the pointings to the backsight alone, so the one remaining setup cannot form an
    // angle.
    std::erase_if(lone.Setups[0].Observations, [](const TFieldObservation &o) { return o.Target != "101"; });
    const TReduction r = ReduceField(lone, {});
    EXPECT_EQ(r.Refusal, "no setup has pointings to both a backsight and a foresight, so no angle of a traverse can "
                         "be formed");
    EXPECT_TRUE(r.TableText.empty());
}

TEST(FieldReduction, FaceTwoWithoutFaceOneIsSkippedAndControlFromOutsideIsChecked) {
    TFieldData data = GenerateField(KnownLinkTraverse(), {});
    // At the first setup, the first face-left pointing to the foresight is lost.
    auto &obs = data.Setups[0].Observations;
    // Relies on the generator writing face left before face right. A match must exist, since erase
    // does not accept end().
    const auto firstLeft = std::find_if(obs.begin(), obs.end(), [](const TFieldObservation &o) { return o.Target == "1"; });
    obs.erase(firstLeft);
    // The second face-right pointing of "1" (the second set's) has no partner.
    TReductionOptions options;
    options.ControlName = "control.csv";
    // The leading 2 is the point's line in the control file, which the warning quotes. The
    // northing is chosen to lie 3.0 mm from the field file's.
    options.Control.push_back({2, "101", 1521304.515, 671250.118, {}, {}});
    options.Control.push_back({3, "500", 1.0, 2.0, {}, {}});
    const TReduction r = ReduceField(data, options);
    ASSERT_EQ(r.Skipped.size(), 1u);
    EXPECT_EQ(r.Skipped[0].Reason, "face 2 without face 1 (1)");
    EXPECT_EQ(r.Setups[0].Sets, 1);
    EXPECT_TRUE(HasWarning(r, "Control point 101 of control.csv line 2 lies 3.0 mm from the field file's"));
}

TEST(FieldReduction, ControlPointsReadFromPnezdText) {
    std::vector<TFieldPoint> points;
    std::string fault;
    ASSERT_TRUE(ReadControlPoints("Point,N,E,Z,D\n101,1521304.512,671250.118,12.4,BM\n\n102, 1521010.337 ,671402.905,,\n",
                                  "c.csv", points, fault))
        << fault;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Name, "101");
    EXPECT_DOUBLE_EQ(points[0].Northing, 1521304.512);
    EXPECT_EQ(points[0].Description, "BM");
    EXPECT_EQ(points[1].Line, 4u);
    EXPECT_FALSE(points[1].Elevation);
    points.clear();
    // A field that merely begins like a number is refused, not cut down to 1.
    EXPECT_FALSE(ReadControlPoints("101,1,2\n102,1x,2\n", "c.csv", points, fault));
    EXPECT_EQ(fault, "c.csv line 2: \"1x\" is not a number");
    EXPECT_FALSE(ReadControlPoints("101;1;2\n", "c.csv", points, fault));
    EXPECT_EQ(fault, "c.csv line 1: not point, northing, easting[, elevation, description]");
}

TEST(FieldReduction, PackedAnglesCarryTheirRounding) {
    // Two digits each of minutes, seconds and hundredths follow the point: 125.065200 is 125
    // degrees 06 minutes 52.00 seconds.
    EXPECT_EQ(PackedAngleText(125.0 + 6.0 / 60 + 52.0 / 3600), "125.065200");
    // This is 0.00036" short of the full circle; it rounds up to 360 and wraps to 0.
    EXPECT_EQ(PackedAngleText(359.9999999), "0.000000");
    // 59.996" rounds to 60.00", which carries through the minutes into the degrees.
    EXPECT_EQ(PackedAngleText(10.0 + 59.0 / 60 + 59.996 / 3600), "11.000000");
    EXPECT_EQ(PackedAngleText(0.5 / 3600 / 100), "0.000001");
}
