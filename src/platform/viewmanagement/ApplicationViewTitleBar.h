/*
 * Stores twelve independent optional colours for a title bar and lets them be read and written
 * from different threads. The public accessors go through one private pair, Get and Set, which
 * take the object's single mutex around the copy. Nothing is forwarded from here: a setter only
 * changes the stored value, and whoever draws the bar has to read it.
 */
#pragma once

#include "../foundation/Object.h"
#include "../ui/Color.h"

#include <mutex>
#include <optional>

namespace platform::viewmanagement {

// The colours of a view's title bar and caption buttons. Every colour is
// absent until set: absent means the platform's default colour, and setting
// absent returns to it. Any thread.
class ApplicationViewTitleBar final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.ViewManagement.ApplicationViewTitleBar", foundation::Object)

    using OptionalColor = std::optional<ui::Color>;

    // Passing the field by reference reads nothing yet; the value is first touched inside Get,
    // once the lock is held. A new colour should follow the same pattern and not return its field
    // directly.
    OptionalColor BackgroundColor() const { return Get(_background); }
    void BackgroundColor(OptionalColor value) { Set(_background, value); }
    OptionalColor ForegroundColor() const { return Get(_foreground); }
    void ForegroundColor(OptionalColor value) { Set(_foreground, value); }
    OptionalColor InactiveBackgroundColor() const { return Get(_inactiveBackground); }
    void InactiveBackgroundColor(OptionalColor value) { Set(_inactiveBackground, value); }
    OptionalColor InactiveForegroundColor() const { return Get(_inactiveForeground); }
    void InactiveForegroundColor(OptionalColor value) { Set(_inactiveForeground, value); }

    // The lock covers one colour at a time. A reader that fetches a background and then its
    // foreground can therefore see one from before and one from after another thread's changes.
    OptionalColor ButtonBackgroundColor() const { return Get(_buttonBackground); }
    void ButtonBackgroundColor(OptionalColor value) { Set(_buttonBackground, value); }
    OptionalColor ButtonForegroundColor() const { return Get(_buttonForeground); }
    void ButtonForegroundColor(OptionalColor value) { Set(_buttonForeground, value); }
    OptionalColor ButtonHoverBackgroundColor() const { return Get(_buttonHoverBackground); }
    void ButtonHoverBackgroundColor(OptionalColor value) { Set(_buttonHoverBackground, value); }
    OptionalColor ButtonHoverForegroundColor() const { return Get(_buttonHoverForeground); }
    void ButtonHoverForegroundColor(OptionalColor value) { Set(_buttonHoverForeground, value); }
    OptionalColor ButtonPressedBackgroundColor() const { return Get(_buttonPressedBackground); }
    void ButtonPressedBackgroundColor(OptionalColor value) { Set(_buttonPressedBackground, value); }
    OptionalColor ButtonPressedForegroundColor() const { return Get(_buttonPressedForeground); }
    void ButtonPressedForegroundColor(OptionalColor value) { Set(_buttonPressedForeground, value); }
    OptionalColor ButtonInactiveBackgroundColor() const { return Get(_buttonInactiveBackground); }
    void ButtonInactiveBackgroundColor(OptionalColor value) { Set(_buttonInactiveBackground, value); }
    OptionalColor ButtonInactiveForegroundColor() const { return Get(_buttonInactiveForeground); }
    void ButtonInactiveForegroundColor(OptionalColor value) { Set(_buttonInactiveForeground, value); }

private:
    // Returns a copy, made before the lock guard is destroyed. Returning a reference would let the
    // caller read the colour after the mutex is released.
    OptionalColor Get(OptionalColor const& field) const
    {
        std::lock_guard lock(_mutex);
        return field;
    }
    // An empty optional is stored like a colour, which is how a setting is cleared.
    void Set(OptionalColor& field, OptionalColor value)
    {
        std::lock_guard lock(_mutex);
        field = value;
    }

    // Mutable because the const getters must lock it too.
    mutable std::mutex _mutex;
    OptionalColor _background;
    OptionalColor _foreground;
    OptionalColor _inactiveBackground;
    OptionalColor _inactiveForeground;
    OptionalColor _buttonBackground;
    OptionalColor _buttonForeground;
    OptionalColor _buttonHoverBackground;
    OptionalColor _buttonHoverForeground;
    OptionalColor _buttonPressedBackground;
    OptionalColor _buttonPressedForeground;
    OptionalColor _buttonInactiveBackground;
    OptionalColor _buttonInactiveForeground;
};

} // namespace platform::viewmanagement
