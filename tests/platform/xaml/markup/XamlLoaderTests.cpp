/*
 * Checks the markup loader from a package address or a string through to a finished object tree.
 * The fixture registers two program types with a test application, and its Load helper creates a
 * component and lets Application::LoadComponent fill it in place. ConnectedPage logs the loader's
 * callbacks, so tests can check both the sequence of calls and the resulting tree. The remaining
 * tests cover resource lookup, registry types, error positions, refused addresses and XamlReader,
 * which builds a tree without a component.
 */
#include "../XamlTestApplication.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/foundation/Uri.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/controls/AppBarButton.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/controls/ContentControl.h>
#include <platform/xaml/controls/Grid.h>
#include <platform/xaml/controls/Image.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/controls/RowDefinition.h>
#include <platform/xaml/controls/StackPanel.h>
#include <platform/xaml/controls/TextBlock.h>
#include <platform/xaml/controls/TextBox.h>
#include <platform/xaml/controls/ToolTipService.h>
#include <platform/xaml/input/KeyboardAccelerator.h>
#include <platform/xaml/markup/IComponentConnector.h>
#include <platform/xaml/markup/XamlLoader.h>
#include <platform/xaml/markup/XamlParseException.h>
#include <platform/xaml/media/SolidColorBrush.h>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::foundation;
using namespace platform::xaml;
using namespace platform::xaml::controls;
using namespace platform::xaml::markup;
using platformtests::TestXamlMember;
using platformtests::TestXamlType;

namespace {

// Gives the type name, followed by the element's name if it has one, such as "TextBox txtContent"
// or plain "RowDefinition". The element must not be null, because its type is read without a
// check.
std::string Describe(IInspectable const& element)
{
    auto const framework = std::dynamic_pointer_cast<FrameworkElement>(element);
    auto const name = framework ? framework->Name() : std::string();
    return std::string(element->GetType().Name()) + (name.empty() ? "" : " " + name);
}

// Records what the loader hands over, and in which order.
class BindingsRecorder final : public Object, public IComponentConnector {
public:
    // The log is kept by reference, so its owner must outlive this recorder; ConnectedPage passes
    // its own Log, which places these entries among the page's.
    explicit BindingsRecorder(std::vector<std::string>& log)
        : _log(log)
    {
    }
    void Connect(std::int32_t connectionId, IInspectable target) override
    {
        _log.push_back("bindings " + std::to_string(connectionId) + " " + Describe(target));
    }

private:
    std::vector<std::string>& _log;
};

// Takes part in both connection steps: Connect receives the elements that have an id, and
// GetBindingConnector supplies a second connector that is told about the same elements. Both write
// to Log, so the order across the two is visible.
class ConnectedPage final : public Page, public IComponentConnector, public IComponentConnector2 {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.Views.ConnectedPage", Page)

    void Connect(std::int32_t connectionId, IInspectable target) override
    {
        Log.push_back("connect " + std::to_string(connectionId) + " " + Describe(target));
        // Id 4 is the txtContent element in ConnectedPage.xaml; the field keeps the object the
        // loader passed, or becomes null if that is not a TextBox.
        if (connectionId == 4)
            txtContent = std::dynamic_pointer_cast<TextBox>(target);
    }
    std::shared_ptr<IComponentConnector> GetBindingConnector(std::int32_t connectionId, IInspectable target) override
    {
        // The cast gives the Object address of this page, so it can be compared with the pointer
        // held by target; the entry ends in "page" when the loader passes the component itself.
        Log.push_back("get binding connector " + std::to_string(connectionId)
            + (target.get() == static_cast<Object*>(this) ? " page" : " other"));
        Bindings = std::make_shared<BindingsRecorder>(Log);
        return Bindings;
    }

    std::vector<std::string> Log;
    std::shared_ptr<BindingsRecorder> Bindings;
    std::shared_ptr<TextBox> txtContent;
};

class PlainPage final : public Page {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.Views.PlainPage", Page)
};

// Program types that markup names through the application's registry.
class Gadget final : public Object {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.Markup.Gadget", Object)
    IInspectable Theme;
    IInspectable Kind;
    IInspectable Label;
};

// Caption is known only through the registry, while Width and Content come from the platform base
// class, so one element exercises both kinds of member.
class Widget final : public ContentControl {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.Markup.Widget", ContentControl)
    IInspectable Caption;
};

class XamlLoaderTests : public platformtests::XamlTest {
protected:
    XamlLoaderTests()
    {
        // The program's registry names platform types it only refers to.
        auto const themeType = std::make_shared<TestXamlType>("Windows.UI.Xaml.ElementTheme", &TypeOf<ElementTheme>());
        // Has no platform Type behind it; a member of this type receives a boxed TypeName, as the
        // check of Kind in the registry test shows.
        auto const typeType = std::make_shared<TestXamlType>("System.Type", nullptr);
        auto const stringType = std::make_shared<TestXamlType>("String", &TypeOf<std::string>());

        auto const gadget = application->Add(std::make_shared<TestXamlType>(
            "QuilloraTests.Markup.Gadget", &Gadget::StaticType(), [] { return std::make_shared<Gadget>(); }));
        // Builds a getter and a setter for one Gadget field from a pointer to member, so the three
        // registrations share the same code. The instance must be a Gadget, since the cast result
        // is dereferenced directly.
        auto const field = [](IInspectable Gadget::*slot) {
            return std::pair {
                [slot](IInspectable const& instance) { return std::dynamic_pointer_cast<Gadget>(instance).get()->*slot; },
                [slot](IInspectable const& instance, IInspectable const& value) {
                    std::dynamic_pointer_cast<Gadget>(instance).get()->*slot = value;
                },
            };
        };
        auto const [getTheme, setTheme] = field(&Gadget::Theme);
        gadget->Members["Theme"] = std::make_shared<TestXamlMember>("Theme", themeType, getTheme, setTheme);
        auto const [getKind, setKind] = field(&Gadget::Kind);
        gadget->Members["Kind"] = std::make_shared<TestXamlMember>("Kind", typeType, getKind, setKind);
        auto const [getLabel, setLabel] = field(&Gadget::Label);
        gadget->Members["Label"] = std::make_shared<TestXamlMember>("Label", stringType, getLabel, setLabel);

        auto const widget = application->Add(std::make_shared<TestXamlType>(
            "QuilloraTests.Markup.Widget", &Widget::StaticType(), [] { return std::make_shared<Widget>(); }));
        widget->Members["Caption"] = std::make_shared<TestXamlMember>(
            "Caption", stringType,
            [](IInspectable const& instance) { return std::dynamic_pointer_cast<Widget>(instance)->Caption; },
            [](IInspectable const& instance, IInspectable const& value) {
                std::dynamic_pointer_cast<Widget>(instance)->Caption = value;
            });
    }

    // Creates the component first and passes it in, since LoadComponent fills an existing object.
    // The name is relative to the package's Views folder, and a failed load leaves by exception.
    template<class Component>
    std::shared_ptr<Component> Load(std::string const& name)
    {
        auto component = std::make_shared<Component>();
        Application::LoadComponent(component, Uri("ms-appx:///Views/" + name));
        return component;
    }

    // Finds a named element of type T. A missing name or a different type fails the test but still
    // returns null, because gtest's fatal ASSERT macros cannot be used in a function that returns
    // a value.
    template<class T>
    static std::shared_ptr<T> Named(std::shared_ptr<FrameworkElement> const& root, std::string const& name)
    {
        auto element = std::dynamic_pointer_cast<T>(root->FindName(name));
        EXPECT_TRUE(element) << name;
        return element;
    }
};

TEST_F(XamlLoaderTests, ConnectsEveryElementWithAnIdInDocumentOrderAfterAskingForTheBindings)
{
    auto const page = Load<ConnectedPage>("ConnectedPage.xaml");

    // Id 1 is the page itself: it is asked for its bindings once, before anything is connected.
    // After that each id appears twice, first for the page and then for its bindings. The sequence
    // 5, 2, 3, 6, 7, 4, 8 follows the markup and not the numbers, so a loader that sorted by id
    // would fail here.
    EXPECT_THAT(page->Log,
        testing::ElementsAre("get binding connector 1 page", "connect 5 RowDefinition", "bindings 5 RowDefinition",
            "connect 2 CommandBar cmbar", "bindings 2 CommandBar cmbar", "connect 3 AppBarButton cbtnSave",
            "bindings 3 AppBarButton cbtnSave", "connect 6 Image imgAppIcon", "bindings 6 Image imgAppIcon",
            "connect 7 TextBlock tblFileName", "bindings 7 TextBlock tblFileName", "connect 4 TextBox txtContent",
            "bindings 4 TextBox txtContent", "connect 8 Button btnClose", "bindings 8 Button btnClose"));
    // Connected elements are complete: in their tree, properties set.
    ASSERT_TRUE(page->txtContent);
    EXPECT_EQ(page->txtContent->Text(), "Hello");
    EXPECT_EQ(page->FindName("txtContent"), page->txtContent);
}

TEST_F(XamlLoaderTests, BuildsTheTreeOfAnEditorPage)
{
    auto const page = Load<ConnectedPage>("ConnectedPage.xaml");

    EXPECT_EQ(page->RequestedTheme(), ElementTheme::Dark);
    auto const grid = std::dynamic_pointer_cast<Grid>(page->Content());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Name(), "root");
    // ASSERT stops the test here, so the indexing below cannot run past the end of a shorter list.
    ASSERT_EQ(grid->RowDefinitions().size(), 3u);
    EXPECT_EQ(grid->RowDefinitions()[0]->Height(), GridLength::Auto());
    EXPECT_EQ(grid->RowDefinitions()[1]->Height(), GridLength::Star(1));
    EXPECT_EQ(grid->RowDefinitions()[2]->Height(), GridLength::Pixels(48));
    ASSERT_EQ(grid->Children().Size(), 3u);

    auto const commandBar = Named<CommandBar>(page, "cmbar");
    EXPECT_EQ(commandBar->DefaultLabelPosition(), CommandBarDefaultLabelPosition::Right);
    ASSERT_EQ(commandBar->PrimaryCommands().Size(), 3u);
    ASSERT_EQ(commandBar->SecondaryCommands().Size(), 1u);
    auto const save = Named<AppBarButton>(page, "cbtnSave");
    EXPECT_EQ(commandBar->PrimaryCommands().GetAt(0), save);
    EXPECT_EQ(save->Icon(), "Save");
    EXPECT_EQ(save->Label(), "Save");
    EXPECT_EQ(save->Command(), nullptr) << "{x:Bind} is left to the compiled bindings";
    ASSERT_EQ(save->KeyboardAccelerators().size(), 1u);
    EXPECT_EQ(save->KeyboardAccelerators()[0]->Key(), system::VirtualKey::S);
    EXPECT_EQ(save->KeyboardAccelerators()[0]->Modifiers(), system::VirtualKeyModifiers::Control);
    auto const find = std::dynamic_pointer_cast<AppBarButton>(commandBar->PrimaryCommands().GetAt(2));
    ASSERT_TRUE(find);
    EXPECT_EQ(find->Icon(), "Find");
    EXPECT_EQ(UnboxText(ToolTipService::GetToolTip(commandBar->SecondaryCommands().GetAt(0))), "About Quillora");
    EXPECT_TRUE(std::dynamic_pointer_cast<StackPanel>(commandBar->Content()));

    auto const text = Named<TextBox>(page, "txtContent");
    EXPECT_EQ(Grid::GetRow(text), 1);
    EXPECT_EQ(Grid::GetRow(commandBar), 0);
    EXPECT_TRUE(text->AcceptsReturn());
    EXPECT_FALSE(text->IsSpellCheckEnabled());
    EXPECT_EQ(text->TextWrapping(), TextWrapping::Wrap);

    auto const title = Named<TextBlock>(page, "tblFileName");
    // A fresh TextBlock provides the expected text, so the check does not depend on what the
    // default is.
    EXPECT_EQ(title->Text(), std::make_shared<TextBlock>()->Text()) << "{x:Bind} leaves the default";
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(title->Margin(), (Thickness { 8, 0, 8, 0 }));
    EXPECT_EQ(Named<Image>(page, "imgAppIcon")->Source(), "ms-appx:///Icons/quillora.svg");
    EXPECT_EQ(Named<Image>(page, "imgAppIcon")->Width(), 24);

    auto const close = Named<Button>(page, "btnClose");
    EXPECT_EQ(UnboxText(close->Content()), "Close");
    EXPECT_EQ(close->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(close->HorizontalAlignment(), HorizontalAlignment::Right);
    EXPECT_EQ(Grid::GetRow(close), 2);
}

TEST_F(XamlLoaderTests, ResourcesComeFromTheTreeBeingBuiltThenFromTheApplication)
{
    auto const page = Load<ConnectedPage>("ConnectedPage.xaml");

    auto const accent = page->Resources()->Lookup(Box("AccentBrush"));
    EXPECT_EQ(std::dynamic_pointer_cast<media::SolidColorBrush>(accent)->Color(), ui::Color::FromArgb(0xFF, 0, 0x78, 0xD7));
    EXPECT_EQ(Named<TextBlock>(page, "tblFileName")->Foreground(), accent) << "the resource object itself";
    auto const grid = Named<Grid>(page, "root");
    // This brush is found in the application's dictionary, and the grid must hold that same
    // object, not an equal one.
    EXPECT_EQ(grid->Background(), application->Resources()->Lookup(Box("ApplicationPageBackgroundThemeBrush")));
}

TEST_F(XamlLoaderTests, ProgramTypesAndMembersComeFromTheApplicationsRegistry)
{
    auto const page = Load<PlainPage>("ProgramTypes.xaml");

    auto const gadget = std::dynamic_pointer_cast<Gadget>(page->Resources()->Lookup(Box("gadget")));
    ASSERT_TRUE(gadget);
    // The registry gives Theme the ElementTheme type, so its text must arrive as a boxed enum;
    // Label is declared as a string and stays text.
    EXPECT_EQ(Unbox<ElementTheme>(gadget->Theme), ElementTheme::Dark);
    EXPECT_EQ(Unbox<TypeName>(gadget->Kind).Value, &TextBox::StaticType());
    EXPECT_EQ(UnboxText(gadget->Label), "first");

    auto const widget = std::dynamic_pointer_cast<Widget>(page->Content());
    ASSERT_TRUE(widget);
    EXPECT_EQ(UnboxText(widget->Caption), "Hello, world");
    EXPECT_EQ(widget->Width(), 10) << "platform members of a program type";
    auto const inside = std::dynamic_pointer_cast<TextBlock>(widget->Content());
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->Text(), "inside");
    EXPECT_EQ(page->FindName("widget"), widget);
    EXPECT_THAT(application->Lookups, testing::Contains("QuilloraTests.Markup.Gadget"));
}

TEST_F(XamlLoaderTests, MarkupFaultsNameTheFileAndLine)
{
    struct Case {
        char const* file;
        std::size_t line;
        char const* message;
    };
    // Each row gives the markup file, the line the error must report and a part of the message.
    // All are loaded into a PlainPage; for WrongClass.xaml the message must name the class
    // QuilloraTests.Views.SomeOtherPage.
    Case const cases[] {
        { "Malformed.xaml", 4, "not well-formed" },
        { "UnknownElement.xaml", 4, "Unknown element 'Gird'" },
        { "UnknownMember.xaml", 5, "Unknown member 'Txet'" },
        { "BadValue.xaml", 5, "The value 'tall' is not valid for 'Height'" },
        { "MissingResource.xaml", 3, "Cannot find a resource with the key 'NoSuchBrush'" },
        { "UnknownProgramType.xaml", 4, "does not know 'QuilloraTests.Markup.Missing'" },
        { "WrongClass.xaml", 3, "QuilloraTests.Views.SomeOtherPage" },
        { "TwoContents.xaml", 4, "set more than once" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            Load<PlainPage>(c.file);
            // Reached only when no exception was thrown; without it, a faulty file that loads
            // would pass. An exception of another type escapes the catch and fails the test.
            ADD_FAILURE() << "loaded";
        } catch (XamlParseException const& error) {
            EXPECT_EQ(error.Line(), c.line) << error.what();
            EXPECT_THAT(error.Message(), testing::HasSubstr(c.message));
            // The full text includes the position as file and line, for example "BadValue.xaml:5:
            // ", while Message() is checked separately for the description.
            EXPECT_THAT(error.what(), testing::HasSubstr(std::string(c.file) + ":" + std::to_string(c.line) + ": "));
        }
    }
}

TEST_F(XamlLoaderTests, OnlyFilesInsideThePackageAreRead)
{
    // Dot segments are refused even when they would lead back into Views, and so is their
    // percent-encoded form, %2E%2E. The other entries have an extra slash, a host name, no file
    // name or a scheme other than ms-appx.
    for (auto const* address : { "ms-appx:///Views/../Views/PlainPage.xaml", "ms-appx:///%2E%2E/markup/XamlLoaderTests.cpp",
             "ms-appx:///Views/./ConnectedPage.xaml", "ms-appx:////etc/passwd", "ms-appx://other/Views/ConnectedPage.xaml",
             "ms-appx:///Views/", "http://example.com/Views/ConnectedPage.xaml", "file:///etc/passwd",
             "ms-appdata:///local/Page.xaml" }) {
        SCOPED_TRACE(address);
        EXPECT_THROW(Application::LoadComponent(std::make_shared<PlainPage>(), Uri(address)), ArgumentException);
    }
    // An acceptable address with no file behind it is a different error from a refused address.
    EXPECT_THROW(Application::LoadComponent(std::make_shared<PlainPage>(), Uri("ms-appx:///Views/Missing.xaml")),
        FileNotFoundException);
    EXPECT_THROW(Application::LoadComponent(nullptr, Uri("ms-appx:///Views/ConnectedPage.xaml")), ArgumentNullException);
}

TEST_F(XamlLoaderTests, ALinkOutOfThePackageIsRefused)
{
    testsupport::TemporaryFolder package;
    testsupport::TemporaryFolder outside;
    // The file exists and the address below has no dot segments, so the link is the reason for the
    // refusal. The temporary stream is destroyed at the end of the statement, which writes and
    // closes the file before the load.
    std::ofstream(outside.Path() / "Page.xaml") << "<Page xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\"/>";
    std::filesystem::create_directory_symlink(outside.Path(), package.Path() / "Views");
    // Points the package directory variable at the temporary folder. It is declared after the
    // folders, so it is destroyed before they are.
    platformtests::ScopedEnvironment const moved("QUILLORA_PACKAGE_DIR", package.Path().string());

    EXPECT_THROW(Application::LoadComponent(std::make_shared<PlainPage>(), Uri("ms-appx:///Views/Page.xaml")),
        ArgumentException);
}

TEST_F(XamlLoaderTests, ReaderBuildsAFreeStandingTree)
{
    // The {} at the start of Text marks the rest as plain text, so {literal} is not read as a
    // markup extension. The size resource stands before the TextBlock that refers to it.
    auto const root = XamlReader::Load(R"(<StackPanel xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation"
        xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml">
        <StackPanel.Resources><x:Double x:Key="size">14.5</x:Double></StackPanel.Resources>
        <TextBlock x:Name="a" FontSize="{StaticResource size}" Text="{}{literal}" />
        <ToggleSwitch IsOn="True" />
    </StackPanel>)");

    auto const panel = std::dynamic_pointer_cast<StackPanel>(root);
    ASSERT_TRUE(panel);
    // Two children: the Resources element sets a property and is not counted.
    ASSERT_EQ(panel->Children().Size(), 2u);
    auto const text = std::dynamic_pointer_cast<TextBlock>(panel->Children().GetAt(0));
    EXPECT_EQ(text->FontSize(), 14.5);
    EXPECT_EQ(text->Text(), "{literal}");
    EXPECT_EQ(panel->FindName("a"), text);
}

TEST_F(XamlLoaderTests, AValueTypeWrittenAsAnElementIsReadFromItsText)
{
    // The spaces around Collapsed must be ignored, and both values must arrive boxed as their enum
    // types. For CommandParameter it is the element name that tells the loader Dark is an
    // ElementTheme.
    auto const root = XamlReader::Load(R"(<StackPanel xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation"
        xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml">
        <StackPanel.Resources><Visibility x:Key="hidden"> Collapsed </Visibility></StackPanel.Resources>
        <Button>
            <Button.CommandParameter>
                <ElementTheme>Dark</ElementTheme>
            </Button.CommandParameter>
        </Button>
    </StackPanel>)");

    auto const panel = std::dynamic_pointer_cast<StackPanel>(root);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Unbox<Visibility>(panel->Resources()->Lookup(Box("hidden"))), Visibility::Collapsed);
    auto const button = std::dynamic_pointer_cast<Button>(panel->Children().GetAt(0));
    ASSERT_TRUE(button);
    EXPECT_EQ(Unbox<ElementTheme>(button->CommandParameter()), ElementTheme::Dark) << "a value, not its text";

    try {
        XamlReader::Load(R"(<Button xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation">
            <Button.CommandParameter><ElementTheme>Dusk</ElementTheme></Button.CommandParameter>
        </Button>)");
        ADD_FAILURE() << "loaded";
    } catch (XamlParseException const& error) {
        EXPECT_EQ(error.Line(), 2u);
        EXPECT_THAT(error.Message(), testing::HasSubstr("The text 'Dusk' is not a valid 'ElementTheme'"));
    }
}

} // namespace
