/*
 * Tests the selection and text storage of TextBox. Selections are clamped to the current text and
 * announced when they really move. For text edited inside a native widget, the box notes that an
 * edit happened and fetches the text through an attached reader when someone needs it; the
 * counters in the second test trace when that read takes place.
 */
#include "../../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/controls/TextBox.h>
#include <platform/xaml/input/UserInput.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml::controls;

namespace {

using TextBoxTests = platformtests::HostedTest;

} // namespace

// The start is clamped first, then the length to what remains. With 5 bytes, (2, 99) leaves 5 - 2
// = 3, and (99, 4) becomes start 5 with length 0.
TEST_F(TextBoxTests, SelectClampsToTheText)
{
    struct Case {
        int start, length, expectedStart, expectedLength;
    };
    auto const box = std::make_shared<TextBox>();
    box->Text("hello"); // 5 bytes
    for (auto const& c : std::vector<Case> {
             { 5, 0, 5, 0 }, // the caret at the end
             { 1, 3, 1, 3 },
             { 2, 99, 2, 3 },
             { 99, 4, 5, 0 },
         }) {
        SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.length));
        box->Select(c.start, c.length);
        EXPECT_EQ(box->SelectionStart(), c.expectedStart);
        EXPECT_EQ(box->SelectionLength(), c.expectedLength);
    }
    // Negative arguments are rejected outright instead of being clamped to 0.
    EXPECT_THROW(box->Select(-1, 0), ArgumentException);
    EXPECT_THROW(box->Select(0, -1), ArgumentException);

    box->Select(1, 3);
    EXPECT_EQ(box->SelectedText(), "ell");
    // Of the selection (1, 3), start 1 still fits in 2 bytes, and the length is cut to 2 - 1 = 1.
    box->Text("hi"); // a shorter text pulls the selection in
    EXPECT_EQ(box->SelectionStart(), 1);
    EXPECT_EQ(box->SelectionLength(), 1);
    box->Text(std::nullopt);
    EXPECT_EQ(box->SelectionStart(), 0);
}

// A widget that keeps the edited text: the element reads it only on demand.
TEST_F(TextBoxTests, TextEditedInPlaceIsReadFromTheWidgetOnlyWhenAskedFor)
{
    using platform::xaml::input::UserInput;
    auto const box = std::make_shared<TextBox>();
    box->Text("abc");
    std::string widgetText = "abc";
    int reads = 0;
    box->AttachTextReader([&] {
        ++reads;
        return widgetText;
    });
    int textChanged = 0;
    box->TextChanged([&](auto const&, auto const&) { ++textChanged; });
    // Records whether a property change comes from pulling in the widget's text (true) or from the
    // program setting it (false).
    std::vector<bool> readingDuringCallbacks;
    box->RegisterPropertyChangedCallback(TextBox::TextProperty(),
        [&](auto const&, auto const&) { readingDuringCallbacks.push_back(box->IsReadingText()); });

    widgetText = "abcd";
    // The edit raises TextChanged immediately, while the reader has not yet been called.
    ASSERT_TRUE(UserInput::TextEditedInPlace(box));
    EXPECT_EQ(textChanged, 1);
    EXPECT_EQ(reads, 0) << "an edit must not copy the text";

    // The first call reads and stores the widget's text; the second is served from the store, so
    // one read covers both.
    EXPECT_EQ(box->Text(), "abcd");
    EXPECT_EQ(box->Text(), "abcd");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(textChanged, 1) << "storing the widget's text is no new change";
    EXPECT_EQ(readingDuringCallbacks, std::vector<bool> { true });
    EXPECT_EQ(box->TextBuffer().get(), box->TextBuffer().get()) << "the buffer is shared, not copied";

    // The program sets the text the element held before the edit: that is a
    // change from what the widget shows, so it must reach the widget.
    widgetText = "abcde";
    ASSERT_TRUE(UserInput::TextEditedInPlace(box));
    box->Text("abcd");
    // Setting the text first takes in the pending "abcde", then stores "abcd", hence one more read
    // and the callbacks true, false. Without that read the new value would equal the stored "abcd"
    // and no change would be seen.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(readingDuringCallbacks, (std::vector<bool> { true, true, false }));
    EXPECT_EQ(box->Text(), "abcd");

    // A pending edit is taken before the reader is detached.
    widgetText = "xyz";
    ASSERT_TRUE(UserInput::TextEditedInPlace(box));
    box->AttachTextReader(nullptr);
    EXPECT_EQ(box->Text(), "xyz");
    // With no reader there is nowhere to fetch the edited text from, so marking an edit is an
    // error.
    EXPECT_THROW(box->MarkTextEditedInPlace(), InvalidOperationException);

    box->AttachTextReader([&] { return widgetText; });
    box->IsReadOnly(true);
    EXPECT_FALSE(UserInput::TextEditedInPlace(box));
    // Three accepted edits plus one Text call by the program make 4; the later reads and the
    // refused read-only edit add nothing.
    EXPECT_EQ(textChanged, 4);
}

TEST_F(TextBoxTests, SelectionChangedIsRaisedOnlyForAMove)
{
    auto const box = std::make_shared<TextBox>();
    box->Text("hello");
    int raised = 0;
    box->SelectionChanged([&](auto const&, auto const&) { ++raised; });
    box->Select(2, 1);
    box->Select(2, 1);
    box->Select(9, 0); // clamped to (5, 0)
    box->Select(5, 0);
    // The first Select moves to (2, 1) and the third to (5, 0). The other two repeat the position
    // already held, even though the third was asked for as 9.
    EXPECT_EQ(raised, 2);
}
