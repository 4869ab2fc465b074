/*
 * Saves and reads values through SettingsStorageExtensions, both in the local settings container,
 * where a value is kept as JSON text under its key, and in the local folder, where it goes to a
 * file named after the key plus ".json". The raw byte calls are tested on files in the same
 * folder. Tests drive the asynchronous operations with the fixture's Run, then look behind the
 * interface with StoredText, ReadAll, Entries and DescriptorsOpenOn, so that a wrong save cannot
 * be hidden by a read that is wrong in the same way.
 */
#include <quillora/Helpers/ResourceExtensions.h>
#include <quillora/Helpers/SettingsStorageExtensions.h>

#include <platform/foundation/DateTime.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/storage/ApplicationData.h>
#include <platform/storage/StorageFile.h>
#include <platform/storage/StorageFolder.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/mount.h>

using namespace Quillora::Helpers;
namespace foundation = platform::foundation;
namespace storage = platform::storage;
namespace fs = std::filesystem;

namespace {

// The named values start at 1, so the 0 that a missing setting reads as cannot be mistaken for one
// of them.
enum class TextWrapping { NoWrap = 1, Wrap = 2, WrapWholeWords = 3 };

struct SavedState {
    std::optional<std::string> Data;
    TextWrapping Wrapping = TextWrapping::NoWrap;
    QUILLORA_JSON_MEMBERS(SavedState, Data, Wrapping)
};

// A value whose conversion always fails.
struct Unconvertible {
    // The JSON library finds this friend by argument-dependent lookup when it converts the value.
    // It throws before any JSON text exists, which lets the tests tell a failed conversion from a
    // failed write.
    friend void to_json(JsonValue&, Unconvertible const&)
    {
        throw JsonValue::other_error::create(599, "cannot convert", nullptr);
    }
};

std::string ReadAll(fs::path const& path)
{
    // Binary mode keeps line endings as they are. A file that cannot be opened reads as an empty
    // string, so this alone does not tell a missing file from an empty one.
    std::ifstream stream(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

void WriteAll(fs::path const& path, std::string const& bytes)
{
    // Opening truncates earlier content, and the temporary stream closes at the end of the
    // statement, so the bytes are in the file before the next line of a test runs.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Entries(fs::path const& folder)
{
    // Lists the direct children only, folders as well as files, in a set because directory
    // iteration has no fixed order.
    std::set<std::string> names;
    for (auto const& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// How many of this process's file descriptors are open on the file.
int DescriptorsOpenOn(fs::path const& file)
{
    int count = 0;
    // The links under /proc/self/fd hold resolved absolute paths, so the file's own path is
    // resolved before comparing. This throws when the file does not exist.
    auto const target = fs::canonical(file);
    for (auto const& entry : fs::directory_iterator("/proc/self/fd")) {
        // Reading a link through an error code skips a descriptor that cannot be read instead of
        // ending the count with an exception.
        std::error_code error;
        auto const link = fs::read_symlink(entry.path(), error);
        if (!error && link == target)
            ++count;
    }
    return count;
}

// The folder mounted read-only onto itself for the scope. Running as root,
// permissions would not stop a write; a read-only mount does.
class ReadOnlyBindMount {
public:
    // Does not throw when mounting fails; the caller has to check Mounted() and can report
    // Error().
    explicit ReadOnlyBindMount(std::string path)
        : _path(std::move(path))
    {
        if (mount(_path.c_str(), _path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            _error = std::strerror(errno);
            return;
        }
        // Linux ignores the read-only flag on the call that creates a bind mount, so a second call
        // remounts it with that flag.
        if (mount(nullptr, _path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            // Taken before umount2, which could overwrite errno.
            _error = std::strerror(errno);
            // The first mount succeeded and is still writable. It is removed here because _mounted
            // stays false and the destructor will not do it.
            umount2(_path.c_str(), MNT_DETACH);
            return;
        }
        _mounted = true;
    }
    // A copy would unmount the same path a second time.
    ReadOnlyBindMount(ReadOnlyBindMount const&) = delete;
    ReadOnlyBindMount& operator=(ReadOnlyBindMount const&) = delete;
    ~ReadOnlyBindMount()
    {
        // Detaching takes the mount out of the tree at once, even if something still holds a file
        // open in it.
        if (_mounted)
            umount2(_path.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return _mounted; }
    std::string const& Error() const { return _error; }

private:
    std::string _path;
    bool _mounted = false;
    std::string _error;
};

class SettingsStorageExtensionsTests : public testsupport::HeadlessTest {
protected:
    std::optional<std::string> StoredText(std::string const& key) const
    {
        // Reads the container directly rather than through ReadAsync, so the tests see the exact
        // stored text.
        return foundation::UnboxText(settings->Values()->Lookup(key));
    }
    fs::path InFolder(std::string const& name) const { return fs::path(folder->Path()) / name; }

    // Both members are initialized after the HeadlessTest constructor has run and before SetUp is
    // called.
    std::shared_ptr<storage::ApplicationDataContainer> settings = storage::ApplicationData::Current()->LocalSettings();
    std::shared_ptr<storage::StorageFolder> folder = storage::ApplicationData::Current()->LocalFolder();
};

using Bytes = std::vector<std::uint8_t>;

} // namespace

TEST_F(SettingsStorageExtensionsTests, SettingHoldsTheJsonTextOfTheValueAndReadsBack)
{
    Run(SettingsStorageExtensions::SaveAsync(settings, "AppBackgroundRequestedTheme", std::optional<std::string>("Dark")));
    // The quotes are part of the stored text: it is the JSON string, six characters, not the bare
    // word.
    EXPECT_EQ(StoredText("AppBackgroundRequestedTheme"), "\"Dark\"");
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::optional<std::string>>(settings, "AppBackgroundRequestedTheme")),
        "Dark");

    Run(SettingsStorageExtensions::SaveAsync(settings, "TextWrapping", TextWrapping::WrapWholeWords));
    // An enumeration is stored as its number, so WrapWholeWords becomes the text 3.
    EXPECT_EQ(StoredText("TextWrapping"), "3");
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<TextWrapping>(settings, "TextWrapping")),
        TextWrapping::WrapWholeWords);

    Run(SettingsStorageExtensions::SaveAsync(settings, "Absent", std::optional<std::string>()));
    EXPECT_EQ(StoredText("Absent"), "null");
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::optional<std::string>>(settings, "Absent")), std::nullopt);

    // The stored text is replaced, not added to.
    Run(SettingsStorageExtensions::SaveAsync(settings, "TextWrapping", TextWrapping::Wrap));
    EXPECT_EQ(StoredText("TextWrapping"), "2");
}

TEST_F(SettingsStorageExtensionsTests, MissingOrEmptySettingReadsAsTheDefault)
{
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<TextWrapping>(settings, "TextWrapping")),
        static_cast<TextWrapping>(0));
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::optional<std::string>>(settings, "Theme")), std::nullopt);
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::shared_ptr<SavedState>>(settings, "State")), nullptr);

    // SaveString stores the text without converting it to JSON. An empty text is not valid JSON,
    // yet it must read as the default instead of failing.
    SettingsStorageExtensions::SaveString(settings, "Theme", "");
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::optional<std::string>>(settings, "Theme")), std::nullopt);
}

TEST_F(SettingsStorageExtensionsTests, SettingThatIsNotJsonTextFailsTheRead)
{
    // Without quotes the word is not JSON, so parsing fails, and the read must not alter the
    // stored text.
    SettingsStorageExtensions::SaveString(settings, "Theme", "Dark");
    EXPECT_THROW(Run(SettingsStorageExtensions::ReadAsync<std::optional<std::string>>(settings, "Theme")),
        nlohmann::json::exception);
    EXPECT_EQ(StoredText("Theme"), "Dark");

    // The number 3 would be a valid TextWrapping, but it is boxed as an integer and the setting is
    // expected to hold text.
    settings->Values()->Insert("TextWrapping", foundation::Box(std::int32_t { 3 }));
    EXPECT_THROW(Run(SettingsStorageExtensions::ReadAsync<TextWrapping>(settings, "TextWrapping")),
        foundation::InvalidCastException);
}

TEST_F(SettingsStorageExtensionsTests, FailedConversionLeavesTheSettingUnchanged)
{
    SettingsStorageExtensions::SaveString(settings, "Key", "\"old\"");
    EXPECT_THROW(Run(SettingsStorageExtensions::SaveAsync(settings, "Key", Unconvertible {})), JsonValue::other_error);
    EXPECT_EQ(StoredText("Key"), "\"old\"");
}

TEST_F(SettingsStorageExtensionsTests, FolderSaveReplacesTheJsonFileAndReadsItBack)
{
    // Longer than the new JSON, so bytes left behind by an overwrite without truncation would show
    // up in the comparison.
    WriteAll(InFolder("SuspendAndResumeState.json"), "an earlier record, longer than the new one");
    auto state = std::make_shared<SavedState>();
    state->Data = "x";
    state->Wrapping = TextWrapping::Wrap;
    Run(SettingsStorageExtensions::SaveAsync(folder, "SuspendAndResumeState", state));

    EXPECT_EQ(ReadAll(InFolder("SuspendAndResumeState.json")), R"({"Data":"x","Wrapping":2})");
    // Also shows that the save leaves no temporary file next to the result.
    EXPECT_EQ(Entries(folder->Path()), std::set<std::string> { "SuspendAndResumeState.json" });
    auto const read = Run(SettingsStorageExtensions::ReadAsync<std::shared_ptr<SavedState>>(folder, "SuspendAndResumeState"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Data, "x");
    EXPECT_EQ(read->Wrapping, TextWrapping::Wrap);

    // Saving a null pointer does not delete the file; it writes the JSON null, which reads back as
    // a null pointer.
    Run(SettingsStorageExtensions::SaveAsync(folder, "SuspendAndResumeState", std::shared_ptr<SavedState>()));
    EXPECT_EQ(ReadAll(InFolder("SuspendAndResumeState.json")), "null");
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::shared_ptr<SavedState>>(folder, "SuspendAndResumeState")),
        nullptr);
}

TEST_F(SettingsStorageExtensionsTests, FolderReadWithoutAFileYieldsTheDefault)
{
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::shared_ptr<SavedState>>(folder, "SuspendAndResumeState")),
        nullptr);
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<TextWrapping>(folder, "TextWrapping")),
        static_cast<TextWrapping>(0));
    EXPECT_TRUE(Entries(folder->Path()).empty());

    // A folder that bears the expected file name counts as no file, so the read yields the default
    // and does not fail.
    fs::create_directory(InFolder("SuspendAndResumeState.json"));
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadAsync<std::shared_ptr<SavedState>>(folder, "SuspendAndResumeState")),
        nullptr);

    // A file that is not JSON of the type fails the read and stays as it was.
    WriteAll(InFolder("TextWrapping.json"), "null");
    // The JSON null suits a pointer or an optional, but a plain enumeration cannot hold it.
    EXPECT_THROW(Run(SettingsStorageExtensions::ReadAsync<TextWrapping>(folder, "TextWrapping")), nlohmann::json::exception);
    EXPECT_EQ(ReadAll(InFolder("TextWrapping.json")), "null");
}

TEST_F(SettingsStorageExtensionsTests, FailedConversionLeavesTheEarlierFileByteIdentical)
{
    // The byte order mark and the trailing line break would be lost if the file were parsed and
    // written again, so a rewrite cannot go unnoticed.
    std::string const earlier = "\xEF\xBB\xBF{\"Data\":\"kept\"}\r\n";
    WriteAll(InFolder("SuspendAndResumeState.json"), earlier);
    EXPECT_THROW(Run(SettingsStorageExtensions::SaveAsync(folder, "SuspendAndResumeState", Unconvertible {})),
        JsonValue::other_error);
    EXPECT_EQ(ReadAll(InFolder("SuspendAndResumeState.json")), earlier);

    // Nothing is created when there was no earlier file.
    EXPECT_THROW(Run(SettingsStorageExtensions::SaveAsync(folder, "Other", Unconvertible {})), JsonValue::other_error);
    EXPECT_EQ(Entries(folder->Path()), std::set<std::string> { "SuspendAndResumeState.json" });
}

TEST_F(SettingsStorageExtensionsTests, FailedWriteLeavesTheEarlierFileByteIdentical)
{
    std::string const earlier = "{\"Data\":\"kept\",\"Wrapping\":1}";
    WriteAll(InFolder("SuspendAndResumeState.json"), earlier);
    // Mounted only after the earlier file is written, and unmounted at the end of this test body,
    // so later cleanup finds the folder writable again.
    ReadOnlyBindMount const readOnly(folder->Path());
    if (!readOnly.Mounted())
        GTEST_SKIP() << "cannot mount the folder read-only here (" << readOnly.Error() << ")";
    // Proves that the mount really blocks writes before the save's failure is taken as meaningful.
    ASSERT_FALSE(std::ofstream(InFolder("probe")).is_open()) << "the read-only mount lets writes through";

    auto state = std::make_shared<SavedState>();
    state->Data = "new";
    EXPECT_THROW(Run(SettingsStorageExtensions::SaveAsync(folder, "SuspendAndResumeState", state)),
        foundation::IOException);
    EXPECT_EQ(ReadAll(InFolder("SuspendAndResumeState.json")), earlier);
    EXPECT_EQ(Entries(folder->Path()), std::set<std::string> { "SuspendAndResumeState.json" });
}

TEST_F(SettingsStorageExtensionsTests, SaveFileChecksItsArgumentsWhenAwaited)
{
    auto const message = ResourceExtensions::GetLocalized("ExceptionSettingsStorageExtensionsFileNameIsNullOrEmpty");
    // Were the lookup to give an empty text or the key itself, the message comparison in the loop
    // would prove little.
    ASSERT_FALSE(message.empty());
    ASSERT_NE(message, "ExceptionSettingsStorageExtensionsFileNameIsNullOrEmpty");

    struct Case {
        std::optional<Bytes> content;
        std::optional<std::string> fileName;
        char const* paramName;
    };
    // In the second and third cases both arguments are unusable and "content" is expected, which
    // fixes the order: the content is checked before the name.
    Case const cases[] = {
        { std::nullopt, "data.bin", "content" },
        { std::nullopt, "", "content" },
        { std::nullopt, std::nullopt, "content" },
        { Bytes { 1 }, "", "fileName" },
        { Bytes { 1 }, std::nullopt, "fileName" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.paramName + std::string(" / ") + testCase.fileName.value_or("(absent)"));
        foundation::IAsyncOperation<std::shared_ptr<storage::StorageFile>> operation;
        // The call itself must not throw; the argument error belongs to the operation and appears
        // once Run awaits it.
        ASSERT_NO_THROW(operation = SettingsStorageExtensions::SaveFileAsync(folder, testCase.content, testCase.fileName));
        try {
            Run(operation);
            ADD_FAILURE() << "no error";
        } catch (foundation::ArgumentNullException const& error) {
            // Fails if a file name case lands here: even an absent name must raise
            // ArgumentException rather than the null form.
            EXPECT_EQ(std::string(testCase.paramName), "content");
            EXPECT_EQ(error.ParamName(), "content");
        } catch (foundation::ArgumentException const& error) {
            EXPECT_EQ(std::string(testCase.paramName), "fileName");
            EXPECT_EQ(error.ParamName(), "fileName");
            EXPECT_EQ(error.Message(), message);
        }
    }
    EXPECT_TRUE(Entries(folder->Path()).empty());
}

TEST_F(SettingsStorageExtensionsTests, SavedFileReplacesAnExistingOneAndReadsBack)
{
    WriteAll(InFolder("data.bin"), "a longer earlier content");
    // A zero byte, 0xFF and a CR LF pair would expose string termination, text decoding or
    // line-ending translation along the way.
    Bytes const bytes { 0x00, 0xFF, 0x0D, 0x0A, 0x41 };
    auto const file = Run(SettingsStorageExtensions::SaveFileAsync(folder, bytes, "data.bin"));
    ASSERT_TRUE(file);
    EXPECT_EQ(fs::path(file->Path()), InFolder("data.bin"));
    // The explicit length of 5 is needed because the literal begins with a zero byte, where a
    // plain C string would end.
    EXPECT_EQ(ReadAll(InFolder("data.bin")), std::string("\x00\xFF\r\nA", 5));
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadFileAsync(folder, "data.bin")), bytes);
}

TEST_F(SettingsStorageExtensionsTests, ReadFileYieldsAbsentForAFolderOrNothing)
{
    fs::create_directory(InFolder("folder.bin"));
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadFileAsync(folder, "folder.bin")), std::nullopt);
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadFileAsync(folder, "missing.bin")), std::nullopt);
}

TEST_F(SettingsStorageExtensionsTests, ReadBytesReadsTheWholeFileAndReleasesIt)
{
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadBytesAsync(nullptr)), std::nullopt);

    WriteAll(InFolder("empty.bin"), "");
    // An empty file gives a present but empty vector, unlike the null file above, which gives an
    // absent value.
    EXPECT_EQ(Run(SettingsStorageExtensions::ReadBytesAsync(std::make_shared<storage::StorageFile>(InFolder("empty.bin")))),
        Bytes {});

    WriteAll(InFolder("data.bin"), std::string(100000, 'q'));
    auto const read = Run(SettingsStorageExtensions::ReadBytesAsync(std::make_shared<storage::StorageFile>(InFolder("data.bin"))));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 100000u);
    EXPECT_EQ(DescriptorsOpenOn(InFolder("data.bin")), 0);
}

TEST_F(SettingsStorageExtensionsTests, ReadBytesRefusesAFileOf2GiBOrMoreAndReleasesIt)
{
    // Sparse: the size is 2^32 + 5, so the load asks for the low 32 bits (5 bytes).
    auto const path = InFolder("huge.bin");
    // resize_file needs an existing file to extend.
    WriteAll(path, "");
    std::error_code error;
    fs::resize_file(path, (std::uint64_t { 1 } << 32) + 5, error);
    if (error)
        GTEST_SKIP() << "cannot make a sparse file here (" << error.message() << ")";

    EXPECT_THROW(Run(SettingsStorageExtensions::ReadBytesAsync(std::make_shared<storage::StorageFile>(path))),
        foundation::OverflowException);
    // The descriptor must be released on the failing path too, not just after a complete read.
    EXPECT_EQ(DescriptorsOpenOn(path), 0);
}

TEST_F(SettingsStorageExtensionsTests, RoamingStorageIsAvailableExactlyForAQuotaOfZero)
{
    // The second constructor argument is the quota: 0 must answer true, and 100 * 1024 = 102400
    // must answer false. Each instance gets its own folder under dataRoot.
    EXPECT_TRUE(SettingsStorageExtensions::IsRoamingStorageAvailable(
        std::make_shared<storage::ApplicationData>(dataRoot / "zero", 0)));
    EXPECT_FALSE(SettingsStorageExtensions::IsRoamingStorageAvailable(
        std::make_shared<storage::ApplicationData>(dataRoot / "quota", 100 * 1024)));
}
