/*
 * Builds objects from markup text, either onto an existing component or as a new root. The text is
 * parsed into nodes and one Builder walks them depth first: it resolves an element's type, creates
 * the object, applies attributes and then children, and hands the finished object to its parent.
 * Along the way the Builder keeps a stack of open objects for resource lookup, the names used so
 * far and the connection ids met. LoadComponent passes those connections on after the whole tree
 * stands, so a load that fails while building connects nothing.
 */
#include "XamlLoader.h"

#include "IComponentConnector.h"
#include "IXamlMetadataProvider.h"
#include "PlatformTypes.h"
#include "XamlNode.h"
#include "XamlParseException.h"
#include "XamlValueText.h"

#include "../Application.h"
#include "../FrameworkElement.h"
#include "../ResourceDictionary.h"

#include "../../foundation/Exceptions.h"
#include "../../foundation/PropertyValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::xaml::markup {

using foundation::IInspectable;

namespace {

// The program's registry wraps platform types it only names in objects that
// answer most questions with NotImplementedException; to the loader such an
// answer means "nothing to say".
template<class Result>
Result Ask(std::function<Result()> const& question, Result fallback = {})
{
    // Other exceptions travel on to the caller. The default fallback is false or a null pointer,
    // so a type that does not answer IsConstructible counts as one that cannot be created.
    try {
        return question();
    } catch (foundation::NotImplementedException const&) {
        return fallback;
    }
}

// A type named in markup.
struct ResolvedType {
    enum class Builtin { None, String, Double, Int32, Boolean, Null };

    std::shared_ptr<IXamlType> Xaml; // null for the x: built-ins
    // When set, Xaml holds the same object. A null Platform beside a set Xaml therefore marks a
    // type that came from the application's registry.
    std::shared_ptr<PlatformXamlType> Platform; // set when the platform describes it
    // Null for the x: built-ins, and whatever the registry reports for its own types, so users
    // test it before following it. The pointer does not own the type.
    foundation::Type const* Underlying = nullptr;
    Builtin BuiltinKind = Builtin::None;
    std::string Name; // as written, for messages
};

// What an element yields to its parent. The key travels beside the value because it is the
// receiving member that decides whether a key is needed. A null Value is legal: x:Null produces
// one.
struct Built {
    IInspectable Value;
    IInspectable Key; // x:Key, boxed text; null without one
};

std::string NormalizeContentText(std::string_view text)
{
    // Runs of white space become one blank; leading and trailing blanks go.
    std::string normalized;
    // A blank is remembered here and written out just before the next visible character, which is
    // why trailing blanks vanish; the test for an empty result drops the leading ones. The text "
    // a \n b " becomes "a b".
    bool blank = false;
    for (char const c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !normalized.empty())
            normalized += ' ';
        blank = false;
        normalized += c;
    }
    return normalized;
}

std::string Describe(std::exception const& error)
{
    // The cast looks at the object's real type, so an ArgumentException caught as std::exception
    // still gives its own message.
    if (auto const* argument = dynamic_cast<foundation::ArgumentException const*>(&error))
        return argument->Message();
    return error.what();
}

// Holds the state of a single load. Names and connections are not cleared, and an exception leaves
// _ancestors unpopped, so each load makes a new Builder and one that has thrown is finished.
class Builder {
public:
    Builder(std::string file, IInspectable component)
        : _file(std::move(file))
        , _component(std::move(component))
    {
        // Without a current application _provider stays null. Platform types and x: built-ins
        // still resolve then, while an element from a program namespace fails in ResolveType.
        if (auto const application = Application::Current())
            _provider = application->MetadataProvider();
    }

    // An object's id stands before those of its children, because attributes are applied first.
    // The reference is valid as long as the Builder lives.
    std::vector<std::pair<std::int32_t, IInspectable>> const& Connections() const { return _connections; }

    void LoadInto(XamlNode const& root)
    {
        // The root object already exists, so it is not activated. The root element has to name the
        // component's own class or a base of it: a class Sample.MainPage derived from Page can be
        // loaded from a root element Page.
        auto const type = ResolveType(root.NamespaceUri, root.LocalName, root.QualifiedName(), root.Line);
        if (type.BuiltinKind != ResolvedType::Builtin::None || !type.Underlying
            || !_component->GetType().IsOrDerivesFrom(*type.Underlying))
            Fail("The component of type '" + _component->GetType().FullName() + "' cannot be loaded from a root element '"
                    + root.QualifiedName() + "'",
                root.Line);
        // Checked before anything is set, so markup for another class leaves the component
        // untouched. A root without x:Class is accepted.
        for (auto const& attribute : root.Attributes) {
            if (attribute.NamespaceUri == xmlns::Xaml && attribute.LocalName == "Class"
                && attribute.Value != _component->GetType().FullName())
                Fail("The markup is for the class '" + attribute.Value + "', not for '"
                        + _component->GetType().FullName() + "'",
                    attribute.Line);
        }
        Populate(_component, type, root);
    }

    // The root's x:Key is dropped, as there is no parent to use it. The result is null when the
    // root is x:Null.
    IInspectable LoadRoot(XamlNode const& root) { return BuildElement(root).Value; }

private:
    // The attribute matters to the callers: ResolveType, Extension and LookupResource end in a
    // Fail with no return after it.
    [[noreturn]] void Fail(std::string const& message, std::size_t line) const
    {
        throw XamlParseException(message, _file, line);
    }

    // Types -----------------------------------------------------------------

    ResolvedType ResolveType(
        std::string const& namespaceUri, std::string const& localName, std::string const& written, std::size_t line)
    {
        // The namespace alone picks the branch, and a name unknown there fails instead of being
        // tried in the next one. A program type thus cannot stand in for a missing platform type.
        ResolvedType resolved;
        resolved.Name = written;
        if (namespaceUri == xmlns::Presentation) {
            resolved.Platform = PlatformTypes::Instance().FindPresentationType(localName);
            if (!resolved.Platform)
                Fail("Unknown element '" + written + "'"
                        + (PlatformTypes::Instance().IsRegistered() ? "" : " (the platform's types are not registered)"),
                    line);
            resolved.Xaml = resolved.Platform;
            resolved.Underlying = &resolved.Platform->Underlying();
            return resolved;
        }
        if (namespaceUri == xmlns::Xaml) {
            static std::pair<std::string_view, ResolvedType::Builtin> const builtins[] {
                { "String", ResolvedType::Builtin::String },
                { "Double", ResolvedType::Builtin::Double },
                { "Int32", ResolvedType::Builtin::Int32 },
                { "Boolean", ResolvedType::Builtin::Boolean },
                { "Null", ResolvedType::Builtin::Null },
            };
            for (auto const& [name, kind] : builtins) {
                if (name == localName) {
                    resolved.BuiltinKind = kind;
                    return resolved;
                }
            }
            Fail("Unknown element '" + written + "'", line);
        }
        if (namespaceUri.starts_with(xmlns::UsingPrefix)) {
            // What follows the prefix is the program's namespace: for Sample.Views and the element
            // Card the registry is asked for "Sample.Views.Card".
            auto const fullName = namespaceUri.substr(std::string_view(xmlns::UsingPrefix).size()) + "." + localName;
            if (!_provider)
                Fail("Unknown element '" + written + "': there is no application type registry to find '" + fullName
                        + "' in",
                    line);
            resolved.Xaml = _provider->GetXamlType(fullName);
            if (!resolved.Xaml)
                Fail("Unknown element '" + written + "': the application's type registry does not know '" + fullName
                        + "'",
                    line);
            resolved.Underlying = resolved.Xaml->UnderlyingType().Value;
            return resolved;
        }
        Fail("Unknown element '" + written + "' in the markup namespace '" + namespaceUri + "'", line);
    }

    ResolvedType ResolvePrefixedType(XamlNode const& node, std::string_view qualified, std::size_t line)
    {
        // "local:Card" splits into local and Card. A name without a colon keeps the empty prefix,
        // which is looked up like any other and so needs its own entry in the node's namespaces.
        std::string prefix;
        std::string local(qualified);
        if (auto const colon = qualified.find(':'); colon != std::string_view::npos) {
            prefix = qualified.substr(0, colon);
            local = qualified.substr(colon + 1);
        }
        auto const it = node.Namespaces->find(prefix);
        if (it == node.Namespaces->end())
            Fail("The prefix '" + prefix + "' of '" + std::string(qualified) + "' is not declared", line);
        return ResolveType(it->second, local, std::string(qualified), line);
    }

    IInspectable Activate(ResolvedType const& type, std::size_t line)
    {
        // A registry type that answers with NotImplementedException is refused here as well, since
        // Ask then gives false.
        if (!Ask<bool>([&] { return type.Xaml->IsConstructible(); }))
            Fail("The type '" + type.Name + "' cannot be created from markup", line);
        try {
            auto instance = type.Xaml->ActivateInstance();
            if (!instance)
                Fail("Creating '" + type.Name + "' gave no object", line);
            return instance;
        } catch (XamlParseException const&) {
            // The Fail above throws inside this try, and passing its error on keeps it from being
            // wrapped a second time. An object that loads its own markup while being created
            // likewise keeps the file and line of that markup.
            throw;
        } catch (std::exception const& error) {
            Fail("Creating '" + type.Name + "' failed: " + error.what(), line);
        }
    }

    // Members ---------------------------------------------------------------

    std::shared_ptr<IXamlMember> ResolveMember(IInspectable const& object, ResolvedType const& type, std::string const& name)
    {
        // The search runs from the most specific source to the least: the type as written when the
        // registry supplied it, then the object's real class in the registry, then the nearest
        // platform type. A null result means that none of them knows the name.
        if (!type.Platform && type.Xaml) {
            if (auto member = Ask<std::shared_ptr<IXamlMember>>([&] { return type.Xaml->GetMember(name); }))
                return member;
        }
        // The component of LoadComponent is a program class the markup names
        // only by its platform base: its own members come from the registry.
        auto const& objectType = object->GetType();
        if (_provider && !PlatformTypes::Instance().Find(objectType)) {
            auto const own = Ask<std::shared_ptr<IXamlType>>([&] { return _provider->GetXamlType(objectType); });
            // When the markup already named the real class, it was asked above and is not asked
            // again.
            if (own && own != type.Xaml) {
                if (auto member = Ask<std::shared_ptr<IXamlMember>>([&] { return own->GetMember(name); }))
                    return member;
            }
        }
        if (auto const platform = PlatformTypes::Instance().Nearest(objectType))
            return platform->FindMember(name);
        return nullptr;
    }

    std::shared_ptr<IXamlMember> ResolveContentMember(IInspectable const& object, ResolvedType const& type)
    {
        // The same order as in ResolveMember, but without the step that looks up the object's real
        // class in the registry.
        if (!type.Platform && type.Xaml) {
            if (auto member = Ask<std::shared_ptr<IXamlMember>>([&] { return type.Xaml->ContentProperty(); }))
                return member;
        }
        if (auto const platform = PlatformTypes::Instance().Nearest(object->GetType()))
            return platform->ContentProperty();
        return nullptr;
    }

    // "Grid.Row" on an object: an attached member of Grid, or, when the owner
    // is the object's own type or a base, an ordinary member.
    std::shared_ptr<IXamlMember> ResolveDottedMember(IInspectable const& object, ResolvedType const& type,
        XamlNode const& node, std::string const& prefix, std::string const& dotted, std::size_t line)
    {
        // "Grid.Row" gives the owner Grid and the member Row. The prefix belongs to the owner, so
        // "local:Panel.Slot" has local:Panel resolved as the type and Slot as its member.
        auto const dot = dotted.find('.');
        auto const ownerName = dotted.substr(0, dot);
        auto const memberName = dotted.substr(dot + 1);
        auto const owner = ResolvePrefixedType(node, prefix.empty() ? ownerName : prefix + ":" + ownerName, line);
        // The object's real type is tested, not the written one, so a component whose root names
        // just a base can still have members of its own class set this way.
        if (owner.Underlying && object->GetType().IsOrDerivesFrom(*owner.Underlying))
            return ResolveMember(object, type, memberName);
        if (owner.Platform)
            return owner.Platform->FindMember(memberName);
        if (owner.Xaml)
            return Ask<std::shared_ptr<IXamlMember>>([&] { return owner.Xaml->GetMember(memberName); });
        return nullptr;
    }

    // Values ----------------------------------------------------------------

    IInspectable ConvertText(std::shared_ptr<IXamlMember> const& member, std::string const& text, XamlNode const& node,
        std::size_t line)
    {
        auto const name = member->Name();
        // The lambda always throws through Fail but is not itself marked as not returning. The
        // null returns after its calls satisfy the compiler and are not reached, and the code
        // below may rely on what was checked.
        auto const invalid = [&](std::string const& why) {
            Fail("The value '" + text + "' is not valid for '" + name + "'" + (why.empty() ? "" : ": " + why), line);
        };
        auto const fromPlatform = [&](std::shared_ptr<PlatformXamlType> const& described) -> IInspectable {
            try {
                return described->CreateFromString(text);
            } catch (foundation::Exception const& error) {
                invalid(Describe(error));
            }
            return nullptr;
        };

        if (auto const platformMember = std::dynamic_pointer_cast<PlatformXamlMember>(member)) {
            auto const& valueType = platformMember->ValueType();
            // Type names are handled before the general text readers because "local:Card" can be
            // understood only with the namespaces declared at the node, and CreateFromString is
            // given nothing but the text.
            if (valueType == foundation::TypeOf<foundation::TypeName>())
                return foundation::Box(ResolveTypeName(node, text, line));
            auto const described = PlatformTypes::Instance().Find(valueType);
            if (!described || !described->HasFromString())
                invalid("a '" + valueType.FullName() + "' cannot be written as text");
            return fromPlatform(described);
        }

        auto const type = Ask<std::shared_ptr<IXamlType>>([&] { return member->Type(); });
        if (!type)
            invalid("the member's type is not known");
        // The registry's types are compared by name here, unlike the platform members above, whose
        // value type is at hand as a type object.
        auto const typeName = type->FullName();
        if (typeName == "System.Type" || typeName == foundation::TypeOf<foundation::TypeName>().FullName())
            return foundation::Box(ResolveTypeName(node, text, line));
        // The platform's reader goes first because the registry may merely name a platform type
        // and answer CreateFromString with NotImplementedException, which would turn valid text
        // into an error.
        if (auto const described = PlatformTypes::Instance().Find(typeName); described && described->HasFromString())
            return fromPlatform(described);
        try {
            return type->CreateFromString(text);
        } catch (std::exception const& error) {
            invalid(Describe(error));
        }
        return nullptr;
    }

    foundation::TypeName ResolveTypeName(XamlNode const& node, std::string const& text, std::size_t line)
    {
        auto const type = ResolvePrefixedType(node, Trimmed(text), line);
        // The x: built-ins end here: "x:String" resolves, but it has no underlying type to put
        // into a TypeName.
        if (!type.Underlying)
            Fail("'" + text + "' does not name a type", line);
        return { type.Underlying };
    }

    // The value of a markup extension ("{StaticResource Key}"), or nothing
    // when the text is a plain value.
    std::optional<IInspectable> Extension(std::string& text, XamlNode const& node, std::size_t line)
    {
        // The escape for text that begins with a brace: "{}{0}" becomes "{0}" and is taken as
        // plain text. The caller's string is changed, so the caller must convert that string and
        // not the attribute's original value.
        if (text.starts_with("{}")) {
            text.erase(0, 2);
            return std::nullopt;
        }
        auto const trimmed = Trimmed(text);
        if (!trimmed.starts_with('{'))
            return std::nullopt;
        if (!trimmed.ends_with('}'))
            Fail("The markup extension '" + text + "' has no closing '}'", line);
        // Takes off both braces, so "{StaticResource Accent}" gives the name StaticResource and
        // the argument Accent. A lone "{" failed the test for a closing brace, so there are at
        // least two characters and the subtraction cannot wrap around.
        auto const inner = Trimmed(trimmed.substr(1, trimmed.size() - 2));
        auto const nameEnd = inner.find_first_of(" \t\r\n");
        auto const name = std::string(inner.substr(0, nameEnd));
        auto argument = std::string(nameEnd == std::string_view::npos ? std::string_view() : Trimmed(inner.substr(nameEnd)));

        std::string prefix;
        std::string local = name;
        if (auto const colon = name.find(':'); colon != std::string::npos) {
            prefix = name.substr(0, colon);
            local = name.substr(colon + 1);
        }
        auto const it = node.Namespaces->find(prefix);
        // An undeclared prefix is not reported by itself; it leads to the general failure for
        // unsupported extensions at the end.
        auto const namespaceUri = it == node.Namespaces->end() ? std::string() : it->second;
        // This is an optional that holds a null object, which differs from nullopt: the caller
        // assigns null instead of converting the text.
        if (namespaceUri == xmlns::Xaml && local == "Null")
            return IInspectable();
        // Both kinds are looked up once, at this moment. A ThemeResource is handled as a
        // StaticResource and the member receives the plain value.
        if (namespaceUri == xmlns::Presentation && (local == "StaticResource" || local == "ThemeResource")) {
            // "{StaticResource ResourceKey=Accent}" and "{StaticResource Accent}" ask for the same
            // key; 12 is the length of "ResourceKey=".
            if (argument.starts_with("ResourceKey="))
                argument = Trimmed(std::string_view(argument).substr(12));
            if (argument.empty())
                Fail("'" + text + "' names no resource key", line);
            return LookupResource(argument, line);
        }
        Fail("The markup extension '" + name + "' is not supported", line);
    }

    IInspectable LookupResource(std::string const& key, std::size_t line)
    {
        auto const boxedKey = foundation::Box(key);
        // The optional separates a missing key from a resource whose value is null, so a null
        // found nearby ends the search and hides outer ones.
        auto const lookIn = [&boxedKey](std::shared_ptr<ResourceDictionary> const& dictionary) -> std::optional<IInspectable> {
            if (dictionary && dictionary->HasKey(boxedKey))
                return dictionary->Lookup(boxedKey);
            return std::nullopt;
        };
        // Walking the stack backwards lets the nearest dictionary win. Dictionaries fill while the
        // markup is read, so a resource has to stand before its use. An element's attributes are
        // applied before its children and therefore do not see resources declared inside that same
        // element.
        for (auto it = _ancestors.rbegin(); it != _ancestors.rend(); ++it) {
            std::optional<IInspectable> found;
            if (auto const element = std::dynamic_pointer_cast<FrameworkElement>(*it))
                found = lookIn(element->Resources());
            else if (auto const dictionary = std::dynamic_pointer_cast<ResourceDictionary>(*it))
                found = lookIn(dictionary);
            if (found)
                return *found;
        }
        // A component may already sit in a tree when it is loaded, and then the resources of its
        // parents count too. Load has no component; the cast gives null and this step is skipped.
        if (auto const element = std::dynamic_pointer_cast<UIElement>(_component)) {
            for (auto parent = element->ParentElement(); parent; parent = parent->ParentElement()) {
                if (auto const framework = std::dynamic_pointer_cast<FrameworkElement>(parent)) {
                    if (auto found = lookIn(framework->Resources()))
                        return *found;
                }
            }
        }
        if (auto const application = Application::Current()) {
            if (auto found = lookIn(application->Resources()))
                return *found;
        }
        Fail("Cannot find a resource with the key '" + key + "'", line);
    }

    // Assignment --------------------------------------------------------------

    void Assign(IInspectable const& object, std::shared_ptr<IXamlMember> const& member, Built const& item,
        std::set<std::string>& assigned, std::size_t line)
    {
        // A member takes its value in one of three ways: a collection adds it, a dictionary adds
        // it under its key, and a plain property is set. The first two return early and may be
        // repeated for one object, while a plain property goes through the checks for duplicates
        // and read-only members.
        auto const name = member->Name();
        try {
            if (auto const platformMember = std::dynamic_pointer_cast<PlatformXamlMember>(member)) {
                switch (platformMember->MemberKind()) {
                case PlatformXamlMember::Kind::Collection:
                    platformMember->AddItem(object, item.Value);
                    return;
                case PlatformXamlMember::Kind::Dictionary:
                    // The break leaves the switch for the plain property path, so a second whole
                    // dictionary fails as a repeated setting. A dictionary that carries an x:Key
                    // is added as an item like any other value.
                    if (!item.Key && std::dynamic_pointer_cast<ResourceDictionary>(item.Value))
                        break; // a whole dictionary replaces the resources
                    if (!item.Key)
                        Fail("An item of '" + name + "' needs an x:Key", line);
                    platformMember->AddKeyedItem(object, item.Key, item.Value);
                    return;
                case PlatformXamlMember::Kind::Property:
                    break;
                }
            } else if (auto const type = Ask<std::shared_ptr<IXamlType>>([&] { return member->Type(); })) {
                if (Ask<bool>([&] { return type->IsCollection(); })) {
                    // The collection the member already holds is fetched and filled; the member
                    // itself is not set, so being read-only does not stop it.
                    type->AddToVector(member->GetValue(object), item.Value);
                    return;
                }
                if (Ask<bool>([&] { return type->IsDictionary(); })) {
                    if (!item.Key)
                        Fail("An item of '" + name + "' needs an x:Key", line);
                    type->AddToMap(member->GetValue(object), item.Key, item.Value);
                    return;
                }
            }
            // The set belongs to one object and is shared by its attributes, directives, property
            // elements and content. A property given once as an attribute and again as an element
            // is caught here, as is a second child for a content property that holds one value.
            if (!assigned.insert(name).second)
                Fail("The property '" + name + "' is set more than once", line);
            // A member that does not answer counts as writable, and SetValue then decides.
            if (Ask<bool>([&] { return member->IsReadOnly(); }))
                Fail("The property '" + name + "' is read-only", line);
            member->SetValue(object, item.Value);
        } catch (XamlParseException const&) {
            throw;
        } catch (std::exception const& error) {
            Fail("Cannot set '" + name + "': " + Describe(error), line);
        }
    }

    // Elements ----------------------------------------------------------------

    Built BuildElement(XamlNode const& node)
    {
        // The order matters: built-ins have no Xaml to ask, and a type that can only be read from
        // text has to be caught before Activate, which would refuse it.
        auto const type = ResolveType(node.NamespaceUri, node.LocalName, node.QualifiedName(), node.Line);
        if (type.BuiltinKind != ResolvedType::Builtin::None)
            return BuildBuiltin(node, type);
        if (IsValueFromText(type, node))
            return BuildFromText(node, type);
        auto const object = Activate(type, node.Line);
        // The object is filled completely, children included, before the parent gets it. The
        // second field is the x:Key that Populate found.
        Built built { object, Populate(object, type, node) };
        return built;
    }

    // A type that cannot be created but can be read from text, written as an
    // element whose content is only text (<ElementTheme>Dark</ElementTheme>,
    // a command parameter of an enumeration type): the value is its text read
    // as the type reads an attribute.
    bool IsValueFromText(ResolvedType const& type, XamlNode const& node)
    {
        // A registry type that gives no answer is treated as not constructible, so it still gets
        // the chance to be read from text.
        if (!type.Xaml || Ask<bool>([&] { return type.Xaml->IsConstructible(); }))
            return false;
        if (type.Platform && !type.Platform->HasFromString())
            return false;
        // An element with no children passes as well; its empty text is left to the type's reader
        // to accept or refuse.
        for (auto const& child : node.Children) {
            if (child.NodeKind != XamlNode::Kind::Text)
                return false;
        }
        return true;
    }

    // An element made from its text takes x:Key (and an ignored x:Uid) and no
    // other attribute; the key, or null.
    foundation::IInspectable KeyOfTextElement(XamlNode const& node, ResolvedType const& type)
    {
        // Being this strict means that x:Name and x:ConnectionId are errors on such elements,
        // although Populate accepts them on created objects.
        foundation::IInspectable key;
        for (auto const& attribute : node.Attributes) {
            if (attribute.NamespaceUri == xmlns::Xaml && attribute.LocalName == "Key")
                key = foundation::Box(attribute.Value);
            else if (!(attribute.NamespaceUri == xmlns::Xaml && attribute.LocalName == "Uid"))
                Fail("Unknown member '" + attribute.QualifiedName() + "' on '" + type.Name + "'", attribute.Line);
        }
        return key;
    }

    Built BuildFromText(XamlNode const& node, ResolvedType const& type)
    {
        Built built;
        std::string text;
        built.Key = KeyOfTextElement(node, type);
        // The pieces are joined before white space is reduced, so a blank where two pieces meet is
        // kept as one. Braces have no meaning here: the text goes to the type's reader without
        // passing through Extension.
        for (auto const& child : node.Children)
            text += child.Text;
        text = NormalizeContentText(text);
        try {
            built.Value = type.Xaml->CreateFromString(text);
        } catch (std::exception const& error) {
            Fail("The text '" + text + "' is not a valid '" + type.Name + "': " + Describe(error), node.Line);
        }
        return built;
    }

    Built BuildBuiltin(XamlNode const& node, ResolvedType const& type)
    {
        Built built;
        std::string text;
        built.Key = KeyOfTextElement(node, type);
        // Unlike BuildFromText this keeps the text exactly as written, so an x:String retains its
        // leading, trailing and repeated blanks.
        for (auto const& child : node.Children) {
            if (child.NodeKind != XamlNode::Kind::Text)
                Fail("'" + type.Name + "' holds only text", child.Line);
            text += child.Text;
        }
        // Throws in every case, so the code after a call can count on having a value.
        auto const bad = [&] { Fail("The text '" + text + "' is not a valid '" + type.Name + "'", node.Line); };
        switch (type.BuiltinKind) {
        case ResolvedType::Builtin::String:
            built.Value = foundation::Box(text);
            break;
        case ResolvedType::Builtin::Double:
            if (auto const value = ReadDouble(text))
                built.Value = foundation::Box(*value);
            else
                bad();
            break;
        case ResolvedType::Builtin::Int32: {
            auto const value = ReadInteger(text);
            // The range is tested before the cast, so 2147483648 is reported as invalid instead of
            // turning into another number.
            if (!value || *value < INT32_MIN || *value > INT32_MAX)
                bad();
            built.Value = foundation::Box(static_cast<std::int32_t>(*value));
            break;
        }
        case ResolvedType::Builtin::Boolean:
            if (auto const value = ReadBoolean(text))
                built.Value = foundation::Box(*value);
            else
                bad();
            break;
        // Value stays null, and text inside an x:Null is ignored. BuildElement sends no type of
        // kind None here; the case completes the switch.
        case ResolvedType::Builtin::Null:
        case ResolvedType::Builtin::None:
            break;
        }
        return built;
    }

    // Applies the node's attributes and children to the object; returns its x:Key.
    IInspectable Populate(IInspectable const& object, ResolvedType const& type, XamlNode const& node)
    {
        IInspectable key;
        std::set<std::string> assigned;
        // Pushed before the attributes are read, so resource lookups for them and for everything
        // below start at this object. The matching pop is at the end.
        _ancestors.push_back(object);

        for (auto const& attribute : node.Attributes) {
            if (attribute.NamespaceUri == "http://www.w3.org/XML/1998/namespace")
                continue; // xml:space, xml:lang: nothing here depends on them
            if (attribute.NamespaceUri == xmlns::Xaml) {
                // A null answer means that the directive was not x:Key, so an earlier key is not
                // overwritten by a later x:Name.
                if (auto directiveKey = ApplyDirective(object, type, attribute, assigned))
                    key = std::move(directiveKey);
                continue;
            }
            // A prefix makes sense only on a dotted name, where it belongs to the owner type;
            // "local:Slot" fails, while "local:Panel.Slot" goes on.
            if (!attribute.NamespaceUri.empty() && attribute.LocalName.find('.') == std::string::npos)
                Fail("Unknown member '" + attribute.QualifiedName() + "' on '" + type.Name + "'", attribute.Line);
            // A copy, because Extension may strip a leading "{}" and ConvertText must then see the
            // shortened text.
            std::string value = attribute.Value;
            if (Trimmed(value).starts_with("{x:Bind"))
                continue; // the program's compiled bindings set these
            auto const member = attribute.LocalName.find('.') != std::string::npos
                ? ResolveDottedMember(object, type, node, attribute.Prefix, attribute.LocalName, attribute.Line)
                : ResolveMember(object, type, attribute.LocalName);
            if (!member)
                Fail("Unknown member '" + attribute.QualifiedName() + "' on '" + type.Name + "'", attribute.Line);
            Built item;
            // The result of an extension goes to Assign without any conversion, so a text resource
            // reaches a numeric member as text.
            if (auto extension = Extension(value, node, attribute.Line))
                item.Value = std::move(*extension);
            else
                item.Value = ConvertText(member, value, node, attribute.Line);
            Assign(object, member, item, assigned, attribute.Line);
        }

        // Children in document order, so connection ids are handed over in
        // the order the markup gives them.
        ContentTarget content;
        // Property elements and content may be mixed; the content target found for the first
        // content child is kept for the later ones.
        for (auto const& child : node.Children) {
            if (child.IsPropertyElement())
                ApplyPropertyElement(object, type, node, child, assigned);
            else
                AddContent(object, type, child, content, assigned);
        }

        _ancestors.pop_back();
        return key;
    }

    // x:Name, x:Key, x:ConnectionId and friends; returns the key when it is x:Key.
    IInspectable ApplyDirective(
        IInspectable const& object, ResolvedType const& type, XamlAttribute const& attribute, std::set<std::string>& assigned)
    {
        auto const& name = attribute.LocalName;
        if (name == "Key")
            return foundation::Box(attribute.Value);
        if (name == "Name") {
            // Names are unique across the whole load, not just among siblings, because the set
            // belongs to the Builder.
            if (!_names.insert(attribute.Value).second)
                Fail("The name '" + attribute.Value + "' is used twice", attribute.Line);
            // An object without a Name member is no error; its name is then merely reserved
            // against a second use.
            if (auto const member = ResolveMember(object, type, "Name"))
                Assign(object, member, Built { foundation::Box(attribute.Value), nullptr }, assigned, attribute.Line);
            return nullptr;
        }
        if (name == "ConnectionId") {
            auto const id = ReadInteger(attribute.Value);
            if (!id || *id < INT32_MIN || *id > INT32_MAX)
                Fail("The connection id '" + attribute.Value + "' is not a number", attribute.Line);
            // The pair is stored and nothing is connected yet, as the object's children and later
            // siblings do not exist at this point.
            _connections.emplace_back(static_cast<std::int32_t>(*id), object);
            return nullptr;
        }
        // Accepted without effect at this place. LoadInto has already compared x:Class on the
        // root, and an element with x:Load or x:DeferLoadStrategy is built at once like its
        // neighbours.
        if (name == "Uid" || name == "Class" || name == "FieldModifier" || name == "DefaultBindMode" || name == "Phase"
            || name == "DeferLoadStrategy" || name == "Load")
            return nullptr;
        Fail("Unknown directive 'x:" + name + "'", attribute.Line);
    }

    void ApplyPropertyElement(IInspectable const& object, ResolvedType const& type, XamlNode const& owner,
        XamlNode const& node, std::set<std::string>& assigned)
    {
        // The owner of an attached member may come from another namespace than the element around
        // it, so program and platform namespaces are allowed besides the element's own.
        if (node.NamespaceUri != owner.NamespaceUri && !node.NamespaceUri.starts_with(xmlns::UsingPrefix)
            && node.NamespaceUri != xmlns::Presentation)
            Fail("Unknown property element '" + node.QualifiedName() + "'", node.Line);
        auto const member = ResolveDottedMember(object, type, node, node.Prefix, node.LocalName, node.Line);
        if (!member)
            Fail("Unknown member '" + node.QualifiedName() + "' on '" + type.Name + "'", node.Line);
        if (!node.Attributes.empty())
            Fail("A property element cannot have attributes", node.Attributes.front().Line);
        // Each child is assigned separately. Collections and dictionaries therefore take any
        // number of them, while a plain property fails at the second; with no children at all the
        // member is left as it is.
        for (auto const& child : node.Children) {
            if (child.NodeKind == XamlNode::Kind::Text) {
                auto text = NormalizeContentText(child.Text);
                Built item;
                if (auto extension = Extension(text, node, child.Line))
                    item.Value = std::move(*extension);
                else
                    item.Value = ConvertText(member, text, node, child.Line);
                Assign(object, member, item, assigned, child.Line);
                continue;
            }
            if (child.IsPropertyElement())
                Fail("A property element cannot hold another one", child.Line);
            Assign(object, member, BuildElement(child), assigned, child.Line);
        }
    }

    // Where an object's content goes; found at its first content child.
    struct ContentTarget {
        // Set as soon as the search is made, whatever it finds, so that it runs once for an
        // object.
        bool Resolved = false;
        std::shared_ptr<ResourceDictionary> Dictionary;
        std::shared_ptr<IXamlMember> Member;
    };

    void AddContent(IInspectable const& object, ResolvedType const& type, XamlNode const& child, ContentTarget& target,
        std::set<std::string>& assigned)
    {
        // Looking this up late means that an element without content needs no content member.
        if (!target.Resolved) {
            target.Resolved = true;
            // A dictionary takes its entries directly and not through Assign, so the rules for
            // keys and duplicates are applied below.
            target.Dictionary = std::dynamic_pointer_cast<ResourceDictionary>(object);
            if (!target.Dictionary)
                target.Member = ResolveContentMember(object, type);
        }
        if (target.Dictionary) {
            if (child.NodeKind == XamlNode::Kind::Text)
                Fail("A resource dictionary cannot hold text", child.Line);
            // Built first because the key is known only after the child's attributes have been
            // read. The order of the two tests matters too, as HasKey should not be asked about a
            // null key.
            auto const item = BuildElement(child);
            if (!item.Key)
                Fail("A resource needs an x:Key", child.Line);
            if (target.Dictionary->HasKey(item.Key))
                Fail("The resource key '" + foundation::Unbox<std::string>(item.Key) + "' is used twice", child.Line);
            // Inserted at once, so the entries that follow can already refer to this one by
            // StaticResource.
            target.Dictionary->Insert(item.Key, item.Value);
            return;
        }
        if (!target.Member)
            Fail("'" + type.Name + "' cannot have content", child.Line);
        if (child.NodeKind == XamlNode::Kind::Text) {
            // Content text is not examined for markup extensions, unlike attributes and property
            // elements: "{StaticResource Accent}" written as content is converted literally.
            auto const text = NormalizeContentText(child.Text);
            Assign(object, target.Member, Built { ConvertText(target.Member, text, child, child.Line), nullptr }, assigned,
                child.Line);
            return;
        }
        Assign(object, target.Member, BuildElement(child), assigned, child.Line);
    }

    std::string const _file;
    // Null when the Builder serves Load; LoadInto requires it to be set.
    IInspectable const _component;
    std::shared_ptr<IXamlMetadataProvider> _provider;
    std::vector<std::pair<std::int32_t, IInspectable>> _connections;
    // The objects being populated, outermost first. BuildElement and Populate call each other, so
    // the depth of this stack follows the nesting of the markup.
    std::vector<IInspectable> _ancestors;
    std::set<std::string> _names;
};

} // namespace

void XamlLoader::LoadComponent(IInspectable const& component, std::string const& text, std::string const& file)
{
    if (!component)
        throw foundation::ArgumentNullException("component");
    // Parsed before the component is touched, so malformed text leaves it as it was.
    auto const root = ParseXamlNodes(text, file);

    // The binding connector exists before any element is connected, so the
    // bindings can take each element as it is handed over.
    std::shared_ptr<IComponentConnector> bindings;
    if (auto* const connector2 = dynamic_cast<IComponentConnector2*>(component.get()))
        bindings = connector2->GetBindingConnector(1, component);

    Builder builder(file, component);
    builder.LoadInto(root);

    // Null when the component does not implement the interface; its ids are then offered to the
    // bindings alone, if there are any.
    auto* const connector = dynamic_cast<IComponentConnector*>(component.get());
    // For each element the component comes before its bindings, so the bindings find the component
    // already holding that element. An exception from Connect passes through without file and
    // line.
    for (auto const& [id, element] : builder.Connections()) {
        if (connector)
            connector->Connect(id, element);
        if (bindings)
            bindings->Connect(id, element);
    }
}

IInspectable XamlLoader::Load(std::string const& text, std::string const& file)
{
    // With no component to receive them, connection ids in this markup are checked and collected
    // but not handed to anyone.
    auto const root = ParseXamlNodes(text, file);
    Builder builder(file, nullptr);
    return builder.LoadRoot(root);
}

} // namespace platform::xaml::markup
