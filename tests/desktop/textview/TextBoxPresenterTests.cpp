/*
 * Drives a multi-line TextBox through the TextView that Presenter::Present makes for it, and a
 * single-line one through a QLineEdit. A text set on the element shows in the view at once, while
 * an edit in the view only raises TextChanged and leaves the text to be fetched when the element's
 * Text is next read. The fixture counts both events, so the tests can tell an announced edit from
 * a copied one. A dispatcher has to be current before the elements are made.
 */
#include <desktop/presenters/Presenter.h>
#include <desktop/textview/TextView.h>

#include <desktop/DesktopDispatcher.h>

#include <platform/xaml/TextWrapping.h>
#include <platform/xaml/controls/TextBox.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using desktop::presenters::Presenter;
using desktop::textview::TextView;
using desktop::textview::WrapMode;
using platform::xaml::controls::TextBox;

// Elements belong to the view of the current dispatcher.
class WithDispatcher : public testing::Test {
protected:
    std::shared_ptr<desktop::DesktopDispatcher> dispatcher = std::make_shared<desktop::DesktopDispatcher>();

private:
    // As a base class member the scope is entered before the derived fixture's members are built,
    // so box already finds a current dispatcher. It must stay below dispatcher, which it is
    // initialised from.
    platform::foundation::Dispatcher::CurrentScope _scope { dispatcher };
};

// A multi-line text box shown by its presenter in a focused window.
class TextBoxPresenterTest : public WithDispatcher {
protected:
    TextBoxPresenterTest()
    {
        // Set before Present, where the kind of widget is chosen: the single-line test leaves it
        // out and gets a QLineEdit.
        box->AcceptsReturn(true);
        box->Text("start");
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* widget = Presenter::Present(box, window.get());
        layout->addWidget(widget);
        view = qobject_cast<TextView*>(widget);
        window->resize(400, 300);
        window->show();
        if (view)
            view->setFocus();
        QApplication::processEvents();
        // Hooked up last, so setting "start" and showing the window count for nothing and both
        // counters begin at 0.
        box->TextChanged([this](auto const&, auto const&) { ++textChanged; });
        // A property change counts only while IsReadingText is true, that is, when a read of Text
        // stores what it fetched.
        box->RegisterPropertyChangedCallback(
            TextBox::TextProperty(), [this](auto const&, auto const&) { reads += box->IsReadingText() ? 1 : 0; });
    }

    void Type(char const* text)
    {
        for (auto const* c = text; *c; ++c)
            QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(QLatin1Char(*c)), Qt::NoModifier);
    }

    std::shared_ptr<TextBox> box = std::make_shared<TextBox>();
    std::unique_ptr<QWidget> window;
    // Owned by window through the Qt parent chain, so it dangles once window is reset.
    TextView* view = nullptr;
    int textChanged = 0;
    int reads = 0;
};

TEST_F(TextBoxPresenterTest, TypingReachesTheElementsTextOnlyWhenItIsRead)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Text(), "start");
    QTest::keyClick(view, Qt::Key_End);
    // Two keys raise two TextChanged. The first Text() then fetches both edits in one store, and
    // the second finds nothing pending, so reads stays at 1.
    Type("!?");
    EXPECT_EQ(textChanged, 2) << "every edit raises TextChanged";
    EXPECT_EQ(reads, 0) << "an edit copies no text";
    EXPECT_EQ(box->Text(), "start!?");
    EXPECT_EQ(box->Text(), "start!?");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(textChanged, 2);
    EXPECT_EQ(view->CaretPosition(), 7u) << "storing the read text leaves the view alone";
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), "start") << "the undo history survived the read";
}

TEST_F(TextBoxPresenterTest, TheProgramsTextAndSelectionShowInTheView)
{
    ASSERT_NE(view, nullptr);
    box->Text("line one\r\nline two");
    EXPECT_EQ(view->Text(), "line one\r\nline two");
    EXPECT_EQ(view->CaretPosition(), 0u);
    box->Select(5, 3);
    EXPECT_EQ(view->SelectionStart(), 5u);
    EXPECT_EQ(view->SelectionLength(), 3u);

    // The program sets the text the element held before an edit: the view shows it.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    Type("x");
    // The unread "x" is only in the view. Comparing with the element's stored text alone would
    // take this set for no change and leave the "x" showing.
    box->Text("line one\r\nline two");
    EXPECT_EQ(view->Text(), "line one\r\nline two");
    box->Text(std::nullopt);
    EXPECT_EQ(view->Text(), "");
}

TEST_F(TextBoxPresenterTest, ReadOnlyWrappingAndPlaceholderFollowTheElement)
{
    ASSERT_NE(view, nullptr);
    box->IsReadOnly(true);
    Type("no");
    EXPECT_EQ(box->Text(), "start");
    EXPECT_EQ(textChanged, 0);
    box->IsReadOnly(false);
    box->TextWrapping(platform::xaml::TextWrapping::Wrap);
    EXPECT_EQ(view->Wrapping(), WrapMode::Wrap);
    box->TextWrapping(platform::xaml::TextWrapping::WrapWholeWords);
    EXPECT_EQ(view->Wrapping(), WrapMode::WrapWholeWords);
    box->PlaceholderText("Type");
    EXPECT_EQ(view->PlaceholderText(), QStringLiteral("Type"));
}

TEST_F(TextBoxPresenterTest, AnEditPendingWhenTheWidgetGoesIsKept)
{
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_End);
    Type(" end");
    // Destroying the window destroys the view, so the unread " end" has to reach the element on
    // the way out.
    window.reset();
    EXPECT_EQ(box->Text(), "start end");
    box->Text("after");
    EXPECT_EQ(box->Text(), "after") << "no reader is left behind";
}

using TextBoxPresenterSingleLineTest = WithDispatcher;

TEST_F(TextBoxPresenterSingleLineTest, ASingleLineBoxIsALineEdit)
{
    auto const box = std::make_shared<TextBox>();
    box->Text("one");
    QWidget window;
    auto* widget = Presenter::Present(box, &window);
    auto* line = qobject_cast<QLineEdit*>(widget);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("one"));
    QTest::keyClicks(line, "two");
    EXPECT_EQ(box->Text(), "onetwo");
}

} // namespace
