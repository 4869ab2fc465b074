/*
 * Keeps the main window in step with the element tree it shows: content widget, palette and
 * keyboard shortcuts. Present swaps the content when it has changed, follows its theme and
 * rebuilds the shortcuts, which send key presses back into the tree. Theme changes of the content
 * and of the desktop all end in ApplyTheme, which finds the requested theme along the parent
 * chain, sets the palette and then signals it. DesktopColorScheme supplies the desktop's side: it
 * asks the settings portal at the start and listens for changes after that.
 */
#include "DesktopWindow.h"

#include "SessionBus.h"
#include "presenters/Presenter.h"

#include <platform/foundation/Async.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/controls/CommandBar.h>
#include <platform/xaml/input/KeyboardAccelerator.h>
#include <platform/xaml/input/UserInput.h>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace desktop {

namespace xaml = platform::xaml;
using platform::system::VirtualKey;
using platform::system::VirtualKeyModifiers;

namespace {

constexpr int BannerMilliseconds = 4000;

QString const PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
QString const PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
QString const PortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
QString const AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
QString const ColorSchemeKey = QStringLiteral("color-scheme");
// Limits how long a reply is awaited; the thread is not blocked meanwhile, as the call is
// asynchronous.
constexpr int PortalTimeoutMilliseconds = 2000;

// Gives 0 for a key without a counterpart here, which AddShortcuts takes as "make no shortcut".
int QtKey(VirtualKey key)
{
    auto const code = static_cast<int>(key);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return code; // Qt::Key_A.. and Qt::Key_0.. have the same codes
    // Relies on both enumerations running from F1 to F12 without gaps: F5 lies 4 after F1 in each.
    if (code >= static_cast<int>(VirtualKey::F1) && code <= static_cast<int>(VirtualKey::F12))
        return Qt::Key_F1 + (code - static_cast<int>(VirtualKey::F1));
    switch (key) {
    case VirtualKey::Enter:
        return Qt::Key_Return;
    case VirtualKey::Escape:
        return Qt::Key_Escape;
    case VirtualKey::Delete:
        return Qt::Key_Delete;
    case VirtualKey::Tab:
        return Qt::Key_Tab;
    default:
        return 0;
    }
}

// The names differ in two places: Menu is the Alt key, and Windows is Qt's Meta.
int QtModifiers(VirtualKeyModifiers modifiers)
{
    int result = 0;
    if ((modifiers & VirtualKeyModifiers::Control) != VirtualKeyModifiers::None)
        result |= Qt::CTRL;
    if ((modifiers & VirtualKeyModifiers::Shift) != VirtualKeyModifiers::None)
        result |= Qt::SHIFT;
    if ((modifiers & VirtualKeyModifiers::Menu) != VirtualKeyModifiers::None)
        result |= Qt::ALT;
    if ((modifiers & VirtualKeyModifiers::Windows) != VirtualKeyModifiers::None)
        result |= Qt::META;
    return result;
}

// Walks the whole tree depth first. The set merges a combination that several elements declare:
// two shortcuts with the same keys in one window would be ambiguous to Qt, and neither would send
// activated().
void CollectAccelerators(std::shared_ptr<xaml::UIElement> const& element,
    std::set<std::pair<VirtualKey, VirtualKeyModifiers>>& keys)
{
    if (!element)
        return;
    for (auto const& accelerator : element->KeyboardAccelerators())
        keys.emplace(accelerator->Key(), accelerator->Modifiers());
    for (auto const& child : element->ChildElements())
        CollectAccelerators(child, keys);
}

} // namespace

DesktopColorScheme::DesktopColorScheme(std::optional<QDBusConnection> bus, QObject* parent)
    : QObject(parent)
    , _bus(std::move(bus))
{
    // Without a bus nothing is subscribed or asked, and the scheme keeps its initial value.
    if (!_bus || !_bus->isConnected())
        return;
    // Any sender: naming the portal would make Qt look its owner up, and wait.
    // The slot takes the whole message: one with a QDBusVariant parameter is
    // refused while Qt's D-Bus types are still being registered.
    _bus->connect(QString(), PortalPath, PortalSettings, QStringLiteral("SettingChanged"), this,
        SLOT(SettingChanged(QDBusMessage)));
    // Asked only after subscribing, so a change made in between is not missed.
    Ask(QStringLiteral("ReadOne"));
}

DesktopColorScheme& DesktopColorScheme::Desktop()
{
    // The application owns the object. When it goes, the QPointer turns null, and a later
    // application in the same process gets a new object instead of a dangling one. The application
    // must exist before the first call.
    static QPointer<DesktopColorScheme> scheme;
    if (!scheme)
        scheme = new DesktopColorScheme(SessionBus(), QCoreApplication::instance());
    return *scheme;
}

void DesktopColorScheme::Ask(QString const& method)
{
    auto message = QDBusMessage::createMethodCall(PortalService, PortalPath, PortalSettings, method);
    message << AppearanceGroup << ColorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(_bus->asyncCall(message, PortalTimeoutMilliseconds), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        // The typed reply also counts as an error when the answer does not hold a variant.
        QDBusPendingReply<QDBusVariant> const reply = *call;
        if (reply.isError()) {
            // Portals before version 2 have Read only.
            if (method == QStringLiteral("ReadOne") && reply.error().type() == QDBusError::UnknownMethod)
                Ask(QStringLiteral("Read"));
            // Other failures, a timeout among them, leave the scheme as it was. The second
            // question, Read, is not repeated, so there are two calls at most.
            return;
        }
        if (!_answered) // a SettingChanged that came first is newer
            Answer(reply.argumentAt(0));
    });
}

void DesktopColorScheme::SettingChanged(QDBusMessage const& message)
{
    // The signal reports changes of other settings too; they are dropped here. A change that does
    // match is applied even after an earlier answer, unlike the reply in Ask.
    auto const arguments = message.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == AppearanceGroup && arguments[1].toString() == ColorSchemeKey)
        Answer(arguments[2]);
}

void DesktopColorScheme::Answer(QVariant value)
{
    // Read wraps the value in one variant more than ReadOne does.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // Only the number 1 means dark. Other numbers, and values that are not numbers, count as
    // light.
    bool ok = false;
    auto const scheme = value.toUInt(&ok);
    bool const dark = ok && scheme == 1;
    // The first answer is signalled even when it equals the initial value; after that only a real
    // change is.
    bool const changed = dark != _prefersDark || !_answered;
    _prefersDark = dark;
    _answered = true;
    if (changed)
        emit Changed();
}

DesktopWindow::DesktopWindow()
    : _banner(new QLabel)
    , _bannerTimer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Quillora"));
    resize(800, 560);
    auto* central = new QWidget(this);
    _layout = new QVBoxLayout(central);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _banner->setParent(central);
    _banner->setObjectName(QStringLiteral("notificationBanner"));
    _banner->setTextFormat(Qt::PlainText);
    _banner->setWordWrap(true);
    _banner->setMargin(8);
    _banner->setAutoFillBackground(true);
    _banner->setBackgroundRole(QPalette::ToolTipBase);
    _banner->setForegroundRole(QPalette::ToolTipText);
    _banner->hide();
    // The banner is the first item of the layout, so it appears above the content that Present
    // adds later. While hidden it takes no room.
    _layout->addWidget(_banner);
    setCentralWidget(central);
    _bannerTimer->setSingleShot(true);
    connect(_bannerTimer, &QTimer::timeout, _banner, &QLabel::hide);
    connect(&DesktopColorScheme::Desktop(), &DesktopColorScheme::Changed, this, &DesktopWindow::ApplyTheme);
}

DesktopWindow::~DesktopWindow()
{
    // The watch goes first, since its callback uses this window unguarded. The widget follows
    // while _presentedContent still holds the tree it shows, and last the theme handler is taken
    // off that content.
    _requestedThemeWatch.reset();
    if (_contentWidget)
        delete _contentWidget.data();
    if (auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(_presentedContent))
        framework->ActualThemeChanged(platform::foundation::EventToken { _themeToken });
}

void DesktopWindow::Present(std::shared_ptr<xaml::Window> window)
{
    // The window must not be null, as its content is read at once.
    _window = std::move(window);
    auto const content = _window->Content();
    // Presenting the same content again keeps the widget, the theme handlers and the shortcuts
    // already made; accelerators added to the tree since then are not collected.
    if (content == _presentedContent && _contentWidget)
        return;
    if (_contentWidget) {
        _layout->removeWidget(_contentWidget);
        presenters::Presenter::Discard(_contentWidget);
    }
    // The token belongs to the old content, so it is given back before _presentedContent and
    // _themeToken are overwritten.
    if (auto const old = std::dynamic_pointer_cast<xaml::FrameworkElement>(_presentedContent))
        old->ActualThemeChanged(platform::foundation::EventToken { _themeToken });
    _requestedThemeWatch.reset();
    _presentedContent = content;
    _contentWidget = presenters::Presenter::Present(content, centralWidget());
    // The stretch of 1 gives the content the height that the banner leaves.
    if (_contentWidget)
        _layout->addWidget(_contentWidget, 1);
    if (auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(content)) {
        // The element may outlive this window, so its handler checks a QPointer. The watch below
        // is a member that the destructor resets first, so it can use this directly.
        QPointer<DesktopWindow> self(this);
        _themeToken = framework->ActualThemeChanged([self](auto const&, auto const&) {
            if (self)
                self->ApplyTheme();
        }).Value;
        _requestedThemeWatch = std::make_unique<presenters::PropertyWatch>(
            framework, xaml::FrameworkElement::RequestedThemeProperty(), [this] { ApplyTheme(); });
    }
    // Both calls read _presentedContent and so come after it is set.
    ApplyTheme();
    AddShortcuts();
}

void DesktopWindow::AddShortcuts()
{
    // The search covers all widgets below this window, so a QShortcut that other code puts there
    // is deleted as well.
    for (auto* shortcut : findChildren<QShortcut*>())
        delete shortcut;
    std::set<std::pair<VirtualKey, VirtualKeyModifiers>> keys;
    CollectAccelerators(_presentedContent, keys);
    for (auto const& [key, modifiers] : keys) {
        auto const qtKey = QtKey(key);
        if (qtKey == 0)
            continue;
        // Key and modifiers are joined into one value: S with Control becomes Ctrl+S. The shortcut
        // works while this window is the active one.
        auto* shortcut = new QShortcut(QKeySequence(qtKey | QtModifiers(modifiers)), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The press goes to whichever window was presented last, and the tree decides which
        // element answers it; no accelerator is held here.
        connect(shortcut, &QShortcut::activated, this, [this, key = key, modifiers = modifiers] {
            if (_window)
                xaml::input::UserInput::PressKey(_window, key, modifiers);
        });
    }
}

void DesktopWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restoring and maximising send the same event; only minimising counts as entering the
    // background.
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    // Nobody waits here: the process goes on running, and a failure takes
    // the unhandled-exception path of the user-interface thread.
    if (auto const application = xaml::Application::Current())
        platform::foundation::FireAndForget(application->RaiseEnteredBackgroundAsync());
}

void DesktopWindow::ShowBanner(QString const& text)
{
    _banner->setText(text);
    _banner->show();
    // Starting a running timer begins it anew, so a second banner replaces the text and gets its
    // full four seconds.
    _bannerTimer->start(BannerMilliseconds);
}

void DesktopWindow::ApplyTheme()
{
    // Without content, or with content that is no FrameworkElement, the theme stays Default and
    // the desktop decides.
    auto theme = xaml::ElementTheme::Default;
    if (auto const framework = std::dynamic_pointer_cast<xaml::FrameworkElement>(_presentedContent))
        theme = RequestedThemeOf(*framework);
    setPalette(PaletteFor(theme));
    // Sent after setPalette, because the text dialogs copy this window's palette when they hear
    // it.
    emit PaletteChanged();
}

xaml::ElementTheme DesktopWindow::RequestedThemeOf(xaml::FrameworkElement const& element)
{
    // The nearest element with a theme of its own wins: a Default element in a Dark panel on a
    // Light page gives Dark. Ancestors that are no FrameworkElement are passed over.
    std::shared_ptr<xaml::UIElement const> keep; // holds each ancestor while it is read
    for (xaml::UIElement const* current = &element; current;) {
        if (auto const* framework = dynamic_cast<xaml::FrameworkElement const*>(current);
            framework && framework->RequestedTheme() != xaml::ElementTheme::Default)
            return framework->RequestedTheme();
        keep = current->ParentElement();
        current = keep.get();
    }
    return xaml::ElementTheme::Default;
}

QPalette DesktopWindow::PaletteFor(xaml::ElementTheme theme)
{
    if (theme == xaml::ElementTheme::Default) {
        // Qt 6.4 has no colour-scheme hint: the desktop portal says.
        theme = DesktopColorScheme::Desktop().PrefersDark() ? xaml::ElementTheme::Dark : xaml::ElementTheme::Light;
    }
    // Starts from the application's default palette, so roles not set below keep its colours.
    // setColor without a group sets the active, inactive and disabled colours alike.
    QPalette palette;
    if (theme == xaml::ElementTheme::Dark) {
        // Base is lighter than the window, so the rims of check and radio boxes show.
        QColor const window(0x20, 0x20, 0x20), base(0x38, 0x38, 0x38), text(0xf0, 0xf0, 0xf0);
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::AlternateBase, window);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
        palette.setColor(QPalette::ToolTipText, text);
        palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
        palette.setColor(QPalette::Highlight, QColor(0x3d, 0x7e, 0xd6));
        palette.setColor(QPalette::HighlightedText, Qt::white);
    } else {
        QColor const window(0xf3, 0xf3, 0xf3), text(0x1a, 0x1a, 0x1a);
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::AlternateBase, window);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Button, QColor(0xe6, 0xe6, 0xe6));
        palette.setColor(QPalette::ButtonText, text);
        // The two tooltip roles also colour the notification banner, which takes its background
        // and text from them.
        palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xf4, 0xce));
        palette.setColor(QPalette::ToolTipText, text);
        palette.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
        palette.setColor(QPalette::Highlight, QColor(0x00, 0x67, 0xc0));
        palette.setColor(QPalette::HighlightedText, Qt::white);
    }
    return palette;
}

} // namespace desktop
