// Where tessarovinda finds the window's program it hands the window, report
// and plot to: from its own folder only, beside it or among the private
// programs, never a file it cannot run.
#include "app/WindowProgram.h"
#include "app/Cli.h"
#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tess::cli {
namespace {

namespace fs = std::filesystem;

void Place(const fs::path &path, bool executable) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WindowProgramTest, FoundBesideThenAmongThePrivateProgramsAndOnlyWhenItRuns) {
    const fs::path root = fs::path(testing::TempDir()) / "window-program";
    const std::vector<std::string> candidates = WindowProgramCandidates((root / "bin").string());
    ASSERT_EQ(candidates.size(), 2u);
    const fs::path beside = candidates[0], installed = candidates[1];
    EXPECT_EQ(beside.parent_path(), root / "bin");
    EXPECT_EQ(fs::weakly_canonical(installed.parent_path()),
              fs::weakly_canonical(root / "libexec" / "tessarovinda"));
    EXPECT_EQ(beside.filename(), installed.filename());

    struct TCase {
        const char *what;
        bool besideMade, besideRuns, installedMade, installedRuns;
        int found; // 0 beside, 1 installed, -1 none
    };
    const TCase cases[] = {
        {"neither", false, false, false, false, -1},
        {"installed only", false, false, true, true, 1},
        {"both: the build tree's beside it", true, true, true, true, 0},
        {"beside but not executable", true, false, true, true, 1},
        {"none executable", true, false, true, false, -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        if (c.besideMade)
            Place(beside, c.besideRuns);
        if (c.installedMade)
            Place(installed, c.installedRuns);
        const std::string found = FindWindowProgram((root / "bin").string());
        EXPECT_EQ(found, c.found < 0 ? std::string() : candidates[static_cast<std::size_t>(c.found)]);
    }
    // A folder of that name is no program.
    fs::remove_all(root);
    fs::create_directories(beside);
    EXPECT_EQ(FindWindowProgram((root / "bin").string()), "");
    fs::remove_all(root);
}

// In the window's program every command of the table has its function: a
// build that left one out would send it back and forth.
TEST(WindowProgramTest, TheWindowsProgramRunsEveryCommand) {
    for (const TCommand *command : CommandLineCommands()) {
        SCOPED_TRACE(std::string(command->name));
        EXPECT_NE(command->run, nullptr);
    }
}

} // namespace
} // namespace tess::cli
