#pragma once

#include "../FrameworkElement.h"

#include <functional>
#include <memory>

namespace platform::xaml::controls {

// How a control looks: a factory that builds a fresh element tree (the
// template's root) for each control the template is applied to.
class ControlTemplate : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ControlTemplate", DependencyObject)

    using Factory = std::function<std::shared_ptr<FrameworkElement>()>;

    explicit ControlTemplate(Factory factory)
        : _factory(std::move(factory))
    {
    }

    // A new tree; null when the factory makes none (or there is no factory).
    std::shared_ptr<FrameworkElement> LoadContent() const { return _factory ? _factory() : nullptr; }

private:
    Factory const _factory;
};

} // namespace platform::xaml::controls
