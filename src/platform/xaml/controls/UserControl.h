#pragma once

#include "Control.h"

namespace platform::xaml::controls {

// A control made of one element tree of its own: the base of pages.
class UserControl : public Control {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.UserControl", Control)

    UserControl();

    static std::shared_ptr<DependencyProperty> const& ContentProperty();

    // An element that has another parent is an InvalidOperationException.
    std::shared_ptr<UIElement> Content() const { return GetValueAs<std::shared_ptr<UIElement>>(ContentProperty()); }
    void Content(std::shared_ptr<UIElement> value) { SetValueAs(ContentProperty(), std::move(value)); }

    std::vector<std::shared_ptr<UIElement>> ChildElements() const override;

protected:
    void OnPropertyChanging(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable const& newValue) override;
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;
};

} // namespace platform::xaml::controls
