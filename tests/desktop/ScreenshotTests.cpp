// Pictures of the program as a person sees it, light and dark: the editor
// with text, the save question, and each dialog, saved as PNG files in
// screenshots/ under the test's working folder (the build's tests/desktop).
// The test checks that every picture shows something, in the right colours.

#include "ShownDialogs.h"

#include <desktop/DesktopHost.h>
#include <desktop/DesktopWindow.h>
#include <desktop/Session.h>
#include <desktop/textview/TextView.h>

#include <platform/xaml/Application.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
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

// The mean lightness of the picture, and whether it shows more than a plain fill.
struct Look {
    int lightness = 0;
    int colours = 0;
};

Look LookOf(QImage const& image)
{
    Look look;
    QSet<QRgb> colours;
    long long sum = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            QColor const colour(image.pixel(x, y));
            sum += colour.lightness();
            colours.insert(image.pixel(x, y));
        }
    int const samples = ((image.height() + 1) / 2) * ((image.width() + 1) / 2);
    look.lightness = samples ? static_cast<int>(sum / samples) : 0;
    look.colours = static_cast<int>(colours.size());
    return look;
}

class ScreenshotTest : public testing::Test {
protected:
    ScreenshotTest()
    {
        setenv("XDG_DATA_HOME", QFile::encodeName(_data.path()).constData(), 1);
        // An older version ran before: this start is an update, so the news shows.
        QDir(_data.path()).mkpath(QStringLiteral("quillora"));
        QFile record(_data.filePath(QStringLiteral("quillora/SystemInformation.json")));
        EXPECT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(R"({"LastRunVersion": "0.0.1.0"})");
    }

    void TearDown() override
    {
        _appScope.reset();
        _session.reset();
        unsetenv("XDG_DATA_HOME");
    }

    desktop::DesktopWindow& Window() const { return _session->Host().Window(); }
    desktop::textview::TextView* Editor() const { return Window().findChild<desktop::textview::TextView*>(); }
    QToolButton* Command(char const* name) const { return Window().findChild<QToolButton*>(QString::fromLatin1(name)); }

    QAction* Overflow(char const* name) const
    {
        for (auto* action : Window().findChild<QMenu*>(QStringLiteral("moreMenu"))->actions())
            if (action->objectName() == QString::fromLatin1(name))
                return action;
        return nullptr;
    }

    QDialog* WaitForDialog()
    {
        QDialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (dialog = OpenDialog()) != nullptr; }, WaitMilliseconds)) << "no dialog";
        if (dialog) {
            dialog->adjustSize();
            QTest::qWait(50);
        }
        return dialog;
    }

    void WaitForNoDialog()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return OpenDialog() == nullptr; }, WaitMilliseconds)) << "the dialog stays";
    }

    // Saves the picture of the widget and checks that it shows something in the theme.
    void Shoot(QWidget* widget, QString const& name, bool dark)
    {
        ASSERT_NE(widget, nullptr) << name.toStdString();
        QApplication::processEvents();
        QImage const image = widget->grab().toImage();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        QDir().mkpath(QStringLiteral("screenshots"));
        EXPECT_TRUE(image.save(QStringLiteral("screenshots/") + name + QStringLiteral(".png"))) << name.toStdString();
        auto const look = LookOf(image);
        EXPECT_GT(look.colours, 8) << name.toStdString() << " shows nothing but a fill";
        if (dark)
            EXPECT_LT(look.lightness, 110) << name.toStdString() << " is not dark";
        else
            EXPECT_GT(look.lightness, 150) << name.toStdString() << " is not light";
    }

    void ShootEverything(bool dark)
    {
        QString const theme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // The page is made anew after the playground, with a new document: typed each time.
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton);
        QTest::keyClicks(Editor(), QStringLiteral("Quillora keeps plain text plain."));
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTest::keyClicks(Editor(), QStringLiteral("Open, edit and save text files; pick a light or dark theme."));
        Shoot(&Window(), QStringLiteral("editor") + theme, dark);

        // The find bar, opened and closed with its command.
        QTest::mouseClick(Command("cbtnFind"), Qt::LeftButton);
        QTest::qWait(50);
        Shoot(&Window(), QStringLiteral("find-bar") + theme, dark);
        QTest::mouseClick(Command("cbtnFind"), Qt::LeftButton);

        // New with unsaved text asks first.
        QTest::mouseClick(Command("cbtnNewFile"), Qt::LeftButton);
        auto* ask = WaitForDialog();
        Shoot(ask, QStringLiteral("save-prompt") + theme, dark);
        if (ask)
            QTest::keyClick(ask, Qt::Key_Escape);
        WaitForNoDialog();

        for (auto const* name : { "cbtnSettings", "cbtnAbout" }) {
            auto* action = Overflow(name);
            ASSERT_NE(action, nullptr) << name;
            action->trigger();
            auto* dialog = WaitForDialog();
            Shoot(dialog, QString::fromLatin1(name).mid(4).toLower() + theme, dark);
            auto* close = dialog ? VisibleButton(dialog, QStringLiteral("Close")) : nullptr;
            ASSERT_NE(close, nullptr) << name;
            QTest::mouseClick(close, Qt::LeftButton);
            WaitForNoDialog();
        }

        // The playground is a page of its own; its Back button returns.
        Overflow("cbtnPlayground")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Editor() == nullptr; }, WaitMilliseconds)) << "no playground";
        QTest::qWait(50);
        Shoot(&Window(), QStringLiteral("playground") + theme, dark);
        auto* back = VisibleButton(&Window(), QStringLiteral("Back"));
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(back, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Editor() != nullptr; }, WaitMilliseconds)) << "Back did not return";

    }

    QTemporaryDir _data;
    std::unique_ptr<desktop::Session> _session;
    std::unique_ptr<Application::CurrentScope> _appScope;
};

TEST_F(ScreenshotTest, TheEditorAndEveryDialogInLightAndDark)
{
    _session = std::make_unique<desktop::Session>(desktop::DesktopHost::MessageLoop::LeaveToCaller);
    _appScope = std::make_unique<Application::CurrentScope>(nullptr);
    _session->Start({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().isVisible() && Editor(); }, WaitMilliseconds));
    Window().resize(760, 420);

    // A first start greets with the news.
    auto* news = WaitForDialog();
    Shoot(news, QStringLiteral("whats-new-light"), false);
    auto* close = news ? VisibleButton(news, QStringLiteral("Close")) : nullptr;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    WaitForNoDialog();

    ShootEverything(false);

    // Dark, through the settings as a person chooses it.
    Overflow("cbtnSettings")->trigger();
    auto* settings = WaitForDialog();
    ASSERT_NE(settings, nullptr);
    QRadioButton* darkButton = nullptr;
    for (auto* radio : settings->findChildren<QRadioButton*>())
        if (radio->text() == QStringLiteral("Dark"))
            darkButton = radio;
    ASSERT_NE(darkButton, nullptr);
    QTest::mouseClick(darkButton, Qt::LeftButton, {}, QPoint(8, darkButton->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().palette().color(QPalette::Window).lightness() < 128; }, WaitMilliseconds));
    QTest::mouseClick(VisibleButton(settings, QStringLiteral("OK")), Qt::LeftButton);
    WaitForNoDialog();
    ShootEverything(true);
}

} // namespace
