#pragma once

// What the tests of the dialogs and the test page share: a small type
// registry that knows those pages and a page to come back to, the program
// fixture with a window whose content is a frame (the dialogs take its
// theme), and package folders of a chosen version that still hold the
// program's markup.

#include "platform/xaml/XamlTestApplication.h"
#include "quillora/ProgramFixture.h"

#include <quillora/Services/NavigationService.h>
#include <quillora/ViewModels/AboutViewModel.h>
#include <quillora/Views/AboutDialog.h>
#include <quillora/Views/WhatsNewDialog.h>
#include <quillora/Views/XamlPlayground.h>

#include <platform/appmodel/Package.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace dialogtests {

namespace controls = platform::xaml::controls;
using platform::foundation::IInspectable;

// A page the frame keeps (cache mode Required), so coming back to it shows
// the very object that was left, with whatever state it had.
class ProbePage final : public controls::Page {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.ProbePage", controls::Page)

    ProbePage() { NavigationCacheMode(platform::xaml::navigation::NavigationCacheMode::Required); }

    std::string State;
    std::optional<platform::xaml::navigation::NavigationMode> LastMode;
    IInspectable LastParameter;

protected:
    void OnNavigatedTo(std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> e) override
    {
        LastMode = e->NavigationMode();
        LastParameter = e->Parameter();
    }
};

inline std::shared_ptr<platformtests::XamlTestApplication> MakeDialogTestApplication()
{
    using platformtests::TestXamlType;
    platform::xaml::markup::RegisterPlatformTypes();
    auto application = std::make_shared<platformtests::XamlTestApplication>();
    using Quillora::Views::AboutDialog;
    using Quillora::Views::WhatsNewDialog;
    using Quillora::Views::XamlPlayground;
    application->Add(std::make_shared<TestXamlType>(
        XamlPlayground::StaticType().FullName(), &XamlPlayground::StaticType(), [] { return XamlPlayground::Create(); }));
    application->Add(std::make_shared<TestXamlType>(
        AboutDialog::StaticType().FullName(), &AboutDialog::StaticType(), [] { return AboutDialog::Create(); }));
    application->Add(std::make_shared<TestXamlType>(
        WhatsNewDialog::StaticType().FullName(), &WhatsNewDialog::StaticType(), [] { return WhatsNewDialog::Create(); }));
    using Quillora::ViewModels::AboutViewModel;
    application->Add(std::make_shared<TestXamlType>(AboutViewModel::StaticType().FullName(), &AboutViewModel::StaticType(),
        [] { return std::make_shared<AboutViewModel>(); }));
    application->Add(std::make_shared<TestXamlType>(
        ProbePage::StaticType().FullName(), &ProbePage::StaticType(), [] { return std::make_shared<ProbePage>(); }));
    return application;
}

// A package folder of the given version ("1.2.3.4") holding the program's
// markup and icons; QUILLORA_PACKAGE_DIR points at it for the scope.
class VersionedPackage {
public:
    VersionedPackage(std::filesystem::path const& folder, std::string const& version)
        : _folder(folder)
    {
        auto const source = std::filesystem::path(platform::appmodel::Package::InstalledLocationPath());
        std::filesystem::create_directories(folder);
        for (auto const* part : { "Views", "Icons" }) {
            if (std::filesystem::exists(source / part))
                std::filesystem::copy(source / part, folder / part, std::filesystem::copy_options::recursive);
        }
        std::ofstream(folder / "Package.appxmanifest", std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?><Package><Identity Name=\"Quillora\" Publisher=\"CN=Quillora\""
               " Version=\""
            << version << "\"/><Properties><DisplayName>Quillora</DisplayName></Properties></Package>";
        _environment.emplace("QUILLORA_PACKAGE_DIR", folder.string());
    }

    std::filesystem::path const& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::optional<platformtests::ScopedEnvironment> _environment;
};

// The program fixture with the test registry current and a frame, in the
// given theme, as the window's content. The navigation service is unbound
// before and after, so it finds this test's frame.
class DialogTest : public programtests::ProgramTest {
protected:
    DialogTest()
        : application(MakeDialogTestApplication())
        , _applicationScope(application)
        , window(platform::xaml::Window::Current())
        , frame(std::make_shared<controls::Frame>())
    {
        Quillora::Services::NavigationService::Frame(nullptr);
        window->Content(frame);
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        Quillora::Services::NavigationService::Frame(nullptr);
        window->Content(nullptr);
    }

    // The element of that name in the tree below `root`.
    template<class T>
    static std::shared_ptr<T> Named(platform::xaml::FrameworkElement& root, std::string const& name)
    {
        auto element = std::dynamic_pointer_cast<T>(root.FindName(name));
        EXPECT_NE(element, nullptr) << name;
        return element;
    }

    std::shared_ptr<platformtests::XamlTestApplication> application;

private:
    platform::xaml::Application::CurrentScope _applicationScope;

protected:
    std::shared_ptr<platform::xaml::Window> window;
    std::shared_ptr<controls::Frame> frame;
};

} // namespace dialogtests
