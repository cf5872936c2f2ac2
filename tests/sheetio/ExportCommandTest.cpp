// "tessarovinda export": the computed workbook in the format the option or
// the file name chooses, with the exit status and error lines of "compute".
#include "tests/sheetio/SheetioTestSupport.h"

#include "app/Cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tess::test {
namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun Export(std::vector<std::string> args) {
    args.insert(args.begin(), "export");
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Example(const std::string &name) {
    return std::string(TESS_SOURCE_DIR) + "/examples/" + name;
}

TEST(ExportCommand, WritesEachFormatByExtensionOrOption) {
    ScratchFolder folder;
    struct Case {
        std::vector<std::string> options;
        const char *file;
        std::string start; // the file's first bytes
    };
    const std::string ole = "\xD0\xCF\x11\xE0";
    const Case cases[] = {
        {{}, "r.xlsx", "PK\x03\x04"},
        {{}, "r.xls", ole},
        {{"--format", "xls5"}, "r5.xls", ole},
        {{"--format", "xls2"}, "r2.xls", std::string("\x09\x00\x04\x00\x02\x00", 6)},
        {{}, "r.ODS", "PK\x03\x04"},
        {{}, "r.csv", "\xEF\xBB\xBFTRAVERSE COMPUTATION,"},
        {{}, "r.wikitable_wikimedia", "{| class=\"wikitable\""},
        {{"--format", "csv"}, "r.txt", "\xEF\xBB\xBFTRAVERSE COMPUTATION ON UTM,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = {Example("closed-loop.txt"), folder.file(c.file)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        if (std::string(c.file) == "r.txt")
            args.insert(args.end(), {"--utm-scale", "0.9996"});
        const CommandRun run = Export(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadFileText(folder.file(c.file)).substr(0, c.start.size()), c.start);
    }
}

TEST(ExportCommand, ADocumentCarriesItsProjectInformation) {
    ScratchFolder folder;
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine({"convert", Example("closed-loop.txt"), folder.file("doc.trv"), "--organization",
                              "กรมที่ดิน, \"Survey\"", "--utm-elevation", "12"},
                             out, err),
              0)
        << err.str();
    const CommandRun run = Export({folder.file("doc.trv"), folder.file("doc.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string csv = ReadFileText(folder.file("doc.csv"));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2)),
              "\xEF\xBB\xBFTRAVERSE COMPUTATION ON UTM,,,,,,,,,,,,,\r\n\"กรมที่ดิน, \"\"Survey\"\"\",,,,,,,,,,,,,");
}

TEST(ExportCommand, BadUsageAndBadInputAreRefused) {
    ScratchFolder folder;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{Example("closed-loop.txt"), folder.file("r.txt")},
         2,
         "is not known by its extension: give --format"},
        {{Example("closed-loop.txt"), folder.file("r.xlsx"), "--format", "xlsm"}, 2, "--format is one of"},
        {{Example("closed-loop.txt")}, 2, "export needs an input and an output file"},
        {{Example("closed-loop.txt"), folder.file("r.xlsx"), "--utm-scale", "x"},
         2,
         "--utm-scale needs a number"},
        {{folder.file("missing.txt"), folder.file("r.xlsx")}, 1, folder.file("missing.txt")},
        {{Example("closed-loop.txt"), folder.file("no/r.xlsx")},
         1,
         "cannot write " + folder.file("no/r.xlsx")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const CommandRun run = Export(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find("tessarovinda: "), std::string::npos);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Usage:") != std::string::npos, c.status == 2);
    }
}

} // namespace
} // namespace tess::test
