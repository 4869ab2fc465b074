#pragma once

// What the tests of the settings dialog and of the editor's dialog and page
// commands share: the program's own application object, whose registry knows
// the editor page, the settings dialog, the test page and the converters, the
// program fixture with the editor shown in a frame in the window, the shared
// settings view model put back after each test, and a way into the dialog's
// private bindings for the few checks a user cannot make.

#include "quillora/ProgramFixture.h"

#include <quillora/App.h>
#include <quillora/Helpers/BoolToTextWrappingConverter.h>
#include <quillora/Helpers/EnumToBooleanConverter.h>
#include <quillora/Helpers/Singleton.h>
#include <quillora/Services/NavigationService.h>
#include <quillora/Services/ThemeSelectorService.h>
#include <quillora/ViewModels/SettingsViewModel.h>
#include <quillora/Views/MainPage.h>
#include <quillora/Views/SettingsDialog.Bindings.h>
#include <quillora/Views/SettingsDialog.h>
#include <quillora/Views/XamlPlayground.h>

#include <platform/foundation/PropertyValue.h>
#include <platform/storage/ApplicationData.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/markup/PlatformTypes.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quillora::Views {

struct SettingsDialogTestAccess {
    using Bindings = SettingsDialog::SettingsDialog_obj1_Bindings;
    using Tracker = Bindings::SettingsDialog_obj1_BindingsTracking;

    static std::shared_ptr<Bindings> BindingsOf(SettingsDialog const& dialog)
    {
        return std::dynamic_pointer_cast<Bindings>(dialog.Bindings);
    }
    static std::shared_ptr<Tracker> TrackerOf(SettingsDialog const& dialog)
    {
        auto const bindings = BindingsOf(dialog);
        return bindings ? bindings->bindingsTracking : nullptr;
    }
    // A notification as the view model raises it, with any name (absent included).
    static void Notify(SettingsDialog const& dialog, std::optional<std::string> name)
    {
        TrackerOf(dialog)->PropertyChanged_ViewModel(
            dialog.ViewModel(), std::make_shared<platform::xaml::data::PropertyChangedEventArgs>(std::move(name)));
    }
};

} // namespace Quillora::Views

namespace settingsdialogtests {

namespace controls = platform::xaml::controls;
using platform::foundation::IInspectable;
using platform::xaml::ElementTheme;
using platform::xaml::TextWrapping;
using Quillora::ViewModels::SettingsViewModel;
using Quillora::Views::MainPage;
using Quillora::Views::SettingsDialog;
using Quillora::Views::SettingsDialogTestAccess;

// The program's own application object: its registry is the real one, so the
// editor page, the settings dialog, the test page and the two converters
// (the converter's EnumType member typed "System.Type", so the markup's
// "ElementTheme" names the enumeration) are found as the running program
// finds them. The tests need no type of their own.
inline std::shared_ptr<Quillora::App> MakeSettingsDialogTestApplication()
{
    platform::xaml::markup::RegisterPlatformTypes();
    return std::make_shared<Quillora::App>();
}

// Every element of type T below the root, depth first in child order.
template<class T>
void CollectElements(std::shared_ptr<platform::xaml::UIElement> const& root, std::vector<std::shared_ptr<T>>& found)
{
    if (!root)
        return;
    if (auto typed = std::dynamic_pointer_cast<T>(root))
        found.push_back(std::move(typed));
    for (auto const& child : root->ChildElements())
        CollectElements(child, found);
}

template<class T>
std::vector<std::shared_ptr<T>> ElementsOf(std::shared_ptr<platform::xaml::UIElement> const& root)
{
    std::vector<std::shared_ptr<T>> found;
    CollectElements(root, found);
    return found;
}

// The program fixture with the application current, the editor page shown
// in a frame in the window (the dialogs take the theme of that frame), and
// the shared settings view model initialized. The view model and the theme
// service outlive the test: their state is put back afterwards, once the
// wrapping saves have finished.
class SettingsDialogTest : public programtests::ProgramTest {
protected:
    SettingsDialogTest()
        : application(MakeSettingsDialogTestApplication())
        , _applicationScope(application)
        , window(platform::xaml::Window::Current())
        , frame(std::make_shared<controls::Frame>())
        , settings(Quillora::Helpers::Singleton<SettingsViewModel>::Instance())
        , _wrappingBefore(settings->TextWrapping())
        , _themeBefore(settings->ElementTheme())
    {
        Quillora::Services::NavigationService::Frame(nullptr);
        window->Content(frame);
        Run(settings->EnsureInstanceInitializedAsync());
        Run(settings->SettingValuesRead());
    }

    void TearDown() override
    {
        dispatcher->RunUntilIdle();
        settings->TextWrapping(_wrappingBefore);
        settings->ElementTheme(_themeBefore);
        Run(settings->TextWrappingSaved());
        Quillora::Services::ThemeSelectorService::Theme(ElementTheme::Default);
        Quillora::Services::NavigationService::Frame(nullptr);
        window->Content(nullptr);
        ProgramTest::TearDown();
    }

    std::shared_ptr<MainPage> ShowEditor()
    {
        EXPECT_TRUE(frame->Navigate({ &MainPage::StaticType() }));
        return std::dynamic_pointer_cast<MainPage>(frame->Content());
    }

    // The theme in force for the window, as the start-up leaves it.
    void ApplyTheme(ElementTheme theme)
    {
        Quillora::Services::ThemeSelectorService::Theme(theme);
        Quillora::Services::ThemeSelectorService::SetRequestedTheme();
        settings->ElementTheme(theme);
    }

    // The settings dialog that the host shows now; it stays open until a
    // button or Hide closes it.
    std::shared_ptr<SettingsDialog> OpenDialog() const
    {
        auto const open = host->OpenDialogs();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : std::dynamic_pointer_cast<SettingsDialog>(open.back().Request.Dialog);
    }

    // Shows a dialog as the settings command does, and leaves it open.
    std::shared_ptr<SettingsDialog> ShowDialog(std::shared_ptr<SettingsDialog> const& dialog)
    {
        host->EnqueueDialogLeftOpen();
        platform::foundation::FireAndForget(dialog->ShowAsync());
        dispatcher->RunUntilIdle();
        return OpenDialog();
    }

    static std::shared_ptr<platform::xaml::UIElement> ContentOf(SettingsDialog const& dialog)
    {
        return std::dynamic_pointer_cast<platform::xaml::UIElement>(dialog.Content());
    }
    // Light, Dark and Default, in that order.
    static std::vector<std::shared_ptr<controls::RadioButton>> RadioButtonsOf(SettingsDialog const& dialog)
    {
        auto buttons = ElementsOf<controls::RadioButton>(ContentOf(dialog));
        EXPECT_EQ(buttons.size(), 3u);
        return buttons;
    }
    static std::shared_ptr<controls::ToggleSwitch> SwitchOf(SettingsDialog const& dialog)
    {
        auto const switches = ElementsOf<controls::ToggleSwitch>(ContentOf(dialog));
        EXPECT_EQ(switches.size(), 1u);
        return switches.empty() ? nullptr : switches.front();
    }
    // The two close buttons: the dialog's only plain buttons.
    static std::vector<std::shared_ptr<controls::Button>> ButtonsOf(SettingsDialog const& dialog)
    {
        auto buttons = ElementsOf<controls::Button>(ContentOf(dialog));
        EXPECT_EQ(buttons.size(), 2u);
        return buttons;
    }
    // The checked states of Light, Dark and Default, in that order.
    static std::vector<std::optional<bool>> CheckedStates(SettingsDialog const& dialog)
    {
        std::vector<std::optional<bool>> states;
        for (auto const& button : RadioButtonsOf(dialog))
            states.push_back(button->IsChecked());
        return states;
    }

    static std::shared_ptr<platform::storage::PropertySet> Values()
    {
        return platform::storage::ApplicationData::Current()->LocalSettings()->Values();
    }
    static std::optional<std::string> Stored(std::string const& key)
    {
        auto const values = Values();
        return values->HasKey(key) ? platform::foundation::UnboxText(values->Lookup(key)) : std::nullopt;
    }

    std::shared_ptr<Quillora::App> application;

private:
    platform::xaml::Application::CurrentScope _applicationScope;

protected:
    std::shared_ptr<platform::xaml::Window> window;
    std::shared_ptr<controls::Frame> frame;
    std::shared_ptr<SettingsViewModel> settings;

private:
    TextWrapping const _wrappingBefore;
    ElementTheme const _themeBefore;
};

} // namespace settingsdialogtests
