/*
 * Describes one program type: its base, its members, how to create it, how to add to it as a
 * collection or dictionary, and how to read its values from text. The provider constructs it and
 * sets it up before caching it, so other threads do not see it half built. Related types and
 * members are kept as names and resolved through the provider on request, which it holds weakly.
 * The helpers at the top serve the conversion of enumeration text into a 32-bit number.
 */
#include "XamlUserType.h"

#include "XamlTypeInfoProvider.h"

#include <platform/foundation/Exceptions.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string_view>

namespace Quillora::XamlTypeInfo {

namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;
using foundation::IInspectable;

namespace {

// A text that is no number; turned into the type's ArgumentException.
struct FormatError { };

// A fixed set of characters, so trimming does not depend on the locale as std::isspace would.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The sizes are compared first because std::equal with three iterators would read past the end of
// a shorter second text. The casts to unsigned char matter because std::tolower is undefined for
// negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A signed decimal 32-bit number with an optional sign; text that is none is
// a FormatError, a number too large an OverflowException.
std::int32_t ParseInt32(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // After the sign is removed at least one digit must remain, so "+" alone is a FormatError, and
    // so is "1 2".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw FormatError {};
    std::int64_t value = 0;
    for (char const c : text) {
        value = value * 10 + (c - '0');
        // Allows one more than the maximum because the sign is applied later: the digits of
        // "-2147483648" reach 2147483648 here. Checking at each digit also keeps a long text from
        // overflowing the 64-bit value.
        if (value > std::int64_t { std::numeric_limits<std::int32_t>::max() } + 1)
            throw foundation::OverflowException("Value was either too large or too small for an Int32.");
    }
    if (negative)
        value = -value;
    // Rejects the one value the loop lets through without a minus sign, 2147483648.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw foundation::OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(value);
}

// Compares by value across signed and unsigned types, so an unsigned 4294967295 is an
// OverflowException and does not turn into -1.
template<class T>
std::int32_t Narrow(T value)
{
    if (!std::in_range<std::int32_t>(value))
        throw foundation::OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(value);
}

// A stored enumeration value as a signed 32-bit number: an integer box, or
// text that is one.
std::int32_t ToInt32(IInspectable const& value)
{
    if (auto const number = foundation::TryUnbox<std::int32_t>(value))
        return *number;
    if (auto const number = foundation::TryUnbox<std::uint32_t>(value))
        return Narrow(*number);
    if (auto const number = foundation::TryUnbox<std::int64_t>(value))
        return Narrow(*number);
    if (auto const number = foundation::TryUnbox<std::uint64_t>(value))
        return Narrow(*number);
    if (auto const text = foundation::TryUnbox<std::string>(value))
        return ParseInt32(Trim(*text));
    // Has to stand before the throw below, which calls GetType on the value.
    if (!value)
        return 0;
    throw foundation::InvalidCastException(
        "Unable to cast an object of type '" + value->GetType().FullName() + "' to type 'Int32'.");
}

} // namespace

// The base type is handed over ready made and may be null, as it is for ICommand.
XamlUserType::XamlUserType(std::shared_ptr<XamlTypeInfoProvider> const& provider, std::string fullName,
    foundation::Type const* fullType, std::shared_ptr<markup::IXamlType> baseType)
    : XamlSystemBaseType(std::move(fullName), fullType)
    , _provider(provider)
    , _baseType(std::move(baseType))
{
}

// The provider's caches own this object, so a strong reference back would form a cycle and neither
// would be freed. The returned shared_ptr keeps the provider alive for the length of the caller's
// request.
std::shared_ptr<XamlTypeInfoProvider> XamlUserType::Provider()
{
    auto provider = _provider.lock();
    if (!provider)
        throw foundation::InvalidOperationException("The type registry of '" + FullName() + "' is gone.");
    return provider;
}

std::shared_ptr<markup::IXamlMember> XamlUserType::ContentProperty()
{
    return Provider()->GetMemberByLongName(_contentPropertyName);
}

// Maps the short name to the long one and lets the provider make or find the member. Only names
// registered on this type are searched; the base type is not asked.
std::shared_ptr<markup::IXamlMember> XamlUserType::GetMember(std::string const& name)
{
    if (!_memberNames)
        return nullptr;
    auto const found = _memberNames->find(name);
    if (found == _memberNames->end())
        return nullptr;
    return Provider()->GetMemberByLongName(found->second);
}

std::shared_ptr<markup::IXamlType> XamlUserType::ItemType()
{
    return Provider()->GetXamlTypeByName(_itemTypeName);
}

std::shared_ptr<markup::IXamlType> XamlUserType::KeyType()
{
    return Provider()->GetXamlTypeByName(_keyTypeName);
}

IInspectable XamlUserType::ActivateInstance()
{
    // Types whose row has no factory, such as AboutViewModel, end up here.
    if (!_activator)
        throw foundation::InvalidOperationException("The type '" + FullName() + "' cannot be created.");
    return _activator();
}

void XamlUserType::AddToMap(IInspectable const& instance, IInspectable const& key, IInspectable const& item)
{
    if (!_dictionaryAdd)
        throw foundation::InvalidOperationException("The type '" + FullName() + "' is not a dictionary.");
    _dictionaryAdd(instance, key, item);
}

void XamlUserType::AddToVector(IInspectable const& instance, IInspectable const& item)
{
    if (!_collectionAdd)
        throw foundation::InvalidOperationException("The type '" + FullName() + "' is not a collection.");
    _collectionAdd(instance, item);
}

void XamlUserType::AddMemberName(std::string shortName)
{
    if (!_memberNames)
        _memberNames.emplace();
    // For MainPage and "FindCommand" this gives "Quillora.Views.MainPage.FindCommand", the key of
    // the provider's member table.
    auto longName = FullName() + "." + shortName;
    // The short name is copied into the map, not moved, because the message below still needs it.
    if (!_memberNames->try_emplace(shortName, std::move(longName)).second)
        throw foundation::ArgumentException("An item with the same key has already been added. Key: " + shortName);
}

void XamlUserType::AddEnumValue(std::string name, IInspectable value)
{
    if (!_enumValues)
        _enumValues.emplace();
    // The values are kept in a sequence in the order they were added, so duplicates have to be
    // searched for by hand. That order matters to CreateFromString, where the first name matching
    // in another case wins.
    auto const present = std::any_of(
        _enumValues->begin(), _enumValues->end(), [&name](auto const& entry) { return entry.first == name; });
    if (present)
        throw foundation::ArgumentException("An item with the same key has already been added. Key: " + name);
    _enumValues->emplace_back(std::move(name), std::move(value));
}

// Needs _enumValues to be set, as it is dereferenced without a check. The stored value is
// converted on each call, so a bad one shows up here and not in AddEnumValue.
std::int32_t XamlUserType::EnumValueOf(std::string const& name) const
{
    for (auto const& [entryName, value] : *_enumValues) {
        if (entryName == name)
            return ToInt32(value);
    }
    throw FormatError {}; // not reached: callers look the name up first
}

// Reads a comma-separated list of names or numbers and combines the parts with a bitwise or. With
// A stored as 1 and B as 4, "A, B" gives 1 | 4 = 5, and so does "a,4". A custom conversion method,
// if set, takes over entirely.
IInspectable XamlUserType::CreateFromString(std::string const& input)
{
    if (_createFromStringMethod)
        return _createFromStringMethod(input);
    if (!_enumValues)
        throw foundation::ArgumentException(input, FullName());

    auto const holds = [this](std::string const& name) {
        return std::any_of(
            _enumValues->begin(), _enumValues->end(), [&name](auto const& entry) { return entry.first == name; });
    };
    std::int32_t value = 0;
    try {
        std::size_t start = 0;
        for (;;) {
            auto const comma = input.find(',', start);
            // Without a further comma, comma is npos and the length is huge; substr cuts it off at
            // the end of the text.
            auto const part = Trim(std::string_view(input).substr(start, comma - start));
            std::int32_t partValue = 0;
            // An exact name comes first, so a value whose name consists of digits wins over the
            // number.
            if (holds(part)) {
                partValue = EnumValueOf(part);
            } else {
                try {
                    // An OverflowException is caught by neither handler here, so a part such as
                    // "3000000000" reaches the caller as that exception.
                    partValue = ParseInt32(part);
                } catch (FormatError const&) {
                    // Not a number either: a name in another case, the first
                    // one added that is still found when looked up trimmed.
                    for (auto const& [name, stored] : *_enumValues) {
                        if (EqualsIgnoringCase(name, part) && holds(Trim(name))) {
                            partValue = EnumValueOf(Trim(name));
                            break;
                        }
                    }
                }
            }
            value |= partValue;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    } catch (FormatError const&) {
        // Reached when a stored value is text that is no number. The message gets the whole input,
        // not the single part.
        throw foundation::ArgumentException(input, FullName());
    }
    // The result is a boxed 32-bit integer, not a value of the enumeration type itself.
    return foundation::Box(value);
}

} // namespace Quillora::XamlTypeInfo
