/*
 * Tests where application data lives and how settings survive a restart, a failed write or a
 * damaged file. Everything runs in a temporary folder: the fixture names the root and the settings
 * file, and Restart drops the current instance so that the next one must read the file again.
 * Values written through one instance are therefore checked through another, which proves that
 * they reached the disk. The damaged file tests write bytes straight to the settings file first
 * and only then restart.
 */
#include "StorageTestSupport.h"
#include "support/HeadlessFixture.h"

#include <platform/storage/ApplicationData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace platform::foundation;
using namespace platform::storage;
using namespace storagetests;

namespace {

// Relies on the base fixture having set the test root to this folder: the first test compares
// RootPath with Root() before setting anything itself.
class ApplicationDataTests : public testsupport::HeadlessTest {
protected:
    std::filesystem::path Root() const { return dataRoot.Path() / "appdata"; }
    std::filesystem::path SettingsFile() const { return Root() / "settings.json"; }

    // A fresh instance over the same folder, as the next start of the program.
    std::shared_ptr<ApplicationData> Restart()
    {
        // Setting the root discards the current instance even when the path is the same. Sets
        // obtained earlier still belong to the old instance, so fetch them again after a restart.
        ApplicationData::SetRootForTesting(Root().string());
        return ApplicationData::Current();
    }

    // Asks for the current instance on each call, so after Restart it yields the new set and not
    // the old one.
    std::shared_ptr<PropertySet> Values() { return ApplicationData::Current()->LocalSettings()->Values(); }
};

// Sets (or, with null, unsets) an environment variable for the scope.
class EnvironmentScope {
public:
    EnvironmentScope(char const* name, char const* value)
        : _name(name)
    {
        // The old value is copied before Set runs, because setenv may invalidate the pointer that
        // getenv returned.
        if (char const* previous = std::getenv(name))
            _previous = previous;
        Set(value);
    }
    // A variable that was unset before is unset again, not left behind as an empty one.
    ~EnvironmentScope() { Set(_previous ? _previous->c_str() : nullptr); }

private:
    void Set(char const* value)
    {
        if (value)
            ::setenv(_name.c_str(), value, 1);
        else
            ::unsetenv(_name.c_str());
    }

    std::string _name;
    // Without a value when the variable was not set at all, which differs from set but empty.
    std::optional<std::string> _previous;
};

// An object that is not one of the value kinds the settings store, so Insert has to refuse it.
class Unstorable final : public Object { };

} // namespace

TEST_F(ApplicationDataTests, RootIsTheTestRootElseTheXdgDataFolder)
{
    EXPECT_EQ(ApplicationData::RootPath(), Root().string());

    // Takes the test root away, so that the environment decides; HOME is set for the rest of the
    // test as the fallback.
    ApplicationData::SetRootForTesting({});
    EnvironmentScope const home("HOME", "/home/someone");
    {
        EnvironmentScope const xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(ApplicationData::RootPath(), "/data/xdg/quillora");
    }
    // An unset, empty or relative XDG_DATA_HOME is passed over in favour of .local/share under
    // HOME. The cast is needed because a braced list must have one element type, and nullptr has
    // its own.
    for (char const* ignored : { static_cast<char const*>(nullptr), "", "relative/data" }) {
        SCOPED_TRACE(ignored ? ignored : "(unset)");
        EnvironmentScope const xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(ApplicationData::RootPath(), "/home/someone/.local/share/quillora");
    }
}

TEST_F(ApplicationDataTests, CurrentIsOneInstancePerRootWithItsFolders)
{
    auto const data = ApplicationData::Current();
    EXPECT_EQ(ApplicationData::Current(), data);
    EXPECT_TRUE(std::filesystem::is_directory(Root()));
    EXPECT_EQ(data->LocalFolder()->Path(), (Root() / "LocalState").string());
    EXPECT_TRUE(std::filesystem::is_directory(Root() / "LocalState"));
    EXPECT_EQ(data->RoamingStorageQuota(), 0u);
    EXPECT_FALSE(data->SettingsSetAsidePath());
    EXPECT_EQ(data->LocalSettings()->Values()->Size(), 0u);

    // The path is unchanged, yet a new instance is expected; the other tests depend on this to
    // force a reload.
    EXPECT_NE(Restart(), data);
}

TEST_F(ApplicationDataTests, SettingsOfEveryKindPersistAcrossAFreshInstance)
{
    // The limits catch a lossy round trip: the UInt64 maximum needs 64 bits, while a double holds
    // only 53 exactly. Infinity and NaN have no JSON number form, so they need a spelling of their
    // own.
    std::vector<std::pair<std::string, IInspectable>> const stored {
        { "Text", Box(std::string("h\xC3\xA9llo \"quoted\"\n")) },
        { "Empty", Box(std::string()) },
        { "Flag", Box(true) },
        { "Int32", Box(std::numeric_limits<std::int32_t>::min()) },
        { "UInt32", Box(std::numeric_limits<std::uint32_t>::max()) },
        { "Int64", Box(std::numeric_limits<std::int64_t>::min()) },
        { "UInt64", Box(std::numeric_limits<std::uint64_t>::max()) },
        { "Double", Box(0.1) },
        { "Infinity", Box(-std::numeric_limits<double>::infinity()) },
    };
    auto values = Values();
    for (auto const& [key, value] : stored)
        EXPECT_FALSE(values->Insert(key, value)) << key;
    // NaN is unequal to itself, so it stays out of the list and is checked with isnan.
    EXPECT_FALSE(values->Insert("NaN", Box(std::numeric_limits<double>::quiet_NaN())));

    values = Restart()->LocalSettings()->Values();
    EXPECT_EQ(values->Size(), stored.size() + 1);
    for (auto const& [key, value] : stored) {
        SCOPED_TRACE(key);
        auto const loaded = values->Lookup(key);
        ASSERT_TRUE(loaded);
        // The type must survive as well as the value: an Int32 that came back as an Int64 would
        // fail to unbox.
        EXPECT_EQ(loaded->GetType().FullName(), value->GetType().FullName());
        EXPECT_TRUE(Object::Equals(loaded, value));
    }
    EXPECT_TRUE(std::isnan(Unbox<double>(values->Lookup("NaN"))));
    // The file must carry no byte order mark, and each key must lead to an object, not to a bare
    // value.
    EXPECT_EQ(ReadFileBytes(SettingsFile()).find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_NE(ReadFileBytes(SettingsFile()).find(R"("Flag": {)"), std::string::npos);
}

TEST_F(ApplicationDataTests, InsertReplaceAndRemoveAreWrittenAtOnce)
{
    auto const values = Values();
    EXPECT_FALSE(values->Lookup("Theme"));
    EXPECT_FALSE(values->Insert("Theme", Box("Dark")));
    // Insert tells whether it replaced a value: false for a new key, true for one already there.
    // Remove tells whether the key was there.
    EXPECT_TRUE(values->Insert("Theme", Box("Light")));
    EXPECT_FALSE(values->Remove("Absent"));
    EXPECT_FALSE(values->Insert("Size", Box(std::int32_t(12))));
    // Keys come back in name order and not in order of insertion: Theme went in first.
    EXPECT_EQ(Restart()->LocalSettings()->Values()->Keys(), (std::vector<std::string> { "Size", "Theme" }));
    EXPECT_EQ(Unbox<std::string>(Values()->Lookup("Theme")), "Light");

    // Fetched anew, because the variable values still belongs to the instance from before the
    // restart.
    EXPECT_TRUE(Values()->Remove("Theme"));
    EXPECT_FALSE(Values()->HasKey("Theme"));
    EXPECT_EQ(Restart()->LocalSettings()->Values()->Keys(), std::vector<std::string> { "Size" });
}

TEST_F(ApplicationDataTests, UnstorableValuesAndFailedWritesLeaveTheSettingsUnchanged)
{
    auto const values = Values();
    values->Insert("Kept", Box("yes"));
    // Taken after one good insert, so that the comparison below would notice a rewrite as well as
    // an added key.
    auto const before = ReadFileBytes(SettingsFile());

    try {
        values->Insert("Object", std::make_shared<Unstorable>());
        ADD_FAILURE() << "no error";
    } catch (ArgumentException const& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
    EXPECT_THROW(values->Insert("Type", Box(Object::StaticType())), ArgumentException);
    EXPECT_THROW(values->Insert("Null", nullptr), ArgumentNullException);
    // The byte FF cannot occur in UTF-8, so this text has no place in the file.
    EXPECT_THROW(values->Insert("Bad text", Box(std::string("\xFF"))), ArgumentException);
    EXPECT_EQ(ReadFileBytes(SettingsFile()), before);
    EXPECT_EQ(values->Size(), 1u);

    // A settings file that cannot be written: its folder is gone.
    PropertySet unwritable((dataRoot.Path() / "absent" / "settings.json").string());
    // A file that is not there is no error for Load, which just returns false.
    EXPECT_FALSE(unwritable.Load());
    EXPECT_THROW(unwritable.Insert("Key", Box("value")), IOException);
    // The insert that could not be written is undone in memory too, so the set never shows a value
    // that the file lacks.
    EXPECT_FALSE(unwritable.HasKey("Key"));
    EXPECT_EQ(unwritable.Size(), 0u);

    PropertySet inMemory{std::string()};
    EXPECT_FALSE(inMemory.Insert("Key", Box("value")));
    EXPECT_TRUE(inMemory.HasKey("Key"));
}

TEST_F(ApplicationDataTests, UnreadableSettingsAreSetAsideReportedAndStartEmpty)
{
    struct Case {
        char const* label;
        std::string bytes;
    };
    // Besides broken JSON this covers well-formed JSON of the wrong shape. The number 3000000000
    // exceeds the Int32 maximum of 2147483647, and "12" is text where its type promises a number.
    std::vector<Case> const cases {
        { "not JSON", "{ \"Theme\": " },
        { "empty file", "" },
        { "invalid UTF-8", "{\"Theme\": {\"type\": \"String\", \"value\": \"\xFF\"}}" },
        { "an array", "[1, 2]" },
        { "a bare value", R"({"Theme": "Dark"})" },
        { "an unknown type", R"({"Theme": {"type": "Color", "value": 1}})" },
        { "a value of another type", R"({"Size": {"type": "Int32", "value": "12"}})" },
        { "an integer out of range", R"({"Size": {"type": "Int32", "value": 3000000000}})" },
        { "a negative unsigned", R"({"Size": {"type": "UInt64", "value": -1}})" },
    };
    // No instance has been asked for yet, so the folder has to be made by hand before the first
    // file is written.
    std::filesystem::create_directories(Root());
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        WriteFileBytes(SettingsFile(), testCase.bytes);

        // Capture begins before Restart, because the report is printed while the settings are
        // loaded.
        testing::internal::CaptureStderr();
        auto const data = Restart();
        // A second request must find the instance already made and print nothing more.
        ApplicationData::Current();
        auto const report = testing::internal::GetCapturedStderr();

        ASSERT_TRUE(data->SettingsSetAsidePath());
        auto const aside = *data->SettingsSetAsidePath();
        EXPECT_TRUE(aside.starts_with(SettingsFile().string() + ".corrupt-")) << aside;
        EXPECT_EQ(ReadFileBytes(aside), testCase.bytes);
        // The damaged file is moved away and not copied, so the next start does not meet it again.
        EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
        EXPECT_EQ(data->LocalSettings()->Values()->Size(), 0u);

        auto const opening = "quillora: the settings file " + SettingsFile().string() + " could not be read";
        EXPECT_EQ(report.find(opening), 0u) << report;
        // The search starts at 1 to pass over the report found at 0; any hit is a second report.
        EXPECT_EQ(report.find(opening, 1), std::string::npos) << "reported more than once: " << report;
        EXPECT_NE(report.find("; it was kept as " + aside + "\n"), std::string::npos) << report;
        std::filesystem::remove(aside);
    }
}

TEST_F(ApplicationDataTests, EachSetAsideFileKeepsItsOwnName)
{
    std::vector<std::string> asides;
    std::filesystem::create_directories(Root());
    // Three files are set aside in quick succession. If two got the same name, the later would
    // replace the earlier and the contents read below would not match.
    for (int i = 0; i < 3; ++i) {
        WriteFileBytes(SettingsFile(), "broken " + std::to_string(i));
        testing::internal::CaptureStderr();
        asides.push_back(*Restart()->SettingsSetAsidePath());
        // Ends the capture, which GoogleTest requires before the next one can begin.
        testing::internal::GetCapturedStderr();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFileBytes(asides[i]), "broken " + std::to_string(i));

    // The settings go on normally after the setting aside.
    Values()->Insert("Theme", Box("Dark"));
    EXPECT_EQ(Unbox<std::string>(Restart()->LocalSettings()->Values()->Lookup("Theme")), "Dark");
}
