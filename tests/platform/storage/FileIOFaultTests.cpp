// Real faults under the atomic write: a full disk, a file-size limit, failing
// system calls (injected with libfiu's fiu-run), a read-only file system and a
// user without permission. Each test skips, saying why, where this machine
// cannot make its fault (not root, no mount permission, no fiu-run).

#include "StorageTestSupport.h"
#include "support/HeadlessFixture.h"
#include "support/TmpfsMount.h"

#include <platform/storage/FileIO.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; RunChild copies the child's environment from it.
extern char** environ;

using namespace platform::foundation;
using namespace platform::storage;
using namespace storagetests;

namespace {

// The child write: this test binary started again with these variables does
// one fileio::WriteAtomically and ends, before any test runs, with an exit
// status that tells the outcome.
constexpr char childPathVariable[] = "QUILLORA_TEST_CHILD_WRITE";
// A decimal count of bytes; when it is missing the child writes an empty file.
constexpr char childSizeVariable[] = "QUILLORA_TEST_CHILD_SIZE";
// Optional: without it the child keeps the file size limit it inherited.
constexpr char childFileSizeLimitVariable[] = "QUILLORA_TEST_CHILD_FSIZE";

constexpr int childSucceeded = 0;
constexpr int childFailedOtherwise = 1;
// Exit statuses have 8 bits, shared out in bands: 64 to 127 for an IOException and 128 to 191 for
// refused access, each with the error number added. EIO, which is 5, gives 69 and EACCES, which is
// 13, gives 141. Numbers must stay below 64 or they would run into the next band.
constexpr int IoFailure(int error) { return 64 + error; }
constexpr int AccessFailure(int error) { return 128 + error; }

// Runs in the child only. It applies the limit if one was given, does a single write of x
// characters and turns the outcome into one of the statuses above.
int RunChildWrite(char const* path)
{
    if (char const* limit = std::getenv(childFileSizeLimitVariable)) {
        // The write must see EFBIG, not die of SIGXFSZ.
        auto const bytes = static_cast<rlim_t>(std::strtoull(limit, nullptr, 10));
        // The limit binds the whole process, which is why the write has its own: set in the test
        // process, it would also hit the test's other files.
        rlimit const fileSize { bytes, bytes };
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return childFailedOtherwise;
        std::signal(SIGXFSZ, SIG_IGN);
    }
    char const* size = std::getenv(childSizeVariable);
    std::string const bytes(size ? std::strtoull(size, nullptr, 10) : 0, 'x');
    try {
        fileio::WriteAtomically(path, bytes);
        return childSucceeded;
    } catch (UnauthorizedAccessException const& error) {
        // The mask keeps the number within the 64 values of its band.
        return AccessFailure(error.ErrorNumber() & 63);
    } catch (IOException const& error) {
        return IoFailure(error.ErrorNumber() & 63);
    } catch (...) {
        return childFailedOtherwise;
    }
}

// Initialised before main, so a child never reaches GoogleTest, and _Exit ends it without running
// destructors or exit handlers. RunChildWrite reads only constexpr globals of this file, so the
// order of initialisation does not matter to it. Without the path variable this does nothing and
// the tests run as usual.
[[maybe_unused]] int const childWrite = [] {
    if (char const* path = std::getenv(childPathVariable))
        std::_Exit(RunChildWrite(path));
    return 0;
}();

// Reverses the two functions above for failure messages: 69 reads as an IOException with the text
// for error 5. Anything outside both bands, -1 included, is shown as the bare number.
std::string DescribeStatus(int status)
{
    if (status >= 128 && status < 192)
        return "UnauthorizedAccessException, " + std::string(std::strerror(status - 128));
    if (status >= 64 && status < 128)
        return "IOException, " + std::string(std::strerror(status - 64));
    return "status " + std::to_string(status);
}

// Runs the command with these variables added to (or replacing those of)
// the environment; yields its exit status, or -1 when it could not start or
// did not exit.
int RunChild(std::vector<std::string> const& command, std::vector<std::string> const& variables)
{
    // The caller's variables go in first, and inherited entries of the same name are then left
    // out, so no name from the caller appears twice.
    std::vector<std::string> environment = variables;
    for (char** entry = environ; *entry; ++entry) {
        std::string_view const existing(*entry);
        auto const replaced = std::any_of(variables.begin(), variables.end(), [&](std::string const& variable) {
            // The names are compared with their equals sign, so PATH= does not match PATHEXT=
            // merely by sharing a beginning.
            return existing.substr(0, existing.find('=') + 1) == variable.substr(0, variable.find('=') + 1);
        });
        if (!replaced)
            environment.emplace_back(existing);
    }
    std::vector<char*> argv;
    // The arrays point into the strings of command and environment, so neither may change from
    // here until the spawn. The cast only suits the signature of posix_spawn, which does not
    // modify the strings.
    for (auto const& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto const& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    pid_t pid;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait; giving up then would lose the child's status and leave it
    // unreaped.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child killed by a signal gives -1, which no exit status can equal, so a crash is not taken
    // for a result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ChildWriteVariables(std::filesystem::path const& path, std::size_t size)
{
    return { std::string(childPathVariable) + "=" + path.string(),
        std::string(childSizeVariable) + "=" + std::to_string(size) };
}

std::string TestBinary()
{
    // The link names the running executable whatever the working directory or the name it was
    // started by.
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// The AddressSanitizer runtime this binary runs with, or empty.
std::string SanitizerRuntime()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // The path is the last column of a maps line and the columns before it hold no slash, so
        // the first slash starts the path.
        auto const path = line.find('/');
        if (path != std::string::npos && line.find("/libasan.so", path) != std::string::npos)
            return line.substr(path);
    }
    return {};
}

bool OnPath(std::string const& program)
{
    char const* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    // Takes one folder off the front at each turn: "/usr/bin:/bin" gives /usr/bin, then /bin, and
    // a rest without a colon is the last. Empty entries are skipped.
    while (!rest.empty()) {
        auto const colon = rest.find(':');
        auto const folder = std::string(rest.substr(0, colon));
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

using testsupport::TmpfsMount;

class FileIOFaultTests : public testsupport::HeadlessTest {
protected:
    // The target with its known bytes, alone in its folder.
    std::filesystem::path MakeTarget(std::filesystem::path const& folder, mode_t mode = 0644)
    {
        auto const target = folder / "notes.txt";
        WriteFileBytes(target, original);
        ::chmod(target.c_str(), mode);
        return target;
    }

    // Checks both sides of a failed atomic write: the old bytes are intact, and the folder lists
    // the target alone. This works only when the target is the sole item in its folder.
    static void ExpectUntouched(std::filesystem::path const& target)
    {
        EXPECT_EQ(ReadFileBytes(target), original);
        EXPECT_EQ(ItemNames(target.parent_path()), std::vector<std::string> { target.filename().string() })
            << "a temporary file was left behind";
    }

    static inline std::string const original = "the text as it was, byte for byte\n";
    testsupport::TemporaryFolder files;
};

} // namespace

TEST_F(FileIOFaultTests, DiskFullFailsAndKeepsTheFile)
{
    // The 256 KiB written below are four times the size of the whole file system, so the space
    // must run out partway.
    TmpfsMount small(files.Path() / "small", "size=64k");
    if (!small.Mounted())
        GTEST_SKIP() << "cannot mount a 64 KiB tmpfs to fill (" << small.Error() << ")";
    auto const target = MakeTarget(files.Path() / "small");

    try {
        Run(FileIO::WriteTextAsync(std::make_shared<StorageFile>(target.string()), std::string(256 * 1024, 'x')));
        ADD_FAILURE() << "the write did not fail";
    } catch (IOException const& error) {
        EXPECT_EQ(error.ErrorNumber(), ENOSPC) << error.what();
        // The error names the file the caller asked for, not a temporary one.
        EXPECT_EQ(error.Path(), target.string());
    }
    ExpectUntouched(target);

    // The space of the failed attempt came back: nothing holds it open.
    fileio::WriteAtomically(target.string(), std::string(40 * 1024, 'y'));
    // The 40 KiB fit into the 64 KiB only if the failed attempt gave back what it had filled.
    EXPECT_EQ(ReadFileBytes(target), std::string(40 * 1024, 'y'));
}

TEST_F(FileIOFaultTests, FileSizeLimitFailsAndKeepsTheFile)
{
    auto const target = MakeTarget(files.Path());
    auto variables = ChildWriteVariables(target, 256 * 1024);
    // The limit of 16384 bytes is a sixteenth of the 262144 to be written, so the write starts
    // well and fails on the way.
    variables.push_back(std::string(childFileSizeLimitVariable) + "=16384");

    auto const status = RunChild({ TestBinary() }, variables);
    EXPECT_EQ(status, IoFailure(EFBIG)) << DescribeStatus(status);
    ExpectUntouched(target);
}

TEST_F(FileIOFaultTests, InjectedSystemCallFailuresKeepTheFile)
{
    if (!OnPath("fiu-run"))
        GTEST_SKIP() << "fiu-run is not installed (Debian package fiu-utils): no fault injection";
    // Each failure point is paired with the status the child must end with, since the fault occurs
    // in another process and its exception cannot be caught here.
    struct Case {
        char const* failurePoint;
        int expectedStatus;
    };
    // The failinfo value is the error number the failing call reports: 5 is EIO, so the first
    // three cases expect status 69.
    std::vector<Case> const cases {
        { "enable name=posix/io/rw/write,failinfo=5", IoFailure(EIO) },
        { "enable name=posix/io/sync/fsync,failinfo=5", IoFailure(EIO) },
        { "enable name=posix/io/oc/close,failinfo=5", IoFailure(EIO) },
        // Short writes are no failure: the loop writes the rest.
        { "enable name=posix/io/rw/write/reduce", childSucceeded },
    };
    std::size_t const size = 256 * 1024;
    auto const sanitizerRuntime = SanitizerRuntime();

    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.failurePoint);
        // A folder for each case keeps the remains of one failure from spoiling the listing of the
        // next.
        testsupport::TemporaryFolder folder;
        auto const target = MakeTarget(folder.Path());
        auto variables = ChildWriteVariables(target, size);
        std::vector<std::string> command { "fiu-run", "-x", "-f", "", "-c", testCase.failurePoint };
        if (sanitizerRuntime.empty()) {
            command.push_back(TestBinary());
        } else {
            // AddressSanitizer must be the first library loaded: it goes
            // before the libraries fiu-run preloads.
            variables.push_back("QUILLORA_TEST_ASAN_RUNTIME=" + sanitizerRuntime);
            // The shell expands LD_PRELOAD only after fiu-run has set it, which lets the sanitizer
            // go in front. The argument after the script becomes $0, the test binary, and exec
            // replaces the shell so that the binary's exit status comes through unchanged.
            command.insert(command.end(),
                { "sh", "-c", "LD_PRELOAD=\"$QUILLORA_TEST_ASAN_RUNTIME $LD_PRELOAD\" exec \"$0\"", TestBinary() });
        }

        auto const status = RunChild(command, variables);
        EXPECT_EQ(status, testCase.expectedStatus) << DescribeStatus(status);
        // Here the complete new text must be in place, with no temporary file beside it.
        if (testCase.expectedStatus == childSucceeded) {
            EXPECT_EQ(ReadFileBytes(target), std::string(size, 'x'));
            EXPECT_EQ(ItemNames(folder.Path()), std::vector<std::string> { "notes.txt" });
        } else {
            ExpectUntouched(target);
        }
    }
}

TEST_F(FileIOFaultTests, ReadOnlyFileSystemRefusesTheWrite)
{
    TmpfsMount mount(files.Path() / "readonly", "size=1m");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs to make read-only (" << mount.Error() << ")";
    // The target has to be written before the remount, after which nothing can be created.
    auto const target = MakeTarget(files.Path() / "readonly");
    ASSERT_TRUE(mount.RemountReadOnly()) << std::strerror(errno);

    try {
        Run(FileIO::WriteTextAsync(std::make_shared<StorageFile>(target.string()), "new text"));
        ADD_FAILURE() << "the write did not fail";
    } catch (UnauthorizedAccessException const& error) {
        // A read-only file system counts as refused access, unlike a full disk, which is a plain
        // IOException.
        EXPECT_EQ(error.ErrorNumber(), EROFS) << error.what();
        EXPECT_EQ(error.Path(), target.string());
    }
    ExpectUntouched(target);
    // Reading must go on working where writing is refused.
    EXPECT_EQ(Run(FileIO::ReadTextAsync(std::make_shared<StorageFile>(target.string()))), original);
}

TEST_F(FileIOFaultTests, AnotherUserWithoutPermissionIsRefused)
{
    // Only root may switch the child to another user id.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the write as another user";
    if (!OnPath("setpriv"))
        GTEST_SKIP() << "setpriv is not installed (Debian package util-linux)";
    // Renaming over a file needs permission on the folder alone, so in the third case the system
    // would allow a replacement. The expected refusal therefore means that the file's own mode
    // must be respected too. In the second case the file is writable, but its folder accepts no
    // new file.
    struct Case {
        char const* label;
        mode_t folderMode;
        mode_t fileMode;
    };
    // Owned by root; the child runs as nobody.
    std::vector<Case> const cases {
        { "file and folder read-only to others", 0755, 0644 },
        { "writable file in a read-only folder", 0755, 0666 },
        { "read-only file in a writable folder", 0777, 0644 },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        testsupport::TemporaryFolder folder;
        ::chmod(folder.Path().c_str(), testCase.folderMode);
        auto const target = MakeTarget(folder.Path(), testCase.fileMode);

        auto const status = RunChild(
            { "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", TestBinary() }, ChildWriteVariables(target, 64));
        // By convention 126 means that a program was found but could not be run, and 127 that it
        // was not found. Either says that the write never took place, so the test is skipped and
        // not failed.
        if (status == 126 || status == 127)
            GTEST_SKIP() << "the test binary cannot be started as uid 65534 (" << TestBinary() << ")";
        // EACCES is 13, so the child must end with 141 in all three cases.
        EXPECT_EQ(status, AccessFailure(EACCES)) << DescribeStatus(status);
        ExpectUntouched(target);
    }
}
