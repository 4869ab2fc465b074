#include "../../HostedTest.h"

#include <platform/foundation/Exceptions.h>
#include <platform/xaml/controls/TextBox.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml::controls;

namespace {

using TextBoxTests = platformtests::HostedTest;

} // namespace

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
    EXPECT_THROW(box->Select(-1, 0), ArgumentException);
    EXPECT_THROW(box->Select(0, -1), ArgumentException);

    box->Select(1, 3);
    EXPECT_EQ(box->SelectedText(), "ell");
    box->Text("hi"); // a shorter text pulls the selection in
    EXPECT_EQ(box->SelectionStart(), 1);
    EXPECT_EQ(box->SelectionLength(), 1);
    box->Text(std::nullopt);
    EXPECT_EQ(box->SelectionStart(), 0);
}
