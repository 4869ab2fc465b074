/*
 * Checks that the open picker passes its settings to the host and turns the host's answer into a
 * file, a null result or an exception. Each answer is queued on the host before the picker is run,
 * and the host records the request it was given. The test for an empty filter queues nothing,
 * because the picker must fail before it gets that far.
 */
#include "../../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/storage/pickers/FileOpenPicker.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform::foundation;
using namespace platform::host;
using namespace platform::storage;
using namespace platform::storage::pickers;

namespace {

class FileOpenPickerTests : public platformtests::HostedTest {
protected:
    static std::shared_ptr<FileOpenPicker> AnyFilePicker()
    {
        auto picker = std::make_shared<FileOpenPicker>();
        picker->SuggestedStartLocation(PickerLocationId::DocumentsLibrary);
        picker->ViewMode(PickerViewMode::List);
        // The filter must have an entry before picking; "*" is accepted here beside extensions
        // such as ".md".
        picker->FileTypeFilter().push_back("*");
        return picker;
    }
};

} // namespace

TEST_F(FileOpenPickerTests, TheHostGetsEverySettingAndTheFileComesBack)
{
    auto const path = dataRoot / "notes.txt";
    std::ofstream(path) << "text";
    auto const picker = AnyFilePicker();
    // Replaces the List mode set by the helper, so the request shows that the last value counts.
    picker->ViewMode(PickerViewMode::Thumbnail);
    picker->FileTypeFilter().push_back(".md");
    host->EnqueuePickedFile(path);

    auto const file = Run(picker->PickSingleFileAsync());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Path(), path);

    ASSERT_EQ(host->OpenPickers().size(), 1u);
    auto const request = host->OpenPickers()[0].Request;
    EXPECT_EQ(request.SuggestedStartLocation, PickerLocationId::DocumentsLibrary);
    EXPECT_EQ(request.ViewMode, PickerViewMode::Thumbnail);
    EXPECT_EQ(request.FileTypeFilter, (std::vector<std::string> { "*", ".md" }));
}

TEST_F(FileOpenPickerTests, CancelGivesNoFile)
{
    host->EnqueuePickerCancel();
    EXPECT_EQ(Run(AnyFilePicker()->PickSingleFileAsync()), nullptr);
}

TEST_F(FileOpenPickerTests, APickedFileThatIsGoneIsNotFound)
{
    // The path is not created, so the host's answer names a file that is absent when the picker
    // opens it.
    host->EnqueuePickedFile(dataRoot / "removed.txt");
    EXPECT_THROW(Run(AnyFilePicker()->PickSingleFileAsync()), FileNotFoundException);
}

TEST_F(FileOpenPickerTests, AnEmptyFilterIsRefusedWithoutAskingTheHost)
{
    auto const picked = std::make_shared<FileOpenPicker>()->PickSingleFileAsync();
    // The refusal does not throw at the call: the operation comes back finished and holds the
    // exception until its result is asked for.
    ASSERT_TRUE(picked.IsDone());
    EXPECT_THROW(picked.GetResults(), InvalidOperationException);
    EXPECT_TRUE(host->OpenPickers().empty());
}
