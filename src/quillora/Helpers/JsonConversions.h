#pragma once

#include <platform/foundation/DateTime.h>
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Type.h>

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The JSON forms of the program's values, shared by Json::StringifyAsync and
// Json::ToObjectAsync (and so by everything stored in settings or files).
//
//   text (std::string, std::optional<std::string>)  a JSON string, JSON escapes
//   enumeration                                       its integer value, never its name
//   absent (std::nullopt, null std::shared_ptr,
//           nullptr, a null Type const*)              null
//   bool, numbers                                     the JSON literal / number
//   platform::foundation::DateTime                    "2026-12-27T16:04:05.1234567+01:00"
//   platform::foundation::Type const*                 "Quillora.Views.MainPage, Quillora": the
//                                                     full name, then the first part of it
//   JsonValue                                         itself ("any JSON value")
//   a class that declares its members                 an object, one member per declared
//                                                     member, in declaration order
//
// Reading is strict where writing leaves no doubt: an enumeration takes an
// integer that fits its underlying type (any such integer, named or not) and
// nothing else, a text takes a JSON string or null (absent), a date and time
// takes a string in the form above, a type takes a string that names a type
// whose descriptor exists (its StaticType() has run) or null. A failure is the
// JSON library's own error (nlohmann::json::exception).
//
// Declaring the members of a class, in the public part of its body:
//
//     struct SuspensionState {
//         Quillora::Helpers::JsonValue Data;            // JSON null unless set
//         platform::foundation::DateTime SuspensionDate;
//         QUILLORA_JSON_MEMBERS(SuspensionState, Data, SuspensionDate)
//     };
//
// Each name is a public field or a property written as accessor pair
// (`T Name() const` and `void Name(T)`); the member's JSON name is exactly the
// name given. Reading needs a default constructor (a class held in a
// std::shared_ptr is made with std::make_shared); a member missing from the
// JSON object keeps its value and unknown members are ignored. Nested classes,
// std::optional and std::shared_ptr members work the same way; a null shared
// pointer is written as null. Only the static type's members are written, not
// those of a derived class behind the pointer.
//
// A class that must be built through a constructor (a property without a
// public setter) declares its members for writing only, and reads itself:
//
//     class OnBackgroundEnteringEventArgs : public platform::foundation::Object {
//     public:
//         QUILLORA_JSON_WRITE_MEMBERS(OnBackgroundEnteringEventArgs, SuspensionState, Target)
//         static std::shared_ptr<OnBackgroundEnteringEventArgs> FromJson(Quillora::Helpers::JsonValue const& json)
//         {
//             return std::make_shared<OnBackgroundEnteringEventArgs>(
//                 Quillora::Helpers::ReadJsonMember<std::shared_ptr<SuspensionState>>(json, "SuspensionState"),
//                 Quillora::Helpers::ReadJsonMember<platform::foundation::Type const*>(json, "Target"));
//         }
//         ...
//     };
//
// FromJson is called for a std::shared_ptr of the class when the JSON value is
// not null.

namespace Quillora::Helpers {

// Every JSON value of the program: objects keep their members in the order written.
using JsonValue = nlohmann::ordered_json;

namespace JsonDetail {

template<class T>
inline constexpr bool IsOptional = false;
template<class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template<class T>
inline constexpr bool IsSharedPtr = false;
template<class T>
inline constexpr bool IsSharedPtr<std::shared_ptr<T>> = true;

template<class T>
inline constexpr bool IsTypePointer
    = std::is_same_v<T, platform::foundation::Type const*> || std::is_same_v<T, platform::foundation::Type*>;

// The kinds that can hold "absent", so that a text without any JSON value reads as absent.
template<class T>
inline constexpr bool CanBeAbsent = IsOptional<T> || IsSharedPtr<T> || IsTypePointer<T> || std::is_same_v<T, JsonValue>;

[[noreturn]] inline void ThrowTypeError(std::string const& message, JsonValue const& json)
{
    throw JsonValue::type_error::create(302, message, &json);
}

inline std::string TypeText(platform::foundation::Type const& type)
{
    auto const& fullName = type.FullName();
    auto const dot = fullName.find('.');
    return dot == std::string::npos ? fullName : fullName + ", " + fullName.substr(0, dot);
}

inline platform::foundation::Type const* ReadType(JsonValue const& json)
{
    if (json.is_null())
        return nullptr;
    if (!json.is_string())
        ThrowTypeError(std::string("type must be string, but is ") + json.type_name(), json);
    std::string_view name = json.get_ref<std::string const&>();
    // What follows the first comma names where the type lives; only the full name counts.
    name = name.substr(0, name.find(','));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    auto const* type = platform::foundation::Type::FindByFullName(name);
    if (!type)
        ThrowTypeError("no type is named \"" + json.get_ref<std::string const&>() + "\"", json);
    return type;
}

inline platform::foundation::DateTime ReadDateTime(JsonValue const& json)
{
    if (!json.is_string())
        ThrowTypeError(std::string("type must be string, but is ") + json.type_name(), json);
    try {
        return platform::foundation::DateTime::ParseIso8601(json.get_ref<std::string const&>());
    } catch (platform::foundation::ArgumentException const&) {
        // A conversion failure is reported as the JSON library's error, like every other.
        ThrowTypeError("\"" + json.get_ref<std::string const&>() + "\" is not a date and time", json);
    }
}

template<class T>
T ReadEnum(JsonValue const& json)
{
    using Underlying = std::underlying_type_t<T>;
    if (!json.is_number_integer())
        ThrowTypeError(std::string("type must be an integer number, but is ") + json.type_name(), json);
    bool fits;
    if (json.is_number_unsigned())
        fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max());
    else
        fits = std::in_range<Underlying>(json.get<std::int64_t>());
    if (!fits)
        throw JsonValue::out_of_range::create(406, "number " + json.dump() + " does not fit the enumeration", &json);
    return json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>()) : static_cast<T>(json.get<std::int64_t>());
}

template<class T>
void Write(JsonValue& json, T const& value);
template<class T>
T Read(JsonValue const& json);

template<class T>
std::shared_ptr<T> ReadShared(JsonValue const& json)
{
    using Class = std::remove_const_t<T>;
    if constexpr (requires { { Class::FromJson(json) } -> std::convertible_to<std::shared_ptr<Class>>; }) {
        return Class::FromJson(json);
    } else {
        static_assert(std::is_default_constructible_v<Class>,
            "reading needs a default constructor or a static FromJson(JsonValue const&)");
        auto object = std::make_shared<Class>();
        nlohmann::adl_serializer<Class>::from_json(json, *object);
        return object;
    }
}

template<class T>
void Write(JsonValue& json, T const& value)
{
    namespace foundation = platform::foundation;
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
        json = nullptr;
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        json = value;
    } else if constexpr (IsOptional<T> || IsSharedPtr<T>) {
        if (value)
            Write(json, *value);
        else
            json = nullptr;
    } else if constexpr (IsTypePointer<T>) {
        if (value)
            json = TypeText(*value);
        else
            json = nullptr;
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(!std::is_pointer_v<T>, "only type descriptors are written through a raw pointer");
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<Underlying>)
            json = static_cast<std::int64_t>(value);
        else
            json = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, foundation::DateTime>) {
        json = value.ToIso8601();
    } else {
        // Text, booleans, numbers and classes that declare their members.
        nlohmann::adl_serializer<T>::to_json(json, value);
    }
}

template<class T>
T Read(JsonValue const& json)
{
    namespace foundation = platform::foundation;
    if constexpr (std::is_same_v<T, JsonValue>) {
        return json;
    } else if constexpr (IsOptional<T>) {
        if (json.is_null())
            return std::nullopt;
        return T(Read<typename T::value_type>(json));
    } else if constexpr (IsSharedPtr<T>) {
        if (json.is_null())
            return nullptr;
        return ReadShared<typename T::element_type>(json);
    } else if constexpr (IsTypePointer<T>) {
        return ReadType(json);
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum<T>(json);
    } else if constexpr (std::is_same_v<T, foundation::DateTime>) {
        return ReadDateTime(json);
    } else {
        T value {};
        nlohmann::adl_serializer<T>::from_json(json, value);
        return value;
    }
}

inline void RequireObject(JsonValue const& json)
{
    if (!json.is_object())
        ThrowTypeError(std::string("type must be object, but is ") + json.type_name(), json);
}

template<class Object, class Get>
void WriteMember(JsonValue& json, char const* name, Object const& object, Get get)
{
    Write(json[name], get(object));
}

// The getter only tells the member's type.
template<class Object, class Get, class Set>
void ReadMember(JsonValue const& json, char const* name, Object& object, Get, Set set)
{
    auto const found = json.find(name);
    if (found == json.end())
        return; // a missing member keeps its value
    using Member = std::remove_cvref_t<std::invoke_result_t<Get&, Object const&>>;
    set(object, Read<Member>(*found));
}

} // namespace JsonDetail

// For a static FromJson: the member `name` of a JSON object read as T, or T's
// default value when the object has no such member. A value that is not an
// object is a JSON type error.
template<class T>
T ReadJsonMember(JsonValue const& json, char const* name)
{
    JsonDetail::RequireObject(json);
    auto const found = json.find(name);
    if (found == json.end())
        return T {};
    return JsonDetail::Read<T>(*found);
}

} // namespace Quillora::Helpers

// A member is a property when `object.member()` is valid, otherwise a field.
#define QUILLORA_JSON_GET(member)                                                                   \
    [](auto const& quillora_json_owner_) -> decltype(auto) {                                        \
        if constexpr (requires { quillora_json_owner_.member(); })                                  \
            return quillora_json_owner_.member();                                                   \
        else                                                                                        \
            return (quillora_json_owner_.member);                                                   \
    }

#define QUILLORA_JSON_SET(member)                                                                   \
    [](auto& quillora_json_owner_, auto quillora_json_new_) {                                       \
        if constexpr (requires { quillora_json_owner_.member(std::move(quillora_json_new_)); })     \
            quillora_json_owner_.member(std::move(quillora_json_new_));                             \
        else                                                                                        \
            quillora_json_owner_.member = std::move(quillora_json_new_);                            \
    }

#define QUILLORA_JSON_WRITE_ONE(member)                                                             \
    ::Quillora::Helpers::JsonDetail::WriteMember(quillora_json_, #member, quillora_object_,         \
        QUILLORA_JSON_GET(member));

#define QUILLORA_JSON_READ_ONE(member)                                                              \
    ::Quillora::Helpers::JsonDetail::ReadMember(quillora_json_, #member, quillora_object_,          \
        QUILLORA_JSON_GET(member), QUILLORA_JSON_SET(member));

// Writes the class as a JSON object with the named members, in this order.
#define QUILLORA_JSON_WRITE_MEMBERS(Class, ...)                                                     \
    friend void to_json(::Quillora::Helpers::JsonValue& quillora_json_, Class const& quillora_object_) \
    {                                                                                               \
        quillora_json_ = ::Quillora::Helpers::JsonValue::object();                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUILLORA_JSON_WRITE_ONE, __VA_ARGS__))             \
    }

// Writes the class as above and reads it back member by member.
#define QUILLORA_JSON_MEMBERS(Class, ...)                                                           \
    QUILLORA_JSON_WRITE_MEMBERS(Class, __VA_ARGS__)                                                 \
    friend void from_json(::Quillora::Helpers::JsonValue const& quillora_json_, Class& quillora_object_) \
    {                                                                                               \
        ::Quillora::Helpers::JsonDetail::RequireObject(quillora_json_);                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUILLORA_JSON_READ_ONE, __VA_ARGS__))              \
    }
