#pragma once

// What the editor page's tests share: the program fixture with the platform's
// markup types registered, the test application current, the window of the
// test's dispatcher and a frame in it, and a way into the page's private
// bindings for the few checks a user cannot make.

#include "quillora/ProgramFixture.h"
#include "quillora/Views/TestApplication.h"

#include <quillora/Helpers/Singleton.h>
#include <quillora/ViewModels/SettingsViewModel.h>
#include <quillora/Views/MainPage.Bindings.h>
#include <quillora/Views/MainPage.h>

#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quillora::Views {

struct MainPageTestAccess {
    static std::shared_ptr<MainPage::IMainPage_Bindings> Bindings(MainPage const& page) { return page.Bindings; }

    static std::shared_ptr<MainPage::MainPage_obj1_Bindings::MainPage_obj1_BindingsTracking> Tracker(
        MainPage const& page)
    {
        auto const bindings = std::dynamic_pointer_cast<MainPage::MainPage_obj1_Bindings>(page.Bindings);
        return bindings ? bindings->bindingsTracking : nullptr;
    }

    // A notification as a source raises it, with any name (absent included).
    static void NotifyViewModel(MainPage const& page, std::optional<std::string> name)
    {
        Tracker(page)->PropertyChanged_ViewModel(
            page.ViewModel(), std::make_shared<platform::xaml::data::PropertyChangedEventArgs>(std::move(name)));
    }
    static void NotifySettingViewModel(MainPage const& page, std::optional<std::string> name)
    {
        Tracker(page)->PropertyChanged_SettingViewModel(
            page.SettingViewModel(), std::make_shared<platform::xaml::data::PropertyChangedEventArgs>(std::move(name)));
    }
};

} // namespace Quillora::Views

namespace pagetests {

using Quillora::ViewModels::SettingsViewModel;
using Quillora::Views::MainPage;
using Quillora::Views::MainPageTestAccess;
namespace controls = platform::xaml::controls;

class PageTest : public programtests::ProgramTest {
protected:
    PageTest()
        : application((platform::xaml::markup::RegisterPlatformTypes(), std::make_shared<TestApplication>()))
        , _applicationScope(application)
        , window(platform::xaml::Window::Current())
        , settings(Quillora::Helpers::Singleton<SettingsViewModel>::Instance())
        , _wrappingBefore(settings->TextWrapping())
    {
    }

    // The settings view model outlives the test: put its wrapping back and
    // let its saves finish before the data folder goes.
    void TearDown() override
    {
        settings->TextWrapping(_wrappingBefore);
        Run(settings->TextWrappingSaved());
        window->Content(nullptr);
        ProgramTest::TearDown();
    }

    // Shows the page in the window's frame, as the activation does.
    std::shared_ptr<MainPage> Navigate(platform::foundation::IInspectable parameter = nullptr)
    {
        if (!frame) {
            frame = std::make_shared<controls::Frame>();
            window->Content(frame);
        }
        EXPECT_TRUE(frame->Navigate({ &MainPage::StaticType() }, std::move(parameter)));
        return std::dynamic_pointer_cast<MainPage>(frame->Content());
    }

    template <class T> static std::shared_ptr<T> Named(MainPage& page, std::string const& name)
    {
        auto element = std::dynamic_pointer_cast<T>(page.FindName(name));
        EXPECT_NE(element, nullptr) << name;
        return element;
    }

    static std::shared_ptr<controls::TextBox> TextBoxOf(MainPage& page)
    {
        return Named<controls::TextBox>(page, "txtContent");
    }
    static std::shared_ptr<controls::TextBlock> TitleOf(MainPage& page)
    {
        return Named<controls::TextBlock>(page, "tblFileName");
    }
    static std::shared_ptr<controls::Grid> FindBarOf(MainPage& page) { return Named<controls::Grid>(page, "gridFind"); }

    std::shared_ptr<TestApplication> application;

private:
    platform::xaml::Application::CurrentScope _applicationScope;

protected:
    std::shared_ptr<platform::xaml::Window> window;
    std::shared_ptr<controls::Frame> frame;
    std::shared_ptr<SettingsViewModel> settings;

private:
    platform::xaml::TextWrapping const _wrappingBefore;
};

} // namespace pagetests
