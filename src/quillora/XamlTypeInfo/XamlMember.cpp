/*
 * Answers questions about one member by passing them on. Type questions go by name to the
 * registry, which must still be alive, while values go through the stored accessors and do not
 * need the registry here.
 */
#include "XamlMember.h"

#include "XamlTypeInfoProvider.h"

#include <platform/foundation/Exceptions.h>

namespace Quillora::XamlTypeInfo {

namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;

XamlMember::XamlMember(std::shared_ptr<XamlTypeInfoProvider> const& provider, std::string name, std::string typeName)
    : _provider(provider)
    , _name(std::move(name))
    , _typeName(std::move(typeName))
{
}

std::shared_ptr<XamlTypeInfoProvider> XamlMember::Provider() const
{
    // Callers get a strong reference, so the registry lasts until their lookup has finished.
    auto provider = _provider.lock();
    if (!provider)
        throw foundation::InvalidOperationException("The type registry of the member '" + _name + "' is gone.");
    return provider;
}

std::shared_ptr<markup::IXamlType> XamlMember::Type()
{
    return Provider()->GetXamlTypeByName(_typeName);
}

std::shared_ptr<markup::IXamlType> XamlMember::TargetType()
{
    return Provider()->GetXamlTypeByName(_targetTypeName);
}

foundation::IInspectable XamlMember::GetValue(foundation::IInspectable const& instance)
{
    // Calling an empty std::function would throw std::bad_function_call; this test names the
    // missing operation instead.
    if (!_getter)
        throw foundation::InvalidOperationException("GetValue");
    return _getter(instance);
}

void XamlMember::SetValue(foundation::IInspectable const& instance, foundation::IInspectable const& value)
{
    if (!_setter)
        throw foundation::InvalidOperationException("SetValue");
    _setter(instance, value);
}

} // namespace Quillora::XamlTypeInfo
