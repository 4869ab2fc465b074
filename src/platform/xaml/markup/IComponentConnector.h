#pragma once

#include "../../foundation/Object.h"

#include <cstdint>
#include <memory>

namespace platform::xaml::markup {

// A component whose markup names elements with x:ConnectionId: the loader
// hands each such element over, in document order, once the tree is built.
class IComponentConnector {
public:
    virtual ~IComponentConnector() = default;

    virtual void Connect(std::int32_t connectionId, foundation::IInspectable target) = 0;
};

// A component with compiled bindings: before any Connect the loader asks it
// for the connector of the bindings rooted at connection id 1 (the component
// itself) and hands that connector every connected element as well. An
// absent answer means the component has no bindings.
class IComponentConnector2 {
public:
    virtual ~IComponentConnector2() = default;

    virtual std::shared_ptr<IComponentConnector> GetBindingConnector(
        std::int32_t connectionId, foundation::IInspectable target)
        = 0;
};

} // namespace platform::xaml::markup
