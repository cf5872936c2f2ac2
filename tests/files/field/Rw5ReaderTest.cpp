// The RW5 reader: written data read back in every unit and back circle,
// the other forms of a horizontal (angle left, deflections, azimuth), records
// it cannot use listed with their line and reason, texts that are not RW5
// refused, and the pointings cross-checked with Total Open Station.
#include "files/field/FieldData.h"
#include "tests/files/field/FieldDataExpect.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace fieldsample;
using tess::TFieldData;
using tess::TFileError;

// What RW5 carries of the sample: no instrument.
TFieldData AsRw5(TFieldData data) {
    // Works on a copy of the sample. The date is expected as the text the format carries, here
    // with the month first: 3 January 2027.
    data.Format = tess::TFieldFormat::Rw5;
    data.Date = "01-03-2027";
    data.Instrument.clear();
    return data;
}

// For texts the reader must accept, whether or not it skips some of their records. The check is
// not fatal, so a refused text lets the test run on with the data as the reader left it.
TFieldData Read(const std::string &text) {
    TFieldData read;
    TFileError error;
    EXPECT_TRUE(tess::ReadRw5(text, read, error)) << error.Message();
    return read;
}

struct TRw5UnitsCase {
    const char *Name;
    TRw5Options Options;
};

class Rw5RoundTrip : public testing::TestWithParam<TRw5UnitsCase> {};

// Writer and comparison share the same expected data, so neither the units nor the back circle of
// a case may show in what is read. A reader that forgot to add the back circle would pass the
// cases with 0 and fail the last two.
TEST_P(Rw5RoundTrip, ReadsBackWhatWasWritten) {
    const TFieldData expected = AsRw5(SampleTraverse());
    const std::string text = WriteRw5(expected, GetParam().Options);
    const TFieldData read = Read(text);
    ExpectSameFieldData(expected, read);
    ExpectLinesName(text, read);
}

// The last number is the back circle in degrees, also in the Gon cases. With 300.25 a circle
// reading of 10 lies 69.75 to the right of the backsight, so the sum 370 has to wrap round to 10.
INSTANTIATE_TEST_SUITE_P(
    Units, Rw5RoundTrip,
    testing::Values(TRw5UnitsCase{"DmsMetres", {TAngle::PackedDms, TLength::Metre, 0}},
                    TRw5UnitsCase{"DmsFeet", {TAngle::PackedDms, TLength::Foot, 0}},
                    TRw5UnitsCase{"GonUsFeet", {TAngle::Gon, TLength::UsSurveyFoot, 0}},
                    TRw5UnitsCase{"DmsBackCircle", {TAngle::PackedDms, TLength::Metre, 123.5}},
                    TRw5UnitsCase{"GonBackCircle", {TAngle::Gon, TLength::Foot, 300.25}}),
    [](const auto &info) { return std::string(info.param.Name); });

// The two feet differ by 2 parts in a million. Taking 10000 international feet for US survey feet
// would give about 3048.006 m, 6 mm off and far outside the tolerance of 1e-9.
TEST(Rw5Reader, FeetAreInternationalOrUsSurveyAsTheModeSays) {
    // 3937 US survey feet are 1200 m exactly; 10000 international feet 3048 m.
    for (const auto &[unit, value, metres] :
         {std::tuple{"0", "10000", 3048.0}, std::tuple{"2", "3937", 1200.0},
          std::tuple{"1", "1200", 1200.0}}) {
        // The same value is used as instrument height and as slope distance, so both ways a length
        // enters the data are checked for each unit code.
        const TFieldData read = Read(std::string("MO,AD0,UN") + unit + ",AU0\nOC,OP1\nLS,HI" + value +
                                     "\nSS,OP1,FP2,AR0,ZE90,SD" + value + "\n");
        ASSERT_EQ(read.Setups.size(), 1u);
        EXPECT_NEAR(*read.Setups[0].InstrumentHeight, metres, 1e-9) << unit;
        EXPECT_NEAR(*read.Setups[0].Observations.at(0).SlopeDistance, metres, 1e-9) << unit;
    }
}

TEST(Rw5Reader, EveryFormOfTheHorizontalBecomesTheCircleReading) {
    // The back circle is 10 degrees on a backsight of azimuth 40 degrees.
    struct TCase {
        const char *Field;
        double CircleDeg;
    };
    // Angles are DDD.MMSS, so 30.1500 is 30.25 degrees. From the back circle 10: right gives
    // 40.25; left gives -20.25, that is 339.75; a deflection counts from the line prolonged, 190,
    // and gives 220.25 or 159.75. The azimuth 70.25 is 30.25 past the backsight's 40, so 40.25
    // again. The last case wraps 365 to 5.
    for (const TCase &c : {TCase{"AR30.1500", 40.25}, TCase{"AL30.1500", 339.75}, TCase{"DR30.1500", 220.25},
                           TCase{"DL30.1500", 159.75}, TCase{"AZ70.1500", 40.25}, TCase{"AR355.0000", 5.0}}) {
        const TFieldData read = Read(std::string("MO,AD0,UN1,AU0\nOC,OP1\nBK,OP1,BP2,BS40.0000,BC10.0000\n"
                                                 "FD,OP1,FP3,") +
                                     c.Field + ",ZE90,SD10\n");
        // The first of the two is the backsight's own pointing, made from BC10.0000; the shot
        // under test is therefore at index 1.
        ASSERT_EQ(read.Setups.at(0).Observations.size(), 2u) << c.Field;
        EXPECT_NEAR(*read.Setups[0].Observations[1].Horizontal, c.CircleDeg, 1e-12) << c.Field;
    }
}

// The first setup has a BK record with a back circle but no shot to the backsight; the second has
// such a shot, the BD record.
TEST(Rw5Reader, ABacksightGivenOnlyByItsCircleIsItsPointing) {
    const TFieldData read =
        Read("MO,AD0,UN1,AU0\nOC,OP1\nLS,HI1.5,HR1.6\nBK,OP1,BP2,BS0.0000,BC15.3000\n"
             "FD,OP1,FP3,AR90.0000,ZE90,SD10\nOC,OP3\nBK,OP3,BP1,BC0\nBD,OP3,FP1,AR0,ZE90,SD10\n");
    ASSERT_EQ(read.Setups.size(), 2u);
    const auto &first = read.Setups[0].Observations;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Target, "2");
    EXPECT_EQ(first[0].Role, tess::TFieldRole::Backsight);
    // The line of the BK record, since no other record stands for this pointing.
    EXPECT_EQ(first[0].Line, 4u);
    // BC15.3000 is 15 degrees 30 minutes, so 15.5, and the shot 90 degrees to the right of it
    // reads 105.5. A BK record holds no zenith, which therefore stays empty rather than zero.
    EXPECT_DOUBLE_EQ(*first[0].Horizontal, 15.5);
    EXPECT_FALSE(first[0].Zenith.has_value());
    EXPECT_DOUBLE_EQ(*first[1].Horizontal, 105.5);
    // With its own BD pointing no second backsight is made.
    EXPECT_EQ(read.Setups[1].Observations.size(), 1u);
}

struct TBadRecordCase {
    const char *Name;
    std::string Lines;
    // The line of the fault among the appended ones, counted from 1.
    std::size_t Offset;
    const char *Reason;
};

class Rw5BadRecords : public testing::TestWithParam<TBadRecordCase> {};

// The records follow a complete sample, so they meet its last station and its units. Only the last
// skipped entry is compared: the fault a case is about must be the last one its lines cause.
TEST_P(Rw5BadRecords, ListsTheLineAndReason) {
    const TBadRecordCase &bad = GetParam();
    const std::string sample = WriteRw5(AsRw5(SampleTraverse()));
    const TFieldData read = Read(sample + bad.Lines);
    ASSERT_FALSE(read.Skipped.empty());
    EXPECT_EQ(read.Skipped.back().Line, LineCount(sample) + bad.Offset);
    EXPECT_NE(read.Skipped.back().Reason.find(bad.Reason), std::string::npos) << read.Skipped.back().Reason;
    const TFieldData clean = Read(sample);
    // Only the points are counted here. A case may well add a setup, as the one occupying point 77
    // does, but none may add or lose a point.
    EXPECT_EQ(read.Points.size(), clean.Points.size());
}

// The cases count on the sample ending with station 1003 occupied, with pointings already taken
// from it and none to a point 9. A changed sample can make them fail for another reason than the
// one listed.
INSTANTIATE_TEST_SUITE_P(
    Records, Rw5BadRecords,
    testing::Values(
        TBadRecordCase{"MinutesOutOfRange", "FD,OP1003,FP9,AR12.7500,ZE90,SD5\n", 1,
                       "unreadable angle right '12.7500'"},
        TBadRecordCase{"UnreadableDistance", "FD,OP1003,FP9,AR12.1500,ZE90,SD5..1\n", 1,
                       "unreadable slope distance '5..1'"},
        TBadRecordCase{"ReverseWithoutDirect", "FR,OP1003,FP9,AR192.1500,ZE270,SD5\n", 1,
                       "face 2 without face 1 to 9"},
        TBadRecordCase{"FromAnotherStation", "SS,OP1001,FP9,AR12.1500,ZE90,SD5\n", 1,
                       "an observation from 1001 while the station occupied is 1003"},
        TBadRecordCase{"AzimuthWithoutBacksightAzimuth", "OC,OP77\nSS,OP77,FP9,AZ12.1500,ZE90,SD5\n", 2,
                       "an azimuth (AZ) without the backsight azimuth"},
        TBadRecordCase{"Bearing", "SS,OP1003,FP9,BRN12.1500E,ZE90,SD5\n", 1, "bearing (BR) is not read"},
        TBadRecordCase{"UnreadKind", "-- a note is no record\nGPS,PN5,LA1,LN2\n", 2,
                       "record kind GPS is not read"},
        TBadRecordCase{"CommentedOutShot", "--SS,OP1003,FP9,AR12.1500,ZE90,SD5\n", 1,
                       "a commented-out SS record is not read"},
        TBadRecordCase{"NotARecord", "what is this\n", 1, "not an RW5 record"},
        TBadRecordCase{"StoredPointWithoutEasting", "SP,PN55,N 100.0\n", 1,
                       "stored point 55 without a northing"},
        TBadRecordCase{"InstrumentHeightChanged", "LS,HI1.234\n", 1,
                       "a new instrument height after pointings"},
        TBadRecordCase{"UnknownUnits", "MO,AD0,UN7,AU0\nSS,OP1003,FP9,AR12.1500,ZE90,SD5\n", 2,
                       "the units of the MO record on line"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(Rw5Reader, ListsShotsWithoutTheirStation) {
    // An occupied point that cannot be read takes the heights and shots of
    // its setup with it; none goes to the setup before it.
    const TFieldData read =
        Read("JB,NMX\nOC,OP9,N 1,E 2\nMO,AD0,UN1,AU0\nSS,OP9,FP2,AR0,ZE90,SD5\nOC,OP1,N 1,E 2\n"
             "OC,OP3,N 1,E x\nLS,HI1.5\nSS,OP3,FP2,AR0,ZE90,SD5\n");
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {2, "occupied point: no MO record before it gives the units"},
        {4, "the occupied point on line 2 it belongs to was not read"},
        {6, "unreadable easting 'x'"},
        {7, "the occupied point on line 6 it belongs to was not read"},
        {8, "the occupied point on line 6 it belongs to was not read"}};
    // The whole list is compared, in file order and with the full reasons, so an extra or a
    // missing entry fails as well. The size is asserted first because the loop indexes up to it.
    ASSERT_EQ(read.Skipped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read.Skipped[i].Line, expected[i].first);
        EXPECT_EQ(read.Skipped[i].Reason, expected[i].second);
    }
    ASSERT_EQ(read.Setups.size(), 1u);
    EXPECT_FALSE(read.Setups[0].InstrumentHeight.has_value());
    EXPECT_TRUE(read.Setups[0].Observations.empty());

    // No OC record at all gets a reason of its own, different from that of an OC record that could
    // not be read.
    const TFieldData first = Read("MO,AD0,UN1,AU0\nSS,OP1,FP2,AR0,ZE90,SD5\n");
    ASSERT_EQ(first.Skipped.size(), 1u);
    EXPECT_EQ(first.Skipped[0].Line, 2u);
    EXPECT_EQ(first.Skipped[0].Reason, "an observation before any station");
}

// The distance must stay 100 in both runs; applying the factor would make it 99.96. A factor of
// exactly 1 changes nothing and so gives no warning, while the other is quoted with its digits as
// they stand in the file.
TEST(Rw5Reader, AScaleFactorIsNotAppliedButSaidSo) {
    for (const auto &[scale, warned] : {std::pair{"1.00000000", false}, std::pair{"0.99960000", true}}) {
        const TFieldData read =
            Read(std::string("MO,AD0,UN1,SF") + scale + ",AU0\nOC,OP1\nSS,OP1,FP2,AR0,ZE90,SD100\n");
        EXPECT_DOUBLE_EQ(*read.Setups.at(0).Observations.at(0).SlopeDistance, 100.0);
        ASSERT_EQ(read.Warnings.size(), warned ? 1u : 0u) << scale;
        if (warned) {
            EXPECT_NE(read.Warnings[0].find("line 1 gives a scale factor of 0.99960000"), std::string::npos)
                << read.Warnings[0];
        }
    }
}

// The comma inside the note is the point of the test: splitting the record at every comma would
// leave only "fence" as the code.
TEST(Rw5Reader, ANoteRunsToTheEndOfItsLine) {
    const TFieldData read = Read("MO,AD0,UN1,AU0\nOC,OP1\nSS,OP1,FP2,AR0,ZE90,SD5,--fence, north corner\n");
    EXPECT_EQ(read.Setups.at(0).Observations.at(0).Code, "fence, north corner");
}

TEST(Rw5Reader, RefusesTextsThatAreNotRw5) {
    // An empty text and one with nothing but a note hold no record to recognise the format by. The
    // outputs of the other two writers must not be taken for RW5 just because they are survey data
    // too.
    for (const std::string &text :
         {std::string(), std::string("-- only a note\n"), WriteSdr(SampleTraverse()),
          WriteLandXml(SampleTraverse()), std::string("12,34\n")}) {
        TFieldData read;
        TFileError error;
        EXPECT_FALSE(tess::ReadRw5(text, read, error)) << text.substr(0, 20);
        EXPECT_EQ(error.Kind, tess::TFileErrorKind::Format);
        EXPECT_NE(error.Reason.find("not an RW5 file"), std::string::npos) << error.Reason;
    }
    TFieldData read;
    TFileError error;
    // One byte over the limit. The text is no RW5 record either, so TooLarge shows that the size
    // is judged before the content.
    EXPECT_FALSE(tess::ReadRw5(std::string(tess::kMaxFieldFileBytes + 1, 'M'), read, error));
    EXPECT_EQ(error.Kind, tess::TFileErrorKind::TooLarge);
}

// DDD.MMSS as Total Open Station prints it, turned into degrees here.
double FromPacked(double packed) {
    // Takes the digits apart by position: 30.1500 gives 30 degrees, 15 minutes and 0 seconds, that
    // is 30.25. Meant for angles of zero or more, as floor would split a negative one wrongly.
    const double degrees = std::floor(packed);
    // The small addition is needed because 30.15 is stored slightly too low: its fraction times
    // 100 is 14.99999999999986, which floor alone would make 14 minutes and almost 100 seconds.
    // The result would be about 30.261 instead of 30.25.
    const double minutes = std::floor((packed - degrees) * 100.0 + 1e-9);
    const double seconds = ((packed - degrees) * 100.0 - minutes) * 100.0;
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

TEST(Rw5Reader, PointingsAgreeWithTotalOpenStation) {
    TRw5Options options;
    // Not zero, so the circle reading and the angle right differ and a mix-up of the two would
    // show.
    options.BackCircleDeg = 30.5;
    TFieldData sample = AsRw5(SampleTraverse());
    // It needs an elevation with every point.
    for (tess::TFieldPoint &point : sample.Points)
        point.Elevation = point.Elevation.value_or(50.0);
    const std::string text = WriteRw5(sample, options);
    // Read before the other program is called, so this reader's acceptance of the text is checked
    // even where the test is then skipped.
    const TFieldData read = Read(text);
    const std::optional<std::vector<TOracleRow>> rows = TotalOpenStationPoints(text, "carlson_rw5", true);
    if (!rows)
        GTEST_SKIP() << "totalopenstation-cli-parser is not installed";
    // The rows come as one flat list, while the reader groups pointings by setup. Splitting them
    // by type keeps their order, which is all the matching below goes by; rows of other types are
    // left out.
    std::vector<TOracleRow> pointings, stations;
    for (const TOracleRow &row : *rows) {
        if (row.Type == "PO")
            pointings.push_back(row);
        else if (row.Type == "ST")
            stations.push_back(row);
    }
    ASSERT_EQ(stations.size(), read.Setups.size());
    // Runs on across the setups and is not reset: the first pointing of a setup follows the last
    // one of the setup before it. The assertion in the loop keeps it inside the list, and the
    // check at the end finds rows that were left over.
    std::size_t next = 0;
    for (std::size_t s = 0; s < read.Setups.size(); ++s) {
        const tess::TFieldSetup &setup = read.Setups[s];
        EXPECT_EQ(stations[s].Name, setup.Station);
        // From here on the optional values are used without asking, so the sample must give each
        // setup an instrument height and each pointing an angle, a zenith, a distance and a target
        // height.
        EXPECT_NEAR(*stations[s].InstrumentHeight, *setup.InstrumentHeight, 1e-9);
        for (const tess::TFieldObservation &observation : setup.Observations) {
            ASSERT_LT(next, pointings.size());
            const TOracleRow &row = pointings[next++];
            EXPECT_EQ(row.Name, observation.Target);
            EXPECT_EQ(row.Station, setup.Station);
            // Its angle is the angle right from the back circle.
            const double circle = std::fmod(options.BackCircleDeg + FromPacked(*row.Angle), 360.0);
            EXPECT_NEAR(circle, *observation.Horizontal, 1e-7) << row.Name;
            EXPECT_NEAR(FromPacked(*row.ZenithAngle), *observation.Zenith, 1e-7) << row.Name;
            EXPECT_NEAR(*row.Distance, *observation.SlopeDistance, 1e-9) << row.Name;
            EXPECT_NEAR(*row.TargetHeight, *observation.TargetHeight, 1e-9) << row.Name;
        }
    }
    EXPECT_EQ(next, pointings.size());
}

} // namespace
