/*
 * Drives WindowManagerService against a DesktopHost that leaves its message loop to the caller, so
 * the tests run Qt's events themselves while they wait. The fixture makes a dispatcher, a host and
 * an application current, and the application supplies the metadata from which a NotesPage can be
 * made by type alone. Each test starts an asynchronous show, completes it through Finish and looks
 * up the Qt window in the host by the id of the returned control.
 */
#include <desktop/DesktopDispatcher.h>
#include <desktop/DesktopHost.h>
#include <desktop/DesktopWindow.h>
#include <desktop/SecondaryWindows.h>

#include <quillora/Services/ViewLifetimeControl.h>
#include <quillora/Services/WindowManagerService.h>

#include <platform/xaml/Application.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>

#include <support/ConstructibleXamlType.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace foundation = platform::foundation;
using Quillora::Services::WindowManagerService;

constexpr int WaitMilliseconds = 5000;

// A page with some text, so the window has content to present.
class NotesPage final : public platform::xaml::controls::Page {
public:
    PLATFORM_OBJECT_TYPE("SecondaryWindowsTests.NotesPage", platform::xaml::controls::Page)

    static std::shared_ptr<NotesPage> Make()
    {
        auto page = std::make_shared<NotesPage>();
        auto text = std::make_shared<platform::xaml::controls::TextBlock>();
        text->Text("Notes");
        page->Content(text);
        return page;
    }
};

class NotesApplication final : public platform::xaml::Application, public platform::xaml::markup::IXamlMetadataProvider {
public:
    // Types other than NotesPage yield null. The returned type carries a factory, so a page can be
    // built by a caller that knows nothing but its type, which is all the tests hand to the
    // service.
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(foundation::Type const& type) override
    {
        if (type != NotesPage::StaticType())
            return nullptr;
        return std::make_shared<testsupport::ConstructibleXamlType>(type, [] { return NotesPage::Make(); });
    }
    // Resolves the name to a type and then takes the overload above, so both lookups give the same
    // answer; an unknown name yields null.
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override
    {
        auto const* type = foundation::Type::FindByFullName(fullName);
        return type ? GetXamlType(*type) : nullptr;
    }
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override { return {}; }
};

struct SecondaryWindowsTest : testing::Test {
    // qWaitFor processes events between its polls, so work queued on this thread can go on; a
    // blocking wait would hold it up. A timeout is recorded as a failure but does not end the
    // test, and the results are fetched either way.
    template<class Operation>
    auto Finish(Operation const& operation)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return operation.IsDone(); }, WaitMilliseconds));
        return operation.GetResults();
    }

    // The order of these members matters. They are built from top to bottom, so the dispatcher is
    // current before the host is made, and destroyed in reverse, so the application scope ends
    // while host and dispatcher still exist.
    std::shared_ptr<desktop::DesktopDispatcher> dispatcher = std::make_shared<desktop::DesktopDispatcher>();
    foundation::Dispatcher::CurrentScope dispatcherScope { dispatcher };
    std::shared_ptr<desktop::DesktopHost> host
        = std::make_shared<desktop::DesktopHost>(desktop::DesktopHost::MessageLoop::LeaveToCaller);
    platform::host::Host::CurrentScope hostScope { host };
    platform::xaml::Application::CurrentScope applicationScope { std::make_shared<NotesApplication>() };
};

TEST_F(SecondaryWindowsTest, AShownViewIsAWindowOfItsOwnAndClosingItReleasesTheView)
{
    auto const service = std::make_shared<WindowManagerService>();
    auto operation = service->TryShowAsStandaloneAsync("Notes window", { &NotesPage::StaticType() });
    auto const control = Finish(operation);
    ASSERT_NE(control, nullptr);

    auto* const window = host->ViewWindows().Window(control->Id());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Notes window"));
    EXPECT_FALSE(window->findChildren<QWidget*>().isEmpty()); // the page is presented
    EXPECT_NE(window, static_cast<QWidget*>(&host->Window()));

    bool released = false;
    // Attached before the close, so that a release that comes at once is not missed.
    control->Released([&](auto const&, auto const&) { released = true; });
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return released; }, WaitMilliseconds));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(service->IsWindowOpen("Notes window"));
}

TEST_F(SecondaryWindowsTest, ACompactOverlayViewStaysOnTopAndAnUnknownViewIsNotShown)
{
    auto const service = std::make_shared<WindowManagerService>();
    auto operation = service->TryShowAsViewModeAsync(
        "Overlay", { &NotesPage::StaticType() }, platform::host::ApplicationViewMode::CompactOverlay);
    auto const control = Finish(operation);
    auto* const window = host->ViewWindows().Window(control->Id());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // No view has this id. The operation must still complete, with false as its result, instead of
    // leaving the caller waiting.
    platform::host::ViewShowRequest unknown;
    unknown.ViewId = -1;
    auto show = host->ShowViewAsync(unknown);
    EXPECT_FALSE(Finish(show));
}

} // namespace
