/*
 * Keeps one top-level Qt window per view id and fills it with the widget the presenter makes from
 * the view's content. Activating or titling a view creates its window on demand, while showing one
 * only looks it up and reports whether it was there. Widgets are held through QPointer, so one
 * that Qt has deleted reads as null.
 */
#include "SecondaryWindows.h"

#include "presenters/Presenter.h"

#include <platform/viewmanagement/ApplicationView.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMetaObject>
#include <QVBoxLayout>

namespace desktop {

namespace foundation = platform::foundation;
using platform::host::ApplicationViewMode;
using platform::host::ViewShowRequest;

SecondaryWindow::SecondaryWindow(std::int32_t viewId)
    : QWidget(nullptr, Qt::Window)
    , _viewId(viewId)
{
    setObjectName(QStringLiteral("secondaryWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(480, 360);
}

SecondaryWindow::~SecondaryWindow()
{
    // Deleted here because QWidget's own destructor runs after the members are gone; this way the
    // content is still held while its widget is destroyed.
    if (_contentWidget)
        delete _contentWidget.data();
}

void SecondaryWindow::Present(std::shared_ptr<platform::xaml::Window> window)
{
    _window = std::move(window);
    auto const content = _window ? _window->Content() : nullptr;
    // Unchanged content keeps its widget, but if that widget was destroyed meanwhile, the same
    // content is presented afresh.
    if (content == _presentedContent && _contentWidget)
        return;
    if (_contentWidget)
        delete _contentWidget.data();
    _presentedContent = content;
    _contentWidget = presenters::Presenter::Present(content, this);
    if (_contentWidget)
        layout()->addWidget(_contentWidget);
}

void SecondaryWindow::closeEvent(QCloseEvent* event)
{
    // Consolidated is raised on the view's dispatcher after this returns.
    platform::viewmanagement::ApplicationView::CloseView(_viewId);
    QWidget::closeEvent(event);
}

SecondaryWindows::~SecondaryWindows()
{
    // The windows have no Qt parent, so nothing else deletes them with this object.
    for (auto const& [id, window] : _windows) {
        if (window)
            delete window.data();
    }
}

SecondaryWindow& SecondaryWindows::WindowFor(std::int32_t viewId)
{
    // A new id gets a null entry here, so an unknown view and one whose window was deleted are
    // handled alike.
    auto& window = _windows[viewId];
    if (!window)
        window = new SecondaryWindow(viewId);
    return *window;
}

SecondaryWindow* SecondaryWindows::Window(std::int32_t viewId) const
{
    auto const found = _windows.find(viewId);
    return found == _windows.end() ? nullptr : found->second.data();
}

void SecondaryWindows::Activate(std::int32_t viewId, std::shared_ptr<foundation::Object> window)
{
    WindowFor(viewId).Present(std::dynamic_pointer_cast<platform::xaml::Window>(window));
}

void SecondaryWindows::SetTitle(std::int32_t viewId, std::string title)
{
    WindowFor(viewId).setWindowTitle(QString::fromStdString(title));
}

foundation::IAsyncOperation<bool> SecondaryWindows::Show(ViewShowRequest request)
{
    auto* const window = Window(request.ViewId);
    bool const shown = window != nullptr;
    if (window) {
        bool const overlay = request.How == ViewShowRequest::Kind::ViewMode
            && request.ViewMode == ApplicationViewMode::CompactOverlay;
        // Changing this flag hides a visible window, so it must come before show().
        window->setWindowFlag(Qt::WindowStaysOnTopHint, overlay);
        if (overlay)
            window->resize(320, 240);
        window->show();
        window->raise();
        window->activateWindow();
    }
    // Answered after the call, as the desktop answers every request.
    foundation::AsyncCompletionSource<bool> source;
    // The lambda holds its own copy of the source, and the result is set once the event loop runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [source, shown] { source.SetResult(shown); }, Qt::QueuedConnection);
    return source.Operation();
}

} // namespace desktop
