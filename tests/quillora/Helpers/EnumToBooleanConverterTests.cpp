/*
 * Checks the conversion between an enumeration value and a bool that says whether the value is the
 * one named by the converter parameter. The enumeration is chosen by setting EnumType before the
 * first conversion, which a helper does for most tests. Failures are told apart by message: the
 * converter's own two errors are compared with their localized texts, and a name that cannot be
 * parsed must give a message different from both.
 */
#include <quillora/Helpers/EnumToBooleanConverter.h>
#include <quillora/Helpers/ResourceExtensions.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/TextWrapping.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using Quillora::Helpers::EnumToBooleanConverter;
using Quillora::Helpers::ResourceExtensions;
using platform::xaml::ElementTheme;
using platform::xaml::TextWrapping;
namespace foundation = platform::foundation;

namespace {

// These are resource keys, not the messages themselves. The tests pass them to GetLocalized and
// compare the result with the message of the exception.
constexpr char ParameterMessage[] = "ExceptionEnumToBooleanConverterParameterMustBeAnEnumName";
constexpr char ValueMessage[] = "ExceptionEnumToBooleanConverterValueMustBeAnEnum";

// The TypeName is built from the address of enumType, so the argument must be a type object that
// outlives the converter, not a temporary.
std::shared_ptr<EnumToBooleanConverter> ConverterFor(foundation::Type const& enumType)
{
    auto converter = std::make_shared<EnumToBooleanConverter>();
    converter->EnumType(foundation::TypeName { &enumType });
    return converter;
}

// The message of the ArgumentException the call throws (without the parameter suffix).
std::string ArgumentErrorOf(std::function<void()> const& call)
{
    // Catches ArgumentException alone; an exception of an unrelated type passes through and fails
    // the test that made the call.
    try {
        call();
    } catch (foundation::ArgumentException const& error) {
        return error.Message();
    }
    // ADD_FAILURE records the failure and carries on, whereas FAIL would return without a value
    // and so cannot be used in a function that returns a string.
    ADD_FAILURE() << "no ArgumentException";
    return {};
}

} // namespace

TEST(EnumToBooleanConverterTests, ConvertTellsWhetherTheValueIsTheNamedOne)
{
    struct Case {
        // Held by reference, so a type is identified by its one object and not by a copy.
        foundation::Type const& EnumType;
        foundation::IInspectable Value;
        char const* Name;
        bool Expected;
    };
    Case const cases[] = {
        { foundation::TypeOf<ElementTheme>(), foundation::Box(ElementTheme::Dark), "Dark", true },
        { foundation::TypeOf<ElementTheme>(), foundation::Box(ElementTheme::Dark), "Light", false },
        { foundation::TypeOf<ElementTheme>(), foundation::Box(ElementTheme::Default), "Default", true },
        { foundation::TypeOf<ElementTheme>(), foundation::Box(ElementTheme::Light), "Default", false },
        { foundation::TypeOf<TextWrapping>(), foundation::Box(TextWrapping::WrapWholeWords), "WrapWholeWords", true },
        { foundation::TypeOf<TextWrapping>(), foundation::Box(TextWrapping::Wrap), "NoWrap", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.EnumType.FullName() + " " + c.Name);
        auto const converter = ConverterFor(c.EnumType);
        auto const result = converter->Convert(c.Value, {}, foundation::Box(c.Name), "en-US");
        EXPECT_EQ(foundation::Unbox<bool>(result), c.Expected);
    }
}

TEST(EnumToBooleanConverterTests, ConvertRejectsAParameterThatIsNoTextBeforeLookingAtTheValue)
{
    auto const converter = ConverterFor(foundation::TypeOf<ElementTheme>());
    auto const expected = ResourceExtensions::GetLocalized(ParameterMessage);
    // Guards the comparisons below: an empty lookup result would let an error with an empty
    // message count as the expected one.
    ASSERT_FALSE(expected.empty());
    // The first parameter is null and the second holds the right enumeration value, but boxed as
    // the enumeration instead of as its name. Both must give the same message.
    for (auto const& parameter : { foundation::IInspectable {}, foundation::Box(ElementTheme::Dark) }) {
        SCOPED_TRACE(parameter ? "not a text" : "none");
        EXPECT_EQ(ArgumentErrorOf([&] { converter->Convert(foundation::Box(ElementTheme::Dark), {}, parameter, ""); }),
            expected);
        // A bad value too: the parameter is named first.
        EXPECT_EQ(ArgumentErrorOf([&] { converter->Convert(foundation::Box(static_cast<ElementTheme>(7)), {}, parameter, ""); }),
            expected);
    }
}

TEST(EnumToBooleanConverterTests, ConvertRejectsAValueThatIsNoDefinedValueOfTheEnumeration)
{
    auto const converter = ConverterFor(foundation::TypeOf<ElementTheme>());
    auto const expected = ResourceExtensions::GetLocalized(ValueMessage);
    ASSERT_FALSE(expected.empty());
    struct Case {
        char const* Name;
        foundation::IInspectable Value;
    };
    // The value must be boxed as the enumeration set in EnumType and must be one of its defined
    // values. A matching number or name is not enough: "Dark" as text is refused as a value
    // although the same text is the valid parameter here. Null gets this same message, not a null
    // reference error.
    Case const cases[] = {
        { "undefined value 7", foundation::Box(static_cast<ElementTheme>(7)) },
        { "another enumeration", foundation::Box(TextWrapping::NoWrap) },
        { "its number", foundation::Box(std::int32_t { 2 }) },
        { "its name", foundation::Box("Dark") },
        { "none", nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ArgumentErrorOf([&] { converter->Convert(c.Value, {}, foundation::Box("Dark"), ""); }), expected);
    }
}

TEST(EnumToBooleanConverterTests, ANameOfNoValueIsTheParsesArgumentError)
{
    auto const converter = ConverterFor(foundation::TypeOf<ElementTheme>());
    // Names match exactly: other case, a trailing space, digits and empty text all fail. These
    // parameters are texts, so they pass the check for the parameter's kind and fail later, when
    // the name is looked up.
    for (char const* name : { "dark", "Dark ", "2", "" }) {
        SCOPED_TRACE(std::string("'") + name + "'");
        auto const message = ArgumentErrorOf([&] { converter->Convert(foundation::Box(ElementTheme::Dark), {}, foundation::Box(name), ""); });
        EXPECT_NE(message, ResourceExtensions::GetLocalized(ParameterMessage));
        EXPECT_NE(message, ResourceExtensions::GetLocalized(ValueMessage));
        // ConvertBack has to parse the name as well, so the same texts fail there.
        EXPECT_THROW(converter->ConvertBack(foundation::Box(true), {}, foundation::Box(name), ""), foundation::ArgumentException);
    }
}

TEST(EnumToBooleanConverterTests, ConvertBackGivesTheNamedValueWhateverTheValue)
{
    auto const converter = ConverterFor(foundation::TypeOf<ElementTheme>());
    // The switch's state is ignored, so off, on and even null all give the named value. Turning an
    // option off therefore does not yield some other value.
    for (auto const& value : { foundation::Box(false), foundation::Box(true), foundation::IInspectable {} }) {
        EXPECT_EQ(foundation::Unbox<ElementTheme>(converter->ConvertBack(value, {}, foundation::Box("Light"), "")),
            ElementTheme::Light);
        EXPECT_EQ(foundation::Unbox<ElementTheme>(converter->ConvertBack(value, {}, foundation::Box("Dark"), "")),
            ElementTheme::Dark);
    }
    // Ignoring the value does not relax the parameter check: a missing name gives the same message
    // as in Convert.
    EXPECT_EQ(ArgumentErrorOf([&] { converter->ConvertBack(foundation::Box(true), {}, nullptr, ""); }),
        ResourceExtensions::GetLocalized(ParameterMessage));
    // A second converter with another EnumType shows that the result is boxed as the configured
    // enumeration.
    auto const wrapping = ConverterFor(foundation::TypeOf<TextWrapping>());
    EXPECT_EQ(foundation::Unbox<TextWrapping>(wrapping->ConvertBack(foundation::Box(true), {}, foundation::Box("Wrap"), "")),
        TextWrapping::Wrap);
}

TEST(EnumToBooleanConverterTests, WithoutAnEnumTypeNothingConverts)
{
    // Built directly instead of through ConverterFor, so EnumType stays unset. The value and name
    // would match for ElementTheme, which leaves the missing type as the cause of the error.
    EnumToBooleanConverter converter;
    EXPECT_THROW(converter.Convert(foundation::Box(ElementTheme::Dark), {}, foundation::Box("Dark"), ""),
        foundation::ArgumentException);
    EXPECT_THROW(converter.ConvertBack(foundation::Box(true), {}, foundation::Box("Dark"), ""), foundation::ArgumentException);
}
