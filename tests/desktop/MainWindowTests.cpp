/*
 * Checks what a MainWindow shows when it is built with and without file names. Each test shows the
 * window and waits until it is exposed before it reads anything. The first two compare the text
 * the labels hold; the last looks at fonts and at the pixels of a grabbed picture.
 */
#include <desktop/MainWindow.h>

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The text of every label a user can see in the window, one per line.
QString VisibleText(QWidget const& window)
{
    QStringList lines;
    for (auto* label : window.findChildren<QLabel*>()) {
        // Asks whether the label would show when the window does, so a label hidden on purpose is
        // left out.
        if (label->isVisibleTo(&window)) {
            lines << label->text();
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST(MainWindowTests, ShowsTheProgramsNameAndWhatItCannotDoYet)
{
    desktop::MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillora"));
    QString const text = VisibleText(window);
    EXPECT_TRUE(text.contains(QStringLiteral("Quillora"))) << text.toStdString();
    for (auto const* word : {"cannot", "edit", "open", "save"}) {
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word << " missing from: " << text.toStdString();
    }
    // Without file names the list of unopened files must not appear at all.
    EXPECT_FALSE(text.contains(QStringLiteral("Not opened"))) << text.toStdString();
}

TEST(MainWindowTests, ListsTheFilesItDidNotOpenAsPlainText)
{
    desktop::MainWindow window({QStringLiteral("notes.txt"), QStringLiteral("<b>odd</b> name.txt")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* files = window.findChild<QLabel*>(QStringLiteral("filesLabel"));
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->isVisibleTo(&window));
    // As plain text the markup in the second name is shown letter for letter; as rich text
    // "<b>odd</b>" would turn into a bold "odd".
    EXPECT_EQ(files->textFormat(), Qt::PlainText);
    EXPECT_EQ(files->text(), QStringLiteral("Not opened: notes.txt, <b>odd</b> name.txt"));
}

// Catches a machine without fonts: the labels would still hold their text,
// but Qt would draw a box for every letter.
TEST(MainWindowTests, DrawsTheMessageInARealFont)
{
    desktop::MainWindow window({QStringLiteral("notes.txt")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (auto* label : window.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        QFontMetrics const metrics(label->font());
        int missing = 0;
        for (QChar const character : label->text()) {
            if (!metrics.inFont(character)) {
                ++missing;
            }
        }
        EXPECT_EQ(missing, 0) << "characters without a glyph in " << label->font().family().toStdString();
    }

    auto* message = window.findChild<QLabel*>(QStringLiteral("messageLabel"));
    ASSERT_NE(message, nullptr);
    QImage const image = window.grab().toImage();
    // The grabbed image is in device pixels while widget positions are in logical ones. At a ratio
    // of 2, a label at (10, 20) starts at pixel (20, 40).
    qreal const scale = image.devicePixelRatio();
    QRect const area(message->mapTo(&window, QPoint(0, 0)) * scale, message->size() * scale);
    ASSERT_TRUE(image.rect().contains(area)) << "message outside the window";
    QColor const background = window.palette().color(QPalette::Window);
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Counts pixels that clearly differ from the background, either lighter or darker, so
            // the check works with a light and a dark palette.
            if (qAbs(image.pixelColor(x, y).lightness() - background.lightness()) > 64) {
                ++inked;
            }
        }
    }
    EXPECT_GT(inked, 50) << "the message looks empty";
}
