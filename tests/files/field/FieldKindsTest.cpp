// The field kinds of the reader registry: chosen by --format, by extension
// in any case, else by content; a file no kind takes is named as such.
#include "files/InputKinds.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tess;

TEST(FieldKinds, ChosenByFormatNameExtensionOrContent) {
    const std::string gsi = "*110001+0000000000000102 88...0+0000000000001550 \r\n";
    const std::string table = "BM1\t\t\t\t1000\t2000\n";
    struct TCase {
        std::string Path, Text;
        const char *Kind; // null: none
    };
    const TCase cases[] = {
        {"job.gsi", table, "gsi"}, // the name decides, whatever the content
        {"JOB.GSI", gsi, "gsi"},
        {"job.txt", gsi, "gsi"},
        {"job", "  \n110001+00000102 88...0+00001550 \n", "gsi"},
        {"job.txt", table, nullptr},
        {"job.xml", "<LandXML><Survey/></LandXML>", "landxml"},
        {"job.xml", "<LandXML><CgPoints/></LandXML>", nullptr},
        {"JOB.SDR", "", "sdr"},
        {"job.rw5", "", "rw5"},
        {"job", "", nullptr},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path + ": " + c.Text);
        const TFieldKind *kind = FieldKindToImport(c.Path, c.Text);
        if (c.Kind == nullptr) {
            EXPECT_EQ(kind, nullptr);
        } else {
            ASSERT_NE(kind, nullptr);
            EXPECT_STREQ(kind->FormatName, c.Kind);
        }
    }
    ASSERT_NE(FieldKindOfFormatName("gsi"), nullptr);
    EXPECT_EQ(FieldKindOfFormatName("GSI"), nullptr);
    EXPECT_EQ(FieldKindsText(), "Leica GSI (.gsi), Sokkia SDR33 (.sdr), Carlson RW5 (.rw5) or LandXML survey (.xml)");
    EXPECT_TRUE(IsLandXmlSurveyText("<?xml version=\"1.0\"?><LandXML><Survey><InstrumentSetup/></Survey></LandXML>"));
    EXPECT_FALSE(IsLandXmlSurveyText("<LandXML><CgPoints/></LandXML>"));
    // The traverse kinds of Open and compute do not take field files.
    EXPECT_EQ(InputKindOfName("job.gsi"), nullptr);
}

TEST(FieldKinds, AFolderOrAMissingFileIsRefused) {
    std::string text;
    TFileError error;
    EXPECT_FALSE(ReadFieldFile(testing::TempDir(), text, error));
    EXPECT_EQ(error.Reason, "it is a folder, not a field file");
    EXPECT_FALSE(ReadFieldFile(testing::TempDir() + "no-such-field-file.gsi", text, error));
    EXPECT_EQ(error.Kind, TFileErrorKind::System);
}
