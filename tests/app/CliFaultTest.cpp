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
#include <sched.h>
#include <sys/mount.h>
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
            // The workbook writer fails in its own file in memory, with the same reason.
            const std::string reason = std::string(c.name) == "export" ? ": xlsx: writing: " : ": cannot write the new file: ";
            return r.err.find("cannot write " + out + reason) != std::string::npos &&
                   r.err.ends_with(": File too large\n");
        });
}

// A computation sheet of 990 stations: an xlsx whose sheet part is near
// 1 MB, its package 150 KB.
std::string LongTraverse(const std::string &folder) {
    const std::string path = folder + "/long.txt";
    std::ofstream out(path);
    out << "BM1\t\t\t\t1521304.512\t671250.118\n\t\t\n"
        << "BM2\t125.0652\t\t\t1521010.337\t671402.905\n\t\t\t201.121\n";
    for (int i = 1; i < 990; ++i)
        out << "T" << i << "\t180.0000\n\t\t\t100.000\n";
    out << "BM3\t202.4046\t\t\t1421233.345\t672480.743\n\t\t\n"
        << "BM4\t\t\t\t1421547.423\t672744.286\n";
    return path;
}

// The xlsx writer's parts go through files of their own in the temporary
// folder before they are packed: a file-size limit that cuts one of them, or
// the package, at any size fails the export with the system's reason and
// keeps the previous file.
TEST_F(CommandFaults, AFileSizeLimitThatCutsAnXlsxPartFailsTheExport) {
    const std::string table = LongTraverse(Folder);
    const std::string out = Folder + "/out.xlsx";
    // Below the package's size, between it and the sheet part's, near the
    // sheet part's own.
    for (const rlim_t limit : {rlim_t{4096}, rlim_t{16384}, rlim_t{65536}, rlim_t{200000}, rlim_t{500000},
                               rlim_t{900000}}) {
        SCOPED_TRACE(limit);
        std::ofstream(out) << "previous";
        const int status = InChild([&] {
            rlimit size{};
            getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = limit;
            setrlimit(RLIMIT_FSIZE, &size);
            const TRun r = RunCli({"export", table, out});
            std::fprintf(stderr, "%s", r.err.c_str());
            return r.status == 1 && r.err.starts_with("tessarovinda: cannot write " + out + ": xlsx: ") &&
                           r.err.ends_with(": File too large\n")
                       ? 0
                       : 1;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadFile(out), "previous");
    }
    // Without a limit the same export goes through: the limits above are what failed it.
    const TRun r = RunCli({"export", table, out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(fs::file_size(out), 100000u);
}

// A full temporary folder: a small file system of its own, filled, in a
// mount namespace of the child (as the superuser, or in a user namespace of
// its own). Every part then comes out empty; the export fails with the
// system's reason and keeps the previous file.
TEST_F(CommandFaults, AFullTemporaryFolderFailsTheXlsxExport) {
    const std::string table = LongTraverse(Folder);
    const std::string out = Folder + "/out.xlsx";
    const std::string temporary = Folder + "/tmp";
    fs::create_directory(temporary);
    std::ofstream(out) << "previous";
    constexpr int NoNamespace = 77;
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const int status = InChild([&] {
        if (unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return NoNamespace;
        if (uid != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1";
        }
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", temporary.c_str(), "tmpfs", 0, "size=64k") != 0)
            return NoNamespace;
        {
            std::ofstream fill(temporary + "/fill", std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), block.size()))
                ;
        }
        setenv("TMPDIR", temporary.c_str(), 1);
        const TRun r = RunCli({"export", table, out});
        std::fprintf(stderr, "%s", r.err.c_str());
        return r.status == 1 &&
                       r.err.starts_with("tessarovinda: cannot write " + out + ": xlsx: ") &&
                       r.err.ends_with(" in the temporary folder " + temporary + ": No space left on device\n")
                   ? 0
                   : 1;
    });
    if (status == NoNamespace)
        GTEST_SKIP() << "this system gives a test no mount namespace for a small file system";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(out), "previous");
    EXPECT_EQ(Entries(Folder), (std::vector<std::string>{"long.txt", "out.xlsx", "tmp"}));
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
