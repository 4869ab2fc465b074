/*
 * Checks the dialog as Create leaves it, without ever showing it. Create copies the theme from the
 * window's content, so the fixture's frame must be in place first, and the texts come from the
 * markup, which is loaded during creation.
 */
#include "quillora/Views/DialogTestApplication.h"

#include <quillora/Views/WhatsNewDialog.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/ElementTheme.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::foundation::TryUnbox;
using platform::xaml::ElementTheme;
using Quillora::Views::WhatsNewDialog;

class WhatsNewDialogTest : public dialogtests::DialogTest { };

TEST_F(WhatsNewDialogTest, TakesTheThemeOfTheWindowsContentAndItsTextsFromTheMarkup)
{
    for (auto const theme : { ElementTheme::Default, ElementTheme::Light, ElementTheme::Dark }) {
        SCOPED_TRACE(static_cast<int>(theme));
        frame->RequestedTheme(theme);
        auto const dialog = WhatsNewDialog::Create();
        EXPECT_EQ(dialog->RequestedTheme(), theme);
        EXPECT_EQ(TryUnbox<std::string>(dialog->Title()), "What's new in Quillora");
        auto const text = TryUnbox<std::string>(dialog->Content());
        // Stops here when the content is no string, because the next line dereferences it.
        // Position 0 means that the text begins with the phrase.
        ASSERT_TRUE(text);
        EXPECT_EQ(text->find("What's new in this version:"), 0u) << *text;
        EXPECT_EQ(dialog->CloseButtonText(), "Close");
        EXPECT_EQ(dialog->PrimaryButtonText(), "");
        EXPECT_EQ(dialog->GetBindingConnector(1, dialog), nullptr);
    }
}

TEST_F(WhatsNewDialogTest, TheMarkupLoadsOnlyOnce)
{
    auto const dialog = WhatsNewDialog::Create();
    // The changed title is a marker: a second load of the markup would put the original title
    // back.
    dialog->Title(platform::foundation::Box(std::string("changed")));
    dialog->InitializeComponent();
    EXPECT_EQ(TryUnbox<std::string>(dialog->Title()), "changed");
}

TEST_F(WhatsNewDialogTest, WindowContentThatIsNoFrameworkElementIsANullReference)
{
    window->Content(nullptr);
    EXPECT_THROW(WhatsNewDialog::Create(), platform::foundation::NullReferenceException);
}

} // namespace
