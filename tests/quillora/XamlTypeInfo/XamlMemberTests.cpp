/*
 * Reads and writes properties through registry members, not through the classes that own them. The
 * tests look a member up by its long name, hand GetValue or SetValue an instance, and compare the
 * outcome with the instance's own accessor. Refusals are told apart by exception type: a missing
 * setter, an instance of another class, a null instance or a value of the wrong type. The last
 * test leaves the local provider aside and follows the application's registry from an activated
 * dialog to a converter in its resources.
 */
#include "RegistryTestSupport.h"

#include <quillora/Helpers/EnumToBooleanConverter.h>
#include <quillora/Views/AboutDialog.h>
#include <quillora/Views/MainPage.h>
#include <quillora/Views/SettingsDialog.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/ElementTheme.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace foundation = platform::foundation;
using foundation::IInspectable;
using Quillora::XamlTypeInfo::XamlTypeInfoProvider;

class XamlMemberTest : public registrytests::RegistryTest {
protected:
    // An unknown name is recorded as a failure but does not end the test, since ASSERT macros
    // cannot be used in a function that returns a value.
    std::shared_ptr<platform::xaml::markup::IXamlMember> Member(char const* longName) const
    {
        auto member = provider->GetMemberByLongName(longName);
        EXPECT_NE(member, nullptr) << longName;
        return member;
    }

    // The test framework builds a new fixture for every test, so the registry starts without
    // entries cached by another test.
    std::shared_ptr<XamlTypeInfoProvider> const provider = std::make_shared<XamlTypeInfoProvider>();
};

TEST_F(XamlMemberTest, GettersReadTheOwnersProperties)
{
    auto const page = Quillora::Views::MainPage::Create();
    auto const about = Quillora::Views::AboutDialog::Create();
    auto const settings = Quillora::Views::SettingsDialog::Create();
    struct Case {
        char const* longName;
        IInspectable instance;
        IInspectable expected;
    };
    for (auto const& [longName, instance, expected] : std::vector<Case> {
             { "Quillora.Views.MainPage.ViewModel", page, page->ViewModel() },
             { "Quillora.Views.MainPage.SettingViewModel", page, page->SettingViewModel() },
             { "Quillora.Views.MainPage.FindCommand", page, page->FindCommand() },
             { "Quillora.Views.MainPage.FindBarCloseCommand", page, page->FindBarCloseCommand() },
             { "Quillora.Views.AboutDialog.ViewModel", about, about->ViewModel() },
             { "Quillora.Views.AboutDialog.CloseDialogCommand", about, about->CloseDialogCommand() },
             { "Quillora.Views.SettingsDialog.ViewModel", settings, settings->ViewModel() },
             { "Quillora.Views.SettingsDialog.CloseDialogCommand", settings, settings->CloseDialogCommand() } }) {
        SCOPED_TRACE(longName);
        // A null here would let a getter that returns nothing pass the comparison below.
        ASSERT_NE(expected, nullptr);
        auto const member = Member(longName);
        EXPECT_EQ(member->GetValue(instance), expected);
        // The value is the one the property already holds, so the refusal comes from the missing
        // setter and not from the value.
        EXPECT_THROW(member->SetValue(instance, expected), foundation::InvalidOperationException);
    }
}

TEST_F(XamlMemberTest, AGetterGivenAnotherClassIsAnInvalidCast)
{
    auto const about = Quillora::Views::AboutDialog::Create();
    // AboutDialog has a ViewModel of its own, so a matching property name is not enough: the
    // instance must be of the member's class.
    EXPECT_THROW(Member("Quillora.Views.MainPage.ViewModel")->GetValue(about), foundation::InvalidCastException);
    EXPECT_THROW(Member("Quillora.Views.SettingsDialog.ViewModel")->GetValue(about), foundation::InvalidCastException);
    EXPECT_THROW(Member("Quillora.Views.MainPage.ViewModel")->GetValue(nullptr), foundation::NullReferenceException);
}

TEST_F(XamlMemberTest, TheConvertersEnumTypeCanBeReadAndWritten)
{
    auto const converter = std::make_shared<Quillora::Helpers::EnumToBooleanConverter>();
    auto const enumType = Member("Quillora.Helpers.EnumToBooleanConverter.EnumType");
    EXPECT_EQ(enumType->GetValue(converter), nullptr) << "unset on a new converter";

    auto const theme = foundation::Box(foundation::TypeName { &foundation::TypeOf<platform::xaml::ElementTheme>() });
    enumType->SetValue(converter, theme);
    EXPECT_EQ(converter->EnumType().Value, &foundation::TypeOf<platform::xaml::ElementTheme>());
    // The getter may return a different box from the one that was set, so the contents are
    // compared and not the pointers.
    EXPECT_TRUE(foundation::Object::Equals(enumType->GetValue(converter), theme));

    // A string is not converted, even when it spells the name of an enumeration. The cast has to
    // fail before the property is assigned, which the next check confirms.
    EXPECT_THROW(enumType->SetValue(converter, foundation::Box("ElementTheme")), foundation::InvalidCastException);
    EXPECT_EQ(converter->EnumType().Value, &foundation::TypeOf<platform::xaml::ElementTheme>()) << "unchanged";
    // Null is a valid value here: it clears the property, which then reads as it did on a new
    // converter.
    enumType->SetValue(converter, nullptr);
    EXPECT_EQ(enumType->GetValue(converter), nullptr);
    EXPECT_THROW(enumType->SetValue(Quillora::Views::MainPage::Create(), theme), foundation::InvalidCastException);
}

TEST_F(XamlMemberTest, MarkupFindsTheConverterAndSetsItsEnumTypeThroughTheApplicationsRegistry)
{
    auto const dialogType = app->GetXamlType("Quillora.Views.SettingsDialog");
    ASSERT_NE(dialogType, nullptr);
    auto const dialog = std::dynamic_pointer_cast<Quillora::Views::SettingsDialog>(dialogType->ActivateInstance());
    ASSERT_NE(dialog, nullptr);

    auto const converter = std::dynamic_pointer_cast<Quillora::Helpers::EnumToBooleanConverter>(
        dialog->Resources()->Lookup(foundation::Box("EnumToBooleanConverter")));
    ASSERT_NE(converter, nullptr) << "made from the markup's 'helpers:EnumToBooleanConverter'";
    // Nothing in this test sets the property, so the value must have been applied while the dialog
    // was being made.
    EXPECT_EQ(converter->EnumType().Value, &foundation::TypeOf<platform::xaml::ElementTheme>());
}

} // namespace
