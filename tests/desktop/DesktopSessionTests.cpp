// The program as a person uses it on the desktop: the real start path
// (desktop::Session, as main runs it) on Qt's offscreen platform, driven with
// real key and mouse events on the widgets, checking what the window shows
// and what lands on disk.

#include <desktop/DesktopHost.h>
#include <desktop/DesktopWindow.h>
#include <desktop/Session.h>

#include <platform/xaml/Application.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <desktop/textview/TextView.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using platform::xaml::Application;

// Upper bound for things that are expected to happen. qWaitFor returns as soon as its condition
// holds, so a passing check does not spend the ten seconds; a failing one does.
constexpr int WaitMilliseconds = 10000;

QString ReadFile(QString const& path)
{
    QFile file(path);
    // A file that is not there yet reads as empty text, so callers can poll this function while a
    // save is still under way.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Searches the application's windows, not their children, and gives the first visible one of the
// type, or null. With an empty objectName the type alone decides. Visibility is part of the test
// because a closed dialog may still exist as a hidden widget.
template<class Widget>
Widget* VisibleTopLevel(QString const& objectName = {})
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        auto* typed = qobject_cast<Widget*>(widget);
        if (typed && typed->isVisible() && (objectName.isEmpty() || typed->objectName() == objectName))
            return typed;
    }
    return nullptr;
}

// Searches the whole widget tree below parent and compares the complete text, so "Save" does not
// match "Don't save". Gives null when there is no match.
QPushButton* ButtonWithText(QWidget* parent, QString const& text)
{
    for (auto* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Fixture for one run of the program. SetUp does not start it: each test calls Start itself,
// because some must write a file first or pass a path on the command line.
class DesktopSessionTest : public testing::Test {
protected:
    // Members are built before this body runs, so the temporary folder already exists, and the
    // variable is set before a Session is made in Start.
    DesktopSessionTest()
    {
        // The program's settings and state go to a folder of the test's own.
        setenv("XDG_DATA_HOME", QFile::encodeName(_data.path()).constData(), 1);
    }

    void SetUp() override
    {
        // The program keeps process-wide state (its navigation frame, its
        // settings), so it starts once per process; ctest runs every test in
        // a process of its own.
        static bool started = false;
        // A skip in SetUp leaves out the test body, but TearDown still runs. Both of its pointers
        // are then null, and resetting a null unique_ptr does nothing.
        if (started)
            GTEST_SKIP() << "the program already ran in this process; run one test per process (ctest does)";
        started = true;
    }

    // Starts the program and returns once the editor is on screen and no greeting dialog is left.
    // It returns void because the ASSERT macros leave the function with a plain return.
    void Start(desktop::LaunchRequest request = {})
    {
        // The test handles events itself through the QTest waits, so the session must not run a
        // message loop of its own; Start has to come back.
        _session = std::make_unique<desktop::Session>(desktop::DesktopHost::MessageLoop::LeaveToCaller);
        // The scope is opened with no application, after the session is made and before it starts.
        // TearDown closes it before it destroys the session.
        _appScope = std::make_unique<Application::CurrentScope>(nullptr);
        _session->Start(std::move(request));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window().isVisible() && Editor(); }, WaitMilliseconds))
            << "the window did not show the editor";
        // A first run greets with the news dialog; a person closes it.
        QTest::qWait(50);
        // Looks the dialog up again on each pass, so a second one that follows the first is closed
        // too. One left open would later be found as "contentDialog" in place of the dialog a test
        // is waiting for. The short wait lets the closing take effect before the next look.
        while (auto* dialog = VisibleTopLevel<QDialog>(QStringLiteral("contentDialog"))) {
            dialog->reject();
            QTest::qWait(20);
        }
    }

    void TearDown() override
    {
        // The application stops being current before its window and dispatcher go.
        _appScope.reset();
        _session.reset();
        unsetenv("XDG_DATA_HOME");
    }

    // Valid only between Start and TearDown, since _session is null outside them; the helpers
    // below depend on it as well.
    desktop::DesktopWindow& Window() const { return _session->Host().Window(); }
    // Searched for on each call instead of being kept, so the pointer is not stale after the
    // program changes its page. Null while there is no editor.
    desktop::textview::TextView* Editor() const { return Window().findChild<desktop::textview::TextView*>(); }
    QString EditorText() const { return QString::fromStdString(Editor()->Text()); }
    QToolButton* Command(char const* name) const { return Window().findChild<QToolButton*>(QString::fromLatin1(name)); }

    // The mouse click goes to the viewport, the child that receives mouse events in a scrolling
    // view, and the keys go to the editor itself. The callers type into an empty document, so the
    // place of the click does not affect the resulting text.
    void Type(QString const& text)
    {
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton);
        QTest::keyClicks(Editor(), text);
    }

    // Answers the save picker with the path, once it is shown.
    void AnswerSavePicker(QString const& path)
    {
        // Filled by the waiting lambda below, so the dialog that ended the wait is the one that is
        // then checked and answered.
        QFileDialog* picker = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (picker = VisibleTopLevel<QFileDialog>()) != nullptr; }, WaitMilliseconds))
            << "no file dialog";
        EXPECT_EQ(picker->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
        // The filters are joined into one string, so it does not matter at which place in the list
        // the text files stand.
        EXPECT_TRUE(picker->nameFilters().join(';').contains(QStringLiteral("(*.txt)"))) << picker->nameFilters().join(';').toStdString();
        picker->selectFile(path);
        // QFileDialog declares accept as protected while QDialog has it as a public virtual. The
        // cast makes the call possible, and virtual dispatch still reaches the file dialog's
        // version, which takes over the selected file.
        static_cast<QDialog*>(picker)->accept(); // QFileDialog hides its override
    }

    // Members are destroyed in reverse order, so both folders outlive the session and the scope
    // even if TearDown did not get to reset them.
    QTemporaryDir _data;
    QTemporaryDir _files;
    std::unique_ptr<desktop::Session> _session;
    std::unique_ptr<Application::CurrentScope> _appScope;
};

// Follows a new document through Save As: the typed text must reach the disk, the name must reach
// the window title and the command bar, and the editor must keep its text.
TEST_F(DesktopSessionTest, SaveAsWritesTheTypedTextAndTitlesTheWindow)
{
    Start();
    Type(QStringLiteral("typed on the desktop"));
    ASSERT_NE(Command("cbtnSaveAsFile"), nullptr);
    QTest::mouseClick(Command("cbtnSaveAsFile"), Qt::LeftButton);

    QString const path = _files.filePath(QStringLiteral("note.txt"));
    AnswerSavePicker(path);

    // The write may finish after the picker closes. A missing or half-written file compares
    // unequal and is simply read again on the next poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFile(path) == QStringLiteral("typed on the desktop"); }, WaitMilliseconds))
        << "on disk: " << ReadFile(path).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window().windowTitle().contains(QStringLiteral("note.txt")); }, WaitMilliseconds))
        << Window().windowTitle().toStdString();
    // The command bar's title follows the document too.
    bool titled = false;
    // The label must hold exactly the file name, whereas the window title above may contain more
    // than that.
    for (auto* label : Window().findChildren<QLabel*>())
        titled = titled || label->text() == QStringLiteral("note.txt");
    EXPECT_TRUE(titled);
    EXPECT_EQ(EditorText(), QStringLiteral("typed on the desktop"));
}

// A person starts the editor and types at once: no click first.
TEST_F(DesktopSessionTest, TheEditorHasTheKeyboardFromTheStart)
{
    Start();
    // The window's own focusWidget names the child that has the focus inside it, whether or not
    // the window is active, so the check does not depend on the offscreen platform activating
    // windows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().focusWidget() == Editor(); }, WaitMilliseconds));
    QTest::keyClicks(Window().focusWidget(), QStringLiteral("at once"));
    EXPECT_EQ(EditorText(), QStringLiteral("at once"));
}

// The document has no file yet, so Ctrl+S brings up the save picker just as Save As does, and the
// file must then hold "first".
TEST_F(DesktopSessionTest, TheSaveShortcutSavesWhatWasTypedLast)
{
    Start();
    Type(QStringLiteral("first"));
    // No click anywhere: the shortcut alone must see the newest text.
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    QString const path = _files.filePath(QStringLiteral("shortcut.txt"));
    AnswerSavePicker(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFile(path) == QStringLiteral("first"); }, WaitMilliseconds))
        << "on disk: " << ReadFile(path).toStdString();
}

// New on a changed document asks first. Choosing "Don't save" must empty the editor, and the
// question must not come back.
TEST_F(DesktopSessionTest, NewWithDontSaveEmptiesTheEditor)
{
    Start();
    Type(QStringLiteral("throw me away"));
    QTest::mouseClick(Command("cbtnNewFile"), Qt::LeftButton);

    QDialog* ask = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (ask = VisibleTopLevel<QDialog>(QStringLiteral("contentDialog"))) != nullptr; },
        WaitMilliseconds));
    auto* dontSave = ButtonWithText(ask, QStringLiteral("Don't save"));
    ASSERT_NE(dontSave, nullptr);
    EXPECT_NE(ButtonWithText(ask, QStringLiteral("Cancel")), nullptr);
    QTest::mouseClick(dontSave, Qt::LeftButton);

    EXPECT_TRUE(QTest::qWaitFor([&] { return EditorText().isEmpty(); }, WaitMilliseconds))
        << EditorText().toStdString();
    // Here the wait is expected to run out: the dialog has to be gone already and stay away for
    // 200 ms. A dialog seen at any poll ends the wait early and fails the check.
    EXPECT_FALSE(QTest::qWaitFor([&] { return VisibleTopLevel<QDialog>(QStringLiteral("contentDialog")) != nullptr; }, 200));
}

// Escape must count as Cancel: the question closes, the text stays, and no save picker follows.
TEST_F(DesktopSessionTest, EscapeOnTheQuestionKeepsTheText)
{
    Start();
    Type(QStringLiteral("keep me"));
    QTest::mouseClick(Command("cbtnNewFile"), Qt::LeftButton);
    QDialog* ask = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (ask = VisibleTopLevel<QDialog>(QStringLiteral("contentDialog"))) != nullptr; },
        WaitMilliseconds));
    QTest::keyClick(ask, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ask->isVisible(); }, WaitMilliseconds));
    // Nothing visible marks the end of a cancelled action, so this gives a wrongly emptied editor
    // or a late picker time to show up before the checks.
    QTest::qWait(100);
    EXPECT_EQ(EditorText(), QStringLiteral("keep me"));
    EXPECT_EQ(VisibleTopLevel<QFileDialog>(), nullptr) << "Escape is not Save";
}

TEST_F(DesktopSessionTest, OpensTheFileNamedOnTheCommandLine)
{
    // The file has to be complete before the program starts. The inner scope destroys the QFile,
    // which flushes and closes it.
    QString const path = _files.filePath(QStringLiteral("given.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("line one\nline two\n");
    }
    // The first member of the request lists the paths to open; the second is left empty.
    Start({ { path.toStdString() }, {} });
    // Start waits only for the editor to be shown, and the text may arrive later, so it is polled
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return EditorText() == QStringLiteral("line one\nline two\n"); },
        WaitMilliseconds))
        << EditorText().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window().windowTitle().contains(QStringLiteral("given.txt")); }, WaitMilliseconds))
        << Window().windowTitle().toStdString();
}

// The check box must first agree with the editor's present state, then change it while the dialog
// is still open.
TEST_F(DesktopSessionTest, TheWrapSettingChangesTheEditorsWrapping)
{
    Start();
    auto const before = Editor()->Wrapping();
    auto* more = Command("moreButton");
    ASSERT_NE(more, nullptr);
    QAction* settings = nullptr;
    // Settings is an entry of the overflow menu, a QAction and not a QToolButton, so Command
    // cannot find it. Triggering the action works without opening the menu.
    for (auto* action : more->findChild<QMenu*>()->actions())
        if (action->objectName() == QStringLiteral("cbtnSettings"))
            settings = action;
    ASSERT_NE(settings, nullptr);
    settings->trigger();

    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = VisibleTopLevel<QDialog>(QStringLiteral("contentDialog"))) != nullptr; },
        WaitMilliseconds));
    auto* wrap = dialog->findChild<QCheckBox*>();
    ASSERT_NE(wrap, nullptr);
    bool const wasOn = wrap->isChecked();
    // The box is on for any mode other than NoWrap. If the editor starts with NoWrap, the right
    // side is false and the box must be unchecked.
    EXPECT_EQ(wasOn, before != desktop::textview::WrapMode::NoWrap);
    // Without a position, mouseClick aims at the widget's centre, which in a wide check box can
    // lie to the right of both box and text, where a click does nothing.
    QTest::mouseClick(wrap, Qt::LeftButton, {}, QPoint(8, wrap->height() / 2)); // on the box itself
    EXPECT_NE(wrap->isChecked(), wasOn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Editor()->Wrapping() != before; }, WaitMilliseconds));

    // The dialog's own Close button hides it through the program.
    auto* close = ButtonWithText(dialog, QStringLiteral("Close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return VisibleTopLevel<QDialog>(QStringLiteral("contentDialog")) == nullptr; },
        WaitMilliseconds));
}

} // namespace

namespace {

// Chooses Dark in the settings and checks that both the main window and the open dialog take a
// dark palette.
TEST_F(DesktopSessionTest, ChoosingTheDarkThemeDarkensTheWindow)
{
    Start();
    // Lightness runs from 0 for black to 255 for white, so 128 divides light from dark. Checking
    // the start makes the later change meaningful.
    EXPECT_GT(Window().palette().color(QPalette::Window).lightness(), 128) << "starts light";
    QAction* settings = nullptr;
    for (auto* action : Command("moreButton")->findChild<QMenu*>()->actions())
        if (action->objectName() == QStringLiteral("cbtnSettings"))
            settings = action;
    ASSERT_NE(settings, nullptr);
    settings->trigger();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = VisibleTopLevel<QDialog>(QStringLiteral("contentDialog"))) != nullptr; },
        WaitMilliseconds));
    QRadioButton* dark = nullptr;
    QRadioButton* light = nullptr;
    for (auto* radio : dialog->findChildren<QRadioButton*>()) {
        if (radio->text() == QStringLiteral("Dark"))
            dark = radio;
        if (radio->text() == QStringLiteral("Light"))
            light = radio;
    }
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(light, nullptr);
    QTest::mouseClick(dark, Qt::LeftButton, {}, QPoint(8, dark->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window().palette().color(QPalette::Window).lightness() < 128; }, WaitMilliseconds));
    // One choice at a time: the element unchecked the others.
    EXPECT_TRUE(dark->isChecked());
    EXPECT_FALSE(light->isChecked());
    // The open settings dialog follows its own theme at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->palette().color(QPalette::Window).lightness() < 128; }, WaitMilliseconds));
}

} // namespace

namespace {

// The file is written before the picker opens because a picker in ExistingFile mode does not
// accept a name that does not exist.
TEST_F(DesktopSessionTest, OpenShowsTheChosenFilesText)
{
    QString const path = _files.filePath(QStringLiteral("picked.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picked text");
    }
    Start();
    QTest::mouseClick(Command("cbtnOpenFile"), Qt::LeftButton);
    QFileDialog* picker = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (picker = VisibleTopLevel<QFileDialog>(QStringLiteral("openPicker"))) != nullptr; },
        WaitMilliseconds));
    EXPECT_EQ(picker->fileMode(), QFileDialog::ExistingFile);
    // The folder is set before the file is selected, so the selection is made in the folder that
    // holds the file.
    picker->setDirectory(_files.path());
    picker->selectFile(path);
    static_cast<QDialog*>(picker)->accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return EditorText() == QStringLiteral("picked text"); }, WaitMilliseconds))
        << EditorText().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window().windowTitle().contains(QStringLiteral("picked.txt")); }, WaitMilliseconds));
}

// Sends the editor the two events of a drag, enter and then drop, and expects the text to be added
// to the open document.
TEST_F(DesktopSessionTest, DroppedTextGoesToTheDocument)
{
    QString const path = _files.filePath(QStringLiteral("base.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("start");
    }
    Start({ { path.toStdString() }, {} });
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorText() == QStringLiteral("start"); }, WaitMilliseconds));
    // The events keep only a pointer to this data, so it must live until both have been delivered.
    // sendEvent delivers at once and does not take ownership, which lets all three stay on the
    // stack.
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    QPoint const where = Editor()->viewport()->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Editor()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the editor refused the drag";
    QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Editor()->viewport(), &drop);
    // The dropped text goes to the end after a blank line, not to the point of the drop: "start",
    // two line breaks, "dropped".
    EXPECT_TRUE(QTest::qWaitFor([&] { return EditorText() == QStringLiteral("start\n\ndropped"); }, WaitMilliseconds))
        << EditorText().toStdString();
}

} // namespace

namespace {

TEST_F(DesktopSessionTest, TheCommandBarShowsTheProgramsIconBesideTheTitle)
{
    Start();
    bool drawn = false;
    for (auto* label : Window().findChildren<QLabel*>()) {
        // Labels that show text have a null pixmap and are passed over.
        if (label->pixmap().isNull())
            continue;
        QImage const image = label->pixmap().toImage();
        int inked = 0;
        // Counts the pixels that are not fully transparent. A pixmap can exist and still be blank:
        // a 16 by 16 one with nothing drawn counts 0 of 256 and does not pass the limit of 20.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        drawn = drawn || inked > 20;
    }
    EXPECT_TRUE(drawn) << "no label holds a drawn icon (is Qt's SVG image plug-in installed?)";
}

} // namespace

namespace {

// Minimising alone must make the program write its state; no file is saved and nothing is closed.
TEST_F(DesktopSessionTest, MinimisingTheWindowWritesTheProgramsState)
{
    Start();
    QString const record = _data.filePath(QStringLiteral("quillora/LocalState/SuspendAndResumeState.json"));
    // The record must be absent after the start, otherwise finding it later would not prove that
    // minimising wrote it.
    ASSERT_FALSE(QFile::exists(record));
    Window().setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, WaitMilliseconds)) << "no state written";
}

} // namespace
