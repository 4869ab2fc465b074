#pragma once

#include <platform/foundation/PropertyValue.h>
#include <platform/foundation/Type.h>
#include <platform/xaml/markup/IXamlMember.h>
#include <platform/xaml/markup/IXamlType.h>

#include <memory>
#include <string>

namespace Quillora::XamlTypeInfo {

// A platform type that the registry names but does not describe: it knows
// its name and its type, and every other question is a
// NotImplementedException, which tells the markup loader to use the
// platform's own metadata instead. Immutable, so any thread.
class XamlSystemBaseType : public platform::xaml::markup::IXamlType {
public:
    XamlSystemBaseType(std::string fullName, platform::foundation::Type const* underlyingType);

    std::string FullName() final { return _fullName; }
    platform::foundation::TypeName UnderlyingType() final { return { _underlyingType }; }

    std::shared_ptr<platform::xaml::markup::IXamlType> BaseType() override;
    std::shared_ptr<platform::xaml::markup::IXamlMember> ContentProperty() override;
    std::shared_ptr<platform::xaml::markup::IXamlMember> GetMember(std::string const& name) override;
    bool IsArray() override;
    bool IsCollection() override;
    bool IsConstructible() override;
    bool IsDictionary() override;
    bool IsMarkupExtension() override;
    bool IsBindable() override;
    virtual bool IsReturnTypeStub();
    virtual bool IsLocalType();
    std::shared_ptr<platform::xaml::markup::IXamlType> ItemType() override;
    std::shared_ptr<platform::xaml::markup::IXamlType> KeyType() override;
    std::shared_ptr<platform::xaml::markup::IXamlType> BoxedType() override;
    platform::foundation::IInspectable ActivateInstance() override;
    void AddToMap(platform::foundation::IInspectable const& instance, platform::foundation::IInspectable const& key,
        platform::foundation::IInspectable const& item) override;
    void AddToVector(platform::foundation::IInspectable const& instance,
        platform::foundation::IInspectable const& item) override;
    void RunInitializer() override;
    platform::foundation::IInspectable CreateFromString(std::string const& input) override;

private:
    std::string const _fullName;
    platform::foundation::Type const* const _underlyingType;
};

} // namespace Quillora::XamlTypeInfo
