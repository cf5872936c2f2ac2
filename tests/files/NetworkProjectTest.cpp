// The network project file: read back as written, fields it does not know
// kept through a save, every bad field named, member paths relative to the
// project's folder.
#include "files/NetworkProject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace tess;

TEST(NetworkProject, SavedAndReadBackWithUnknownFieldsKept) {
    // There is an unknown field at each of four levels: crew at the top, note in a member, colour
    // in the settings and standard inside relativePrecision. A save that rebuilt any of these
    // objects from the known fields alone would lose one. The second member and sigmaDistanceMm
    // show what is absent.
    const std::string text = R"({"version": 1, "crew": "B", "members": [{"path": "a.trv", "note": "day 1"},
        {"path": "field/b.gsi"}], "settings": {"sigmaAngleSec": 3, "datum": "free", "confidence": 0.99,
        "relativePrecision": {"mm": 20, "ppm": 50, "standard": "ALTA"}, "colour": "red"}})";
    TNetworkProject project;
    TFileError error;
    ASSERT_TRUE(ReadNetworkProject(text, project, error)) << error.Message();
    EXPECT_EQ(project.Members, (std::vector<std::string>{"a.trv", "field/b.gsi"}));
    EXPECT_EQ(project.Settings.SigmaAngleSec, 3.0);
    EXPECT_EQ(project.Settings.SigmaDistanceMm, 3.0); // absent: the default
    EXPECT_TRUE(project.Settings.Free);
    EXPECT_EQ(project.Settings.Confidence, 0.99);
    // The text has no switch for this; giving relativePrecision is what turns the test on.
    EXPECT_TRUE(project.Settings.TestRelative);

    // A new member and a changed setting make the save merge edits into the kept fields, not just
    // copy the old text.
    project.Members.push_back("c.trv");
    project.Settings.SigmaDistancePpm = 1.5;
    const std::string path = testing::TempDir() + "tess_network_project.trvnet";
    ASSERT_TRUE(SaveNetworkProject(path, project, error)) << error.Message();
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    // Parsed as plain JSON, since the fields checked here are unknown to the project type and
    // reading it back through that type would not show them.
    const nlohmann::json doc = nlohmann::json::parse(written.str());
    EXPECT_EQ(doc["crew"], "B");
    EXPECT_EQ(doc["members"][0]["note"], "day 1");
    EXPECT_EQ(doc["members"][2]["path"], "c.trv");
    EXPECT_EQ(doc["settings"]["colour"], "red");
    EXPECT_EQ(doc["settings"]["relativePrecision"]["standard"], "ALTA");
    EXPECT_EQ(doc["settings"]["sigmaDistancePpm"], 1.5);

    TNetworkProject again;
    ASSERT_TRUE(LoadNetworkProject(path, again, error)) << error.Message();
    EXPECT_EQ(again.Members, project.Members);
    EXPECT_EQ(again.Settings.SigmaDistancePpm, 1.5);
    EXPECT_TRUE(again.Settings.Free);
}

TEST(NetworkProject, BadDocumentsAreRefusedNamingTheField) {
    const struct {
        const char *text;
        const char *reason; // a part of the message
    } cases[] = {
        {R"({"version": 1, "members": [)", "damaged"},
        {R"([1, 2])", "a JSON object"},
        {R"({"members": []})", "no version"},
        {R"({"version": 2})", "version 2"},
        {R"({"version": 1, "members": {"path": "a"}})", "members: a list"},
        {R"({"version": 1, "members": [{"name": "a"}]})", "members[0]"},
        {R"({"version": 1, "members": [{"path": ""}]})", "members[0]"},
        {R"({"version": 1, "settings": {"confidence": 1.5}})", "settings.confidence"},
        {R"({"version": 1, "settings": {"sigmaAngleSec": "5"}})", "settings.sigmaAngleSec"},
        {R"({"version": 1, "settings": {"sigmaAngleSec": 0}})", "settings:"},
        {R"({"version": 1, "settings": {"datum": "loose"}})", "settings.datum"},
        {R"({"version": 1, "settings": {"relativePrecision": {"mm": 0, "ppm": 0}}})", "settings.relativePrecision"},
        {R"({"version": 1, "settings": {"sigmaDirectionSec": -1}})", "settings.sigmaDirectionSec"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TNetworkProject project;
        // Set beforehand to show that a refused read leaves the caller's project as it was, even
        // when the fault comes late in the text.
        project.Members = {"kept.trv"};
        TFileError error;
        EXPECT_FALSE(ReadNetworkProject(c.text, project, error));
        EXPECT_EQ(error.Kind, TFileErrorKind::Format);
        // Only a part of the message is compared, so the wording around the field's name may
        // change without touching the cases.
        EXPECT_NE(error.Message().find(c.reason), std::string::npos) << error.Message();
        EXPECT_EQ(project.Members, std::vector<std::string>{"kept.trv"});
    }
    // A damaged document names the byte where reading stopped.
    TNetworkProject project;
    TFileError error;
    ASSERT_FALSE(ReadNetworkProject("{\"version\": 1,, }", project, error));
    // Counted from zero: the first comma is byte 13, and the second, where a field name should
    // start, is byte 14.
    EXPECT_EQ(error.Offset, 14);
}

TEST(NetworkProject, MemberPathsAreRelativeToTheProjectFolder) {
    // The first argument is the project file itself, not its folder; paths are taken from the
    // folder that holds it. The test creates none of these files, so the paths need not exist.
    EXPECT_EQ(StoredMemberPath("/survey/job/net.trvnet", "/survey/job/a.trv"), "a.trv");
    EXPECT_EQ(StoredMemberPath("/survey/job/net.trvnet", "/survey/job/day2/b.gsi"), "day2/b.gsi");
    EXPECT_EQ(StoredMemberPath("/survey/job/net.trvnet", "/survey/other/c.trv"), "../other/c.trv");
    // The .. is folded away, so the result is /survey/other/c.trv and not
    // /survey/job/../other/c.trv. It undoes the stored form checked in the line above.
    EXPECT_EQ(ResolveMemberPath("/survey/job/net.trvnet", "../other/c.trv"), "/survey/other/c.trv");
    EXPECT_EQ(ResolveMemberPath("/survey/job/net.trvnet", "day2/b.gsi"), "/survey/job/day2/b.gsi");
}
