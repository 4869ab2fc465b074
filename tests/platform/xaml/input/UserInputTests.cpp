/*
 * Drives controls through UserInput as a user would and checks the order of what follows. The
 * fixture builds a live tree whose handlers and command append to one shared log, so a test
 * compares a single list to verify focus changes, clicks, text changes and command runs in
 * sequence. Tests often clear that log after their setup to keep just the entries of the action
 * under test. Later tests add their own elements under the same root for radio groups, toggles and
 * focus.
 */
#include "../../HostedTest.h"

#include <platform/datatransfer/DataPackage.h>
#include <platform/datatransfer/StandardDataFormats.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/RadioButton.h>
#include <platform/xaml/controls/StackPanel.h>
#include <platform/xaml/controls/TextBox.h>
#include <platform/xaml/controls/ToggleSwitch.h>
#include <platform/xaml/input/FocusManager.h>
#include <platform/xaml/input/KeyboardAccelerator.h>
#include <platform/xaml/input/UserInput.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::datatransfer;
using namespace platform::foundation;
using namespace platform::xaml;
using namespace platform::xaml::controls;
using platform::system::VirtualKey;
using platform::system::VirtualKeyModifiers;
using platform::xaml::input::FocusManager;
using platform::xaml::input::KeyboardAccelerator;
using platform::xaml::input::UserInput;

namespace {

// Writes to a log it does not own, so its entries fall in line with those of the event handlers.
// The log must outlive the command.
class RecordingCommand final : public input::ICommand {
public:
    explicit RecordingCommand(std::vector<std::string>& log, bool canExecute = true)
        : _log(log)
        , _canExecute(canExecute)
    {
    }
    bool CanExecute(IInspectable const&) override { return _canExecute; }
    void Execute(IInspectable const& parameter) override
    {
        // A parameter that holds no string is logged as "-".
        _log.push_back("execute " + TryUnbox<std::string>(parameter).value_or("-"));
    }
    // Registers no handler and gives an empty token. That suffices because the answer of
    // CanExecute is fixed at construction.
    EventToken CanExecuteChanged(input::CanExecuteChangedEventHandler) override { return {}; }
    void CanExecuteChanged(EventToken) override { }

private:
    std::vector<std::string>& _log;
    bool _canExecute;
};

// A page-like tree: an editor text box and a command bar with a save button,
// in the window's content.
class UserInputTests : public platformtests::HostedTest {
protected:
    // Runs after the members below are created. The handlers capture the fixture, and the
    // TextChanged one dereferences the text, so tests must not set the editor's text to null while
    // it is attached.
    UserInputTests()
    {
        root->Children().Append(editor);
        root->Children().Append(bar);
        bar->PrimaryCommands().Append(save);
        save->Command(std::make_shared<RecordingCommand>(log));
        save->CommandParameter(Box("doc"));
        editor->TextChanged([this](auto const&, auto const&) { log.push_back("text " + *editor->Text()); });
        editor->LostFocus([this](auto const&, auto const&) { log.push_back("editor lost focus"); });
        editor->GotFocus([this](auto const&, auto const&) { log.push_back("editor got focus"); });
        save->GotFocus([this](auto const&, auto const&) { log.push_back("save got focus"); });
        save->Click([this](auto const&, auto const&) { log.push_back("click"); });
        window->Content(root);
    }

    // Declared before the elements, so it is destroyed after them; their handlers and commands
    // refer to it.
    std::vector<std::string> log;
    std::shared_ptr<Window> window = Window::Current();
    std::shared_ptr<Grid> root = std::make_shared<Grid>();
    std::shared_ptr<TextBox> editor = std::make_shared<TextBox>();
    std::shared_ptr<CommandBar> bar = std::make_shared<CommandBar>();
    std::shared_ptr<AppBarButton> save = std::make_shared<AppBarButton>();
};

std::shared_ptr<DataPackageView> TextData(std::string text)
{
    auto const package = std::make_shared<DataPackage>();
    package->SetText(std::move(text));
    return package->GetView();
}

} // namespace

TEST_F(UserInputTests, TypingChangesTheTextAsTheUserTypesWithoutLosingFocus)
{
    EXPECT_TRUE(UserInput::TypeText(editor, "H"));
    // TypeText gives the whole new text, so "Hi" replaces "H". InsertText works at the selection
    // instead: the caret stands at 2, and "!" moves it to 3.
    EXPECT_TRUE(UserInput::TypeText(editor, "Hi"));
    EXPECT_TRUE(UserInput::InsertText(editor, "!"));
    EXPECT_EQ(editor->Text(), "Hi!");
    EXPECT_EQ(editor->SelectionStart(), 3);
    EXPECT_EQ(FocusManager::GetFocusedElement(), editor);
    // The first call takes the focus, and the later ones find it already there, so a single focus
    // entry appears.
    EXPECT_EQ(log, (std::vector<std::string> { "editor got focus", "text H", "text Hi", "text Hi!" }));

    // Selects the "i" of "Hi!", so the insertion yields "H" + "ey" + "!".
    editor->Select(1, 1);
    UserInput::InsertText(editor, "ey");
    EXPECT_EQ(editor->Text(), "Hey!") << "typing replaces the selection";

    editor->IsReadOnly(true);
    EXPECT_FALSE(UserInput::TypeText(editor, "ignored"));
    EXPECT_EQ(editor->Text(), "Hey!");
}

TEST_F(UserInputTests, AClickMovesTheFocusToTheButtonBeforeTheCommandRuns)
{
    UserInput::TypeText(editor, "draft");
    log.clear();
    // The editor loses focus before the click, so work done in a LostFocus handler is finished by
    // the time the command executes. Click handlers also run ahead of the command.
    EXPECT_TRUE(UserInput::Click(save));
    EXPECT_EQ(log, (std::vector<std::string> { "editor lost focus", "save got focus", "click", "execute doc" }));
    EXPECT_EQ(FocusManager::GetFocusedElement(), save);
    EXPECT_EQ(editor->FocusState(), FocusState::Unfocused);

    // A command that cannot execute is not run; a disabled button is not pressed at all.
    log.clear();
    // The first click still raises Click but skips Execute; the second, on the disabled button,
    // returns false and logs nothing. That leaves one "click" in total.
    save->Command(std::make_shared<RecordingCommand>(log, false));
    UserInput::Click(save);
    save->IsEnabled(false);
    EXPECT_FALSE(UserInput::Click(save));
    EXPECT_EQ(log, (std::vector<std::string> { "click" }));
}

TEST_F(UserInputTests, AKeyboardShortcutFocusesItsElementAndPressesIt)
{
    auto const shortcut = std::make_shared<KeyboardAccelerator>();
    shortcut->Key(VirtualKey::S);
    shortcut->Modifiers(VirtualKeyModifiers::Control);
    shortcut->Invoked([this](auto const&, auto const& e) {
        EXPECT_EQ(e->Element(), save);
        log.push_back("invoked");
    });
    save->KeyboardAccelerators().push_back(shortcut);
    UserInput::TypeText(editor, "draft");
    log.clear();

    EXPECT_FALSE(UserInput::PressKey(window, VirtualKey::S)) << "without the modifier";
    // Modifiers must match exactly: Control with Shift does not trigger a Control shortcut.
    EXPECT_FALSE(UserInput::PressKey(window, VirtualKey::S, VirtualKeyModifiers::Control | VirtualKeyModifiers::Shift));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(UserInput::PressKey(window, VirtualKey::S, VirtualKeyModifiers::Control));
    // The focus moves before Invoked is raised, and the click with its command comes after it.
    EXPECT_EQ(log,
        (std::vector<std::string> { "editor lost focus", "save got focus", "invoked", "click", "execute doc" }));

    // A handled invocation stops the click; a collapsed element takes no shortcut.
    log.clear();
    // This handler joins the earlier one, which still logs "invoked". No focus entries follow
    // because the button kept the focus from the previous press.
    shortcut->Invoked([](auto const&, auto const& e) { e->Handled(true); });
    UserInput::PressKey(window, VirtualKey::S, VirtualKeyModifiers::Control);
    EXPECT_EQ(log, (std::vector<std::string> { "invoked" }));
    // The bar is collapsed, not the button itself, so a hidden ancestor is enough to switch the
    // shortcut off.
    bar->Visibility(Visibility::Collapsed);
    EXPECT_FALSE(UserInput::PressKey(window, VirtualKey::S, VirtualKeyModifiers::Control));
}

TEST_F(UserInputTests, ADropRaisesEnterOverAndDropOnlyWhenAccepted)
{
    editor->AllowDrop(true);
    // Captured by reference in the DragOver handler, so each case below can change the answer
    // without attaching new handlers.
    auto accept = DataPackageOperation::Copy;
    editor->DragEnter([&](auto const&, auto const&) { log.push_back("enter"); });
    editor->DragOver([&](auto const&, auto const& e) {
        log.push_back("over");
        e->AcceptedOperation(accept);
    });
    editor->DragLeave([&](auto const&, auto const&) { log.push_back("leave"); });
    editor->Drop([&](auto const& sender, auto const& e) {
        EXPECT_EQ(sender, editor);
        EXPECT_EQ(e->AcceptedOperation(), DataPackageOperation::Copy);
        log.push_back(e->DataView()->Contains(StandardDataFormats::Text()) ? "drop text" : "drop");
    });

    struct Case {
        DataPackageOperation accepted;
        std::vector<std::string> expected;
    };
    // What DragOver accepts decides the ending: Copy leads to Drop, None to DragLeave. The same
    // value is returned to the caller of UserInput::Drop.
    for (auto const& c : std::vector<Case> {
             { DataPackageOperation::Copy, { "enter", "over", "drop text" } },
             { DataPackageOperation::None, { "enter", "over", "leave" } },
         }) {
        SCOPED_TRACE(static_cast<int>(c.accepted));
        log.clear();
        accept = c.accepted;
        EXPECT_EQ(UserInput::Drop(editor, TextData("dropped")), c.accepted);
        EXPECT_EQ(log, c.expected);
    }

    log.clear();
    editor->AllowDrop(false);
    EXPECT_EQ(UserInput::Drop(editor, TextData("x")), DataPackageOperation::None);
    EXPECT_TRUE(log.empty()) << "an element that allows no drop gets no drag events";
    EXPECT_EQ(FocusManager::GetFocusedElement(), nullptr) << "a drop does not move the focus";
}

TEST_F(UserInputTests, CheckingARadioButtonUnchecksTheOthersOfItsGroup)
{
    auto const panel = std::make_shared<StackPanel>();
    auto const other = std::make_shared<StackPanel>();
    // Passing nullopt leaves the button without a group name, in which case its parent panel sets
    // the limits of the group.
    auto radio = [](std::optional<std::string> group) {
        auto button = std::make_shared<RadioButton>();
        button->GroupName(std::move(group));
        return button;
    };
    // Two panels each hold named and unnamed buttons, so the two grouping rules can be told apart:
    // three buttons share "Theme" across panels, while the unnamed ones form one group per panel.
    auto const light = radio("Theme"), dark = radio("Theme"), plainA = radio(std::nullopt), plainB = radio(std::nullopt);
    auto const farTheme = radio("Theme"), farPlain = radio(std::nullopt);
    for (auto const& b : { light, dark, plainA, plainB })
        panel->Children().Append(b);
    other->Children().Append(farTheme);
    other->Children().Append(farPlain);
    root->Children().Append(panel);
    root->Children().Append(other);
    std::vector<std::string> themeLog;
    // Reads the other button inside the handler: "light 0" in the log proves that light was
    // already unchecked when dark raised Checked.
    dark->Checked([&](auto const&, auto const&) { themeLog.push_back("dark checked, light " + std::to_string(*light->IsChecked())); });
    dark->Unchecked([&](auto const&, auto const&) { themeLog.push_back("dark unchecked"); });

    light->IsChecked(true);
    plainA->IsChecked(true);
    farPlain->IsChecked(true);
    UserInput::Click(dark);
    EXPECT_EQ(light->IsChecked(), false);
    EXPECT_EQ(dark->IsChecked(), true);
    EXPECT_EQ(plainA->IsChecked(), true) << "another group";
    EXPECT_EQ(farPlain->IsChecked(), true) << "unnamed groups are per parent";
    // Set by the program and from the other panel, yet it unchecks dark, so exclusion does not
    // depend on a click or a shared parent.
    farTheme->IsChecked(true);
    EXPECT_EQ(dark->IsChecked(), false) << "a named group spans the tree";
    UserInput::Click(farTheme);
    EXPECT_EQ(farTheme->IsChecked(), true) << "a click never unchecks";
    EXPECT_EQ(themeLog, (std::vector<std::string> { "dark checked, light 0", "dark unchecked" }));

    // The counterpart to farPlain: plainA and plainB share a parent, so here the unnamed buttons
    // do exclude each other.
    plainB->IsChecked(true);
    EXPECT_EQ(plainA->IsChecked(), false);
}

TEST_F(UserInputTests, AToggleButtonClickMovesToTheNextState)
{
    auto const toggle = std::make_shared<primitives::ToggleButton>();
    root->Children().Append(toggle);
    std::vector<std::optional<bool>> states;
    // Reads the state inside the Click handler, which shows that the toggle changes before Click
    // is raised.
    toggle->Click([&](auto const&, auto const&) { states.push_back(toggle->IsChecked()); });
    UserInput::Click(toggle);
    UserInput::Click(toggle);
    toggle->IsThreeState(true);
    UserInput::Click(toggle);
    UserInput::Click(toggle);
    UserInput::Click(toggle);
    // Two-state clicks alternate true and false. With three states the cycle from false is true,
    // null, false.
    EXPECT_EQ(states, (std::vector<std::optional<bool>> { true, false, true, std::nullopt, false }));
}

TEST_F(UserInputTests, AToggleSwitchRaisesToggledOnEveryChangeOfIsOn)
{
    auto const toggle = std::make_shared<ToggleSwitch>();
    root->Children().Append(toggle);
    std::vector<bool> seen;
    toggle->Toggled([&](auto const&, auto const&) { seen.push_back(toggle->IsOn()); });
    EXPECT_FALSE(toggle->IsOn());
    // A user toggle takes the focus and raises Toggled, just as the later assignment by the
    // program does. Assigning the value already held raises nothing, hence two entries.
    EXPECT_TRUE(UserInput::Toggle(toggle));
    toggle->IsOn(true); // no change
    toggle->IsOn(false);
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));
    EXPECT_EQ(FocusManager::GetFocusedElement(), toggle);
    toggle->IsEnabled(false);
    // A disabled switch refuses the user's toggle and reports that through the return value.
    EXPECT_FALSE(UserInput::Toggle(toggle));
}

TEST_F(UserInputTests, AFocusedElementThatLeavesTheTreeLosesTheFocus)
{
    UserInput::MoveFocus(editor);
    // Removal has to clear both views of the focus: the manager's focused element and the editor's
    // own FocusState. Otherwise the manager would go on naming an element outside the tree.
    root->Children().Remove(editor);
    EXPECT_EQ(FocusManager::GetFocusedElement(), nullptr);
    EXPECT_EQ(editor->FocusState(), FocusState::Unfocused);
    EXPECT_FALSE(UserInput::MoveFocus(std::make_shared<Grid>())) << "a panel takes no focus";
}
