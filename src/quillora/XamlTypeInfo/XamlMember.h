#pragma once

#include "Delegates.h"

#include <platform/xaml/markup/IXamlMember.h>
#include <platform/xaml/markup/IXamlType.h>

#include <memory>
#include <string>

namespace Quillora::XamlTypeInfo {

class XamlTypeInfoProvider;

// A member that page markup and compiled bindings read or write by name,
// through the accessors the registry binds to it. Set up completely before
// the registry hands it out; any thread afterwards.
class XamlMember final : public platform::xaml::markup::IXamlMember {
public:
    // The registry is held weakly (it owns this object).
    XamlMember(std::shared_ptr<XamlTypeInfoProvider> const& provider, std::string name, std::string typeName);

    std::string Name() override { return _name; }
    // The member's type, looked up by name when asked.
    std::shared_ptr<platform::xaml::markup::IXamlType> Type() override;
    // Null while no target type name is set.
    std::shared_ptr<platform::xaml::markup::IXamlType> TargetType() override;
    bool IsAttachable() override { return _isAttachable; }
    bool IsDependencyProperty() override { return _isDependencyProperty; }
    bool IsReadOnly() override { return _isReadOnly; }

    // Through Getter / Setter; without one an InvalidOperationException
    // "GetValue" / "SetValue".
    platform::foundation::IInspectable GetValue(platform::foundation::IInspectable const& instance) override;
    void SetValue(platform::foundation::IInspectable const& instance, platform::foundation::IInspectable const& value) override;

    void SetTargetTypeName(std::string targetTypeName) { _targetTypeName = std::move(targetTypeName); }
    void SetIsAttachable() { _isAttachable = true; }
    void SetIsDependencyProperty() { _isDependencyProperty = true; }
    void SetIsReadOnly() { _isReadOnly = true; }

    XamlTypeInfo::Getter const& Getter() const { return _getter; }
    void Getter(XamlTypeInfo::Getter value) { _getter = std::move(value); }
    XamlTypeInfo::Setter const& Setter() const { return _setter; }
    void Setter(XamlTypeInfo::Setter value) { _setter = std::move(value); }

private:
    std::shared_ptr<XamlTypeInfoProvider> Provider() const;

    std::weak_ptr<XamlTypeInfoProvider> const _provider;
    std::string const _name;
    bool _isAttachable = false;
    bool _isDependencyProperty = false;
    bool _isReadOnly = false;
    std::string const _typeName;
    std::string _targetTypeName;
    XamlTypeInfo::Getter _getter;
    XamlTypeInfo::Setter _setter;
};

} // namespace Quillora::XamlTypeInfo
