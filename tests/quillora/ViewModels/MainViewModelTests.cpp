/*
 * Exercises the main view model against a host that records what it is asked to show: the state of
 * a new view model, which setter calls notify, and how the commands behave. Each test takes its
 * view model from MakeViewModel and, where names matter, calls Listen first, so that raised fills
 * only from then on. Tests that expect no effect compare a Capture taken before the action with
 * one taken after it. After a command runs, the dispatcher is emptied before the checks, so that
 * work the command had queued would still show.
 */
#include "quillora/ProgramFixture.h"

#include <platform/foundation/PropertyValue.h>
#include <platform/storage/StorageFile.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace programtests;
using platform::storage::StorageFile;

namespace {

class MainViewModelTests : public ProgramTest {
protected:
    // The names raised by the view model, in order.
    void Listen(MainViewModel& viewModel)
    {
        // The handler captures the fixture, which must therefore outlive the view model's last
        // notification. An absent name is written as "<absent>", which keeps it apart from an
        // empty one.
        viewModel.PropertyChanged([this](auto const&, auto const& e) { raised.push_back(e->PropertyName().value_or("<absent>")); });
    }
    std::vector<std::string> raised;
};

} // namespace

TEST_F(MainViewModelTests, NewViewModelHoldsAnUntitledDocumentWithoutText)
{
    auto const viewModel = MakeViewModel();

    ASSERT_NE(viewModel->Data(), nullptr);
    EXPECT_EQ(viewModel->Data()->DocumentTitle(), "Untitled");
    EXPECT_EQ(viewModel->Data()->Text(), std::nullopt);
    EXPECT_EQ(viewModel->PreviousData(), nullptr);
    EXPECT_EQ(viewModel->File(), nullptr);
    EXPECT_EQ(host->WindowTitles(), std::vector<std::string> { "Untitled" });
}

TEST_F(MainViewModelTests, InitializeAgainChangesAndRaisesNothing)
{
    auto const viewModel = MakeViewModel();
    Listen(*viewModel);
    auto const before = Capture(*viewModel);

    viewModel->Initialize();

    EXPECT_EQ(Capture(*viewModel), before);
    EXPECT_TRUE(raised.empty());
    // The single title is the one set while MakeViewModel ran; a second would mean Initialize had
    // touched the window again.
    EXPECT_EQ(host->WindowTitles().size(), 1u);
}

TEST_F(MainViewModelTests, SettersRaiseTheirNameOnlyForAnotherObject)
{
    auto const viewModel = MakeViewModel();
    Listen(*viewModel);
    auto const current = viewModel->Data();
    // Same title but another object, so the setter must compare identity, not content.
    auto const lookalike = std::make_shared<TextDataModel>();
    lookalike->DocumentTitle(current->DocumentTitle());
    auto const file = std::make_shared<StorageFile>("/tmp/a.txt");

    viewModel->Data(current);
    viewModel->Data(lookalike);
    viewModel->Data(lookalike);
    viewModel->PreviousData(lookalike);
    viewModel->PreviousData(lookalike);
    viewModel->File(file);
    viewModel->File(file);
    viewModel->File(std::make_shared<StorageFile>("/tmp/a.txt")); // the same path, another object
    viewModel->File(nullptr);

    // Nine calls give five names: setting the current data and each immediate repeat are silent,
    // while the second StorageFile counts as a change despite its equal path, and so does going
    // back to null.
    EXPECT_EQ(raised, (std::vector<std::string> { "Data", "PreviousData", "File", "File", "File" }));
    EXPECT_EQ(viewModel->Data(), lookalike);
}

TEST_F(MainViewModelTests, CommandsAreMadeOnceAndCanAlwaysExecute)
{
    auto const viewModel = MakeViewModel();
    using Getter = std::shared_ptr<platform::xaml::input::ICommand> (MainViewModel::*)();
    std::vector<std::pair<char const*, Getter>> const getters {
        { "NewFileCommand", &MainViewModel::NewFileCommand },
        { "SaveFileCommand", &MainViewModel::SaveFileCommand },
        { "SaveFileAsCommand", &MainViewModel::SaveFileAsCommand },
        { "LoadFileCommand", &MainViewModel::LoadFileCommand },
        { "PrintCommand", &MainViewModel::PrintCommand },
    };
    std::vector<platform::xaml::input::ICommand*> seen;
    for (auto const& [name, getter] : getters) {
        SCOPED_TRACE(name);
        auto const command = ((*viewModel).*getter)();
        // An assertion rather than an expectation, because the command is dereferenced below.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(((*viewModel).*getter)(), command);
        EXPECT_TRUE(command->CanExecute(nullptr));
        EXPECT_TRUE(command->CanExecute(platform::foundation::Box("anything")));
        EXPECT_EQ(std::find(seen.begin(), seen.end(), command.get()), seen.end()) << "shared with another property";
        seen.push_back(command.get());
    }
}

TEST_F(MainViewModelTests, PrintDoesNothing)
{
    auto const viewModel = MakeViewModel();
    // Gives the capture some unsaved text that a working print command could disturb.
    Type(*viewModel, "text");
    auto const before = Capture(*viewModel);
    auto const logBefore = host->Log();

    viewModel->PrintCommand()->Execute(nullptr);
    dispatcher->RunUntilIdle();

    EXPECT_EQ(Capture(*viewModel), before);
    EXPECT_EQ(host->Log(), logBefore);
}

// The commands hold the view model weakly: a page that drops it frees it.
TEST_F(MainViewModelTests, CommandsDoNotKeepTheViewModelAlive)
{
    auto viewModel = MakeViewModel();
    auto const command = viewModel->SaveFileAsCommand();
    std::weak_ptr<MainViewModel> const weak = viewModel;

    viewModel.reset();
    EXPECT_TRUE(weak.expired());
    command->Execute(nullptr); // a button pressed after the page let go: nothing to do
    dispatcher->RunUntilIdle();
    // Saving under a new name would have to ask for a file, so no picker means the command stopped
    // once it found its view model gone.
    EXPECT_TRUE(host->SavePickers().empty());
}
