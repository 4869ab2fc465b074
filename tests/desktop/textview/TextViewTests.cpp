/*
 * Drives a TextView in a real, focused window with synthetic key, mouse, input method and drop
 * events, then checks its text, caret, rows and painted pixels. Text goes in as a shared UTF-8
 * buffer through SetText, and positions and lengths come back as byte offsets into it, so the
 * expected numbers count bytes, not characters. Edits made by keys raise TextEdited and build the
 * undo history, which SetText starts afresh. The fixture has to show and focus the view before a
 * test sends keys.
 */
#include <desktop/textview/TextView.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QImage>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using desktop::textview::TextView;
using desktop::textview::WrapMode;

// Wraps the text in the shared, immutable buffer SetText takes. The parameter is by value so that
// callers can move large texts in.
std::shared_ptr<std::string const> Shared(std::string text)
{
    return std::make_shared<std::string const>(std::move(text));
}

// A window with the view in it, shown and focused, as the program has it.
class TextViewTest : public testing::Test {
protected:
    TextViewTest()
    {
        auto* layout = new QVBoxLayout(&window);
        view = new TextView(&window);
        layout->addWidget(view);
        window.resize(420, 300);
        window.show();
        window.activateWindow();
        view->setFocus();
        // Rows, scroll ranges and mouse positions depend on the real viewport size, so the window
        // must be exposed and its layout done before a test starts.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    void Show(std::string text)
    {
        view->SetText(Shared(std::move(text)));
        // Lets events posted by SetText run, so that the checks see a settled view.
        QApplication::processEvents();
    }

    // Each character as a key press carrying it, as a keyboard layout sends
    // letters that have no key of their own.
    void Keys(QString const& text)
    {
        for (auto const c : text)
            QTest::sendKeyEvent(QTest::Click, view, c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                QString(c), Qt::NoModifier);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(view, key, modifiers); }

    QWidget window;
    TextView* view = nullptr;
};

TEST_F(TextViewTest, TypingEnterBackspaceAndDeleteEditTheText)
{
    QSignalSpy edited(view, &TextView::TextEdited);
    Keys(QStringLiteral("abc"));
    Key(Qt::Key_Return);
    Keys(QStringLiteral("dé"));
    EXPECT_EQ(view->Text(), "abc\nd\xc3\xa9");
    // Six key presses, six signals: three letters, Return, then "d" and "é". The last letter is
    // one edit although it adds two bytes.
    EXPECT_EQ(edited.count(), 6);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(view->Text(), "abc\nd") << "one backspace takes the whole character";
    // Home goes to byte 4, just after the line break, so Backspace removes the break. The next
    // Home then goes to byte 0, as "abcd" is one line by now.
    Key(Qt::Key_Home);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(view->Text(), "abcd") << "a backspace at a line start joins the lines";
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    EXPECT_EQ(view->Text(), "bcd");
    Key(Qt::Key_Tab);
    EXPECT_EQ(view->Text(), "\tbcd") << "Tab types a tab";
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(TextViewTest, CaretMovesByCharacterWordLineAndSelectsInBytes)
{
    // Byte offsets used below: "a" 0, "é" 1-2, the three-byte character 3-5, "word" 7-10, "two"
    // 12-14, "\r\n" 15-16, "next line" 17-25, end of text 26.
    Show("a\xc3\xa9\xe5\xad\x97 word two\r\nnext line");
    Key(Qt::Key_Right);
    EXPECT_EQ(view->CaretPosition(), 1u);
    Key(Qt::Key_Right);
    EXPECT_EQ(view->CaretPosition(), 3u) << "over the two bytes of \"é\"";
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view->SelectionStart(), 3u);
    EXPECT_EQ(view->SelectionLength(), 3u);
    // The two word steps together go from byte 6, the end of the selection, to byte 12; the first
    // one also drops the selection.
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(view->CaretPosition(), 12u) << "at the start of \"two\"";
    // The line ends before its "\r\n", so the selection is bytes 12 to 15 and holds no line break.
    Key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(view->SelectedText(), "two");
    Key(Qt::Key_Right);
    EXPECT_EQ(view->CaretPosition(), 15u) << "a Right with a selection goes to its end";
    Key(Qt::Key_Right);
    EXPECT_EQ(view->CaretPosition(), 17u) << "over \"\\r\\n\" at once";
    Key(Qt::Key_Left);
    EXPECT_EQ(view->CaretPosition(), 15u);
    // The first line has 12 characters and the second only 9, so the caret stops at 17 + 9 = 26.
    // Up has to use the column Down started from, not the one it was cut to, to get back to 15.
    Key(Qt::Key_Down);
    EXPECT_EQ(view->CaretPosition(), 26u) << "the next line is shorter: its end";
    Key(Qt::Key_Up);
    EXPECT_EQ(view->CaretPosition(), 15u) << "the column is remembered";
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->CaretPosition(), 26u);
    Key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->SelectionStart(), 0u);
    EXPECT_EQ(view->SelectionLength(), 26u);
    // Drops the selection first; otherwise the check after Ctrl+A would pass even if that key did
    // nothing.
    Key(Qt::Key_Right);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->SelectionLength(), 26u);
}

TEST_F(TextViewTest, AnEmojiSequenceIsOneStepForTheCaretAndForBackspace)
{
    // 4 + 3 + 4 + 3 + 4 = 18 bytes in five code points, yet one character to the user. With the 8
    // bytes of thumb, the caret stops at 1, 19 and 27.
    std::string const family = "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"; // man ZWJ woman ZWJ girl
    std::string const thumb = "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"; // thumbs up, skin tone
    Show("a" + family + thumb + "b");
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(view->CaretPosition(), 1 + family.size());
    Key(Qt::Key_Right);
    EXPECT_EQ(view->CaretPosition(), 1 + family.size() + thumb.size());
    // Left steps back over thumb to byte 19, so Backspace has to remove all 18 bytes of family and
    // leave thumb whole.
    Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(view->Text(), "a" + thumb + "b");
}

TEST_F(TextViewTest, ClipboardCopiesCutsAndPastes)
{
    Show("hello world");
    view->SetSelection(6, 5);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    Key(Qt::Key_End);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "hello worldworld");
    view->SetSelection(0, 6);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "worldworld");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello "));
    // Pasted at byte 0, where the cut left the caret. Six Cyrillic letters of two bytes each and a
    // line feed put the caret at 13 afterwards.
    QGuiApplication::clipboard()->setText(QStringLiteral("Привет\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\nworldworld");
    EXPECT_EQ(view->CaretPosition(), 13u);
}

TEST_F(TextViewTest, UndoAndRedoGoByStepsWithEveryShortcut)
{
    Show("x");
    Key(Qt::Key_End);
    // Builds three undo steps of different kinds: a run of typing, a paste and a backspace. The
    // paste must end the typing run, or one undo would take both.
    Keys(QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("PASTE"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(view->Text(), "xabcPAST");
    QSignalSpy edited(view, &TextView::TextEdited);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "xabcPASTE");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "xabc");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "x") << "the typed word is one step";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "x") << "SetText starts the history";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "xabc");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->Text(), "xabcPASTE");
    // Three undos and two redos changed the text. The fourth Ctrl+Z found an empty history and
    // must not signal an edit.
    EXPECT_EQ(edited.count(), 5);
}

TEST_F(TextViewTest, WrapModesChangeTheRowsOfALongLine)
{
    // Two long lines that wrap differently: 200 bytes with a space after every fourth letter, and
    // 300 letters with no place to break.
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    std::string const longWord(300, 'x');
    Show(words + "\n" + longWord);
    EXPECT_EQ(view->RowCount(0), 1);
    EXPECT_EQ(view->RowCount(1), 1);
    // The horizontal range is known only after the long line has been laid out for display, so
    // this waits for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->horizontalScrollBar()->maximum() > 0; }))
        << "a line wider than the view scrolls, once it was shown";

    view->SetWrapMode(WrapMode::Wrap);
    EXPECT_GT(view->RowCount(0), 2);
    EXPECT_GT(view->RowCount(1), 2) << "Wrap breaks a word that does not fit";
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

    view->SetWrapMode(WrapMode::WrapWholeWords);
    EXPECT_GT(view->RowCount(0), 2);
    EXPECT_EQ(view->RowCount(1), 1) << "whole words only";

    // Down moves by screen row inside a wrapped line.
    view->SetWrapMode(WrapMode::Wrap);
    view->SetSelection(0, 0);
    Key(Qt::Key_Down);
    EXPECT_GT(view->CaretPosition(), 0u);
    // words.size() is the offset of the first line's end, so a caret below it moved to another row
    // of the same line. Moving by document lines would have put it past that.
    EXPECT_LT(view->CaretPosition(), words.size());
}

TEST_F(TextViewTest, ReadOnlyRefusesEditsButMovesAndCopies)
{
    Show("fixed");
    view->SetReadOnly(true);
    QSignalSpy edited(view, &TextView::TextEdited);
    Keys(QStringLiteral("ab"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    // Selects the whole text before the cut and the paste, the two keys that would replace it. The
    // length of 5 below shows that neither dropped the selection.
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("p"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "fixed");
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(view->SelectionLength(), 5u);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fixed"));
}

TEST_F(TextViewTest, TheWindowsShortcutsFireWhileTheViewHasTheFocus)
{
    int fired = 0;
    int windowSelectAll = 0;
    // Declared in the test body, so the shortcuts go before the fixture's window. Each one leaves
    // its parent as it is deleted, and the window does not delete it again.
    std::vector<std::unique_ptr<QShortcut>> shortcuts;
    for (auto const key : { Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_S,
             Qt::CTRL | Qt::SHIFT | Qt::Key_S, Qt::CTRL | Qt::Key_F }) {
        shortcuts.push_back(std::make_unique<QShortcut>(QKeySequence(key), &window));
        QObject::connect(shortcuts.back().get(), &QShortcut::activated, [&] { ++fired; });
    }
    // Qt offers a key to the focus widget as a shortcut override before it looks at shortcuts. The
    // view has to claim Ctrl+A there, but let the five above pass.
    QShortcut selectAll(QKeySequence(Qt::CTRL | Qt::Key_A), &window);
    QObject::connect(&selectAll, &QShortcut::activated, [&] { ++windowSelectAll; });
    Show("text");
    Key(Qt::Key_N, Qt::ControlModifier);
    Key(Qt::Key_O, Qt::ControlModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fired, 5);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(windowSelectAll, 0) << "the view keeps the keys it uses";
    EXPECT_EQ(view->SelectionLength(), 4u);
    EXPECT_EQ(view->Text(), "text");
}

TEST_F(TextViewTest, MouseClicksDragsAndDoubleClicksSelect)
{
    Show("alpha beta gamma\nsecond line");
    auto* viewport = view->viewport();
    auto const rowHeight = view->fontMetrics().lineSpacing();
    // The width of "alpha be" puts the point inside "beta". Half a row height down is the middle
    // of the first row, and three halves is the middle of the second.
    QPoint const firstRow(4 + view->fontMetrics().horizontalAdvance(QStringLiteral("alpha be")), 4 + rowHeight / 2);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, firstRow);
    EXPECT_EQ(view->SelectedText(), "beta");
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(2, 4 + rowHeight / 2));
    EXPECT_EQ(view->CaretPosition(), 0u);
    EXPECT_EQ(view->SelectionLength(), 0u);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 4 + rowHeight * 3 / 2));
    // "alpha beta gamma" is 16 bytes and its line feed one more, so the second line starts at 17.
    // The plain click before it left the anchor at 0.
    EXPECT_EQ(view->SelectionLength(), 17u) << "shift-click extends to the second line's start";
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(2, 4 + rowHeight / 2));
    // The drag ends to the right of the second row's text, which has to count as that row's end.
    QTest::mouseMove(viewport, QPoint(viewport->width() - 2, 4 + rowHeight * 3 / 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 2, 4 + rowHeight * 3 / 2));
    EXPECT_EQ(view->SelectedText(), "alpha beta gamma\nsecond line");
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(2, viewport->height() - 2));
    EXPECT_EQ(view->CaretPosition(), view->Text().size()) << "below the text is its end";
}

TEST_F(TextViewTest, CtrlEndOnALongTextScrollsToTheLastLineAtOnce)
{
    // 100000 numbered lines and "last", which has index 100000. A top line above 99900 shows that
    // the view went to the end and did not stop on an estimate.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "last";
    Show(text);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->CaretPosition(), text.size());
    EXPECT_GT(view->TopLine(), 99900u);
    EXPECT_EQ(static_cast<std::size_t>(view->verticalScrollBar()->value()), view->TopLine());
    auto const caret = view->CaretRect();
    EXPECT_FALSE(caret.isNull());
    EXPECT_TRUE(view->viewport()->rect().contains(caret.center()));
    // An edit at the end of the large text, checked against the whole of it, so a lost or shifted
    // part elsewhere would show.
    Keys(QStringLiteral("!"));
    EXPECT_TRUE(view->TextEquals(text + "!"));
    auto const top = view->TopLine();
    auto const rows = view->verticalScrollBar()->pageStep();
    Key(Qt::Key_PageUp);
    // A page is one row less than the view holds, so one row of the old page stays in sight. The
    // caret moves as far as the top line does.
    EXPECT_EQ(view->TopLine(), top - static_cast<std::size_t>(rows - 1)) << "the page moves with the caret";
    EXPECT_TRUE(view->viewport()->rect().contains(view->CaretRect().center()));
    view->verticalScrollBar()->setValue(500);
    EXPECT_EQ(view->TopLine(), 500u) << "the scroll bar counts lines";
}

TEST_F(TextViewTest, AVeryLongLineShowsInSegmentsTheCaretCrosses)
{
    // Longer than a segment: laid out in pieces, edited as one line.
    std::string line;
    // Each round adds 12 bytes, as the three Cyrillic letters take two each, so the line ends up
    // exactly 3000 bytes long after 250 rounds.
    while (line.size() < 3000)
        line += "\xd0\xbf\xd1\x80\xd0\xb8 word ";
    Show("top\n" + line + "\nend");
    // The document has three lines, so a count above 4 means the middle one was split into at
    // least three pieces.
    ASSERT_GT(view->DisplayLineCount(), 4u);
    view->SetSelection(4, 0);
    std::size_t previous = view->CaretPosition();
    std::size_t steps = 0;
    while (view->CaretPosition() < 4 + line.size()) {
        Key(Qt::Key_Right);
        // An ASSERT, not an EXPECT: a caret stuck at a segment boundary would keep the loop
        // running forever.
        ASSERT_GT(view->CaretPosition(), previous) << "the caret moves on at every step";
        previous = view->CaretPosition();
        ++steps;
    }
    EXPECT_EQ(view->CaretPosition(), 4 + line.size());
    while (view->CaretPosition() > 4) {
        Key(Qt::Key_Left);
        ASSERT_LT(view->CaretPosition(), previous);
        previous = view->CaretPosition();
        // Counted down from the steps of the way right, so 0 at the end means that Left stopped as
        // often as Right did, with no extra stop where segments meet.
        --steps;
    }
    EXPECT_EQ(steps, 0u) << "Left takes the same steps back";
    // Backspace where the second segment starts takes the first one's last character.
    auto continuation = [&](std::size_t at) { return (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80; };
    // Both searches walk back over UTF-8 continuation bytes to the start of a character. 1024 is 4
    // bytes into a 12-byte round, where the third letter starts, so boundary stays 1024. before
    // starts at 1023, the second byte of the letter in front, and moves to 1022.
    std::size_t boundary = 1024;
    while (continuation(boundary))
        --boundary;
    std::size_t before = boundary - 1;
    while (continuation(before))
        --before;
    view->SetSelection(4 + 1024, 0);
    ASSERT_EQ(view->CaretPosition(), 4 + boundary);
    Key(Qt::Key_Backspace);
    Keys(QStringLiteral("XY"));
    auto expected = "top\n" + line + "\nend";
    // Offsets into the document are 4 higher than into line, because of "top\n". Here the two
    // bytes at 1022 of the line give way to "XY".
    expected.replace(4 + before, boundary - before, "XY");
    EXPECT_EQ(view->Text(), expected);
    // One undo for the typed "XY" and one for the Backspace.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), "top\n" + line + "\nend");
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->CaretPosition(), view->Text().size());
}

TEST_F(TextViewTest, AnInputMethodComposesAndCommits)
{
    Show("ab");
    Key(Qt::Key_End);
    QInputMethodEvent compose(QStringLiteral("ni"), {});
    QApplication::sendEvent(view, &compose);
    EXPECT_EQ(view->Text(), "ab") << "the preedit text is not the document's";
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("你"));
    QApplication::sendEvent(view, &commit);
    EXPECT_EQ(view->Text(), "ab\xe4\xbd\xa0");
    // Qt counts this position in UTF-16 units: "a", "b" and the new character make 3, while the
    // text is 5 bytes long.
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("ab你"));
    QInputMethodEvent replace(QString(), {});
    // The replacement start is relative to the cursor: 3 - 2 = 1, for a length of 1, so "b" is
    // replaced. Taken as bytes from the end of the text, -2 would fall inside the last character.
    replace.setCommitString(QStringLiteral("X"), -2, 1);
    QApplication::sendEvent(view, &replace);
    EXPECT_EQ(view->Text(), "aX\xe4\xbd\xa0");
}

TEST_F(TextViewTest, PaintsWithThePalettePlaceholderAndSelection)
{
    QPalette palette = view->palette();
    QColor const base(20, 20, 30);
    QColor const highlight(200, 30, 30);
    QColor const placeholder(0, 200, 0);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    view->setPalette(palette);
    // Counts exact matches only. Blended pixels at the edges of letters are left out, so the
    // checks on text ask for more than 0 and not for a set number.
    auto count = [](QImage const& image, QColor const& color) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found += image.pixelColor(x, y) == color;
        return found;
    };
    view->SetPlaceholderText(QStringLiteral("Type here"));
    auto image = view->viewport()->grab().toImage();
    // With no text the view is mostly background, so base has to fill over half of the picture.
    EXPECT_GT(count(image, base), image.width() * image.height() / 2);
    EXPECT_GT(count(image, placeholder), 0);
    EXPECT_EQ(count(image, highlight), 0);

    Show("some selected text");
    view->SetSelection(0, 13);
    image = view->viewport()->grab().toImage();
    EXPECT_EQ(count(image, placeholder), 0) << "no placeholder over text";
    EXPECT_GT(count(image, highlight), 100);
}

TEST_F(TextViewTest, ADropIsTakenOnlyWhenTheHandlersSaySo)
{
    Show("start");
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    auto const where = QPointF(view->viewport()->rect().center());
    // Sends a fresh drag-enter each time and returns the view's answer to it, so the same drag can
    // be repeated as the handlers change.
    auto drag = [&] {
        QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        return enter.isAccepted();
    };
    EXPECT_FALSE(drag()) << "no handlers: no drops";
    bool accepts = false;
    std::string taken;
    // The first handler is asked whether a drop is welcome, the second gets the dropped text as
    // UTF-8. accepts is captured by reference, so changing it shows that the view asks again on
    // each drag.
    view->SetDropHandlers([&] { return accepts; },
        [&](std::string const& text) {
            taken = text;
            return true;
        });
    EXPECT_FALSE(drag());
    accepts = true;
    EXPECT_TRUE(drag());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(taken, "dropped");
    EXPECT_EQ(view->Text(), "start") << "the handler decides what the text becomes";
}

TEST_F(TextViewTest, SetTextResetsCaretAndHistoryAndSelectionClampsToCharacters)
{
    // Gives the view a caret position and an undo step, which SetText then has to clear.
    Keys(QStringLiteral("abc"));
    auto const buffer = Shared("\xe5\xad\x97\xe5\xad\x97");
    view->SetText(buffer);
    EXPECT_EQ(view->CaretPosition(), 0u);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->Text(), *buffer);
    EXPECT_GE(buffer.use_count(), 2) << "the view shares the buffer";
    // Byte 1 is inside the first three-byte character, so the start moves back to 0. The end, far
    // past the text, is cut to its 6 bytes.
    view->SetSelection(1, 100);
    EXPECT_EQ(view->SelectionStart(), 0u) << "not inside a character";
    EXPECT_EQ(view->SelectionLength(), 6u);
    QSignalSpy changed(view, &TextView::SelectionChanged);
    // Left collapses the selection to its start. Caret and selection change together and must give
    // one signal, not two.
    Key(Qt::Key_Left);
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
