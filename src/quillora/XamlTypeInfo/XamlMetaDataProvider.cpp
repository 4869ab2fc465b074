/*
 * Forwards type lookups to one registry, made on demand and published atomically, so that racing
 * callers end up with the same object.
 */
#include "XamlMetaDataProvider.h"

namespace Quillora::XamlTypeInfo {

namespace markup = platform::xaml::markup;

std::shared_ptr<XamlTypeInfoProvider> XamlMetaDataProvider::Provider()
{
    auto provider = _provider.load();
    if (provider)
        return provider;
    auto made = std::make_shared<XamlTypeInfoProvider>();
    // A failed exchange loads the stored registry into provider, so the losing thread returns that
    // one and its own is destroyed.
    if (_provider.compare_exchange_strong(provider, made))
        return made;
    return provider;
}

std::shared_ptr<markup::IXamlType> XamlMetaDataProvider::GetXamlType(platform::foundation::Type const& type)
{
    return Provider()->GetXamlTypeByType(&type);
}

std::shared_ptr<markup::IXamlType> XamlMetaDataProvider::GetXamlType(std::string fullName)
{
    return Provider()->GetXamlTypeByName(fullName);
}

std::vector<markup::XmlnsDefinition> XamlMetaDataProvider::GetXmlnsDefinitions()
{
    return {};
}

} // namespace Quillora::XamlTypeInfo
