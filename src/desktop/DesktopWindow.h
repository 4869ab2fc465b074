#pragma once

#include <platform/system/VirtualKey.h>
#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/Window.h>

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace desktop {

// The top-level window of the view: a banner for in-window notices above the
// presented content of xaml::Window::Content, the content's keyboard
// accelerators as window shortcuts, and a light or dark palette that follows
// the content's theme.
class DesktopWindow final : public QMainWindow {
    Q_OBJECT

public:
    DesktopWindow();
    ~DesktopWindow() override;

    // Presents the window's content (again, when it changed since).
    void Present(std::shared_ptr<platform::xaml::Window> window);

    // Shows the text at the top of the window for a few seconds.
    void ShowBanner(QString const& text);
    QLabel* Banner() const { return _banner; }

    // The palette of a theme; Default follows the desktop's colour scheme.
    static QPalette PaletteFor(platform::xaml::ElementTheme theme);

protected:
    // Minimising the window sends the program into the background (it writes its state).
    void changeEvent(QEvent* event) override;

private:
    void ApplyTheme();
    void AddShortcuts();

    std::shared_ptr<platform::xaml::Window> _window;
    std::shared_ptr<platform::xaml::UIElement> _presentedContent;
    std::int64_t _themeToken = 0;
    QLabel* _banner;
    QTimer* _bannerTimer;
    QVBoxLayout* _layout;
    QPointer<QWidget> _contentWidget;
};

} // namespace desktop
