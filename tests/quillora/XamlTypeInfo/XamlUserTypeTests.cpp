/*
 * Exercises the type entries themselves: turning text into values, registering names, finding
 * members and making objects. Entries come either from a provider, for the application's real
 * types, or from Enumeration, which builds one by hand and fills in its values. Both kinds are
 * changed during tests, by adding names or a parser, which is why every test has its own provider.
 * The refusals matter as much as the results, since an operation that a type does not support has
 * to throw.
 */
#include "RegistryTestSupport.h"

#include <quillora/Views/MainPage.h>
#include <quillora/Views/WhatsNewDialog.h>
#include <quillora/XamlTypeInfo/XamlUserType.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace foundation = platform::foundation;
using Quillora::XamlTypeInfo::XamlTypeInfoProvider;
using Quillora::XamlTypeInfo::XamlUserType;

class XamlUserTypeTest : public registrytests::RegistryTest {
protected:
    std::shared_ptr<XamlTypeInfoProvider> const provider = std::make_shared<XamlTypeInfoProvider>();

    // Gives null for a system type as well as for an unknown name, because the cast to
    // XamlUserType fails.
    std::shared_ptr<XamlUserType> UserType(char const* name) const
    {
        return std::dynamic_pointer_cast<XamlUserType>(provider->GetXamlTypeByName(name));
    }

    // A type with the values A = 1 and B = 2, added in that order.
    std::shared_ptr<XamlUserType> Enumeration() const
    {
        // Built directly and not looked up, so the provider's tables need not know the name.
        auto type = std::make_shared<XamlUserType>(provider, "Tests.Letters", nullptr, nullptr);
        type->AddEnumValue("A", foundation::Box(std::int32_t { 1 }));
        type->AddEnumValue("B", foundation::Box(std::int32_t { 2 }));
        return type;
    }
};

TEST_F(XamlUserTypeTest, EnumerationTextIsReadAsNamesAndNumbersOredTogether)
{
    struct Case {
        char const* text;
        std::int32_t value;
    };
    auto const type = Enumeration();
    // The text is split at commas, and each part is trimmed and read as a name in any case or as a
    // number. The parts are combined with OR: "A, B" is 1 | 2 = 3 and "A,4" is 1 | 4 = 5. Unknown
    // names and empty parts add nothing, so "C" gives 0 and "A,,B" still gives 3.
    for (auto const& [text, value] : std::vector<Case> {
             { "A", 1 }, { "A, B", 3 }, { " B ", 2 }, { "a", 1 }, { "4", 4 }, { "A,4", 5 }, { "-1", -1 }, { "+2", 2 },
             { "", 0 }, { "C", 0 }, { "A,,B", 3 }, { "2147483647", 2147483647 } }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(foundation::Unbox<std::int32_t>(type->CreateFromString(text)), value);
    }
    // The limit is that of a signed 32-bit number: 2147483647 is accepted above, and one more
    // throws, even after a valid first part.
    EXPECT_THROW(type->CreateFromString("12345678901"), foundation::OverflowException);
    EXPECT_THROW(type->CreateFromString("A, 2147483648"), foundation::OverflowException);
}

TEST_F(XamlUserTypeTest, ATypeWithoutValuesOrParserCannotBeReadFromText)
{
    auto const page = UserType("Quillora.Views.MainPage");
    ASSERT_NE(page, nullptr);
    // Caught by hand because the contents matter: the message carries the rejected text and the
    // parameter name the type's full name.
    try {
        page->CreateFromString("Dark");
        FAIL() << "no ArgumentException";
    } catch (foundation::ArgumentException const& error) {
        EXPECT_EQ(error.Message(), "Dark");
        EXPECT_EQ(error.ParamName(), "Quillora.Views.MainPage");
    }

    // The same entry that just refused text now accepts it, so the parser alone makes the
    // difference.
    page->CreateFromStringMethod([](std::string const& text) { return foundation::Box(text + "!"); });
    EXPECT_EQ(foundation::Unbox<std::string>(page->CreateFromString("parsed")), "parsed!") << "a parser comes first";
}

TEST_F(XamlUserTypeTest, NamesAddedTwiceAreRefusedAndTheFirstEntryStays)
{
    auto const type = Enumeration();
    // The second value differs from the first, so the next line can tell whether the entry was
    // overwritten: it must still read 1 and not 8.
    EXPECT_THROW(type->AddEnumValue("A", foundation::Box(std::int32_t { 8 })), foundation::ArgumentException);
    EXPECT_EQ(foundation::Unbox<std::int32_t>(type->CreateFromString("A")), 1);

    type->AddMemberName("Text");
    EXPECT_THROW(type->AddMemberName("Text"), foundation::ArgumentException);
}

TEST_F(XamlUserTypeTest, GetMemberOnlyKnowsTheTypesOwnShortNames)
{
    auto const page = UserType("Quillora.Views.MainPage");
    auto const viewModel = page->GetMember("ViewModel");
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(viewModel, provider->GetMemberByLongName("Quillora.Views.MainPage.ViewModel"));
    EXPECT_EQ(page->GetMember("CloseDialogCommand"), nullptr) << "another type's member";
    EXPECT_EQ(UserType("Quillora.Views.WhatsNewDialog")->GetMember("ViewModel"), nullptr) << "no members at all";
}

TEST_F(XamlUserTypeTest, ConstructibleTypesMakeANewObjectEveryTime)
{
    auto const page = UserType("Quillora.Views.MainPage");
    auto const first = std::dynamic_pointer_cast<Quillora::Views::MainPage>(page->ActivateInstance());
    auto const second = std::dynamic_pointer_cast<Quillora::Views::MainPage>(page->ActivateInstance());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Activation must not hand out a cached object, although the type entry that makes it is
    // itself cached.
    EXPECT_NE(first, second);
    EXPECT_NE(first->FindName("txtContent"), nullptr) << "made complete, its markup loaded";

    auto const dialog = UserType("Quillora.Views.WhatsNewDialog")->ActivateInstance();
    EXPECT_NE(std::dynamic_pointer_cast<Quillora::Views::WhatsNewDialog>(dialog), nullptr);

    auto const viewModel = UserType("Quillora.ViewModels.MainViewModel");
    EXPECT_FALSE(viewModel->IsConstructible());
    // Being unsupported is reported by an exception. A null result or an ignored call would hide
    // the mistake from the caller.
    EXPECT_THROW(viewModel->ActivateInstance(), foundation::InvalidOperationException);
    EXPECT_THROW(viewModel->AddToVector(nullptr, nullptr), foundation::InvalidOperationException);
    EXPECT_THROW(viewModel->AddToMap(nullptr, nullptr, nullptr), foundation::InvalidOperationException);
}

} // namespace
