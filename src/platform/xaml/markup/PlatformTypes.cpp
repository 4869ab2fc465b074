/*
 * Builds the registry in which the markup loader finds the platform's own types, by type object or
 * by full name. RegisterPlatformTypes fills the singleton once: value types and enumerations get a
 * reader for attribute text, while classes get a factory where possible, a content member, and
 * members with code to read, write or add items. An entry is created under the registry's lock but
 * filled in after the lock is released, so lookups belong after RegisterPlatformTypes has
 * returned. From then on lookups share the lock and can run side by side.
 */
#include "PlatformTypes.h"

#include "XamlNode.h"
#include "XamlValueText.h"

#include "../ApplicationTheme.h"
#include "../ElementTheme.h"
#include "../FocusState.h"
#include "../FrameworkElement.h"
#include "../GridLength.h"
#include "../ResourceDictionary.h"
#include "../TextWrapping.h"
#include "../Thickness.h"
#include "../UIElement.h"
#include "../Visibility.h"
#include "../controls/AppBarButton.h"
#include "../controls/AppBarSeparator.h"
#include "../controls/Border.h"
#include "../controls/Button.h"
#include "../controls/ColumnDefinition.h"
#include "../controls/CommandBar.h"
#include "../controls/CommandBarEnums.h"
#include "../controls/ContentControl.h"
#include "../controls/ContentDialog.h"
#include "../controls/Control.h"
#include "../controls/Frame.h"
#include "../controls/Grid.h"
#include "../controls/Image.h"
#include "../controls/Orientation.h"
#include "../controls/Page.h"
#include "../controls/Panel.h"
#include "../controls/RadioButton.h"
#include "../controls/RowDefinition.h"
#include "../controls/StackPanel.h"
#include "../controls/TextBlock.h"
#include "../controls/TextBox.h"
#include "../controls/ToggleSwitch.h"
#include "../controls/ToolTipService.h"
#include "../controls/UserControl.h"
#include "../controls/primitives/ButtonBase.h"
#include "../controls/primitives/ToggleButton.h"
#include "../input/ICommand.h"
#include "../input/KeyboardAccelerator.h"
#include "../media/Brush.h"
#include "../media/SolidColorBrush.h"
#include "../navigation/NavigationMode.h"

#include "../../foundation/Exceptions.h"
#include "../../foundation/PropertyValue.h"
#include "../../system/VirtualKey.h"
#include "../../ui/Color.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::xaml::markup {

using foundation::IInspectable;

namespace {

// Icons in markup are text here: an AppBarButton's Icon is a symbol name or
// a glyph. <SymbolIcon Symbol="Save"/> and <FontIcon Glyph="..."/> make
// these objects, and the Icon member takes their text.
class SymbolIcon final : public foundation::Object {
public:
    // The registry files the class under this name, so FindPresentationType finds a bare
    // "SymbolIcon" under the first namespace it tries. A name in a namespace outside that list
    // would no longer be found by its short form.
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.SymbolIcon", foundation::Object)
    std::string Symbol;
};

class FontIcon final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.FontIcon", foundation::Object)
    std::string Glyph;
    // Held as text for the FontFamily member; the Icon setter of AppBarButton takes the glyph
    // alone.
    std::string FontFamily;
};

// Converts or throws, so callers can dereference the result without a check. Null fails as well
// and is reported as type 'null', which means that a null item or instance ends in an
// InvalidCastException.
template<class T>
std::shared_ptr<T> Cast(IInspectable const& value)
{
    auto typed = std::dynamic_pointer_cast<T>(value);
    if (!typed)
        throw foundation::InvalidCastException("Unable to cast an object of type '"
            + (value ? value->GetType().FullName() : std::string("null")) + "' to type '" + T::StaticType().FullName()
            + "'.");
    return typed;
}

// Compares byte by byte, which suits the plain English names in the tables below.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The size check must come first, because std::equal takes its length from a and would read
    // past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Marked noreturn because readers call it and then go on to dereference the optional they have
// just found empty.
[[noreturn]] void Unreadable(std::string const& text, foundation::Type const& type)
{
    throw foundation::ArgumentException(
        "The text '" + text + "' is not a valid " + type.FullName(), "value");
}

// Names (exact, else in any case) or numbers; parts joined by commas are
// or-ed together, for flag sets such as VirtualKeyModifiers.
template<class E>
PlatformXamlType::FromString EnumReader(std::vector<std::pair<std::string, E>> values)
{
    // The returned function owns the table and only reads it, so one reader can serve many calls,
    // also from several threads.
    return [values = std::move(values)](std::string const& text) -> IInspectable {
        using Underlying = std::underlying_type_t<E>;
        Underlying combined {};
        std::string_view rest = text;
        bool any = false;
        // One pass per comma-separated part. For "Control, Shift" the first pass finds the comma
        // at 7 and reads "Control", the second reads " Shift" after trimming, finds no further
        // comma and ends the loop.
        for (;;) {
            auto const comma = rest.find(',');
            auto const part = Trimmed(rest.substr(0, comma));
            std::optional<Underlying> value;
            // The exact spelling is tried over the whole table first, so it wins over an earlier
            // entry that differs only in case.
            for (auto const& [name, entry] : values) {
                if (name == part)
                    value = static_cast<Underlying>(entry);
            }
            // Runs only when no exact name matched, and stops at the first entry that fits.
            for (auto it = values.begin(); !value && it != values.end(); ++it) {
                if (EqualsIgnoringCase(it->first, part))
                    value = static_cast<Underlying>(it->second);
            }
            // Numbers come last. The range check keeps the cast from wrapping: for an enumeration
            // stored in 8 unsigned bits, 256 is refused instead of becoming 0. The number does not
            // have to match a named entry.
            if (!value) {
                auto const number = ReadInteger(part);
                if (number && *number >= static_cast<std::int64_t>(std::numeric_limits<Underlying>::min())
                    && *number <= static_cast<std::int64_t>(std::numeric_limits<Underlying>::max()))
                    value = static_cast<Underlying>(*number);
            }
            // One bad part fails the whole text, and the message quotes the whole text, not just
            // that part.
            if (!value)
                Unreadable(text, foundation::TypeOf<E>());
            // The operator widens small integer types to int, hence the cast back to the
            // underlying type.
            combined = static_cast<Underlying>(combined | *value);
            any = true;
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        if (!any)
            Unreadable(text, foundation::TypeOf<E>());
        // The box holds the enumeration itself, not its integer, so it has to be unboxed as E.
        return foundation::Box(static_cast<E>(combined));
    };
}

// Shorthand for filling the registry during RegisterPlatformTypes. It holds only a reference, so
// the registry must outlive it.
class Registration {
public:
    explicit Registration(PlatformTypes& types)
        : _types(types)
    {
    }

    // A class; constructible when it can be made without arguments. Its
    // initialiser makes one instance, which registers the class's properties.
    template<class T>
    PlatformXamlType& Class()
    {
        auto& type = _types.Describe(T::StaticType());
        // A type that is abstract or lacks a public default constructor, such as ICommand, still
        // gets an entry and can be found by name, but it has neither factory nor initialiser.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type.Constructible([] { return std::static_pointer_cast<foundation::Object>(std::make_shared<T>()); });
            // The instance is thrown away at once; its constructor is what matters.
            // KeyboardAccelerator, for example, registers Key, Modifiers and IsEnabled there.
            type.Initializer([] { (void)std::make_shared<T>(); });
        }
        return type;
    }

    // An enumeration needs nothing beyond its name table: EnumReader turns the table into the
    // parser of the entry.
    template<class E>
    void Enum(std::vector<std::pair<std::string, E>> values)
    {
        _types.Describe(foundation::TypeOf<E>()).Parse(EnumReader<E>(std::move(values)));
    }

    // Read takes the text and returns an optional; an empty one becomes the ArgumentException that
    // names the type. This keeps the readers themselves free of exceptions and messages.
    template<class T, class Read>
    void Value(Read read)
    {
        auto const& type = foundation::TypeOf<T>();
        // The type is captured by reference for that message and so must live as long as the
        // entry. The registry relies on the same thing when it uses a type's address as its key.
        _types.Describe(type).Parse([read, &type](std::string const& text) -> IInspectable {
            auto value = read(text);
            if (!value)
                Unreadable(text, type);
            return foundation::Box(std::move(*value));
        });
    }

private:
    PlatformTypes& _types;
};

// Makes an add function for any member that holds a UIElementCollection. The collection is looked
// up from the instance on every call, so one adder serves all instances. An item that is not a
// UIElement ends in an InvalidCastException.
PlatformXamlMember::Adder ElementAdder(
    std::function<UIElementCollection&(IInspectable const&)> collection)
{
    return [collection = std::move(collection)](IInspectable const& instance, IInspectable const& item) {
        collection(instance).Append(Cast<UIElement>(item));
    };
}

void RegisterValues(Registration& add)
{
    auto& types = PlatformTypes::Instance();
    // Text stays text where any object is accepted (Content, Tag, Header).
    types.Describe(foundation::Object::StaticType()).Parse([](std::string const& text) { return foundation::Box(text); });
    types.Describe(foundation::TypeOf<std::string>()).Parse([](std::string const& text) { return foundation::Box(text); });
    // Gets an entry but no text reader here.
    types.Describe(foundation::TypeOf<foundation::TypeName>());
    add.Value<bool>(ReadBoolean);
    add.Value<double>(ReadDouble);
    // ReadInteger works in 64 bits, so the range is checked before narrowing: "2147483648" is
    // refused where a bare cast would give -2147483648.
    add.Value<std::int32_t>([](std::string_view text) -> std::optional<std::int32_t> {
        auto const value = ReadInteger(text);
        if (!value || *value < INT32_MIN || *value > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(*value);
    });
    // A negative number is refused as well; without the check "-1" would turn into 4294967295.
    add.Value<std::uint32_t>([](std::string_view text) -> std::optional<std::uint32_t> {
        auto const value = ReadInteger(text);
        if (!value || *value < 0 || *value > UINT32_MAX)
            return std::nullopt;
        return static_cast<std::uint32_t>(*value);
    });
    // No narrowing takes place here, so ReadInteger serves as it is.
    add.Value<std::int64_t>(ReadInteger);
    add.Value<GridLength>(ReadGridLength);
    add.Value<Thickness>(ReadThickness);
    add.Value<ui::Color>(ReadColor);

    add.Enum<Visibility>({ { "Visible", Visibility::Visible }, { "Collapsed", Visibility::Collapsed } });
    add.Enum<HorizontalAlignment>({ { "Left", HorizontalAlignment::Left }, { "Center", HorizontalAlignment::Center },
        { "Right", HorizontalAlignment::Right }, { "Stretch", HorizontalAlignment::Stretch } });
    add.Enum<VerticalAlignment>({ { "Top", VerticalAlignment::Top }, { "Center", VerticalAlignment::Center },
        { "Bottom", VerticalAlignment::Bottom }, { "Stretch", VerticalAlignment::Stretch } });
    add.Enum<ElementTheme>(
        { { "Default", ElementTheme::Default }, { "Light", ElementTheme::Light }, { "Dark", ElementTheme::Dark } });
    add.Enum<ApplicationTheme>({ { "Light", ApplicationTheme::Light }, { "Dark", ApplicationTheme::Dark } });
    add.Enum<TextWrapping>({ { "NoWrap", TextWrapping::NoWrap }, { "Wrap", TextWrapping::Wrap },
        { "WrapWholeWords", TextWrapping::WrapWholeWords } });
    add.Enum<FocusState>({ { "Unfocused", FocusState::Unfocused }, { "Pointer", FocusState::Pointer },
        { "Keyboard", FocusState::Keyboard }, { "Programmatic", FocusState::Programmatic } });
    add.Enum<GridUnitType>(
        { { "Auto", GridUnitType::Auto }, { "Pixel", GridUnitType::Pixel }, { "Star", GridUnitType::Star } });
    add.Enum<controls::Orientation>(
        { { "Vertical", controls::Orientation::Vertical }, { "Horizontal", controls::Orientation::Horizontal } });
    add.Enum<controls::AppBarClosedDisplayMode>({ { "Compact", controls::AppBarClosedDisplayMode::Compact },
        { "Minimal", controls::AppBarClosedDisplayMode::Minimal }, { "Hidden", controls::AppBarClosedDisplayMode::Hidden } });
    add.Enum<controls::CommandBarDefaultLabelPosition>({ { "Bottom", controls::CommandBarDefaultLabelPosition::Bottom },
        { "Right", controls::CommandBarDefaultLabelPosition::Right },
        { "Collapsed", controls::CommandBarDefaultLabelPosition::Collapsed } });
    add.Enum<controls::CommandBarOverflowButtonVisibility>({ { "Auto", controls::CommandBarOverflowButtonVisibility::Auto },
        { "Visible", controls::CommandBarOverflowButtonVisibility::Visible },
        { "Collapsed", controls::CommandBarOverflowButtonVisibility::Collapsed } });
    add.Enum<host::ContentDialogButton>({ { "None", host::ContentDialogButton::None },
        { "Primary", host::ContentDialogButton::Primary }, { "Secondary", host::ContentDialogButton::Secondary },
        { "Close", host::ContentDialogButton::Close } });
    add.Enum<navigation::NavigationCacheMode>({ { "Disabled", navigation::NavigationCacheMode::Disabled },
        { "Required", navigation::NavigationCacheMode::Required }, { "Enabled", navigation::NavigationCacheMode::Enabled } });
    // These names are the ones meant to be combined, as in "Control,Shift", which the reader joins
    // with a bitwise or.
    add.Enum<system::VirtualKeyModifiers>({ { "None", system::VirtualKeyModifiers::None },
        { "Control", system::VirtualKeyModifiers::Control }, { "Menu", system::VirtualKeyModifiers::Menu },
        { "Shift", system::VirtualKeyModifiers::Shift }, { "Windows", system::VirtualKeyModifiers::Windows } });

    using system::VirtualKey;
    // A key left out of this table can still be written as its number, because EnumReader falls
    // back to numbers.
    std::vector<std::pair<std::string, VirtualKey>> keys { { "None", VirtualKey::None }, { "Back", VirtualKey::Back },
        { "Tab", VirtualKey::Tab }, { "Enter", VirtualKey::Enter }, { "Shift", VirtualKey::Shift },
        { "Control", VirtualKey::Control }, { "Menu", VirtualKey::Menu }, { "Escape", VirtualKey::Escape },
        { "Space", VirtualKey::Space }, { "PageUp", VirtualKey::PageUp }, { "PageDown", VirtualKey::PageDown },
        { "End", VirtualKey::End }, { "Home", VirtualKey::Home }, { "Left", VirtualKey::Left }, { "Up", VirtualKey::Up },
        { "Right", VirtualKey::Right }, { "Down", VirtualKey::Down }, { "Insert", VirtualKey::Insert },
        { "Delete", VirtualKey::Delete } };
    // The digit keys need the "Number" prefix. A bare "5" matches no name and is read as the key
    // whose code is 5, not as Number5.
    for (int i = 0; i < 10; ++i)
        keys.emplace_back("Number" + std::to_string(i), static_cast<VirtualKey>(static_cast<int>(VirtualKey::Number0) + i));
    // Counts on the letters being consecutive in VirtualKey: 'D' is A + 3. Lower-case letters need
    // no entries, since the reader ignores case when no exact name fits.
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.emplace_back(std::string(1, c), static_cast<VirtualKey>(static_cast<int>(VirtualKey::A) + (c - 'A')));
    // Function keys start at 1, hence the - 1: F5 becomes F1 + 4.
    for (int i = 1; i <= 12; ++i)
        keys.emplace_back("F" + std::to_string(i), static_cast<VirtualKey>(static_cast<int>(VirtualKey::F1) + i - 1));
    add.Enum<VirtualKey>(std::move(keys));
}

// Describes the object types that markup may name. Class makes the entry, Content names the member
// that nested content goes to, and Member adds a member together with the code or dependency
// property behind it. A class without a line here is unknown to Find, though Nearest can still
// answer with a registered base type.
void RegisterElements(Registration& add)
{
    using namespace controls;
    // Members of this type accept plain text too, because the reader registered for Object boxes
    // the text unchanged.
    auto const& objectType = foundation::Object::StaticType();

    add.Class<DependencyObject>();
    // The member has an add function instead of accessors: items are appended one at a time, and
    // anything other than a KeyboardAccelerator is refused by the cast.
    add.Class<UIElement>()
        .Member("KeyboardAccelerators", input::KeyboardAccelerator::StaticType())
        .CollectionOf(input::KeyboardAccelerator::StaticType(), [](IInspectable const& instance, IInspectable const& item) {
            Cast<UIElement>(instance)->KeyboardAccelerators().push_back(Cast<input::KeyboardAccelerator>(item));
        });
    // Resources can be replaced as a whole through the setter or filled key by key through the
    // last function.
    add.Class<FrameworkElement>()
        .Member("Resources", ResourceDictionary::StaticType())
        .Accessors([](IInspectable const& instance) -> IInspectable { return Cast<FrameworkElement>(instance)->Resources(); },
            [](IInspectable const& instance, IInspectable const& value) {
                Cast<FrameworkElement>(instance)->Resources(Cast<ResourceDictionary>(value));
            })
        .DictionaryOf([](IInspectable const& instance, IInspectable const& key, IInspectable const& item) {
            auto const resources = Cast<FrameworkElement>(instance)->Resources();
            // Checked before the insert, so a repeated key raises an exception and the item stored
            // first stays in place.
            if (resources->HasKey(key))
                throw foundation::ArgumentException("The resource key is used twice", "key");
            resources->Insert(key, item);
        });
    // The type is a dictionary itself, and also has a member that collects further dictionaries in
    // the order in which they are added.
    add.Class<ResourceDictionary>()
        .Dictionary()
        .Member("MergedDictionaries", ResourceDictionary::StaticType())
        .CollectionOf(ResourceDictionary::StaticType(), [](IInspectable const& instance, IInspectable const& item) {
            Cast<ResourceDictionary>(instance)->MergedDictionaries().push_back(Cast<ResourceDictionary>(item));
        });

    add.Class<Control>();
    add.Class<ContentControl>().Content("Content");
    add.Class<UserControl>().Content("Content");
    add.Class<Page>().Content("Content");
    add.Class<Frame>();
    add.Class<ContentDialog>().Content("Content");
    add.Class<Border>().Content("Child");

    // Content and Member name the same "Children", so elements nested directly in a panel and
    // elements under an explicit Children go through the same adder.
    add.Class<Panel>().Content("Children").Member("Children", UIElement::StaticType())
        .CollectionOf(UIElement::StaticType(),
            ElementAdder([](IInspectable const& instance) -> UIElementCollection& { return Cast<Panel>(instance)->Children(); }));
    add.Class<StackPanel>();
    // The reference is kept because several members are added to this one entry.
    auto& grid = add.Class<Grid>();
    grid.Member("RowDefinitions", RowDefinition::StaticType())
        .CollectionOf(RowDefinition::StaticType(), [](IInspectable const& instance, IInspectable const& item) {
            Cast<Grid>(instance)->RowDefinitions().push_back(Cast<RowDefinition>(item));
        });
    grid.Member("ColumnDefinitions", ColumnDefinition::StaticType())
        .CollectionOf(ColumnDefinition::StaticType(), [](IInspectable const& instance, IInspectable const& item) {
            Cast<Grid>(instance)->ColumnDefinitions().push_back(Cast<ColumnDefinition>(item));
        });
    // These four are backed by Grid's dependency properties, so they need no accessor functions
    // here.
    grid.Member("Row", foundation::TypeOf<std::int32_t>()).DependencyPropertyOf(Grid::RowProperty());
    grid.Member("Column", foundation::TypeOf<std::int32_t>()).DependencyPropertyOf(Grid::ColumnProperty());
    grid.Member("RowSpan", foundation::TypeOf<std::int32_t>()).DependencyPropertyOf(Grid::RowSpanProperty());
    grid.Member("ColumnSpan", foundation::TypeOf<std::int32_t>()).DependencyPropertyOf(Grid::ColumnSpanProperty());
    add.Class<RowDefinition>();
    add.Class<ColumnDefinition>();

    add.Class<ToolTipService>().Member("ToolTip", objectType).DependencyPropertyOf(ToolTipService::ToolTipProperty());

    add.Class<primitives::ButtonBase>();
    add.Class<Button>();
    // The button stores its icon as text, so the getter returns boxed text even when the icon was
    // set from an object. The setter accepts a SymbolIcon, a FontIcon or boxed text.
    add.Class<AppBarButton>()
        .Member("Icon", objectType)
        .Accessors([](IInspectable const& instance) { return foundation::Box(Cast<AppBarButton>(instance)->Icon()); },
            [](IInspectable const& instance, IInspectable const& value) {
                auto const button = Cast<AppBarButton>(instance);
                // The icon objects are tested before the text case, because they are no text boxes
                // and their string has to be taken out first.
                if (auto const symbol = std::dynamic_pointer_cast<SymbolIcon>(value))
                    button->Icon(symbol->Symbol);
                else if (auto const font = std::dynamic_pointer_cast<FontIcon>(value))
                    button->Icon(font->Glyph);
                else
                    button->Icon(foundation::UnboxText(value));
            });
    add.Class<AppBarSeparator>();
    add.Class<primitives::ToggleButton>();
    add.Class<RadioButton>();
    add.Class<ToggleSwitch>();
    add.Class<CommandBar>()
        .Content("PrimaryCommands")
        .Member("PrimaryCommands", UIElement::StaticType())
        .CollectionOf(UIElement::StaticType(), ElementAdder([](IInspectable const& instance) -> UIElementCollection& {
            return Cast<CommandBar>(instance)->PrimaryCommands();
        }));
    // Describe finds the entry made just above and returns it, so SecondaryCommands joins
    // PrimaryCommands on the same type. Only the primary list receives content written directly
    // inside the bar.
    PlatformTypes::Instance()
        .Describe(CommandBar::StaticType())
        .Member("SecondaryCommands", UIElement::StaticType())
        .CollectionOf(UIElement::StaticType(), ElementAdder([](IInspectable const& instance) -> UIElementCollection& {
            return Cast<CommandBar>(instance)->SecondaryCommands();
        }));
    add.Class<TextBlock>().Content("Text");
    add.Class<TextBox>();
    add.Class<Image>();
    add.Class<input::KeyboardAccelerator>();
    add.Class<input::ICommand>();

    // Colour text yields a SolidColorBrush, which lets an attribute that wants any Brush be
    // written as a plain colour.
    add.Class<media::Brush>().Parse([](std::string const& text) -> IInspectable {
        auto const color = ReadColor(text);
        if (!color)
            Unreadable(text, media::Brush::StaticType());
        return std::make_shared<media::SolidColorBrush>(*color);
    });
    // The same reader as for Brush, registered again so that a failure names the type that was
    // asked for.
    add.Class<media::SolidColorBrush>().Content("Color").Parse([](std::string const& text) -> IInspectable {
        auto const color = ReadColor(text);
        if (!color)
            Unreadable(text, media::SolidColorBrush::StaticType());
        return std::make_shared<media::SolidColorBrush>(*color);
    });

    auto& symbolIcon = add.Class<SymbolIcon>();
    symbolIcon.Content("Symbol");
    // Symbol is an ordinary string field, not a dependency property, so the member needs both
    // accessors. An absent text is stored as an empty string.
    symbolIcon.Member("Symbol", foundation::TypeOf<std::string>())
        .Accessors([](IInspectable const& instance) { return foundation::Box(Cast<SymbolIcon>(instance)->Symbol); },
            [](IInspectable const& instance, IInspectable const& value) {
                Cast<SymbolIcon>(instance)->Symbol = foundation::UnboxText(value).value_or(std::string());
            });
    // Unlike SymbolIcon this entry names no content member, so the glyph is given through the
    // Glyph attribute.
    auto& fontIcon = add.Class<FontIcon>();
    fontIcon.Member("Glyph", foundation::TypeOf<std::string>())
        .Accessors([](IInspectable const& instance) { return foundation::Box(Cast<FontIcon>(instance)->Glyph); },
            [](IInspectable const& instance, IInspectable const& value) {
                Cast<FontIcon>(instance)->Glyph = foundation::UnboxText(value).value_or(std::string());
            });
    fontIcon.Member("FontFamily", foundation::TypeOf<std::string>())
        .Accessors([](IInspectable const& instance) { return foundation::Box(Cast<FontIcon>(instance)->FontFamily); },
            [](IInspectable const& instance, IInspectable const& value) {
                Cast<FontIcon>(instance)->FontFamily = foundation::UnboxText(value).value_or(std::string());
            });
}

} // namespace

// The order matters: FindPresentationType tries these from first to last and takes the first hit,
// so a short name present in two of them resolves to the earlier one.
std::vector<std::string> const& PresentationCodeNamespaces()
{
    static std::vector<std::string> const namespaces { "Windows.UI.Xaml.Controls", "Windows.UI.Xaml.Controls.Primitives",
        "Windows.UI.Xaml", "Windows.UI.Xaml.Media", "Windows.UI.Xaml.Media.Animation", "Windows.UI.Xaml.Input",
        "Windows.UI.Xaml.Navigation", "Windows.UI.Xaml.Documents", "Windows.UI" };
    return namespaces;
}

// May be called repeatedly and from several threads. Callers that arrive during the first run wait
// until it has finished, and if that run throws, a later call tries again.
void RegisterPlatformTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto& types = PlatformTypes::Instance();
        Registration add(types);
        RegisterValues(add);
        RegisterElements(add);
        // Locked only now, because Describe takes the same mutex during registration and holding
        // it earlier would block this thread on itself. The flag is set last, so IsRegistered
        // turns true only when the entries are complete.
        std::unique_lock lock(types._mutex);
        types._registered = true;
    });
}

PlatformTypes& PlatformTypes::Instance()
{
    static PlatformTypes instance;
    return instance;
}

std::shared_ptr<IXamlType> PlatformTypes::GetXamlType(foundation::Type const& type)
{
    return Find(type);
}

std::shared_ptr<IXamlType> PlatformTypes::GetXamlType(std::string fullName)
{
    // The explicit view selects the lookup by name.
    return Find(std::string_view(fullName));
}

std::vector<XmlnsDefinition> PlatformTypes::GetXmlnsDefinitions()
{
    std::vector<XmlnsDefinition> definitions;
    // All nine code namespaces share one markup namespace, so the result has nine entries with the
    // same XmlNamespace.
    for (auto const& codeNamespace : PresentationCodeNamespaces())
        definitions.push_back({ xmlns::Presentation, codeNamespace });
    return definitions;
}

// Looks the type up by the address of its Type object, so an equal name on another Type object
// does not match. Null means that the type has no entry.
std::shared_ptr<PlatformXamlType> PlatformTypes::Find(foundation::Type const& type) const
{
    std::shared_lock lock(_mutex);
    auto const it = _byType.find(&type);
    return it == _byType.end() ? nullptr : it->second;
}

std::shared_ptr<PlatformXamlType> PlatformTypes::Find(std::string_view fullName) const
{
    std::shared_lock lock(_mutex);
    auto const it = _byName.find(fullName);
    return it == _byName.end() ? nullptr : it->second;
}

// Starts at the type itself and climbs its base types until one has an entry, so an unregistered
// class derived from Page is answered with Page's entry. Null means that no type in the chain is
// registered.
std::shared_ptr<PlatformXamlType> PlatformTypes::Nearest(foundation::Type const& type) const
{
    // Held for the whole climb, which is why the map is searched directly instead of through Find,
    // which would lock again.
    std::shared_lock lock(_mutex);
    for (auto const* at = &type; at; at = at->BaseType()) {
        if (auto const it = _byType.find(at); it != _byType.end())
            return it->second;
    }
    return nullptr;
}

// Resolves a short name as written in markup. "KeyboardAccelerator" is tried under five namespaces
// without success and found as "Windows.UI.Xaml.Input.KeyboardAccelerator" on the sixth. No lock
// is taken here, because each Find takes its own.
std::shared_ptr<PlatformXamlType> PlatformTypes::FindPresentationType(std::string_view name) const
{
    // A name with a dot is already qualified and would only produce a wrong combination.
    if (name.empty() || name.find('.') != std::string_view::npos)
        return nullptr;
    for (auto const& codeNamespace : PresentationCodeNamespaces()) {
        if (auto type = Find(codeNamespace + "." + std::string(name)))
            return type;
    }
    return nullptr;
}

bool PlatformTypes::IsRegistered() const
{
    std::shared_lock lock(_mutex);
    return _registered;
}

// Returns the entry for the type and creates it on first use, so repeated calls extend the same
// entry. The lock covers the two maps only; changes made through the returned reference happen
// after it is released.
PlatformXamlType& PlatformTypes::Describe(foundation::Type const& type)
{
    std::unique_lock lock(_mutex);
    auto& entry = _byType[&type];
    if (!entry) {
        entry = std::make_shared<PlatformXamlType>(type);
        // Both maps share one object, so what is added through either lookup shows in the other.
        _byName[type.FullName()] = entry;
    }
    return *entry;
}

} // namespace platform::xaml::markup
