#pragma once

#include <platform/foundation/Async.h>
#include <platform/host/Host.h>
#include <platform/xaml/Window.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace desktop {

// The top-level window of one secondary view: it presents the view's window
// content, and closing it tells the platform that the person closed the view.
class SecondaryWindow final : public QWidget {
    Q_OBJECT

public:
    explicit SecondaryWindow(std::int32_t viewId);
    ~SecondaryWindow() override;

    std::int32_t ViewId() const { return _viewId; }
    // Presents the window's content (again, when it changed since).
    void Present(std::shared_ptr<platform::xaml::Window> window);

protected:
    // The window only hides: the view lives on, and a later show brings it back.
    void closeEvent(QCloseEvent* event) override;

private:
    std::int32_t const _viewId;
    std::shared_ptr<platform::xaml::Window> _window;
    std::shared_ptr<platform::xaml::UIElement> _presentedContent;
    QPointer<QWidget> _contentWidget;
};

// The windows of the secondary views (CoreApplication::CreateNewView), by
// view id: made when the view's window is activated, shown when the view is
// shown. GUI thread only.
class SecondaryWindows {
public:
    SecondaryWindows() = default;
    SecondaryWindows(SecondaryWindows const&) = delete;
    SecondaryWindows& operator=(SecondaryWindows const&) = delete;
    ~SecondaryWindows();

    void Activate(std::int32_t viewId, std::shared_ptr<platform::foundation::Object> window);
    void SetTitle(std::int32_t viewId, std::string title);
    // Shows the window beside the main one, or small and on top for
    // CompactOverlay. Yields false, after the call, for a view whose window
    // was never activated.
    platform::foundation::IAsyncOperation<bool> Show(platform::host::ViewShowRequest request);

    // The window of the view, or null.
    SecondaryWindow* Window(std::int32_t viewId) const;

private:
    SecondaryWindow& WindowFor(std::int32_t viewId);

    std::map<std::int32_t, QPointer<SecondaryWindow>> _windows;
};

} // namespace desktop
