// Files as they come: other encodings, line ends, empty, large, not text at
// all, unreadable; and writes that fail for real (a full disk, a read-only
// mount, a file where the folder must be, a user without permission). Nothing
// the user has typed may be lost, and each outcome is told to the user.

#include "quillora/ProgramFixture.h"

#include <platform/storage/StorageFile.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

using namespace programtests;
using namespace std::chrono_literals;
using platform::storage::StorageFile;

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;
// What ToastLines() must hold after one failed save: a title and a body. A test that fails twice
// lists the entry twice.
Lines const saveFailed { { "Save failed", "Please try again" } };
Lines const openFailed { { "Open failed", "The file could not be read" } };

// GoogleTest builds a new fixture object for each test, so each starts with its own view model and
// an empty list of toasts. Exact counts further down rely on that.
class MainViewModelFileTests : public ProgramTest {
protected:
    MainViewModelFileTests()
        : viewModel(MakeViewModel())
    {
    }

    // Opens the file through the open picker; the result of LoadFile.
    bool Open(std::filesystem::path const& path)
    {
        // The picker's answer is queued first, because LoadFile asks for it while Run is still
        // driving the call.
        PickFile(path);
        return Run(viewModel->LoadFile());
    }

    // Save As through the button, as nobody awaits it; the fixture fails the
    // test if anything escaped to the unhandled-exception path.
    void PressSaveAs(std::filesystem::path const& path)
    {
        // Counted before the press, so the wait is for one more message than there was. In
        // ExpectSaveAsRefused the awaited save has already sent one, and the press waits for the
        // second.
        auto const before = NotificationCount();
        PickFile(path);
        Press(viewModel->SaveFileAsCommand(), [&] { return NotificationCount() > before; });
    }

    // The user had typed a text into a saved document; the write to `target`
    // fails: "Save failed", nothing changed, the target as it was.
    void ExpectSaveAsRefused(std::filesystem::path const& target, std::optional<std::string> const& targetBefore)
    {
        // Typing comes before the snapshot, so the typed text is part of the state that must
        // survive both attempts.
        Type(*viewModel, "typed, not yet saved");
        auto const before = Capture(*viewModel);

        // The same save is tried twice: once awaited, to see its result, and once through the
        // button, where only the message tells the outcome. Each attempt uses up its own picker
        // answer.
        PickFile(target);
        EXPECT_FALSE(Run(viewModel->SaveFileAs()));
        PressSaveAs(target);

        // The snapshot is compared as a whole. Only the message count may differ, by one for each
        // attempt.
        auto expected = before;
        expected.Notifications += 2;
        EXPECT_EQ(Capture(*viewModel), expected);
        // Compares all toasts of the test so far, so callers must not have caused one earlier.
        EXPECT_EQ(ToastLines(), (Lines { saveFailed[0], saveFailed[0] }));
        // std::nullopt means the target did not exist before, and then it must not exist
        // afterwards either.
        if (targetBefore)
            EXPECT_EQ(ReadBytes(target), *targetBefore);
        else
            EXPECT_FALSE(std::filesystem::exists(target));
        // No temporary file of the atomic write is left beside it.
        if (std::filesystem::is_directory(target.parent_path())) {
            // Skipped where the parent is missing or is itself a file, as there is nothing to
            // list. A leading dot is taken as the sign of a temporary file, so targets passed in
            // must not start with one.
            for (auto const& entry : std::filesystem::directory_iterator(target.parent_path()))
                EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }

    std::shared_ptr<MainViewModel> viewModel;
};

} // namespace

TEST_F(MainViewModelFileTests, OtherEncodingsOpenAsTheirTextAndSaveAsUtf8WithoutMark)
{
    // `bytes` is what lies on disk; `text` is the UTF-8 expected both in the document and in the
    // saved copy.
    struct Case {
        char const* label;
        std::string bytes;
        std::string text;
    };
    // The UTF-16 entries give their length because they contain zero bytes, at which a plain
    // literal would end: 2 bytes of mark and five 2-byte units make 12. The pair D83D DE00 is
    // U+1F600, in UTF-8 F0 9F 98 80. Literals are split after the marks because a hex escape would
    // otherwise swallow a following "c", "a" or "f" as further digits.
    std::vector<Case> const cases {
        { "UTF-8 with byte-order mark", "\xEF\xBB\xBF" "caf\xC3\xA9\n", "caf\xC3\xA9\n" },
        { "UTF-16 LE", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0", 12), "caf\xC3\xA9\n" },
        { "UTF-16 BE with a pair", std::string("\xFE\xFF" "\0h\xD8\x3D\xDE\x00", 8), "h\xF0\x9F\x98\x80" },
        { "empty file", "", "" },
        { "byte-order mark alone", "\xEF\xBB\xBF", "" },
    };
    // Both file names are reused. Each save leaves the title at "out.txt", so finding "in.txt"
    // after the next open shows that the title was really set again.
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        auto const path = files.Path() / "in.txt";
        WriteBytes(path, testCase.bytes);

        ASSERT_TRUE(Open(path));
        EXPECT_EQ(viewModel->Data()->Text(), testCase.text);
        EXPECT_EQ(viewModel->Data()->DocumentTitle(), "in.txt");
        EXPECT_EQ(host->WindowTitle(), "in.txt");
        // An open installs one document as both the current and the previous one; this compares
        // the pointers, not the texts.
        EXPECT_EQ(viewModel->PreviousData(), viewModel->Data());

        auto const out = files.Path() / "out.txt";
        PickFile(out);
        ASSERT_TRUE(Run(viewModel->SaveFileAs()));
        // Compared with the text, not the input bytes, so a mark written back would show: the
        // first case reads 9 bytes and writes 6.
        EXPECT_EQ(ReadBytes(out), testCase.text);
    }
    EXPECT_EQ(host->Toasts().size(), cases.size()) << "one success message per save, no open message";
}

TEST_F(MainViewModelFileTests, LineEndsSurviveOpenAndSaveAsByteForByte)
{
    // Mixes CR LF, LF, a lone CR and a blank line, and ends without a line end, so any normalising
    // or added final newline changes the bytes.
    std::string const bytes = "CR LF\r\nLF\nCR\rtwo\r\n\r\nno end";
    auto const in = files.Path() / "in.txt";
    auto const out = files.Path() / "out.txt";
    WriteBytes(in, bytes);

    ASSERT_TRUE(Open(in));
    PickFile(out);
    ASSERT_TRUE(Run(viewModel->SaveFileAs()));

    EXPECT_EQ(ReadBytes(out), bytes);
}

TEST_F(MainViewModelFileTests, SeveralMegabytesOpenWholeAndSaveIdentically)
{
    std::string bytes;
    // The shift binds tighter than the comparison, so lines are added until the size reaches 4 MiB
    // (4194304 bytes). The running number makes each line different, which exposes a lost or
    // swapped block, and the 3-byte dash puts multi-byte characters all through the file.
    for (int line = 0; bytes.size() < 4u << 20; ++line)
        bytes += "line " + std::to_string(line) + " \xE2\x80\x94 some text to fill the file\r\n";
    auto const in = files.Path() / "large.txt";
    auto const out = files.Path() / "large copy.txt";
    WriteBytes(in, bytes);

    ASSERT_TRUE(Open(in));
    ASSERT_EQ(viewModel->Data()->Text()->size(), bytes.size());
    PickFile(out);
    ASSERT_TRUE(Run(viewModel->SaveFileAs()));

    // EXPECT_TRUE on the comparison, as EXPECT_EQ would print megabytes on a failure.
    EXPECT_TRUE(ReadBytes(out) == bytes);
    EXPECT_EQ(host->WindowTitle(), "large copy.txt");
}

TEST_F(MainViewModelFileTests, FileThatIsNotTextIsRefusedAndTheTypedTextStays)
{
    struct Case {
        char const* label;
        std::string bytes;
    };
    // Each entry breaks a decoding rule. E9 opens a 3-byte UTF-8 sequence and C3 a 2-byte one, but
    // the text ends there. After the UTF-16 mark, 3 bytes leave half a unit over. 00 D8 is the
    // high surrogate D800, followed by "a" instead of a low one.
    std::vector<Case> const cases {
        { "image", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) },
        { "Latin-1 text", "caf\xE9" },
        { "UTF-8 cut in a sequence", "caf\xC3" },
        { "UTF-16 LE with an odd byte count", std::string("\xFF\xFE" "a\0b", 5) },
        { "UTF-16 LE lone surrogate", std::string("\xFF\xFE" "\x00\xD8" "a\0", 6) },
    };
    std::size_t refused = 0;
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Typed again in each round, so every refusal has unsaved text to lose.
        Type(*viewModel, "typed before opening");
        auto const path = files.Path() / "data.bin";
        WriteBytes(path, testCase.bytes);
        auto const before = Capture(*viewModel);

        EXPECT_FALSE(Open(path));

        auto expected = before;
        expected.Notifications += 1;
        EXPECT_EQ(Capture(*viewModel), expected);
        EXPECT_EQ(viewModel->Data()->Text(), "typed before opening");
        ++refused;
        // An ASSERT, because back() on an empty list is undefined. The running count also shows
        // that each refusal gives exactly one message.
        ASSERT_EQ(host->Toasts().size(), refused);
        EXPECT_EQ(host->Toasts().back().Title, "Open failed");
    }
    EXPECT_EQ(ToastLines().front(), openFailed[0]);
}

TEST_F(MainViewModelFileTests, RefusedOpenOnThePhoneShowsInTheStatusBar)
{
    // Switched on before the open, so that the refusal already finds a status bar and uses it in
    // place of a toast.
    host->SetHasStatusBar(true);
    auto const path = files.Path() / "data.bin";
    // FF cannot occur in UTF-8, and FF FF is not a UTF-16 mark either.
    WriteBytes(path, "\xFF\xFF\xFF");

    EXPECT_FALSE(Open(path));
    dispatcher->RunUntilIdle();
    EXPECT_EQ(host->StatusBarText(), "Open failed");
    EXPECT_TRUE(host->Toasts().empty());
    // The message stays for three seconds on the dispatcher's clock, then the bar is empty again.
    dispatcher->AdvanceBy(3s);
    EXPECT_EQ(host->StatusBarText(), std::nullopt);
}

TEST_F(MainViewModelFileTests, FileActivationInstallsAReadableFileAndRefusesAnUnreadableOne)
{
    Type(*viewModel, "typed");
    auto const before = Capture(*viewModel);

    // Removed between the shell's request and the read.
    Run(viewModel->InitializeByFileActivation(std::make_shared<StorageFile>((files.Path() / "gone.txt").string())));
    auto expected = before;
    expected.Notifications += 1;
    EXPECT_EQ(Capture(*viewModel), expected);
    EXPECT_EQ(ToastLines(), openFailed);

    // A null file is ignored: no message, and the state stays as the refused file left it.
    Run(viewModel->InitializeByFileActivation(nullptr));
    EXPECT_EQ(Capture(*viewModel), expected);

    auto const path = files.Path() / "from shell.txt";
    WriteBytes(path, "opened by the shell");
    Run(viewModel->InitializeByFileActivation(std::make_shared<StorageFile>(path.string())));
    auto const after = Capture(*viewModel);
    EXPECT_EQ(after.Text, "opened by the shell");
    EXPECT_EQ(after.PreviousData, after.Data);
    // An opened file does not become the document's File; only its name reaches the title.
    EXPECT_EQ(after.File, nullptr);
    EXPECT_EQ(after.WindowTitle, "from shell.txt");
    EXPECT_EQ(after.Notifications, expected.Notifications);
}

TEST_F(MainViewModelFileTests, SaveAsWhereAFileStandsForTheFolderIsRefused)
{
    // A path that leads through a regular file cannot be resolved for any user, so this refusal
    // also works when the tests run as root.
    WriteBytes(files.Path() / "FILE", "a file, not a folder");
    ExpectSaveAsRefused(files.Path() / "FILE" / "notes.txt", std::nullopt);
    EXPECT_EQ(ReadBytes(files.Path() / "FILE"), "a file, not a folder");
}

TEST_F(MainViewModelFileTests, SaveAsIntoAMissingFolderIsRefused)
{
    ExpectSaveAsRefused(files.Path() / "no such folder" / "notes.txt", std::nullopt);
}

TEST_F(MainViewModelFileTests, SaveAsOntoAFullDiskIsRefusedAndKeepsTheOldFile)
{
    TmpfsMount small(files.Path() / "small", "size=64k");
    if (!small.Mounted())
        GTEST_SKIP() << "cannot mount a 64 KiB tmpfs to fill (" << small.Error() << ")";
    auto const target = small.Folder() / "notes.txt";
    // The old file is small enough for the 64 KiB mount; the new text of 262144 bytes is four
    // times the whole mount.
    WriteBytes(target, "the old content\n");
    Type(*viewModel, std::string(256 * 1024, 'x')); // more than the disk holds

    auto const before = Capture(*viewModel);
    PickFile(target);
    EXPECT_FALSE(Run(viewModel->SaveFileAs()));
    auto expected = before;
    expected.Notifications += 1;
    EXPECT_EQ(Capture(*viewModel), expected);
    EXPECT_EQ(ToastLines(), saveFailed);
    // The old content can only survive if the target is not truncated before the new text is
    // completely written.
    EXPECT_EQ(ReadBytes(target), "the old content\n");

    // The space of the failed attempt came back: a text that fits saves.
    Type(*viewModel, "short enough");
    PickFile(target);
    EXPECT_TRUE(Run(viewModel->SaveFileAs()));
    EXPECT_EQ(ReadBytes(target), "short enough");
}

TEST_F(MainViewModelFileTests, SaveAsOntoAReadOnlyMountIsRefusedAndKeepsTheOldFile)
{
    TmpfsMount mount(files.Path() / "readonly", "size=1m");
    if (!mount.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs to make read-only (" << mount.Error() << ")";
    auto const target = mount.Folder() / "notes.txt";
    // Written while the mount still takes writes; the order of this line and the remount cannot be
    // swapped.
    WriteBytes(target, "the old content\n");
    ASSERT_TRUE(mount.RemountReadOnly()) << std::strerror(errno);

    ExpectSaveAsRefused(target, "the old content\n");
}

// A Save from the unsaved-work prompt that cannot write: the document stays.
TEST_F(MainViewModelFileTests, NewWhoseSaveFailsKeepsTheDocument)
{
    WriteBytes(files.Path() / "FILE", "x");
    Type(*viewModel, "do not lose me");
    auto const before = Capture(*viewModel);
    // Both answers are queued before the button is pressed: first Save for the prompt, then a path
    // that cannot be written for the picker.
    Answer(ContentDialogResult::Primary);
    PickFile(files.Path() / "FILE" / "notes.txt");

    Press(viewModel->NewFileCommand(), [this] { return NotificationCount() == 1; });
    // Lets everything still queued run, so a New that went on after the failed save would show in
    // the snapshot.
    dispatcher->RunUntilIdle();

    auto expected = before;
    expected.Notifications = 1;
    EXPECT_EQ(Capture(*viewModel), expected);
    EXPECT_EQ(ToastLines(), saveFailed);
}

namespace {

// Set by RunAsNobody and read by the disabled test, so both sides share this one name.
constexpr char childFolderVariable[] = "QUILLORA_TEST_FOREIGN_FOLDER";

// Runs one test of this binary as the user nobody; its output goes to `log`.
// The exit status, or -1 when it could not start or did not exit.
int RunAsNobody(std::string const& testName, std::string const& folder, std::filesystem::path const& log)
{
    // The full path of the running binary, so that setpriv does not depend on the current folder
    // or PATH to find it.
    std::string const binary = std::filesystem::read_symlink("/proc/self/exe").string();
    // setpriv changes the user and group, drops the supplementary groups, which could still grant
    // access, and then becomes the test binary. Without the flag for disabled tests the filter
    // would select a test that is not run.
    std::vector<std::string> arguments { "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", binary,
        "--gtest_also_run_disabled_tests", "--gtest_filter=" + testName };
    // Placed ahead of the inherited entries, so a search from the front finds this value even if
    // the variable was already set.
    std::vector<std::string> environment { std::string(childFolderVariable) + "=" + folder };
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    // These pointers lead into the strings of `arguments` and `environment`, so neither vector may
    // change until the spawn is done. Both arrays must end with a null pointer.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The log is opened as descriptor 1 and then copied to 2, so both streams share one file
    // position. This happens before setpriv runs, still with the parent's rights.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    // Returns the error number itself and does not report through errno, hence the comparison with
    // zero.
    int const spawned = ::posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait without the child having ended; only then is it repeated.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Runs the next test as nobody against a folder and a file that root owns:
// chmod stops no root, so the denial needs another user.
TEST_F(MainViewModelFileTests, UserWithoutPermissionIsRefusedOnSaveAndOpen)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the check as another user";
    if (::access("/usr/bin/setpriv", X_OK) != 0 && ::access("/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "setpriv is not installed (Debian package util-linux)";
    auto const folder = files.Path() / "root only";
    // With the modes below, another user can enter the folder and read notes.txt, but can neither
    // write in the folder nor read secret.txt. Setting them explicitly makes them independent of
    // the umask.
    std::filesystem::create_directory(folder);
    ::chmod(files.Path().c_str(), 0755);
    ::chmod(folder.c_str(), 0755);
    WriteBytes(folder / "notes.txt", "root's text\n");
    ::chmod((folder / "notes.txt").c_str(), 0644);
    WriteBytes(folder / "secret.txt", "secret\n");
    ::chmod((folder / "secret.txt").c_str(), 0600);
    // The process id keeps the logs of parallel runs apart.
    auto const log = std::filesystem::temp_directory_path() / ("quillora-nobody-" + std::to_string(::getpid()) + ".log");

    int const status = RunAsNobody("MainViewModelFileTests.DISABLED_AsAnotherUser", folder.string(), log);
    auto const output = ReadBytes(log);
    // Removed before the checks, so a skip leaves no log behind; its content is already in
    // `output`.
    std::filesystem::remove(log);
    // By convention 126 means found but not executable and 127 not found, for example when the
    // build folder is closed to other users.
    if (status == 126 || status == 127)
        GTEST_SKIP() << "the test binary cannot be started as uid 65534:\n" << output;
    EXPECT_EQ(status, 0) << output;
    // A zero status is not enough: GoogleTest also returns zero when the filter matches nothing or
    // the test is skipped.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    EXPECT_EQ(ReadBytes(folder / "notes.txt"), "root's text\n");
}

// The other user's half of the test above; runs only when started by it.
TEST_F(MainViewModelFileTests, DISABLED_AsAnotherUser)
{
    char const* folderVariable = std::getenv(childFolderVariable);
    ASSERT_NE(folderVariable, nullptr) << "started without the folder to try";
    // As root the permissions would not apply, and the refusals below would not happen.
    ASSERT_NE(::geteuid(), 0u);
    std::filesystem::path const folder = folderVariable;

    // Replacing a file in a folder the user may not write.
    ExpectSaveAsRefused(folder / "notes.txt", "root's text\n");

    // Reading a file the user may not read.
    Type(*viewModel, "typed");
    auto const before = Capture(*viewModel);
    EXPECT_FALSE(Open(folder / "secret.txt"));
    auto expected = before;
    expected.Notifications += 1;
    EXPECT_EQ(Capture(*viewModel), expected);
    // Two failed saves from ExpectSaveAsRefused, then the one failed open.
    EXPECT_EQ(ToastLines(), (Lines { saveFailed[0], saveFailed[0], openFailed[0] }));
}
