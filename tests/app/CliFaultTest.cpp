// Faults every command meets the same way: an empty output name, a link
// planted in a shared folder, a file-size limit, a full disk, a FIFO or a
// huge sparse file as input, and outside text with terminal control characters in the
// error line. One table of commands, one loop per fault.
#include "app/Cli.h"
#include "dxf/DxfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tess;
namespace fs = std::filesystem;

// A full disk, without mounting one: while FullDisk is set (in a child
// process only), every write into a regular file fails as a full file
// system fails it. Defined in the program itself, this write takes the place
// of the C library's for every caller; all other writes go through.
namespace {
volatile bool FullDisk = false;
}

extern "C" ssize_t write(int fd, const void *data, size_t size) {
    using TWrite = ssize_t (*)(int, const void *, size_t);
    static const auto next = reinterpret_cast<TWrite>(dlsym(RTLD_NEXT, "write"));
    struct stat info {};
    if (FullDisk && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, data, size);
}

namespace {

struct TRun {
    int status;
    std::string err;
};

TRun RunCli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, err.str()};
}

// Runs body in a child process, ended by SIGALRM after a minute so that a
// command that hangs fails the test instead of stalling it; returns the
// child's exit status, or -signal.
int InChild(const std::function<int()> &body) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(60);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string Source(const std::string &name) {
    return std::string(TESS_SOURCE_DIR) + "/" + name;
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Entries(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The error line of a failed command: one line, no control character
// but its line break.
void ExpectOneCleanLine(const std::string &err) {
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(std::none_of(err.begin(), err.end() - (err.empty() ? 0 : 1), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    })) << err;
}

// Every command that writes a file, given the name of its output.
struct TOutputCommand {
    const char *name;
    const char *extension;
    std::function<std::vector<std::string>(const std::string &out)> args;
};

const std::string kTable = Source("examples/link-traverse.txt");
const std::string kDocument = Source("examples/link-traverse.trv");
const std::string kBase = Source("resources/Drawing_bm_tbm.dxf");

const std::vector<TOutputCommand> &OutputCommands() {
    static const std::vector<TOutputCommand> commands = {
        {"convert to a document", ".trv",
         [](const std::string &o) {
             return std::vector<std::string>{"convert", kTable, o};
         }},
        {"convert to table text", ".txt",
         [](const std::string &o) {
             return std::vector<std::string>{"convert", kDocument, o};
         }},
        {"export", ".xlsx",
         [](const std::string &o) {
             return std::vector<std::string>{"export", kTable, o};
         }},
        {"report", ".pdf",
         [](const std::string &o) {
             return std::vector<std::string>{"report", kTable, "--pdf", o};
         }},
        {"plot --dxf", ".dxf",
         [](const std::string &o) {
             return std::vector<std::string>{"plot", kTable, "--dxf", o, "--base", kBase};
         }},
        {"plot --png", ".png",
         [](const std::string &o) {
             return std::vector<std::string>{"plot", kTable, "--png", o, "--base", kBase};
         }},
        {"dxf --write", ".dxf",
         [](const std::string &o) {
             return std::vector<std::string>{"dxf", kBase, "--write", o};
         }},
    };
    return commands;
}

// Every command that reads outside data, given the name of its input.
struct TInputCommand {
    const char *name;
    std::function<std::vector<std::string>(const std::string &in, const std::string &scratch)> args;
};

const std::vector<TInputCommand> &InputCommands() {
    static const std::vector<TInputCommand> commands = {
        {"compute a table",
         [](const std::string &i, const std::string &) {
             return std::vector<std::string>{"compute", i};
         }},
        {"info of a document",
         [](const std::string &i, const std::string &) {
             return std::vector<std::string>{"info", i + ".trv"};
         }},
        {"dxf",
         [](const std::string &i, const std::string &) {
             return std::vector<std::string>{"dxf", i};
         }},
        {"plot --base",
         [](const std::string &i, const std::string &s) {
             return std::vector<std::string>{"plot", kTable, "--dxf", s + "/plot.dxf", "--base", i};
         }},
    };
    return commands;
}

class CommandFaults : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = ::testing::TempDir() + "tess_cli_faults_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }
    std::string Folder;
};

} // namespace

TEST_F(CommandFaults, AnEmptyOutputNameIsBadUsageAndWritesNothing) {
    for (const TOutputCommand &c : OutputCommands()) {
        SCOPED_TRACE(c.name);
        const TRun r = RunCli(c.args(""));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("empty"), std::string::npos) << r.err;
    }
}

// Runs every output command over a previous file, in a child process under
// the fault set up by `fault`; each must fail as `failed` says, keep the
// previous file and leave nothing beside it.
void ExpectEveryOutputFailsKeepingThePrevious(
    const std::string &folder, const std::function<void()> &fault,
    const std::function<bool(const TOutputCommand &, const std::string &out, const TRun &)> &failed) {
    for (const TOutputCommand &c : OutputCommands()) {
        SCOPED_TRACE(c.name);
        const std::string out = folder + "/out" + c.extension;
        std::ofstream(out) << "previous";
        const int status = InChild([&] {
            fault();
            const TRun r = RunCli(c.args(out));
            FullDisk = false; // standard error may itself be a file (a test log), which the full disk would refuse
            std::fprintf(stderr, "%s", r.err.c_str());
            return r.status == 1 && failed(c, out, r) ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadFile(out), "previous");
        EXPECT_EQ(Entries(folder), std::vector<std::string>{std::string("out") + c.extension});
        fs::remove(out);
    }
}

// Beyond the file-size limit (SIGXFSZ at its default, which would kill the
// process) every output fails, naming the file and, where the program writes
// it itself, the system's reason.
TEST_F(CommandFaults, AFileSizeLimitFailsTheSaveAndKeepsThePreviousFile) {
    ExpectEveryOutputFailsKeepingThePrevious(
        Folder,
        [] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit size{};
            getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = 100;
            setrlimit(RLIMIT_FSIZE, &size);
        },
        [](const TOutputCommand &c, const std::string &out, const TRun &r) {
            // The workbook writer fails in its own temporary file, with its own reason.
            const std::string reason =
                std::string(c.name) == "export" ? "" : ": cannot write the new file: File too large";
            return r.err.find("cannot write " + out + reason) != std::string::npos;
        });
}

// On a full disk every output fails with the system's own words.
TEST_F(CommandFaults, AFullDiskFailsTheSaveWithItsReasonAndKeepsThePreviousFile) {
    ExpectEveryOutputFailsKeepingThePrevious(
        Folder, [] { FullDisk = true; },
        [](const TOutputCommand &, const std::string &out, const TRun &r) {
            return r.err == "tessarovinda: cannot write " + out + ": cannot write the new file: No space left on device\n";
        });
}

// A link that another user planted in a shared sticky folder is not
// followed by any output: the file it names stays as it was.
TEST_F(CommandFaults, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "planting a link that belongs to another user needs the superuser";
    const std::string shared = Folder + "/shared";
    fs::create_directory(shared);
    chmod(shared.c_str(), 01777);
    const std::string victim = Folder + "/victim";
    std::ofstream(victim) << "victim";
    for (const TOutputCommand &c : OutputCommands()) {
        SCOPED_TRACE(c.name);
        const std::string link = shared + "/out" + c.extension;
        fs::create_symlink(victim, link);
        ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
        const TRun r = RunCli(c.args(link));
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("belongs to another user"), std::string::npos) << r.err;
        ExpectOneCleanLine(r.err);
        EXPECT_EQ(ReadFile(victim), "victim");
        fs::remove(link);
    }
}

// Outside text in an error line never reaches the terminal raw: an output
// path with a line break and an escape sequence, and the values of
// --format and --paper.
TEST_F(CommandFaults, ControlCharactersOfPathsAndValuesAreEscaped) {
    const std::string hostile = Folder + "/missing\x1b[2J\n\xc2\x9b" + "31m/out";
    for (const TOutputCommand &c : OutputCommands()) {
        SCOPED_TRACE(c.name);
        const TRun r = RunCli(c.args(hostile + c.extension));
        EXPECT_EQ(r.status, 1) << r.err;
        ExpectOneCleanLine(r.err);
        EXPECT_EQ(r.err.find("\xc2\x9b"), std::string::npos);
        EXPECT_NE(r.err.find("\\x1B[2J\\n"), std::string::npos) << r.err;
    }
    for (const TInputCommand &c : InputCommands()) {
        SCOPED_TRACE(c.name);
        const TRun r = RunCli(c.args(hostile, Folder));
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\\x1B[2J"), std::string::npos) << r.err;
    }
    const std::vector<std::string> values[] = {
        {"export", kTable, Folder + "/out.xlsx", "--format", "x\x1b[2Jy"},
        {"report", kTable, "--pdf", Folder + "/out.pdf", "--paper", "x\x1b[2Jy"},
    };
    for (const std::vector<std::string> &args : values) {
        SCOPED_TRACE(args[0]);
        const TRun r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\"x\\x1B[2Jy\""), std::string::npos) << r.err;
    }
}

// A FIFO with no writer, a device and a sparse file far above the reader's
// limit are refused at once by every reader, and a command whose input
// fails writes nothing.
TEST_F(CommandFaults, InputThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    const std::string fifo = Folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((fifo + ".trv").c_str(), 0600), 0);
    const std::string sparse = Folder + "/sparse";
    for (const std::string &name : {sparse, sparse + ".trv"}) {
        std::ofstream(name) << "0\nSECTION\n";
        fs::resize_file(name, dxf::kMaxDxfFileBytes + 1);
    }
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {sparse, "too large"},
    };
    for (const Case &k : cases) {
        for (const TInputCommand &c : InputCommands()) {
            SCOPED_TRACE(std::string(c.name) + " of " + k.input);
            if (k.input == "/dev/zero" && std::string(c.name) == "info of a document")
                continue; // /dev/zero.trv does not exist
            const std::vector<std::string> args = c.args(k.input, Folder);
            const int status = InChild([&] {
                const TRun r = RunCli(args);
                std::fprintf(stderr, "%s", r.err.c_str());
                return r.status == 1 && r.err.find(k.expected) != std::string::npos ? 0 : 1;
            });
            EXPECT_EQ(status, 0);
            EXPECT_FALSE(fs::exists(Folder + "/plot.dxf"));
        }
    }
}
