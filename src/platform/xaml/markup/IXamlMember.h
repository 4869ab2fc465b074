#pragma once

#include "../../foundation/Object.h"

#include <memory>
#include <string>

namespace platform::xaml::markup {

class IXamlType;

// A property that markup can set or read by name. An attachable member
// (Grid.Row) is set on objects of other types; its TargetType says which.
class IXamlMember {
public:
    virtual ~IXamlMember() = default;

    virtual std::string Name() = 0;
    virtual std::shared_ptr<IXamlType> Type() = 0;
    virtual std::shared_ptr<IXamlType> TargetType() = 0;
    virtual bool IsAttachable() = 0;
    virtual bool IsDependencyProperty() = 0;
    virtual bool IsReadOnly() = 0;

    virtual foundation::IInspectable GetValue(foundation::IInspectable const& instance) = 0;
    virtual void SetValue(foundation::IInspectable const& instance, foundation::IInspectable const& value) = 0;
};

} // namespace platform::xaml::markup
