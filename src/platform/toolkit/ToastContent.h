#pragma once

#include "../foundation/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::toolkit {

// Anything that can sit in a generic toast binding.
class IToastBindingGenericChild : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Microsoft.Toolkit.Uwp.Notifications.IToastBindingGenericChild", foundation::Object)

    // Appends the child's element to `xml`, its texts escaped.
    virtual void AppendXml(std::string& xml) const = 0;
};

// A line of text; absent text writes an empty element.
class AdaptiveText final : public IToastBindingGenericChild {
public:
    PLATFORM_OBJECT_TYPE("Microsoft.Toolkit.Uwp.Notifications.AdaptiveText", IToastBindingGenericChild)

    std::optional<std::string> Text() const { return _text; }
    void Text(std::optional<std::string> value) { _text = std::move(value); }

    void AppendXml(std::string& xml) const override;

private:
    std::optional<std::string> _text;
};

class ToastBindingGeneric final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Microsoft.Toolkit.Uwp.Notifications.ToastBindingGeneric", foundation::Object)

    // In display order; null entries are skipped.
    std::vector<std::shared_ptr<IToastBindingGenericChild>>& Children() { return _children; }
    std::vector<std::shared_ptr<IToastBindingGenericChild>> const& Children() const { return _children; }

private:
    std::vector<std::shared_ptr<IToastBindingGenericChild>> _children;
};

class ToastVisual final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Microsoft.Toolkit.Uwp.Notifications.ToastVisual", foundation::Object)

    std::shared_ptr<ToastBindingGeneric> BindingGeneric() const { return _bindingGeneric; }
    void BindingGeneric(std::shared_ptr<ToastBindingGeneric> value) { _bindingGeneric = std::move(value); }

private:
    std::shared_ptr<ToastBindingGeneric> _bindingGeneric;
};

class ToastContent final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Microsoft.Toolkit.Uwp.Notifications.ToastContent", foundation::Object)

    std::shared_ptr<ToastVisual> Visual() const { return _visual; }
    void Visual(std::shared_ptr<ToastVisual> value) { _visual = std::move(value); }

    // The toast's XML, with the declaration, no whitespace between elements:
    // <toast><visual><binding template="ToastGeneric"><text>…</text>…
    // A missing visual or binding leaves its element out.
    std::string GetContent() const;

    // Text with & < > " ' written as entities.
    static std::string EscapeXml(std::string_view text);

private:
    std::shared_ptr<ToastVisual> _visual;
};

} // namespace platform::toolkit
