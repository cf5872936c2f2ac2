// The LandXML survey reader: written documents read back in every unit,
// elements it cannot use listed with their line and reason, documents that
// are not LandXML survey observations refused, and no entity ever expanded.
#include "files/field/FieldData.h"
#include "tests/files/field/FieldDataExpect.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldTestFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace fieldsample;
using tess::TFieldData;
using tess::TFileError;

// The sample as LandXML carries it, with a distance reduced by the
// instrument as well.
TFieldData AsLandXml(TFieldData data) {
    // Works on a copy, so the caller's sample stays as it was. The Format and Date set here are
    // what the reader has to report, not values it is given apart from the text.
    data.Format = tess::TFieldFormat::LandXml;
    data.Date = "2027-01-03";
    // Needs a first setup with at least one observation. The reference points into data, so the
    // two values set below are part of the returned sample.
    tess::TFieldObservation &sideShot = data.Setups[0].Observations.back();
    sideShot.HorizontalDistance = 33.1897;
    sideShot.HeightDifference = -1.1589;
    return data;
}

// For texts the reader must accept, even when it skips some of their elements. The check is not
// fatal: after a refusal the test goes on with whatever is in read, and the message printed here
// tells the cause.
TFieldData Read(const std::string &text) {
    TFieldData read;
    TFileError error;
    EXPECT_TRUE(tess::ReadLandXmlSurvey(text, read, error)) << error.Message();
    return read;
}

struct TUnitsCase {
    const char *Name;
    TLandXmlOptions Options;
};

class LandXmlRoundTrip : public testing::TestWithParam<TUnitsCase> {};

// The same expected data goes into the writer and the comparison, so the units of a case must
// cancel out: whatever the text uses, the values have to come back equal. The last check ties the
// line numbers kept in the data to the text.
TEST_P(LandXmlRoundTrip, ReadsBackWhatWasWritten) {
    const TFieldData expected = AsLandXml(SampleTraverse());
    const std::string text = WriteLandXml(expected, GetParam().Options);
    const TFieldData read = Read(text);
    ExpectSameFieldData(expected, read);
    ExpectLinesName(text, read);
}

// The lambda turns Name into the end of the test's name, so each Name must be unique and made of
// letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Units, LandXmlRoundTrip,
                         testing::Values(TUnitsCase{"DegreesMetres", {TAngle::Degrees, TLength::Metre}},
                                         TUnitsCase{"DmsUsFeet", {TAngle::PackedDms, TLength::UsSurveyFoot}},
                                         TUnitsCase{"GonFeet", {TAngle::Gon, TLength::Foot}},
                                         TUnitsCase{"RadiansMillimetres",
                                                    {TAngle::Radians, TLength::Millimetre}},
                                         TUnitsCase{"MilsMetres", {TAngle::Mil, TLength::Metre}}),
                         [](const auto &info) { return std::string(info.param.Name); });

// The written sample with text put in before the end of its Survey.
std::string WithInSurvey(const std::string &elements, std::size_t *firstLine = nullptr) {
    std::string text = WriteLandXml(AsLandXml(SampleTraverse()));
    // The search text includes the two blanks of the writer's indentation, so at is the start of a
    // line. If the writer laid out the end tag differently, find would give npos and the insert
    // below would throw.
    const std::size_t at = text.find("  </Survey>");
    if (firstLine)
        *firstLine = LineCount(text.substr(0, at)) + 1;
    return text.insert(at, elements);
}

struct TBadElementCase {
    const char *Name;
    std::string Elements; // put in before the end of the Survey
    std::size_t Offset;   // line of the fault among them, 1-based
    // Looked for inside the reported reason, so it may be just a part of it.
    const char *Reason;
};

class LandXmlBadElements : public testing::TestWithParam<TBadElementCase> {};

// The faulty elements go into an otherwise good document, which the reader must still accept. Only
// the last skipped entry is compared, so the fault a case is about has to be the last one its
// elements cause.
TEST_P(LandXmlBadElements, ListsTheLineAndReason) {
    const TBadElementCase &bad = GetParam();
    std::size_t first = 0;
    const TFieldData read = Read(WithInSurvey(bad.Elements, &first));
    ASSERT_FALSE(read.Skipped.empty());
    EXPECT_EQ(read.Skipped.back().Line, first + bad.Offset - 1);
    EXPECT_NE(read.Skipped.back().Reason.find(bad.Reason), std::string::npos) << read.Skipped.back().Reason;
    // Every observation of the sample is still there.
    const TFieldData clean = Read(WithInSurvey(""));
    // Not an equality, because a case may add a setup of its own. Added ones come after the
    // sample's, being inserted at the end of the Survey, so the same index means the same setup in
    // both.
    ASSERT_GE(read.Setups.size(), clean.Setups.size());
    for (std::size_t i = 0; i < clean.Setups.size(); ++i)
        EXPECT_EQ(read.Setups[i].Observations.size(), clean.Setups[i].Observations.size());
}

// Starts with the bracket that closes the RawObservation start tag, so the text before it in a
// case must stop after its last attribute. The target X9 is meant to be one the sample has no face
// 1 pointing to, which FaceTwoAlone relies on.
const std::string kTarget = "><TargetPoint pntRef=\"X9\"/></RawObservation>\n";

// An Offset of 2 goes with elements whose fault is on their second line. UnreadableFace gets there
// by a leading line break; in InsideASetupNotRead the setup on the first line has an unreadable
// height, and the observation inside it must be listed as well.
INSTANTIATE_TEST_SUITE_P(
    Elements, LandXmlBadElements,
    testing::Values(
        TBadElementCase{"UnreadableAngle",
                        "<RawObservation horizAngle=\"12,5\" slopeDistance=\"3\"" + kTarget, 1,
                        "unreadable horizAngle '12,5'"},
        TBadElementCase{"UnreadableFace", "\n<RawObservation directFace=\"maybe\" horizAngle=\"1\"" + kTarget,
                        2, "unreadable directFace 'maybe'"},
        TBadElementCase{"UnknownSetup", "<RawObservation setupID=\"nowhere\" horizAngle=\"1\"" + kTarget, 1,
                        "setupID 'nowhere' names no InstrumentSetup before it"},
        TBadElementCase{"FaceTwoAlone", "<RawObservation directFace=\"false\" horizAngle=\"181\"" + kTarget,
                        1, "face 2 without face 1 to X9"},
        TBadElementCase{"WithoutTarget", "<RawObservation horizAngle=\"1\"/>\n", 1,
                        "a RawObservation without its TargetPoint"},
        TBadElementCase{"SetupWithoutStation", "<InstrumentSetup id=\"s9\" instrumentHeight=\"1.5\"/>\n", 1,
                        "an InstrumentSetup without its station"},
        TBadElementCase{"InsideASetupNotRead",
                        "<InstrumentSetup id=\"s9\" stationName=\"Q\" instrumentHeight=\"x\">\n"
                        "<RawObservation horizAngle=\"1\"" +
                            kTarget + "</InstrumentSetup>\n",
                        2, "RawObservation belongs to the InstrumentSetup on line"},
        TBadElementCase{"SetupIdTwice", "<InstrumentSetup id=\"setup1\" stationName=\"Q\"/>\n", 1,
                        "a second InstrumentSetup with the id 'setup1'"},
        TBadElementCase{"ReducedObservation", "<ReducedObservation azimuth=\"12\"/>\n", 1,
                        "ReducedObservation is not read"},
        TBadElementCase{"BadCoordinates", "<CgPoints>\n<CgPoint name=\"P1\">100 abc</CgPoint></CgPoints>\n",
                        2, "unreadable coordinate of P1 'abc'"},
        // An entity reference stays the text it is: nothing is expanded.
        TBadElementCase{"EntityNotExpanded",
                        "<InstrumentSetup id=\"s9\" stationName=\"Q\" instrumentHeight=\"&x;\"/>\n", 1,
                        "unreadable instrumentHeight '&x;'"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(LandXmlSurveyReader, ListsObservationsBeforeAnySetupAndValuesWithoutUnits) {
    const TFieldData read =
        Read("<LandXML>\n<Survey>\n"
             "<RawObservation horizAngle=\"1\"><TargetPoint pntRef=\"2\"/></RawObservation>\n"
             "<InstrumentSetup id=\"a\" stationName=\"1\" instrumentHeight=\"1.5\"/>\n"
             "</Survey>\n</LandXML>\n");
    ASSERT_EQ(read.Skipped.size(), 2u);
    EXPECT_EQ(read.Skipped[0].Line, 3u);
    EXPECT_NE(read.Skipped[0].Reason.find("an observation before any station"), std::string::npos);
    EXPECT_EQ(read.Skipped[1].Line, 4u);
    EXPECT_NE(read.Skipped[1].Reason.find("no Units element gives the units"), std::string::npos);
}

TEST(LandXmlSurveyReader, ABacksightCircleWithoutAPointingIsItsPointing) {
    std::string text = WriteLandXml(AsLandXml(SampleTraverse()));
    const std::string backsight = "<Backsight>";
    // Changes the first Backsight only, the one of the first setup. The circle now stands in that
    // element, so the direction is still known once the pointings are gone.
    text.replace(text.find(backsight), backsight.size(), "<Backsight circle=\"12.5\" targetHeight=\"1.25\">");
    // The first setup's pointings to its backsight are taken out.
    std::size_t line;
    // Each pass finds one pointing to RO1 and erases its whole line, until none is left. This
    // keeps the XML well formed only while the writer puts a RawObservation and its TargetPoint on
    // one line.
    while ((line = text.find("<TargetPoint pntRef=\"RO1\"")) != std::string::npos) {
        const std::size_t start = text.rfind('\n', line) + 1;
        text.erase(start, text.find('\n', line) + 1 - start);
    }
    const TFieldData read = Read(text);
    // The pointing made from the circle must come first in its setup, before the pointings that
    // were written. The use of at() turns a missing one into an exception rather than a read out
    // of bounds.
    const tess::TFieldObservation &first = read.Setups.at(0).Observations.at(0);
    EXPECT_EQ(first.Target, "RO1");
    EXPECT_EQ(first.Role, tess::TFieldRole::Backsight);
    EXPECT_DOUBLE_EQ(*first.Horizontal, 12.5);
    EXPECT_DOUBLE_EQ(*first.TargetHeight, 1.25);
    // With no RawObservation to refer to, the line kept is that of the Backsight element.
    EXPECT_NE(LineAt(text, first.Line).find("<Backsight"), std::string::npos);
}

TEST(LandXmlSurveyReader, RefusesDocumentsThatAreNotSurveyObservations) {
    struct TCase {
        const char *Name;
        std::string Text;
        const char *Reason;
    };
    // Has the root, the Units and the Survey the other cases lack, so in the two DOCTYPE cases it
    // is the declaration ahead of it that must be named.
    const std::string survey = "<LandXML><Units><Metric linearUnit=\"meter\"/></Units><Survey/></LandXML>";
    // Truncated breaks off on its third line and InternalEntities has its DOCTYPE on the second,
    // after the XML declaration; both reasons must say so. The Utf16 text is given its length of 6
    // because it holds null bytes: without it the string would end after the third byte.
    const TCase cases[] = {
        {"NotXml", "OC,OP1\n", "not a readable XML document"},
        {"Truncated", "<LandXML>\n<Survey>\n<InstrumentSetup id=\"a\"", "(line 3)"},
        {"OtherRoot", "<kml><Survey/></kml>", "its root element is 'kml'"},
        {"NoSurvey", "<LandXML><CgPoints/></LandXML>", "without a Survey element"},
        {"InternalEntities",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY a \"1.5\"><!ENTITY b \"&a;&a;&a;\">]>\n" +
             survey,
         "document type declaration (DOCTYPE) is not read, nor the entities it may declare (line 2)"},
        {"ExternalEntity", "<!DOCTYPE LandXML SYSTEM \"file:///etc/passwd\">" + survey,
         "(DOCTYPE) is not read"},
        {"Utf16", std::string("\xff\xfe<\0L\0", 6), "UTF-16"},
    };
    for (const TCase &c : cases) {
        TFieldData read;
        TFileError error;
        EXPECT_FALSE(tess::ReadLandXmlSurvey(c.Text, read, error)) << c.Name;
        EXPECT_EQ(error.Kind, tess::TFileErrorKind::Format) << c.Name;
        EXPECT_NE(error.Reason.find(c.Reason), std::string::npos) << c.Name << ": " << error.Reason;
    }
    TFieldData read;
    TFileError error;
    // One byte over the limit and nothing but blanks. It is no XML either, so getting TooLarge
    // instead of Format shows that the size decides first.
    EXPECT_FALSE(tess::ReadLandXmlSurvey(std::string(tess::kMaxFieldFileBytes + 1, ' '), read, error));
    EXPECT_EQ(error.Kind, tess::TFileErrorKind::TooLarge);
}

} // namespace
