// The program as the operating system runs it: Program::Main starts the
// application on the headless host, then each test activates it the way a
// launch, a pre-launch, a file opened from the file manager or entering the
// background would, and checks what the person sees and what lands on disk.

#include "quillora/ProgramFixture.h"

#include <quillora/App.h>
#include <quillora/Helpers/Singleton.h>
#include <quillora/Program.h>
#include <quillora/Services/NavigationService.h>
#include <quillora/ViewModels/SettingsViewModel.h>
#include <quillora/Views/MainPage.h>
#include <quillora/Views/XamlPlayground.h>

#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/appmodel/core/CoreApplication.h>
#include <platform/storage/ApplicationData.h>
#include <platform/storage/StorageFile.h>
#include <platform/toolkit/SystemInformation.h>
#include <platform/ui/Colors.h>
#include <platform/viewmanagement/ApplicationView.h>
#include <platform/viewmanagement/SystemNavigationManager.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace foundation = platform::foundation;
using namespace platform::appmodel::activation;
using platform::viewmanagement::AppViewBackButtonVisibility;
using platform::viewmanagement::ApplicationView;
using platform::viewmanagement::SystemNavigationManager;
using platform::xaml::Application;
using platform::xaml::Window;
using platform::xaml::controls::Frame;
using Quillora::Services::NavigationService;
using Quillora::Views::MainPage;

// An activation kind without a callback of its own (OnActivated).
class ProtocolActivatedEventArgs final : public IActivatedEventArgs {
public:
    ActivationKind Kind() const override { return ActivationKind::Protocol; }
    ApplicationExecutionState PreviousExecutionState() const override { return ApplicationExecutionState::NotRunning; }
};

std::shared_ptr<LaunchActivatedEventArgs> LaunchArgs(
    ApplicationExecutionState previous = ApplicationExecutionState::NotRunning, bool prelaunch = false)
{
    LaunchActivatedEventArgs::Options options;
    options.PreviousExecutionState = previous;
    options.PrelaunchActivated = prelaunch;
    return std::make_shared<LaunchActivatedEventArgs>(std::move(options));
}

class AppTest : public programtests::ProgramTest {
protected:
    // The member initialisers have run before this body, so the program has already been started
    // by StartProgram. What is prepared here only has to be in place before the first activation.
    AppTest()
    {
        platform::xaml::markup::RegisterPlatformTypes();
        // The navigation service keeps its frame for the process; this
        // process of the program starts without one.
        NavigationService::Frame(nullptr);
        // Static state as well, which would otherwise carry over from the test before.
        platform::toolkit::SystemInformation::ResetForTesting();
    }

    void TearDown() override
    {
        // The settings view model is the process's: let its first read finish
        // before the data folder goes.
        Run(Quillora::Helpers::Singleton<Quillora::ViewModels::SettingsViewModel>::Instance()->SettingValuesRead());
        ProgramTest::TearDown();
        NavigationService::Frame(nullptr);
    }

    std::shared_ptr<Quillora::App> StartProgram()
    {
        // Main returns once the application is started, and the application is then picked up as
        // the current one.
        Quillora::Program::Main({});
        auto app = std::dynamic_pointer_cast<Quillora::App>(Application::Current());
        // EXPECT because a function that returns a value cannot use ASSERT.
        EXPECT_NE(app, nullptr);
        return app;
    }

    // Hands the activation to the application as the system would, and pumps
    // until the window has been activated once more and nothing is left to do.
    void Activate(std::shared_ptr<IActivatedEventArgs> args)
    {
        // Counted before the call because a test may activate more than once. On a second launch
        // the count is 1 here and the wait ends at 2, where waiting for any activation at all
        // would end at once.
        auto const activations = host->WindowActivations();
        app->Activate(std::move(args));
        dispatcher->PumpUntil([&] { return host->WindowActivations() > activations; }, std::chrono::seconds(10));
        dispatcher->RunUntilIdle();
    }

    // The file opened from the file manager, once its text is in the editor.
    void OpenFromFileManager(std::vector<std::filesystem::path> const& paths, std::string const& expectedText)
    {
        // The files are fetched one after the other, so the items keep the order of the paths,
        // which decides the file that is opened.
        std::vector<std::shared_ptr<platform::storage::IStorageItem>> items;
        for (auto const& path : paths)
            items.push_back(Run(platform::storage::StorageFile::GetFileFromPathAsync(path.string())));
        Activate(std::make_shared<FileActivatedEventArgs>(std::move(items)));
        // An activated window does not prove that the file has been read, so the text is waited
        // for separately. The expected text must differ from what the shown page already holds, or
        // this wait ends too early.
        dispatcher->PumpUntil(
            [&] {
                // Looked up again at each poll, because the activation can put another page into
                // the frame while this waits.
                auto const page = ShownPage();
                return page && page->ViewModel()->Data()->Text() == expectedText;
            },
            std::chrono::seconds(10));
    }

    static std::shared_ptr<Frame> WindowFrame() { return std::dynamic_pointer_cast<Frame>(Window::Current()->Content()); }
    static std::shared_ptr<MainPage> ShownPage()
    {
        // Null when the window has no frame, when the frame is empty and when it shows another
        // kind of page; a test that needs to tell these apart looks at WindowFrame.
        auto const frame = WindowFrame();
        return frame ? std::dynamic_pointer_cast<MainPage>(frame->Content()) : nullptr;
    }

    std::filesystem::path WriteFile(std::string const& name, std::string const& text) const
    {
        auto const path = files.Path() / name;
        programtests::WriteBytes(path, text);
        return path;
    }

    static std::filesystem::path RecordPath()
    {
        // Asked for at each call, so the path follows the data folder that is current for the
        // running test.
        return std::filesystem::path(platform::storage::ApplicationData::Current()->LocalFolder()->Path())
            / "SuspendAndResumeState.json";
    }

    // Must stay above app: members are initialised in the order they are declared, and no
    // application may be current when StartProgram runs.
    Application::CurrentScope const _noApplicationBefore { nullptr };
    std::shared_ptr<Quillora::App> app = StartProgram();
};

TEST_F(AppTest, ALaunchShowsTheEditorInAnActivatedWindow)
{
    EXPECT_EQ(Window::Current()->Content(), nullptr) << "started, not yet activated";

    Activate(LaunchArgs());

    auto const page = ShownPage();
    ASSERT_NE(page, nullptr) << "a frame in the window, MainPage in the frame";
    // No text at all, which is not the same as an empty string.
    EXPECT_EQ(page->ViewModel()->Data()->Text(), std::nullopt);
    EXPECT_EQ(host->WindowTitle(), "Untitled");
    EXPECT_EQ(host->WindowActivations(), 1u);
    EXPECT_EQ(host->WindowMinSize(), (foundation::Size { 320, 300 }));
    // The page sets the title, then the window gets its minimum size, then it is shown.
    EXPECT_EQ(host->Log(), (std::vector<std::string> { "title 'Untitled'", "min size 320x300", "window activated" }));

    auto const titleBar = ApplicationView::GetForCurrentView()->TitleBar();
    EXPECT_EQ(titleBar->ButtonBackgroundColor(), platform::ui::Colors::Transparent());
    EXPECT_EQ(titleBar->ButtonInactiveBackgroundColor(), platform::ui::Colors::Transparent());
    EXPECT_EQ(titleBar->BackgroundColor(), std::nullopt) << "the other colours keep the platform's defaults";
    EXPECT_EQ(titleBar->ButtonForegroundColor(), std::nullopt);
    EXPECT_EQ(titleBar->ButtonHoverBackgroundColor(), std::nullopt);
    EXPECT_EQ(titleBar->InactiveBackgroundColor(), std::nullopt);
    // The colours belong to the application view's title bar, while extending the content into it
    // is set on the core view's.
    EXPECT_TRUE(platform::appmodel::core::CoreApplication::GetCurrentView()->TitleBar()->ExtendViewIntoTitleBar());
    EXPECT_EQ(SystemNavigationManager::GetForCurrentView()->AppViewBackButtonVisibility(),
        AppViewBackButtonVisibility::Collapsed);
}

TEST_F(AppTest, APreLaunchDoesNothingAndTheLaterLaunchDoesEverything)
{
    // Calls the application directly, because the Activate helper waits for a window activation
    // that a pre-launch must not cause.
    app->Activate(LaunchArgs(ApplicationExecutionState::NotRunning, true));
    dispatcher->RunUntilIdle();
    EXPECT_EQ(Window::Current()->Content(), nullptr);
    EXPECT_EQ(host->WindowActivations(), 0u);
    EXPECT_TRUE(host->Log().empty());

    Activate(LaunchArgs());
    EXPECT_NE(ShownPage(), nullptr);
    EXPECT_EQ(host->WindowActivations(), 1u);
    // Set only now, which shows that the pre-launch did not use up the work of a first activation.
    EXPECT_EQ(host->WindowMinSize(), (foundation::Size { 320, 300 }));
}

TEST_F(AppTest, ASecondLaunchKeepsThePageAndItsDocument)
{
    Activate(LaunchArgs());
    auto const page = ShownPage();
    ASSERT_NE(page, nullptr);
    // Marks the document: a page made anew would have no text.
    page->ViewModel()->Data()->Text("a draft");

    Activate(LaunchArgs(ApplicationExecutionState::Running));

    EXPECT_EQ(ShownPage(), page);
    EXPECT_EQ(page->ViewModel()->Data()->Text(), "a draft");
    // With the same page shown, an empty back stack means the frame did not navigate a second
    // time.
    EXPECT_EQ(WindowFrame()->BackStackDepth(), 0u);
    EXPECT_EQ(host->WindowActivations(), 2u) << "the window is activated again";
}

TEST_F(AppTest, AFileActivationOpensTheFirstFile)
{
    // The two texts differ so that the editor's content tells which file was opened.
    auto const first = WriteFile("first.txt", "first file");
    auto const second = WriteFile("second.txt", "second file");

    OpenFromFileManager({ first, second }, "first file");

    auto const page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ViewModel()->Data()->Text(), "first file");
    EXPECT_EQ(host->WindowTitle(), "first.txt");
    // The file's page is the first one in the frame; no start page was shown before it.
    EXPECT_EQ(WindowFrame()->BackStackDepth(), 0u);
    EXPECT_EQ(host->WindowMinSize(), (foundation::Size { 320, 300 }));
}

TEST_F(AppTest, AFileOpenedWhileRunningGetsANewPageAndBackGoesToThePreviousOne)
{
    Activate(LaunchArgs());
    auto const untitled = ShownPage();
    ASSERT_NE(untitled, nullptr);
    auto const manager = SystemNavigationManager::GetForCurrentView();
    EXPECT_FALSE(manager->RequestBack()) << "nothing to go back to: left to the system";

    // Already collapsed by the launch, so it is made visible by hand to let the next navigation be
    // seen collapsing it.
    manager->AppViewBackButtonVisibility(AppViewBackButtonVisibility::Visible);
    OpenFromFileManager({ WriteFile("notes.txt", "new file") }, "new file");

    auto const opened = ShownPage();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, untitled);
    EXPECT_EQ(host->WindowTitle(), "notes.txt");
    // Stops here if the back stack is empty, since the next line reads its last entry.
    ASSERT_EQ(WindowFrame()->BackStackDepth(), 1u);
    EXPECT_EQ(WindowFrame()->BackStack().back()->SourcePageType().Value, &MainPage::StaticType());
    EXPECT_EQ(manager->AppViewBackButtonVisibility(), AppViewBackButtonVisibility::Collapsed)
        << "collapsed after every navigation, whatever the back stack holds";

    EXPECT_TRUE(manager->RequestBack());
    EXPECT_EQ(WindowFrame()->BackStackDepth(), 0u);
    // Asks only that the file's page is gone, not that the first page object returns, so a frame
    // that makes the page anew passes as well.
    EXPECT_NE(ShownPage(), opened);
    EXPECT_FALSE(manager->RequestBack());
}

TEST_F(AppTest, TheBackButtonIsCollapsedAfterGoingToTheTestPageAndBack)
{
    Activate(LaunchArgs());
    auto const manager = SystemNavigationManager::GetForCurrentView();

    // Made visible before each direction, so that going forward and going back are each seen to
    // collapse it.
    manager->AppViewBackButtonVisibility(AppViewBackButtonVisibility::Visible);
    ASSERT_TRUE(NavigationService::Navigate<Quillora::Views::XamlPlayground>());
    EXPECT_EQ(manager->AppViewBackButtonVisibility(), AppViewBackButtonVisibility::Collapsed);

    manager->AppViewBackButtonVisibility(AppViewBackButtonVisibility::Visible);
    EXPECT_TRUE(manager->RequestBack());
    // ShownPage finds nothing but a MainPage, so a result means the editor is back.
    EXPECT_NE(ShownPage(), nullptr);
    EXPECT_EQ(manager->AppViewBackButtonVisibility(), AppViewBackButtonVisibility::Collapsed);
}

TEST_F(AppTest, AnotherKindOfActivationActivatesTheWindowButShowsNoPage)
{
    Activate(std::make_shared<ProtocolActivatedEventArgs>());

    ASSERT_NE(WindowFrame(), nullptr) << "the first activation still puts the frame into the window";
    EXPECT_EQ(WindowFrame()->Content(), nullptr);
    EXPECT_EQ(host->WindowActivations(), 1u);

    // The earlier state says the program was running, yet a page is shown: the empty frame
    // decides, not the state.
    Activate(LaunchArgs(ApplicationExecutionState::Running));
    EXPECT_NE(ShownPage(), nullptr) << "the frame was still empty";
}

TEST_F(AppTest, EnteringTheBackgroundWritesTheSuspensionRecordUnderADeferral)
{
    Activate(LaunchArgs());

    // Held without being run at first, so that the unfinished operation can be seen before the
    // dispatcher gets to complete the write.
    auto const entered = app->RaiseEnteredBackgroundAsync();
    EXPECT_FALSE(entered.IsDone()) << "the application holds a deferral while it writes";
    Run(entered);

    ASSERT_TRUE(std::filesystem::exists(RecordPath()));
    auto const record = programtests::ReadBytes(RecordPath());
    // The date changes with each run, so only its form is matched: up to seven fractional digits
    // or none, then a signed offset, as in 2024-05-01T10:00:00+02:00. Everything else is literal,
    // including the order of the keys and the absence of spaces.
    std::regex const form(R"(\{"SuspensionState":\{"Data":null,"SuspensionDate":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,7})?[+-]\d\d:\d\d"\},"Target":null\})");
    EXPECT_TRUE(std::regex_match(record, form)) << record;
}

// A launch after the program was terminated, with the record the previous
// run left: the restore shows nothing, the start page follows, and a record
// that cannot be read does not keep the program from starting.
struct RecordCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    char const* name;
    // Without a value no file is written, which is a different case from an empty file.
    std::optional<std::string> record;
};

// Built on AppTest, so each record is tried on a newly started program.
class AppAfterTerminationTest : public AppTest, public testing::WithParamInterface<RecordCase> { };

TEST_P(AppAfterTerminationTest, ALaunchAfterTerminationShowsTheEditor)
{
    // The fixture has already started the program, so the record is put in place between the start
    // and the first activation and must be there before the launch. The folder is created first
    // because writing the file does not rely on it existing.
    if (auto const& record = GetParam().record) {
        std::filesystem::create_directories(RecordPath().parent_path());
        programtests::WriteBytes(RecordPath(), *record);
    }

    Activate(LaunchArgs(ApplicationExecutionState::Terminated));

    auto const page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ViewModel()->Data()->Text(), std::nullopt);
    EXPECT_EQ(WindowFrame()->BackStackDepth(), 0u) << "one navigation: the start page";
    EXPECT_EQ(host->WindowTitle(), "Untitled");
    EXPECT_EQ(host->WindowActivations(), 1u);
    // A restore that failed out of sight would leave its exception here even though the page
    // appeared.
    EXPECT_TRUE(dispatcher->TakeUnhandledExceptions().empty());
    if (GetParam().record)
        EXPECT_EQ(programtests::ReadBytes(RecordPath()), *GetParam().record) << "the restore leaves the record alone";
}

// The cases are no file, a readable record without a target, one cut off in the middle, and a
// well-formed one whose target names no existing type. The function at the end names each test
// after its case, such as one ending in /NoRecord, where the default would be a number.
INSTANTIATE_TEST_SUITE_P(Records, AppAfterTerminationTest,
    testing::Values(RecordCase { "NoRecord", std::nullopt },
        RecordCase { "RecordWithoutTarget",
            R"({"SuspensionState":{"Data":null,"SuspensionDate":"2024-05-01T10:00:00+02:00"},"Target":null})" },
        RecordCase { "CorruptRecord", R"({"SuspensionState":{"Data":nul)" },
        RecordCase { "RecordNamingNoType", R"({"SuspensionState":null,"Target":"Quillora.Views.NoSuchPage"})" }),
    [](testing::TestParamInfo<RecordCase> const& info) { return std::string(info.param.name); });

} // namespace
