/*
 * Drives a DesktopHost with simulated clicks and keys and checks the Qt widgets it puts up:
 * content dialogs, the save picker, the toast banner and the window's title and size. Dialogs and
 * pickers are asynchronous: a request returns an operation, the test finds the widget by object
 * name once it is visible and answers it, and Finish turns the event loop until the operation is
 * done. The fixture shows the host's window before each test, as the dialogs are modal to it.
 */
#include <desktop/DesktopHost.h>
#include <desktop/DesktopWindow.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace host = platform::host;
using host::ContentDialogButton;
using host::ContentDialogResult;

constexpr int WaitMilliseconds = 5000;

// Searches by name among visible top-level widgets, so a closed dialog that still exists is passed
// over and the next showing is found. Null when there is no match.
template<class Widget>
Widget* VisibleTopLevel(QString const& objectName)
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        auto* typed = qobject_cast<Widget*>(widget);
        if (typed && typed->isVisible() && typed->objectName() == objectName)
            return typed;
    }
    return nullptr;
}

host::ContentDialogRequest Question(ContentDialogButton defaultButton)
{
    host::ContentDialogRequest request;
    request.Id = host::Host::NewDialogId();
    request.Title = "Save changes?";
    request.Content = "<b>notes.txt</b> has changes.";
    request.PrimaryButtonText = "Save";
    request.SecondaryButtonText = "Don't save";
    request.CloseButtonText = "Cancel";
    request.DefaultButton = defaultButton;
    return request;
}

struct DesktopHostTest : testing::Test {
    DesktopHostTest()
    {
        host.Window().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host.Window()));
    }

    // The open content dialog, once shown.
    QDialog* Dialog()
    {
        QDialog* dialog = nullptr;
        // The search is repeated while the event loop turns, and the match is kept in dialog.
        // After a timeout this returns null, which the callers test for.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (dialog = VisibleTopLevel<QDialog>(QStringLiteral("contentDialog"))) != nullptr; }, WaitMilliseconds));
        return dialog;
    }

    // A template because the operations differ in result: a button for dialogs, an optional value
    // for the picker. GetResults is asked after the wait, since the answer arrives through the
    // event loop.
    template<class Operation>
    auto Finish(Operation const& operation)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return operation.IsDone(); }, WaitMilliseconds));
        return operation.GetResults();
    }

    desktop::DesktopHost host { desktop::DesktopHost::MessageLoop::LeaveToCaller };
};

TEST_F(DesktopHostTest, AContentDialogShowsItsTextsAndAnswersWithTheButtonPressed)
{
    struct Case {
        QString button;
        ContentDialogResult expected;
    };
    for (auto const& c : { Case { "Save", ContentDialogResult::Primary }, Case { "Don't save", ContentDialogResult::Secondary },
             Case { "Cancel", ContentDialogResult::None } }) {
        SCOPED_TRACE(c.button.toStdString());
        auto const showing = host.ShowContentDialogAsync(Question(ContentDialogButton::Primary));
        EXPECT_FALSE(showing.IsDone()) << "answered before anyone pressed a button";
        auto* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->parentWidget(), &host.Window());
        auto* content = dialog->findChild<QLabel*>(QStringLiteral("dialogContent"));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->text(), QStringLiteral("<b>notes.txt</b> has changes."));
        // Plain text makes the label show the tags as characters, so a file name with such signs
        // is not taken for markup.
        EXPECT_EQ(content->textFormat(), Qt::PlainText);
        QPushButton* pressed = nullptr;
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == c.button)
                pressed = button;
        ASSERT_NE(pressed, nullptr);
        QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_EQ(Finish(showing), c.expected);
    }
}

TEST_F(DesktopHostTest, EnterTakesTheDefaultButtonAndEscapeAnswersNone)
{
    auto const secondary = host.ShowContentDialogAsync(Question(ContentDialogButton::Secondary));
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // The key goes to the dialog, not to a button. Secondary is the default here, so taking the
    // primary button regardless would give Primary and fail.
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(Finish(secondary), ContentDialogResult::Secondary);

    // Here the default is Primary, so None shows that Escape did not take it.
    auto const escaped = host.ShowContentDialogAsync(Question(ContentDialogButton::Primary));
    dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(Finish(escaped), ContentDialogResult::None);
}

TEST_F(DesktopHostTest, HideClosesOnlyItsOwnShowingWithNone)
{
    auto request = Question(ContentDialogButton::Primary);
    // Copied out first, as the request is moved away in the next line.
    auto const id = request.Id;
    auto const showing = host.ShowContentDialogAsync(std::move(request));
    ASSERT_NE(Dialog(), nullptr);
    host.HideContentDialog(id + 1000); // another showing: nothing happens
    // Turns the event loop for a moment, so that a wrongly closed dialog has the chance to finish
    // the operation before the check.
    QTest::qWait(20);
    EXPECT_FALSE(showing.IsDone());
    host.HideContentDialog(id);
    EXPECT_EQ(Finish(showing), ContentDialogResult::None);
    host.HideContentDialog(id); // already closed: left alone
}

TEST_F(DesktopHostTest, TheSavePickerOffersTheTypesAndTheSuggestedName)
{
    host::FileSavePickerRequest request;
    request.SuggestedStartLocation = host::PickerLocationId::DocumentsLibrary;
    request.FileTypeChoices = { { "Text Documents", { ".txt" } }, { "Everything", { "*" } } };
    request.DefaultFileExtension = ".txt";
    request.SuggestedFileName = "Untitled";
    auto const picking = host.PickSaveFileAsync(request);
    QFileDialog* picker = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (picker = VisibleTopLevel<QFileDialog>(QStringLiteral("savePicker"))) != nullptr; }, WaitMilliseconds));
    // An extension gets a star in front, ".txt" giving "*.txt", while "*" stays as it is; the
    // default suffix is held without its dot.
    EXPECT_EQ(picker->nameFilters(), (QStringList { "Text Documents (*.txt)", "Everything (*)" }));
    EXPECT_EQ(picker->defaultSuffix(), QStringLiteral("txt"));
    EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
    QString const documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // canonicalPath is empty for a folder that does not exist, hence the condition. It resolves
    // symbolic links, so two spellings of one folder compare equal.
    if (QDir(documents).exists())
        EXPECT_EQ(QDir(picker->directory()).canonicalPath(), QDir(documents).canonicalPath());
    picker->reject();
    EXPECT_EQ(Finish(picking), std::nullopt) << "cancelled is absent";
}

TEST_F(DesktopHostTest, AToastShowsInTheWindowAsPlainText)
{
    host.ShowToast({ "File saved", "<i>notes.txt</i>", "", true });
    auto* banner = host.Window().Banner();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->textFormat(), Qt::PlainText);
    EXPECT_TRUE(banner->text().contains(QStringLiteral("File saved")));
    EXPECT_TRUE(banner->text().contains(QStringLiteral("<i>notes.txt</i>")));
    EXPECT_FALSE(host.HasStatusBar());
}

TEST_F(DesktopHostTest, TitleAndMinimumSizeGoToTheWindow)
{
    host.SetWindowTitle("notes.txt - Quillora");
    host.SetWindowMinSize({ 320, 300 });
    EXPECT_EQ(host.Window().windowTitle(), QStringLiteral("notes.txt - Quillora"));
    EXPECT_EQ(host.Window().minimumSize(), QSize(320, 300));
}

} // namespace
