/*
 * Declares a two-state control whose state, header and on/off contents are dependency properties
 * read and written through thin accessors. Its only field is the list of Toggled listeners, which
 * the OnPropertyChanged override calls when IsOn changes. Setting the property is thus enough to
 * notify them.
 */
#pragma once

#include "Control.h"

#include "../../foundation/Event.h"

namespace platform::xaml::controls {

// An on/off switch. Toggled is raised after every change of IsOn; the user
// flips it through input::UserInput::Toggle.
class ToggleSwitch : public Control {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.ToggleSwitch", Control)

    ToggleSwitch();

    static std::shared_ptr<DependencyProperty> const& IsOnProperty();
    static std::shared_ptr<DependencyProperty> const& HeaderProperty();
    static std::shared_ptr<DependencyProperty> const& OnContentProperty();
    static std::shared_ptr<DependencyProperty> const& OffContentProperty();

    bool IsOn() const { return GetValueAs<bool>(IsOnProperty()); }
    void IsOn(bool value) { SetValueAs(IsOnProperty(), value); }
    // The header may be any object and is null unless set, so it uses GetValue directly and needs
    // no conversion to a typed value as IsOn does.
    foundation::IInspectable Header() const { return GetValue(HeaderProperty()); }
    void Header(foundation::IInspectable value) { SetValue(HeaderProperty(), std::move(value)); }
    // "On" and "Off" unless set.
    foundation::IInspectable OnContent() const { return GetValue(OnContentProperty()); }
    void OnContent(foundation::IInspectable value) { SetValue(OnContentProperty(), std::move(value)); }
    foundation::IInspectable OffContent() const { return GetValue(OffContentProperty()); }
    void OffContent(foundation::IInspectable value) { SetValue(OffContentProperty(), std::move(value)); }

    // Keep the returned token: it is what the other overload takes to remove this handler.
    foundation::EventToken Toggled(RoutedEventHandler handler) { return _toggled.Add(std::move(handler)); }
    void Toggled(foundation::EventToken token) { _toggled.Remove(token); }

protected:
    // An override must call this one, or Toggled is no longer raised.
    void OnPropertyChanged(DependencyPropertyChangedEventArgs const& e) override;

private:
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<RoutedEventArgs> const&> _toggled;
};

} // namespace platform::xaml::controls
