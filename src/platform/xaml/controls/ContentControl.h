#pragma once

#include "Control.h"

namespace platform::xaml::controls {

// A control that shows one piece of content: an element (which becomes its
// child) or any other object (text, a view model) that a presenter shows.
class ContentControl : public Control {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ContentControl", Control)

    ContentControl();

    static std::shared_ptr<DependencyProperty> const& ContentProperty();

    // Setting an element that has another parent is an InvalidOperationException
    // and leaves the content as it was.
    foundation::IInspectable Content() const { return GetValue(ContentProperty()); }
    void Content(foundation::IInspectable value) { SetValue(ContentProperty(), std::move(value)); }

    std::vector<std::shared_ptr<UIElement>> ChildElements() const override;

protected:
    void OnPropertyChanging(std::shared_ptr<DependencyProperty> const& dp, foundation::IInspectable const& newValue) override;
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;
};

} // namespace platform::xaml::controls
