#include "quillora/Activation/ActivationTestSupport.h"

#include <quillora/Helpers/Singleton.h>
#include <quillora/Services/FileAssociationService.h>
#include <quillora/Views/MainPage.h>

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/storage/StorageFile.h>
#include <platform/storage/StorageFolder.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace activationtests;
using Quillora::Services::FileAssociationService;
using Quillora::Views::MainPage;
using platform::appmodel::activation::ApplicationExecutionState;
using platform::appmodel::activation::FileActivatedEventArgs;
using platform::appmodel::activation::LaunchActivatedEventArgs;
using platform::storage::IStorageItem;
using platform::storage::StorageFile;
using platform::storage::StorageFolder;

namespace {

// Stands in for the editor page, whose markup and document the handler never
// touches: it reports the editor page's type, so the navigation service
// treats it as that page when it decides whether to navigate again.
class MainPageStandIn final : public platform::xaml::controls::Page {
public:
    foundation::Type const& GetType() const override { return MainPage::StaticType(); }
};

class FileAssociationServiceTests : public ActivationTest {
protected:
    // Registered in the constructor so that it is in place before any test navigates to the editor
    // page's type.
    FileAssociationServiceTests() { application->Register<MainPageStandIn>(MainPage::StaticType()); }

    // The list may be empty and may contain folders as well as files; the handler has to cope with
    // both.
    static std::shared_ptr<FileActivatedEventArgs> FileActivation(std::vector<std::shared_ptr<IStorageItem>> items)
    {
        return std::make_shared<FileActivatedEventArgs>(std::move(items));
    }

    std::shared_ptr<FileAssociationService> const service = std::make_shared<FileAssociationService>();
};

} // namespace

TEST_F(FileAssociationServiceTests, AcceptsEveryFileActivationAndNothingElse)
{
    // The kind of the arguments alone decides, so an activation without any item is accepted too.
    // Null is refused without an exception.
    EXPECT_TRUE(service->CanHandle(FileActivation({})));
    EXPECT_TRUE(service->CanHandle(FileActivation({ std::make_shared<StorageFile>("/tmp/a.txt") })));
    EXPECT_FALSE(service->CanHandle(std::make_shared<LaunchActivatedEventArgs>()));
    EXPECT_FALSE(service->CanHandle(nullptr));
    EXPECT_EQ(Quillora::Helpers::Singleton<FileAssociationService>::Instance(),
        Quillora::Helpers::Singleton<FileAssociationService>::Instance());
}

TEST_F(FileAssociationServiceTests, ShowsTheEditorWithTheFirstItemAsItComes)
{
    auto const first = std::make_shared<StorageFile>("/tmp/first.txt");
    auto const second = std::make_shared<StorageFile>("/tmp/second.txt");
    auto const folder = std::make_shared<StorageFolder>("/tmp");
    struct Case {
        char const* Name;
        std::vector<std::shared_ptr<IStorageItem>> Items;
        // The expected navigation parameter, compared by pointer: the handler must pass the item
        // on without wrapping or copying it.
        foundation::IInspectable Parameter;
    };
    // With two files the second is dropped. With no item the navigation still takes place, only
    // with a null parameter.
    Case const cases[] = {
        { "one file", { first }, first },
        { "two files: only the first", { first, second }, first },
        { "a folder first: passed on, the page decides", { folder, first }, folder },
        { "no item", {}, nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without a new frame the second case would fail: it expects the same parameter as the
        // first, and navigating to the page already shown with the same parameter is skipped, so
        // no navigation would be recorded.
        ReplaceFrame();
        navigations.clear();
        Run(service->HandleAsync(FileActivation(c.Items)));
        ASSERT_EQ(navigations.size(), 1u);
        EXPECT_EQ(navigations[0].Page, &MainPage::StaticType());
        EXPECT_EQ(navigations[0].Parameter, c.Parameter);
    }
}

TEST_F(FileAssociationServiceTests, AnotherFileWhileTheEditorShowsOneNavigatesAgain)
{
    auto const first = std::make_shared<StorageFile>("/tmp/notes.txt");
    Run(service->HandleAsync(FileActivation({ first })));
    // Kept to show later that a second page was created and the first one was not reused.
    auto const firstPage = frame->Content();

    // The same file, as a new object: a different parameter.
    auto const again = std::make_shared<StorageFile>("/tmp/notes.txt");
    Run(service->HandleAsync(FileActivation({ again })));
    ASSERT_EQ(navigations.size(), 2u);
    EXPECT_EQ(navigations[1].Parameter, again);
    EXPECT_NE(frame->Content(), firstPage) << "a new editor page";
    // The first page moves to the back stack together with its parameter, so going back leads to
    // the first file object.
    ASSERT_EQ(frame->BackStack().size(), 1u);
    EXPECT_EQ(frame->BackStack()[0]->SourcePageType().Value, &MainPage::StaticType());
    EXPECT_EQ(frame->BackStack()[0]->Parameter(), first);

    // The very same object again is the navigation service's "same page, same parameter".
    Run(service->HandleAsync(FileActivation({ again })));
    EXPECT_EQ(navigations.size(), 2u);
}
