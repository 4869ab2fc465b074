#pragma once

// What the tests of the dialogs and the test page share: an application whose
// type registry is the program's own plus a page to come back to, the program
// fixture with a window whose content is a frame (the dialogs take its
// theme), and package folders of a chosen version that still hold the
// program's markup.

#include "platform/xaml/XamlTestApplication.h"
#include "quillora/ProgramFixture.h"

#include <quillora/Services/NavigationService.h>
#include <quillora/XamlTypeInfo/XamlMetaDataProvider.h>

#include <platform/appmodel/Package.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>
#include <platform/xaml/markup/IXamlType.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The tests' application: the program's own type registry answers first, so
// the dialogs, the test page and their view models are found as the running
// program finds them; only a type it knows nothing of (the probe page) comes
// from the small table of test types.
class DialogTestApplication final : public platform::xaml::Application,
                                    public platform::xaml::markup::IXamlMetadataProvider {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.DialogTestApplication", platform::xaml::Application)

    DialogTestApplication()
    {
        Add(std::make_shared<platformtests::TestXamlType>(
            ProbePage::StaticType().FullName(), &ProbePage::StaticType(), [] { return std::make_shared<ProbePage>(); }));
    }

    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(platform::foundation::Type const& type) override
    {
        if (auto xamlType = _registry->GetXamlType(type))
            return xamlType;
        for (auto const& [name, testType] : _testTypes) {
            if (testType->UnderlyingType().Value == &type)
                return testType;
        }
        return nullptr;
    }
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override
    {
        if (auto xamlType = _registry->GetXamlType(fullName))
            return xamlType;
        auto const it = _testTypes.find(fullName);
        return it == _testTypes.end() ? nullptr : it->second;
    }
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override
    {
        return _registry->GetXmlnsDefinitions();
    }

private:
    void Add(std::shared_ptr<platformtests::TestXamlType> type) { _testTypes[type->FullName()] = std::move(type); }

    std::shared_ptr<Quillora::XamlTypeInfo::XamlMetaDataProvider> const _registry
        = std::make_shared<Quillora::XamlTypeInfo::XamlMetaDataProvider>();
    std::map<std::string, std::shared_ptr<platformtests::TestXamlType>> _testTypes;
};

inline std::shared_ptr<DialogTestApplication> MakeDialogTestApplication()
{
    platform::xaml::markup::RegisterPlatformTypes();
    return std::make_shared<DialogTestApplication>();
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

// The program fixture with the test application current and a frame, in the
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

    std::shared_ptr<DialogTestApplication> application;

private:
    platform::xaml::Application::CurrentScope _applicationScope;

protected:
    std::shared_ptr<platform::xaml::Window> window;
    std::shared_ptr<controls::Frame> frame;
};

} // namespace dialogtests
