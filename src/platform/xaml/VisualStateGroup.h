#pragma once

#include "DependencyObject.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::xaml {

// A named state of a control's template. Setters are not modelled: a
// presenter follows the group's CurrentState instead.
class VisualState : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.VisualState", DependencyObject)

    VisualState() = default;
    explicit VisualState(std::string name)
        : _name(std::move(name))
    {
    }

    std::string const& Name() const { return _name; }
    void Name(std::string value) { _name = std::move(value); }

private:
    std::string _name;
};

// States of which one at a time is current.
class VisualStateGroup : public DependencyObject {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.VisualStateGroup", DependencyObject)

    VisualStateGroup() = default;
    explicit VisualStateGroup(std::string name)
        : _name(std::move(name))
    {
    }

    std::string const& Name() const { return _name; }
    void Name(std::string value) { _name = std::move(value); }

    std::vector<std::shared_ptr<VisualState>>& States() { return _states; }
    std::vector<std::shared_ptr<VisualState>> const& States() const { return _states; }
    // The state of that name, or null.
    std::shared_ptr<VisualState> FindState(std::string const& name) const;

    // The state last gone to; null before any.
    std::shared_ptr<VisualState> CurrentState() const { return _currentState; }
    void CurrentState(std::shared_ptr<VisualState> value) { _currentState = std::move(value); }

private:
    std::string _name;
    std::vector<std::shared_ptr<VisualState>> _states;
    std::shared_ptr<VisualState> _currentState;
};

} // namespace platform::xaml
