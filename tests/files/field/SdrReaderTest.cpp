// The SDR33 reader: written data read back in every unit and coordinate
// order, records it cannot use listed with their line and reason, texts that
// are not SDR refused, and the points cross-checked with Total Open Station.
#include "files/field/FieldData.h"
#include "tests/files/field/FieldDataExpect.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldTestFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace fieldsample;
using tess::TFieldData;
using tess::TFileError;

// What SDR33 carries of the sample: no roles and no backsight names.
TFieldData AsSdr(TFieldData data) {
    // Works on a copy of the sample. The date is compared as text, in the form the header record
    // carries it.
    data.Format = tess::TFieldFormat::Sdr;
    data.Date = "03-JAN-27 09:15";
    // The reader cannot get these back from the text, so they are taken out of the expected data
    // too; otherwise each comparison would fail on them.
    for (tess::TFieldSetup &setup : data.Setups) {
        setup.Backsight.clear();
        for (tess::TFieldObservation &observation : setup.Observations)
            observation.Role = tess::TFieldRole::Unknown;
    }
    return data;
}

struct TSdrUnitsCase {
    const char *Name;
    TSdrOptions Options;
};

class SdrRoundTrip : public testing::TestWithParam<TSdrUnitsCase> {};

// A refused text ends the test at once, since comparing data that was not read would only bury the
// message. The expected data is also what gets written, so the units and the coordinate order of a
// case must leave no trace in the result.
TEST_P(SdrRoundTrip, ReadsBackWhatWasWritten) {
    const TFieldData expected = AsSdr(SampleTraverse());
    const std::string text = WriteSdr(expected, GetParam().Options);
    TFieldData read;
    TFileError error;
    ASSERT_TRUE(tess::ReadSdr(text, read, error)) << error.Message();
    ExpectSameFieldData(expected, read);
    ExpectLinesName(text, read);
}

// The flag is true where the easting is written before the northing. A reader that ignored the
// order would swap the two in the Enz cases and still pass the Nez ones.
INSTANTIATE_TEST_SUITE_P(
    Units, SdrRoundTrip,
    testing::Values(TSdrUnitsCase{"DegreesMetresNez", {TAngle::Degrees, TLength::Metre, false}},
                    TSdrUnitsCase{"GonFeetEnz", {TAngle::Gon, TLength::Foot, true}},
                    TSdrUnitsCase{"MilMetresEnz", {TAngle::Mil, TLength::Metre, true}},
                    TSdrUnitsCase{"DegreesFeetNez", {TAngle::Degrees, TLength::Foot, false}}),
    [](const auto &info) { return std::string(info.param.Name); });

// A field of 16 columns (or as many as asked), as the writer lays them out.
std::string F(std::string text, std::size_t width = 16) {
    // Pads with blanks, and cuts a text that is too long without a word, so the columns after it
    // keep their place. A value in a test must therefore fit its width: F("1234", 6) is the four
    // digits and two blanks.
    text.resize(width, ' ');
    return text;
}

// A header record with the unit codes (angle, distance, pressure,
// temperature, coordinate order, unused) of columns 41-46.
std::string Header(const char *codes, const char *version = "SDR33 V04-04.02") {
    // The widths add up to the place of the codes: 4 for the record type, 16 for the version, 4
    // blanks and 16 for the date fill columns 1 to 40, so the six codes start at 41.
    return "00NM" + F(version) + "    " + F("03-JAN-27 09:15") + codes + "\n";
}

// Here the fields have other widths than the default of F, so each is given its own. Read with
// 16-column ids, the station and the target of the last record would run into the values.
TEST(SdrReader, ReadsTheOlderLayoutHorizonAnglesAndPaddedIds) {
    // SDR2x: 4-column ids, 10-column values; a vertical angle from the horizon.
    const std::string text = Header("111111", "SDR20V03-05") + "01KI1" + F("SET4C") + F("1234", 6) +
                             std::string(22, ' ') + "12\n" + "02TP0012" + F("100.000", 10) +
                             F("200.000", 10) + F("50.000", 10) + F("1.500", 10) + "\n03NM" + F("1.650", 10) +
                             "\n09F100120034" + F("123.456", 10) + F("2.5", 10) + F("45.5", 10) + "\n";
    TFieldData read;
    TFileError error;
    ASSERT_TRUE(tess::ReadSdr(text, read, error)) << error.Message();
    ASSERT_TRUE(read.Skipped.empty()) << read.Skipped.front().Reason;
    ASSERT_EQ(read.Setups.size(), 1u);
    // Two separate columns joined by one blank, with their padding removed.
    EXPECT_EQ(read.Instrument, "SET4C 1234");
    EXPECT_EQ(read.Setups[0].Station, "12");
    ASSERT_EQ(read.Setups[0].Observations.size(), 1u);
    const tess::TFieldObservation &pointing = read.Setups[0].Observations[0];
    // The ids 0012 and 0034 lose their leading zeros, for the station and the target alike.
    EXPECT_EQ(pointing.Target, "34");
    // The angle 2.5 is counted up from the horizon, so the zenith angle is 90 - 2.5 = 87.5.
    EXPECT_DOUBLE_EQ(*pointing.Zenith, 87.5);
    EXPECT_DOUBLE_EQ(*pointing.SlopeDistance, 123.456);
    // Comes from the 03 record ahead of the pointing, not from the 1.500 in the station record.
    EXPECT_DOUBLE_EQ(*pointing.TargetHeight, 1.65);
    EXPECT_EQ(pointing.Face, tess::TFace::Left);
}

struct TBadRecordCase {
    const char *Name;
    std::string Lines;  // appended to the written sample (or, with Alone, to its header only)
    bool Alone;         // true: after the header line alone
    std::size_t Offset; // line of the fault after the text it follows, 1-based
    const char *Reason; // part of the reason
};

class SdrBadRecords : public testing::TestWithParam<TBadRecordCase> {};

// The lines go after the whole sample or, with Alone, after its header line, where no station has
// been set up yet. The last skipped entry has to be the fault the case is about.
TEST_P(SdrBadRecords, ListsTheLineAndReason) {
    const TBadRecordCase &bad = GetParam();
    const std::string sample = WriteSdr(AsSdr(SampleTraverse()));
    // Up to and including the first line break, so the case's lines start on a line of their own,
    // the second.
    const std::string before = bad.Alone ? sample.substr(0, sample.find('\n') + 1) : sample;
    TFieldData read;
    TFileError error;
    ASSERT_TRUE(tess::ReadSdr(before + bad.Lines, read, error)) << error.Message();
    ASSERT_FALSE(read.Skipped.empty());
    const tess::TFieldSkipped &skipped = read.Skipped.back();
    EXPECT_EQ(skipped.Line, LineCount(before) + bad.Offset);
    EXPECT_NE(skipped.Reason.find(bad.Reason), std::string::npos) << skipped.Reason;
    // Nothing else of the sample was lost.
    if (!bad.Alone) {
        TFieldData clean;
        ASSERT_TRUE(tess::ReadSdr(sample, clean, error));
        EXPECT_EQ(read.Setups.size(), clean.Setups.size());
        EXPECT_EQ(read.Points.size(), clean.Points.size());
    }
}

// The cases need a sample that ends at station 1003 and has no face 1 pointing to X9. In
// NotARecord the two blank lines are no faults but do count as lines, hence Offset 3. In
// StationNotRead the easting '2,0' spoils the station on the first line, and the observation on
// the second must be listed for it rather than go to 1003.
INSTANTIATE_TEST_SUITE_P(
    Records, SdrBadRecords,
    testing::Values(
        TBadRecordCase{"UnreadableDistance",
                       "09F1" + F("1003") + F("1004") + F("12.3x") + F("90") + F("10") + "\n", false, 1,
                       "unreadable slope distance '12.3x'"},
        TBadRecordCase{"UnreadableAngle",
                       "09F1" + F("1003") + F("1004") + F("12.3") + F("nan") + F("10") + "\n", false, 1,
                       "unreadable vertical angle 'nan'"},
        TBadRecordCase{"FaceTwoAlone", "09F2" + F("1003") + F("X9") + F("12.3") + F("270") + F("10") + "\n",
                       false, 1, "face 2 without face 1 to X9"},
        TBadRecordCase{"ObservationFromAnotherStation",
                       "09F1" + F("1001") + F("1004") + F("12.3") + F("90") + F("10") + "\n", false, 1,
                       "an observation from 1001 while the station set up is 1003"},
        TBadRecordCase{"ObservationBeforeAnyStation",
                       "09F1" + F("1001") + F("1004") + F("12.3") + F("90") + F("10") + "\n", true, 1,
                       "an observation before any station"},
        TBadRecordCase{"StationNotRead",
                       "02TP" + F("1005") + F("1.0") + F("2,0") + "\n09F1" + F("1005") + F("1") + F("12.3") +
                           F("90") + F("10") + "\n",
                       false, 2, "the station record on line"},
        TBadRecordCase{"UnknownRecordType", "77NMsomething\n", false, 1, "record type 77 is not read"},
        TBadRecordCase{"NotARecord", "\n  \nHello\n", false, 3, "not an SDR record: 'Hell'"},
        TBadRecordCase{"CoordinatesWithoutEasting", "08TP" + F("55") + F("100.0") + "\n", false, 1,
                       "coordinates of 55 without a northing or an easting"},
        TBadRecordCase{"BlankTarget", "09F1" + F("1003") + F("") + F("12.3") + F("90") + F("10") + "\n",
                       false, 1, "no target point id"},
        TBadRecordCase{"UnknownUnitsStopObservations",
                       Header("911111") + "02TP" + F("5") + F("1") + F("2") + F("3") + F("1.5") + "\n", false,
                       2, "the units of the header on line"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(SdrReader, UnknownHeaderUnitsAreListedAndStopTheRecordsThatNeedThem) {
    const std::string text = Header("931111") + "02TP" + F("5") + F("1") + F("2") + F("3") + F("1.5") + "\n";
    TFieldData read;
    TFileError error;
    ASSERT_TRUE(tess::ReadSdr(text, read, error));
    ASSERT_EQ(read.Skipped.size(), 2u);
    EXPECT_EQ(read.Skipped[0].Line, 1u);
    EXPECT_NE(read.Skipped[0].Reason.find("unknown angle unit code '9'"), std::string::npos)
        << read.Skipped[0].Reason;
    EXPECT_NE(read.Skipped[0].Reason.find("unknown distance unit code '3'"), std::string::npos);
    EXPECT_TRUE(read.Setups.empty());
}

TEST(SdrReader, ABadTargetHeightIsNotLeftOnLaterPointings) {
    const std::string text = Header("111111") + "02TP" + F("5") + F("1") + F("2") + F("3") + F("1.5") +
                             "\n03NM" + F("1.6") + "\n03NM" + F("1,7") + "\n09F1" + F("5") + F("6") +
                             F("10") + F("90") + F("0") + "\n";
    TFieldData read;
    TFileError error;
    ASSERT_TRUE(tess::ReadSdr(text, read, error));
    ASSERT_EQ(read.Skipped.size(), 1u);
    EXPECT_EQ(read.Skipped[0].Line, 4u);
    ASSERT_EQ(read.Setups.at(0).Observations.size(), 1u);
    EXPECT_FALSE(read.Setups[0].Observations[0].TargetHeight.has_value());
}

TEST(SdrReader, RefusesTextsThatAreNotSdr) {
    // The third text has a record but no header before it, and the last two are other survey
    // formats. All have to be refused as a whole, not read as a list of skipped lines.
    for (const std::string &text : {std::string(), std::string("\n \n"), std::string("10NMJOB\n"),
                                    WriteRw5(SampleTraverse()), WriteLandXml(SampleTraverse())}) {
        TFieldData read;
        TFileError error;
        EXPECT_FALSE(tess::ReadSdr(text, read, error));
        EXPECT_EQ(error.Kind, tess::TFileErrorKind::Format);
        EXPECT_NE(error.Reason.find("not an SDR33 file"), std::string::npos) << error.Reason;
    }
    const std::string large(tess::kMaxFieldFileBytes + 1, ' ');
    TFieldData read;
    TFileError error;
    // One byte over the limit. Blank text is refused as Format when it is short, so TooLarge shows
    // that the size is looked at first.
    EXPECT_FALSE(tess::ReadSdr(large, read, error));
    EXPECT_EQ(error.Kind, tess::TFileErrorKind::TooLarge);
}

TEST(SdrReader, ReadsNothingPastTheTextItIsGiven) {
    // The text ends inside a record: the bytes after it in memory are a
    // distance the reader must not see.
    const std::string whole = WriteSdr(AsSdr(SampleTraverse()));
    // Cuts the last face 2 record after its type (4 columns), its two ids (16 each) and three
    // characters of the distance.
    const std::size_t cut = whole.rfind("09F2") + 4 + 16 + 16 + 3;
    TFieldData read;
    TFileError error;
    // A view into whole, not a copy, so the rest of the distance really follows the last byte
    // given. A copied string would end there and hide a read past the end. The view is valid only
    // as long as whole is.
    ASSERT_TRUE(tess::ReadSdr(std::string_view(whole).substr(0, cut), read, error));
    const tess::TFieldObservation &last = read.Setups.back().Observations.back();
    ASSERT_TRUE(last.SlopeDistance.has_value());
    // The three characters left are read as 126. More digits here would mean the reader looked
    // past the end; the zenith column lies wholly behind the cut and so stays empty.
    EXPECT_DOUBLE_EQ(*last.SlopeDistance, 126.0);
    EXPECT_FALSE(last.Zenith.has_value());
}

TEST(SdrReader, PointsAgreeWithTotalOpenStation) {
    // Total Open Station reads numeric ids only, coordinates of up to 12
    // columns and every point with an elevation.
    TFieldData sample = AsSdr(SampleTraverse());
    // Puts numbers in place of the two ids that are not numeric. It has to be applied to points,
    // stations and targets alike, or the records would no longer refer to each other, and the new
    // numbers must not be in use in the sample.
    const auto numeric = [](std::string &id) {
        if (id == "CP7")
            id = "1002";
        else if (id == "RO1")
            id = "1000";
    };
    for (tess::TFieldPoint &point : sample.Points) {
        numeric(point.Name);
        point.Elevation = point.Elevation.value_or(50.0); // it needs one with every point
    }
    for (tess::TFieldSetup &setup : sample.Setups) {
        numeric(setup.Station);
        for (tess::TFieldObservation &observation : setup.Observations)
            numeric(observation.Target);
    }
    TSdrOptions options;
    // Keeps the coordinates short enough: with 4 decimals, 7 digits before the point still fit the
    // 12 columns.
    options.MaxDecimals = 4;
    const std::string text = WriteSdr(sample, options);
    TFieldData read;
    TFileError error;
    ASSERT_TRUE(tess::ReadSdr(text, read, error));
    const std::optional<std::vector<TOracleRow>> rows = TotalOpenStationPoints(text, "sokkia_sdr33");
    if (!rows)
        GTEST_SKIP() << "totalopenstation-cli-parser is not installed";
    // Together with the search by name this finds missing and extra points. The rows need not be
    // in the reader's order.
    ASSERT_EQ(rows->size(), read.Points.size());
    for (const tess::TFieldPoint &point : read.Points) {
        const auto row =
            std::find_if(rows->begin(), rows->end(), [&](const auto &r) { return r.Name == point.Name; });
        ASSERT_NE(row, rows->end()) << point.Name;
        // Both programs read the same written digits, so the rounding to 4 decimals does not count
        // as a difference. The elevations are not compared, some of them being filled in above.
        EXPECT_NEAR(row->Northing, point.Northing, 1e-9) << point.Name;
        EXPECT_NEAR(row->Easting, point.Easting, 1e-9) << point.Name;
    }
}

} // namespace
