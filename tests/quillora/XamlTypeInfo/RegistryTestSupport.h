#pragma once

// What the registry's tests share: the program's own application object made
// current (its registry is the real one, so pages made through it load their
// markup), a frame in the window, and a look into a registry's caches.

#include "quillora/ProgramFixture.h"

#include <quillora/App.h>
#include <quillora/Helpers/Singleton.h>
#include <quillora/ViewModels/SettingsViewModel.h>
#include <quillora/XamlTypeInfo/XamlTypeInfoProvider.h>

#include <platform/xaml/Application.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quillora::XamlTypeInfo {

struct XamlTypeInfoProviderTestAccess {
    // The full names the by-name cache holds, sorted.
    static std::vector<std::string> TypesByName(XamlTypeInfoProvider& provider)
    {
        std::lock_guard lock(provider._xamlTypeCacheLock);
        std::vector<std::string> names;
        for (auto const& [name, type] : provider._xamlTypeCacheByName)
            names.push_back(name);
        return names;
    }
    // The full names of the objects the by-type cache holds, sorted.
    static std::vector<std::string> TypesByType(XamlTypeInfoProvider& provider)
    {
        std::lock_guard lock(provider._xamlTypeCacheLock);
        std::vector<std::string> names;
        for (auto const& [type, xamlType] : provider._xamlTypeCacheByType)
            names.push_back(xamlType->FullName());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> Members(XamlTypeInfoProvider& provider)
    {
        std::lock_guard lock(provider._xamlMembersLock);
        std::vector<std::string> names;
        for (auto const& [name, member] : provider._xamlMembers)
            names.push_back(name);
        return names;
    }
};

} // namespace Quillora::XamlTypeInfo

namespace registrytests {

class RegistryTest : public programtests::ProgramTest {
protected:
    // Dialogs copy the theme of the window's content, so the window has a frame.
    RegistryTest()
    {
        platform::xaml::markup::RegisterPlatformTypes();
        platform::xaml::Window::Current()->Content(std::make_shared<platform::xaml::controls::Frame>());
    }

    void TearDown() override
    {
        // Pages made here share the process's settings view model; let its
        // first read finish before the data folder goes.
        auto const settings = Quillora::Helpers::Singleton<Quillora::ViewModels::SettingsViewModel>::Instance();
        Run(settings->SettingValuesRead());
        platform::xaml::Window::Current()->Content(nullptr);
        ProgramTest::TearDown();
    }

    std::shared_ptr<Quillora::App> const app = std::make_shared<Quillora::App>();

private:
    platform::xaml::Application::CurrentScope const _appScope { app };
};

} // namespace registrytests
