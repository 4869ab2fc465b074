/*
 * Turns the platform's host requests into Qt widgets: pickers and content dialogs become
 * window-modal dialogs, toasts go to the notification service, and window calls go to the main
 * window or to the secondary ones. Each dialog is built, tied to a completion source, opened
 * without blocking and answered later from its finished signal, which also schedules the dialog's
 * deletion. Content dialogs are tracked by id in _openDialogs: showing one adds it, hiding one
 * looks it up, the finished handler erases it, and the destructor deletes those still there.
 * Results arrive only while an event loop turns, be it the one RunMessageLoop starts or the
 * caller's own.
 */
#include "DesktopHost.h"

#include "DesktopNotifications.h"
#include "DesktopWindow.h"
#include "SecondaryWindows.h"
#include "SessionBus.h"
#include "presenters/Presenter.h"
#include "textview/TextView.h"

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/FrameworkElement.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/ContentDialog.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace desktop {

namespace foundation = platform::foundation;
namespace host = platform::host;
using foundation::AsyncCompletionSource;
using foundation::IAsyncOperation;

namespace {

// A location without a case of its own starts in the home folder.
QString StartFolder(host::PickerLocationId location)
{
    switch (location) {
    case host::PickerLocationId::DocumentsLibrary:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case host::PickerLocationId::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case host::PickerLocationId::Downloads:
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    case host::PickerLocationId::MusicLibrary:
        return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    case host::PickerLocationId::PicturesLibrary:
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    case host::PickerLocationId::VideosLibrary:
        return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    default:
        return QDir::homePath();
    }
}

// "Text Documents (*.txt)"; an extension "*" (or none) is every file.
QString NameFilter(QString const& name, std::vector<std::string> const& extensions)
{
    // Extensions bring their own dot, as only a star is put in front: "Text" with ".txt" and
    // ".log" gives "Text (*.txt *.log)".
    QStringList patterns;
    for (auto const& extension : extensions) {
        // One catch-all entry decides the whole filter; patterns gathered before it are dropped,
        // so ".txt" followed by "*" gives just "(*)".
        if (extension == "*" || extension.empty())
            return name.isEmpty() ? QStringLiteral("All files (*)") : name + QStringLiteral(" (*)");
        patterns << QStringLiteral("*") + QString::fromStdString(extension);
    }
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// Completes the operation from the dialog's answer, once, and lets the dialog go.
IAsyncOperation<std::optional<std::string>> RunFileDialog(QFileDialog* dialog)
{
    // The handler keeps a copy of the source, which completes the same operation that is returned
    // below after this local is gone.
    AsyncCompletionSource<std::optional<std::string>> source;
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, source](int result) {
        std::optional<std::string> answer;
        // Cancelling leaves the answer empty, and so does accepting with nothing selected. Of
        // several files the first is taken.
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            answer = dialog->selectedFiles().first().toStdString();
        // Not a plain delete: the dialog is still emitting the signal that runs this handler.
        dialog->deleteLater();
        source.SetResult(std::move(answer));
    });
    // Returns at once, unlike exec(). The handler is connected before this, so no answer can be
    // missed.
    dialog->open();
    return source.Operation();
}

} // namespace

// Both window objects exist from the start, so the accessors and the dialogs' parent are valid at
// once. The main window stays hidden until ActivateWindow shows it.
DesktopHost::DesktopHost(MessageLoop messageLoop)
    : _messageLoop(messageLoop)
    , _window(std::make_unique<DesktopWindow>())
    , _viewWindows(std::make_unique<SecondaryWindows>())
{
}

DesktopHost::~DesktopHost()
{
    // The dialogs are children of _window, but their handlers also use _openDialogs, which is
    // destroyed before the window. Deleting them here ends them while both still exist. A dialog
    // that is already gone has left a null QPointer and is skipped.
    for (auto& [id, dialog] : _openDialogs) {
        if (dialog)
            delete dialog.data();
    }
}

IAsyncOperation<std::optional<std::string>> DesktopHost::PickSaveFileAsync(host::FileSavePickerRequest request)
{
    auto* dialog = new QFileDialog(_window.get());
    dialog->setObjectName(QStringLiteral("savePicker"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which saving needs.
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: the same everywhere, and one the tests can answer.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Each choice becomes one filter, in the order of the request; without choices the dialog
    // keeps its own default.
    QStringList filters;
    for (auto const& choice : request.FileTypeChoices)
        filters << NameFilter(QString::fromStdString(choice.Name), choice.Extensions);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    // Both ".txt" and "txt" end up as the suffix "txt", which the dialog adds to a typed name that
    // has none.
    auto extension = QString::fromStdString(request.DefaultFileExtension);
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    if (!extension.isEmpty())
        dialog->setDefaultSuffix(extension);
    // The folder is set before the name, so that the suggested name is entered in the folder it
    // belongs to.
    dialog->setDirectory(StartFolder(request.SuggestedStartLocation));
    if (!request.SuggestedFileName.empty())
        dialog->selectFile(QString::fromStdString(request.SuggestedFileName));
    return RunFileDialog(dialog);
}

IAsyncOperation<std::optional<std::string>> DesktopHost::PickSingleFileAsync(host::FileOpenPickerRequest request)
{
    auto* dialog = new QFileDialog(_window.get());
    dialog->setObjectName(QStringLiteral("openPicker"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Limits the choice to a single file that exists.
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    // A request without any filter means every file.
    bool everything = request.FileTypeFilter.empty();
    QStringList patterns;
    // Unlike in NameFilter, a star does not replace the other patterns but adds a filter of its
    // own: ".txt", "*", ".md" gives "Text Documents (*.txt *.md)" and then "All files (*)". The
    // first one is what the dialog starts with.
    for (auto const& extension : request.FileTypeFilter) {
        if (extension == "*")
            everything = true;
        else
            patterns << QStringLiteral("*") + QString::fromStdString(extension);
    }
    if (!patterns.isEmpty())
        filters << QStringLiteral("Text Documents (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    if (everything)
        filters << QStringLiteral("All files (*)");
    // The list has at least one entry here: when no pattern was gathered, the request was empty or
    // held only stars, and either sets everything.
    dialog->setNameFilters(filters);
    dialog->setDirectory(StartFolder(request.SuggestedStartLocation));
    return RunFileDialog(dialog);
}

IAsyncOperation<host::ContentDialogResult> DesktopHost::ShowContentDialogAsync(host::ContentDialogRequest request)
{
    // An id of 0 means that the request brought none; a new one gives the dialog its own key in
    // the map.
    if (request.Id == 0)
        request.Id = NewDialogId();
    auto const id = request.Id;
    // contains() comes first because operator[] would insert an empty entry. An entry whose dialog
    // has been destroyed is null, does not count as open and is overwritten further down.
    if (_openDialogs.contains(id) && _openDialogs[id])
        throw foundation::InvalidOperationException("DesktopHost: the dialog \"" + request.Title + "\" is already open");

    auto* dialog = new QDialog(_window.get());
    dialog->setObjectName(QStringLiteral("contentDialog"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(QString::fromStdString(request.Title));
    dialog->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(dialog);
    if (!request.Title.empty()) {
        auto* title = new QLabel(QString::fromStdString(request.Title), dialog);
        title->setObjectName(QStringLiteral("dialogTitle"));
        // Left to itself a QLabel guesses the format and would render a title that looks like HTML
        // as rich text.
        title->setTextFormat(Qt::PlainText);
        QFont font = title->font();
        // Scaled from the label's own font: 10 points become 14.
        font.setPointSizeF(font.pointSizeF() * 1.4);
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title);
    }
    // A dialog with a content tree of its own shows that tree; else its text.
    auto const element = std::dynamic_pointer_cast<platform::xaml::controls::ContentDialog>(request.Dialog);
    // Content that is not a UIElement gives a null tree, and the dialog then shows the request's
    // text like one without a dialog element.
    auto const tree = element ? std::dynamic_pointer_cast<platform::xaml::UIElement>(element->Content()) : nullptr;
    // Palettes do not pass from a window to the dialogs over it: each dialog
    // gets one, the dialog element's theme when it has one, else the window's.
    dialog->setPalette(_window->palette());
    platform::foundation::EventToken themeToken;
    if (tree) {
        layout->addWidget(presenters::Presenter::Present(tree, dialog));
        // A dialog that asks for no theme follows the desktop's, as the window does.
        std::weak_ptr<platform::xaml::controls::ContentDialog> const weak = element;
        // Holds the element weakly, because this function is stored in the element's own event and
        // a strong pointer there would keep the element alive through itself. When the element is
        // gone the palette stays as it is.
        auto const showTheme = [dialog, weak] {
            if (auto const shown = weak.lock())
                dialog->setPalette(DesktopWindow::PaletteFor(DesktopWindow::RequestedThemeOf(*shown)));
        };
        showTheme();
        // Matters when no theme is requested along the parent chain; with a requested theme
        // PaletteFor gives the same colours again. The connection ends with the dialog, its
        // context object.
        QObject::connect(&DesktopColorScheme::Desktop(), &DesktopColorScheme::Changed, dialog, showTheme);
        // The element's event is no Qt connection and is not cut when the dialog dies, so the
        // handler has to check for itself. The finished handler gives the token back.
        QPointer<QDialog> guard(dialog);
        themeToken = element->ActualThemeChanged([guard, showTheme](auto const&, auto const&) {
            if (guard)
                showTheme();
        });
        // Between Default and the theme it stands for the actual theme stays,
        // so the requested theme is followed too. The watch lives as long as
        // the dialog: the connection that holds it goes with the dialog.
        auto const watch = std::make_shared<presenters::PropertyWatch>(
            element, platform::xaml::FrameworkElement::RequestedThemeProperty(), showTheme);
        QObject::connect(dialog, &QObject::destroyed, [watch] {});
    } else {
        // The window emits PaletteChanged after it has set its new palette, so a copy taken in
        // this handler is up to date.
        QObject::connect(_window.get(), &DesktopWindow::PaletteChanged, dialog,
            [dialog, window = _window.get()] { dialog->setPalette(window->palette()); });
        auto* content = new QLabel(QString::fromStdString(request.Content), dialog);
        content->setObjectName(QStringLiteral("dialogContent"));
        content->setTextFormat(Qt::PlainText);
        content->setWordWrap(true);
        layout->addWidget(content);
    }

    auto* buttons = new QDialogButtonBox(dialog);
    // An empty text means no such button. The role carries no accept or reject meaning; the answer
    // travels in the code given to done(), shifted by one to keep 0 free: a result with the value
    // 1 ends the dialog with code 2, and the finished handler turns that back into 1.
    auto addButton = [&](std::string const& text, host::ContentDialogResult result, host::ContentDialogButton which) {
        if (text.empty())
            return;
        auto* button = buttons->addButton(QString::fromStdString(text), QDialogButtonBox::ActionRole);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one that the request did not name as its default.
        button->setAutoDefault(false);
        button->setDefault(request.DefaultButton == which);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(static_cast<int>(result) + 1); });
    };
    addButton(request.PrimaryButtonText, host::ContentDialogResult::Primary, host::ContentDialogButton::Primary);
    addButton(request.SecondaryButtonText, host::ContentDialogResult::Secondary, host::ContentDialogButton::Secondary);
    addButton(request.CloseButtonText, host::ContentDialogResult::None, host::ContentDialogButton::Close);
    // A dialog without buttons gets no empty row and can still be ended by Escape, its close
    // button or HideContentDialog.
    if (!buttons->buttons().isEmpty())
        layout->addWidget(buttons);

    // done(result + 1) marks a button; 0 (reject: Escape, the window's close
    // button, HideContentDialog) is None.
    AsyncCompletionSource<host::ContentDialogResult> source;
    // The captured element stays alive until the dialog is done with it, so the theme handler can
    // be taken off here. The entry is erased before the result is set, so whatever continues from
    // the result finds the id free and may show the same dialog again.
    QObject::connect(dialog, &QDialog::finished, dialog, [this, id, dialog, source, element, themeToken](int code) {
        if (element && themeToken)
            element->ActualThemeChanged(themeToken);
        _openDialogs.erase(id);
        dialog->deleteLater();
        // Back to the window, so its shortcuts work again at once (without a
        // window manager nobody else gives it the focus back).
        if (_openDialogs.empty()) {
            // Put off to a later turn of the event loop and checked again there, since the code
            // that receives the result may have opened the next dialog by then. With the window as
            // context the call is dropped if the window goes first.
            QTimer::singleShot(0, _window.get(), [this] {
                if (_openDialogs.empty() && _window->isVisible())
                    _window->activateWindow();
            });
        }
        source.SetResult(code <= 0 ? host::ContentDialogResult::None : static_cast<host::ContentDialogResult>(code - 1));
    });
    // The map only observes the dialog; the window owns it as its parent, and the finished handler
    // schedules its deletion.
    _openDialogs[id] = dialog;
    dialog->open();
    return source.Operation();
}

void DesktopHost::HideContentDialog(std::uint64_t dialogId)
{
    // An id that is unknown or already closed is ignored. reject() runs the finished handler
    // before it returns, and that erases this entry, so the iterator must not be used afterwards.
    auto const found = _openDialogs.find(dialogId);
    if (found != _openDialogs.end() && found->second)
        found->second->reject();
}

void DesktopHost::ShowToast(host::ToastRequest toast)
{
    // A desktop notification; the in-window banner when no notification
    // service takes it. Nothing here waits for the service.
    if (!_notifications)
        _notifications = std::make_unique<DesktopNotifications>(SessionBus());
    QString const title = QString::fromStdString(toast.Title);
    QString const content = QString::fromStdString(toast.Content);
    // The fallback may run inside Show or seconds later, when the call has failed; the window may
    // be gone by then.
    QPointer<DesktopWindow> const window(_window.get());
    _notifications->Show(title, content, _window.get(), [window, title, content] {
        if (!window)
            return;
        // "Saved" with "notes.txt" gives "Saved: notes.txt"; when one of the two is empty the
        // other stands alone, without the colon.
        QString text = title;
        if (!content.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + content;
        window->ShowBanner(text);
    });
}

void DesktopHost::SetWindowTitle(std::string title)
{
    _window->setWindowTitle(QString::fromStdString(title));
}

void DesktopHost::ActivateWindow(std::shared_ptr<foundation::Object> window)
{
    // The content is put in before the window is shown, so it appears filled. An object of another
    // type, or null, leaves the content as it is, and the window still comes to the front.
    if (auto const xamlWindow = std::dynamic_pointer_cast<platform::xaml::Window>(window))
        _window->Present(xamlWindow);
    _window->show();
    _window->raise();
    _window->activateWindow();
    // A text editor starts with the caret in its text: when nothing has the
    // keyboard yet, the first editing view takes it.
    if (!_window->focusWidget()) {
        // isVisibleTo leaves out views inside a hidden part of the window; only the first one that
        // fits gets the focus.
        for (auto* view : _window->findChildren<textview::TextView*>()) {
            if (view->isVisibleTo(_window.get()) && view->isEnabled()) {
                view->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

void DesktopHost::ActivateViewWindow(std::int32_t viewId, std::shared_ptr<foundation::Object> window)
{
    // Secondary views are handled wholly by _viewWindows, in this method and the two after it; the
    // main window is not touched.
    _viewWindows->Activate(viewId, std::move(window));
}

void DesktopHost::SetViewTitle(std::int32_t viewId, std::string title)
{
    _viewWindows->SetTitle(viewId, std::move(title));
}

IAsyncOperation<bool> DesktopHost::ShowViewAsync(host::ViewShowRequest request)
{
    return _viewWindows->Show(request);
}

void DesktopHost::SetWindowMinSize(foundation::Size minSize)
{
    // Fractions are cut off: 320.7 becomes 320.
    _window->setMinimumSize(static_cast<int>(minSize.Width), static_cast<int>(minSize.Height));
}

void DesktopHost::RunMessageLoop()
{
    // Blocks until the application quits; the exit code is not passed on.
    if (_messageLoop == MessageLoop::Run)
        QApplication::exec();
}

} // namespace desktop
