/*
 * Compares a boxed enumeration value with the name in the converter parameter, and turns such a
 * name back into a boxed value. A fixed table describes each known enumeration by its type, its
 * named values and a pair of functions that unbox and box it, so the conversions themselves work
 * on plain 64-bit integers. Both conversions first require a string parameter and then the table
 * entry for EnumType. Convert goes on to check the value before it parses the name; ConvertBack
 * only parses the name.
 */
#include "EnumToBooleanConverter.h"

#include "ResourceExtensions.h"

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/TextWrapping.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Quillora::Helpers {

namespace foundation = platform::foundation;

namespace {

// What the converter knows of one enumeration: its named values, and how to
// take a value out of a box of it and put one back.
struct Enumeration {
    // Serves as the lookup key and is compared by address, so it must be the same Type object that
    // EnumType refers to.
    foundation::Type const* type;
    std::vector<std::pair<std::string_view, std::int64_t>> members;
    // Gives an empty optional when the object is not a box of this enumeration.
    std::optional<std::int64_t> (*valueOf)(foundation::IInspectable const&);
    foundation::IInspectable (*box)(std::int64_t);

    // An enumeration variable can hold a number that none of its names has, so the right box type
    // alone does not make a value valid.
    bool IsDefined(std::int64_t value) const
    {
        for (auto const& member : members) {
            if (member.second == value)
                return true;
        }
        return false;
    }

    // Exact case; a name of no value is the parse's argument error.
    std::int64_t Parse(std::string const& name) const
    {
        for (auto const& member : members) {
            if (member.first == name)
                return member.second;
        }
        throw foundation::ArgumentException("Requested value '" + name + "' was not found.");
    }
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// Enumeration; each instantiation keeps its own E in their code.
template<class E>
Enumeration Describe(std::initializer_list<std::pair<std::string_view, E>> members)
{
    Enumeration enumeration { &foundation::TypeOf<E>(), {},
        [](foundation::IInspectable const& value) -> std::optional<std::int64_t> {
            auto const unboxed = foundation::TryUnbox<E>(value);
            if (!unboxed)
                return std::nullopt;
            return static_cast<std::int64_t>(*unboxed);
        },
        [](std::int64_t value) { return foundation::Box(static_cast<E>(value)); } };
    for (auto const& [name, value] : members)
        enumeration.members.emplace_back(name, static_cast<std::int64_t>(value));
    return enumeration;
}

Enumeration const* FindEnumeration(foundation::TypeName type)
{
    using platform::xaml::ElementTheme;
    using platform::xaml::TextWrapping;
    // Built once, at the first call, and not changed afterwards, so the pointers returned below
    // stay valid. Supporting another enumeration takes a further entry here, listing every value
    // that Convert should accept.
    static std::vector<Enumeration> const known {
        Describe<ElementTheme>(
            { { "Default", ElementTheme::Default }, { "Light", ElementTheme::Light }, { "Dark", ElementTheme::Dark } }),
        Describe<TextWrapping>({ { "NoWrap", TextWrapping::NoWrap }, { "Wrap", TextWrapping::Wrap },
            { "WrapWholeWords", TextWrapping::WrapWholeWords } }),
    };
    for (auto const& enumeration : known) {
        // A null type matches no entry, because each entry holds the address of a real Type
        // object.
        if (enumeration.type == type.Value)
            return &enumeration;
    }
    return nullptr;
}

// The returned reference points into the box, so the caller must keep the parameter alive while
// using the name.
std::string const& RequireName(foundation::IInspectable const& parameter)
{
    auto const* box = dynamic_cast<foundation::Boxed<std::string> const*>(parameter.get());
    // A dynamic_cast of a null pointer is null as well, so an absent parameter ends in the same
    // error as one of another type.
    if (!box)
        throw foundation::ArgumentException(
            ResourceExtensions::GetLocalized("ExceptionEnumToBooleanConverterParameterMustBeAnEnumName"), "parameter");
    return box->Value();
}

Enumeration const& RequireEnumeration(foundation::TypeName type)
{
    auto const* enumeration = FindEnumeration(type);
    // An unset type also ends here, which is why the message tests the pointer before asking for
    // its name.
    if (!enumeration)
        throw foundation::ArgumentException(
            "The converter's EnumType names no enumeration it knows: "
                + (type.Value ? type.Value->FullName() : std::string("none")) + ".",
            "EnumType");
    return *enumeration;
}

} // namespace

foundation::IInspectable EnumToBooleanConverter::Convert(
    foundation::IInspectable value, foundation::TypeName, foundation::IInspectable parameter, std::string)
{
    std::string const& name = RequireName(parameter);
    auto const& enumeration = RequireEnumeration(_enumType);
    auto const number = enumeration.valueOf(value);
    if (!number || !enumeration.IsDefined(*number))
        throw foundation::ArgumentException(
            ResourceExtensions::GetLocalized("ExceptionEnumToBooleanConverterValueMustBeAnEnum"), "value");
    // Parsed last, so a bad value is reported before an unknown name. With TextWrapping and the
    // name "Wrap", a boxed Wrap gives true and a boxed NoWrap gives false.
    return foundation::Box(enumeration.Parse(name) == *number);
}

foundation::IInspectable EnumToBooleanConverter::ConvertBack(
    foundation::IInspectable, foundation::TypeName, foundation::IInspectable parameter, std::string)
{
    std::string const& name = RequireName(parameter);
    auto const& enumeration = RequireEnumeration(_enumType);
    // Parse returns only numbers from the member list, so the cast inside box yields a named
    // value.
    return enumeration.box(enumeration.Parse(name));
}

} // namespace Quillora::Helpers
