/*
 * Checks that deferring and completing updates on a local file reports success without touching
 * the disk, and that both calls refuse a null file.
 */
#include <platform/foundation/Exceptions.h>
#include <platform/storage/CachedFileManager.h>
#include <platform/storage/StorageFile.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform::foundation;
using namespace platform::storage;

namespace {

using CachedFileManagerTests = testsupport::HeadlessTest;

} // namespace

TEST_F(CachedFileManagerTests, LocalFilesCompleteAndAreLeftAlone)
{
    // The object names a path where no file exists, so any write by the calls below would show up
    // as a new file.
    auto const file = std::make_shared<StorageFile>(dataRoot / "notes.txt");
    CachedFileManager::DeferUpdates(file);
    EXPECT_EQ(Run(CachedFileManager::CompleteUpdatesAsync(file)), FileUpdateStatus::Complete);
    EXPECT_FALSE(std::filesystem::exists(file->Path())) << "bracketing an update touches no file";
}

TEST_F(CachedFileManagerTests, ANullFileIsAnArgumentError)
{
    // Caught by hand, since EXPECT_THROW alone would not give access to the parameter name.
    try {
        CachedFileManager::DeferUpdates(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (ArgumentNullException const& error) {
        EXPECT_EQ(error.ParamName(), "file");
    }
    EXPECT_THROW(CachedFileManager::CompleteUpdatesAsync(nullptr), ArgumentNullException);
}
