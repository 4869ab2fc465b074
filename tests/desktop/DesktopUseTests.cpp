// The program used with the mouse and keys as a person does: the overflow
// menu, the test page and back, the test dialog, the shortcuts after a dialog.

#include "ShownDialogs.h"

#include <desktop/DesktopHost.h>
#include <desktop/DesktopWindow.h>
#include <desktop/Session.h>
#include <desktop/textview/TextView.h>

#include <platform/xaml/Application.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using platform::xaml::Application;

constexpr int WaitMilliseconds = 10000;

using desktoptests::OpenDialog;
using desktoptests::VisibleButton;

class DesktopUseTest : public testing::Test {
protected:
    DesktopUseTest() { setenv("XDG_DATA_HOME", QFile::encodeName(_data.path()).constData(), 1); }

    void SetUp() override
    {
        _session = std::make_unique<desktop::Session>(desktop::DesktopHost::MessageLoop::LeaveToCaller);
        _appScope = std::make_unique<Application::CurrentScope>(nullptr);
        _session->Start({});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window().isVisible() && Editor(); }, WaitMilliseconds));
    }

    void TearDown() override
    {
        _appScope.reset();
        _session.reset();
        unsetenv("XDG_DATA_HOME");
    }

    desktop::DesktopWindow& Window() const { return _session->Host().Window(); }
    desktop::textview::TextView* Editor() const { return Window().findChild<desktop::textview::TextView*>(); }
    QLineEdit* FindBox() const
    {
        for (auto* line : Window().findChildren<QLineEdit*>())
            if (line->placeholderText() == QStringLiteral("Find"))
                return line;
        return nullptr;
    }

    QTemporaryDir _data;
    std::unique_ptr<desktop::Session> _session;
    std::unique_ptr<Application::CurrentScope> _appScope;
};

TEST_F(DesktopUseTest, TheTestPageByMouseAndBackThenShortcutsStillWork)
{
    // The overflow menu opens below its button; the test page is clicked in it.
    auto* more = Window().findChild<QToolButton*>(QStringLiteral("moreButton"));
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(more, Qt::LeftButton);
    auto* menu = Window().findChild<QMenu*>(QStringLiteral("moreMenu"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, WaitMilliseconds));
    EXPECT_GE(menu->y(), more->mapToGlobal(QPoint(0, more->height())).y() - 1);
    QAction* playground = nullptr;
    for (auto* action : menu->actions())
        if (action->objectName() == QStringLiteral("cbtnPlayground"))
            playground = action;
    ASSERT_NE(playground, nullptr);
    // The click replaces the page, the menu's bar with it, inside the menu's own mouse handling.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(playground).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return VisibleButton(&Window(), QStringLiteral("Back")) != nullptr; }, WaitMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Editor() == nullptr; }, WaitMilliseconds)) << "the editor page stays";

    // The test dialog, answered with its buttons and with Enter.
    for (auto const& answer : { QStringLiteral("Maybe"), QStringLiteral("Cancel"), QString() }) {
        QTest::mouseClick(VisibleButton(&Window(), QStringLiteral("Show the test dialog")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = OpenDialog()) != nullptr; }, WaitMilliseconds));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Test dialog"));
        for (auto const* text : { "OK", "Maybe", "Cancel" })
            EXPECT_NE(VisibleButton(dialog, QString::fromLatin1(text)), nullptr) << text;
        if (answer.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Return);
        else
            QTest::mouseClick(VisibleButton(dialog, answer), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return OpenDialog() == nullptr; }, WaitMilliseconds)) << answer.toStdString();
    }

    // Back replaces the page from inside the Back button's own click.
    QTest::mouseClick(VisibleButton(&Window(), QStringLiteral("Back")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor() != nullptr; }, WaitMilliseconds));
    ASSERT_NE(FindBox(), nullptr);
    EXPECT_FALSE(FindBox()->isVisible());
    // The window has the keys again after the dialogs: Ctrl+F opens the find bar.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window())) << "the window is not given the keys back";
    QTest::mouseClick(Editor()->viewport(), Qt::LeftButton);
    QTest::keyClick(Editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FindBox()->isVisible(); }, WaitMilliseconds));
    // And its Close button closes it.
    QTest::mouseClick(VisibleButton(&Window(), QStringLiteral("Close")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !FindBox()->isVisible(); }, WaitMilliseconds));
}

} // namespace
