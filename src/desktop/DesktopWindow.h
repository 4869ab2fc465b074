#pragma once

#include <platform/system/VirtualKey.h>
#include <platform/xaml/ElementTheme.h>
#include <platform/xaml/Window.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace platform::xaml {
class FrameworkElement;
}

namespace desktop {

namespace presenters {
class PropertyWatch;
}

// The desktop's colour-scheme preference, from the desktop portal's
// "color-scheme" setting ("org.freedesktop.appearance"): 1 prefers dark,
// anything else (or no portal) is light. Asked without waiting, so nothing
// at start-up waits for the portal; the answer, and every later
// SettingChanged, raises Changed.
class DesktopColorScheme final : public QObject {
    Q_OBJECT

public:
    // Asks the portal on the bus (none: light, and nothing is asked).
    explicit DesktopColorScheme(std::optional<QDBusConnection> bus, QObject* parent = nullptr);

    // The scheme the windows follow, asking the session bus on first use.
    static DesktopColorScheme& Desktop();

    bool PrefersDark() const { return _prefersDark; }
    // Whether the portal has answered (or said it changed) yet.
    bool Answered() const { return _answered; }

signals:
    void Changed();

private slots:
    void SettingChanged(QDBusMessage const& message);

private:
    void Ask(QString const& method);
    void Answer(QVariant value);

    std::optional<QDBusConnection> _bus;
    bool _prefersDark = false;
    bool _answered = false;
};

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
    // The theme an element asks for, itself or through the nearest ancestor
    // that asks for one; Default when none does (the desktop's scheme).
    static platform::xaml::ElementTheme RequestedThemeOf(platform::xaml::FrameworkElement const& element);

signals:
    // The window took a new palette (its content's theme, or the desktop's, changed).
    void PaletteChanged();

protected:
    // Minimising the window sends the program into the background (it writes its state).
    void changeEvent(QEvent* event) override;

private:
    void ApplyTheme();
    void AddShortcuts();

    std::shared_ptr<platform::xaml::Window> _window;
    std::shared_ptr<platform::xaml::UIElement> _presentedContent;
    std::int64_t _themeToken = 0;
    // A change between Default and the theme Default stands for moves no actual theme.
    std::unique_ptr<presenters::PropertyWatch> _requestedThemeWatch;
    QLabel* _banner;
    QTimer* _bannerTimer;
    QVBoxLayout* _layout;
    QPointer<QWidget> _contentWidget;
};

} // namespace desktop
