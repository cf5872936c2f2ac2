// Comparison of two field data sets for the readers' tests: every field,
// lengths and angles within the tolerance a written file carries, points in
// any order (each format writes them in its own).
#pragma once

#include "files/field/FieldData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fieldsample {

struct TTolerance {
    double LengthM = 1e-7;
    double AngleDeg = 1e-9;
};

inline void ExpectNear(const std::optional<double> &expected, const std::optional<double> &actual,
                       double tolerance, const std::string &what) {
    ASSERT_EQ(expected.has_value(), actual.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*expected, *actual, tolerance) << what;
    }
}

inline void ExpectSameFieldData(const tess::TFieldData &expected, const tess::TFieldData &actual,
                                const TTolerance &tolerance = {}) {
    EXPECT_EQ(expected.Format, actual.Format);
    EXPECT_EQ(expected.Job, actual.Job);
    EXPECT_EQ(expected.Date, actual.Date);
    EXPECT_EQ(expected.Instrument, actual.Instrument);
    for (const tess::TFieldSkipped &skipped : actual.Skipped)
        ADD_FAILURE() << "skipped line " << skipped.Line << ": " << skipped.Reason;
    auto byName = [](std::vector<tess::TFieldPoint> points) {
        std::stable_sort(points.begin(), points.end(),
                         [](const auto &a, const auto &b) { return a.Name < b.Name; });
        return points;
    };
    const auto points = byName(expected.Points), read = byName(actual.Points);
    ASSERT_EQ(points.size(), read.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string what = "point " + points[i].Name;
        EXPECT_EQ(points[i].Name, read[i].Name);
        EXPECT_NEAR(points[i].Northing, read[i].Northing, tolerance.LengthM) << what;
        EXPECT_NEAR(points[i].Easting, read[i].Easting, tolerance.LengthM) << what;
        ExpectNear(points[i].Elevation, read[i].Elevation, tolerance.LengthM, what + " elevation");
        EXPECT_EQ(points[i].Description, read[i].Description) << what;
    }
    ASSERT_EQ(expected.Setups.size(), actual.Setups.size());
    for (std::size_t s = 0; s < expected.Setups.size(); ++s) {
        const tess::TFieldSetup &setup = expected.Setups[s], &got = actual.Setups[s];
        EXPECT_EQ(setup.Station, got.Station);
        EXPECT_EQ(setup.Backsight, got.Backsight) << "setup " << setup.Station;
        ExpectNear(setup.InstrumentHeight, got.InstrumentHeight, tolerance.LengthM, "instrument height");
        ASSERT_EQ(setup.Observations.size(), got.Observations.size()) << "setup " << setup.Station;
        for (std::size_t o = 0; o < setup.Observations.size(); ++o) {
            const tess::TFieldObservation &a = setup.Observations[o], &b = got.Observations[o];
            const std::string what =
                "setup " + setup.Station + " pointing " + std::to_string(o + 1) + " to " + a.Target;
            EXPECT_EQ(a.Target, b.Target) << what;
            EXPECT_EQ(a.Face, b.Face) << what;
            EXPECT_EQ(a.Role, b.Role) << what;
            EXPECT_EQ(a.Code, b.Code) << what;
            ExpectNear(a.Horizontal, b.Horizontal, tolerance.AngleDeg, what + " horizontal");
            ExpectNear(a.Zenith, b.Zenith, tolerance.AngleDeg, what + " zenith");
            ExpectNear(a.SlopeDistance, b.SlopeDistance, tolerance.LengthM, what + " slope distance");
            ExpectNear(a.HorizontalDistance, b.HorizontalDistance, tolerance.LengthM,
                       what + " horizontal distance");
            ExpectNear(a.HeightDifference, b.HeightDifference, tolerance.LengthM,
                       what + " height difference");
            ExpectNear(a.TargetHeight, b.TargetHeight, tolerance.LengthM, what + " target height");
        }
    }
}

} // namespace fieldsample
