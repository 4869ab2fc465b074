/*
 * Compares the registry with two tables of expected types and members, then looks at what its
 * caches hold after a lookup. Types can be asked for by name or by type and members by long name
 * or through their owner, and the tests require these routes to end at the same object. Misses
 * must return null and leave the caches empty, while a successful lookup also brings in base
 * types. Several tests depend on a provider that has answered nothing yet, because they check the
 * exact cache contents. The last two go through the metadata provider and the application, where
 * one shared registry has to answer.
 */
#include "RegistryTestSupport.h"

#include <quillora/Helpers/BoolToTextWrappingConverter.h>
#include <quillora/Helpers/EnumToBooleanConverter.h>
#include <quillora/Helpers/Observable.h>
#include <quillora/ViewModels/AboutViewModel.h>
#include <quillora/ViewModels/MainViewModel.h>
#include <quillora/ViewModels/NotificationBase.h>
#include <quillora/Views/AboutDialog.h>
#include <quillora/Views/MainPage.h>
#include <quillora/Views/SettingsDialog.h>
#include <quillora/Views/WhatsNewDialog.h>
#include <quillora/Views/XamlPlayground.h>
#include <quillora/XamlTypeInfo/XamlMetaDataProvider.h>
#include <quillora/XamlTypeInfo/XamlSystemBaseType.h>
#include <quillora/XamlTypeInfo/XamlUserType.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/controls/ContentControl.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/controls/UserControl.h>
#include <platform/xaml/input/ICommand.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;
using Quillora::XamlTypeInfo::XamlMetaDataProvider;
using Quillora::XamlTypeInfo::XamlSystemBaseType;
using Quillora::XamlTypeInfo::XamlTypeInfoProvider;
using Quillora::XamlTypeInfo::XamlTypeInfoProviderTestAccess;
using Quillora::XamlTypeInfo::XamlUserType;

// One expected registry entry. The last three flags are compared for user types alone, because the
// system entries throw when asked for such details.
struct TypeRow {
    char const* name;
    // Types are compared by address, so this must refer to the one static object of the type and
    // not to a copy.
    foundation::Type const& type;
    // True when the entry is a XamlUserType, false when it is a XamlSystemBaseType.
    bool user;
    char const* baseName; // null: none (or a system type, which has no answer)
    bool constructible;
    // Among the user rows this is the opposite of constructible: AboutViewModel is a stub and
    // cannot be made, while Observable is no stub and can be.
    bool stub;
    // System.Type and ICommand show that a user entry need not be local.
    bool local;
};

std::vector<TypeRow> const& TypeRows()
{
    using namespace Quillora;
    namespace controls = platform::xaml::controls;
    // Built on the first call. The language makes that initialization safe when several threads
    // arrive together, as they can in the threading test. Every base named here has a row of its
    // own, which keeps the cache count equal to the number of rows.
    static std::vector<TypeRow> const rows {
        { "Quillora.Views.AboutDialog", Views::AboutDialog::StaticType(), true, "Windows.UI.Xaml.Controls.ContentDialog", true, false, true },
        { "Windows.UI.Xaml.Controls.ContentDialog", controls::ContentDialog::StaticType(), false, nullptr, false, false, false },
        { "Windows.UI.Xaml.Controls.ContentControl", controls::ContentControl::StaticType(), false, nullptr, false, false, false },
        { "Quillora.ViewModels.AboutViewModel", ViewModels::AboutViewModel::StaticType(), true, "Quillora.Helpers.Observable", false, true, true },
        { "Quillora.Helpers.Observable", Helpers::Observable::StaticType(), true, "Object", true, false, true },
        { "Object", foundation::Object::StaticType(), false, nullptr, false, false, false },
        { "System.Windows.Input.ICommand", platform::xaml::input::ICommand::StaticType(), true, nullptr, false, true, false },
        { "Quillora.Views.MainPage", Views::MainPage::StaticType(), true, "Windows.UI.Xaml.Controls.Page", true, false, true },
        { "Windows.UI.Xaml.Controls.Page", controls::Page::StaticType(), false, nullptr, false, false, false },
        { "Windows.UI.Xaml.Controls.UserControl", controls::UserControl::StaticType(), false, nullptr, false, false, false },
        { "Quillora.ViewModels.MainViewModel", ViewModels::MainViewModel::StaticType(), true, "Quillora.ViewModels.NotificationBase", false, true, true },
        { "Quillora.ViewModels.NotificationBase", ViewModels::NotificationBase::StaticType(), true, "Object", true, false, true },
        { "Quillora.ViewModels.SettingsViewModel", ViewModels::SettingsViewModel::StaticType(), true, "Quillora.Helpers.Observable", false, true, true },
        { "Quillora.Helpers.EnumToBooleanConverter", Helpers::EnumToBooleanConverter::StaticType(), true, "Object", true, false, true },
        { "System.Type", foundation::TypeOf<foundation::TypeName>(), true, "Object", false, true, false },
        { "Quillora.Helpers.BoolToTextWrappingConverter", Helpers::BoolToTextWrappingConverter::StaticType(), true, "Object", true, false, true },
        { "Quillora.Views.SettingsDialog", Views::SettingsDialog::StaticType(), true, "Windows.UI.Xaml.Controls.ContentDialog", true, false, true },
        { "Quillora.Views.WhatsNewDialog", Views::WhatsNewDialog::StaticType(), true, "Windows.UI.Xaml.Controls.ContentDialog", true, false, true },
        { "Quillora.Views.XamlPlayground", Views::XamlPlayground::StaticType(), true, "Windows.UI.Xaml.Controls.Page", true, false, true },
    };
    return rows;
}

// One expected member. The long name is the owner's full name, a dot and the short name, and
// typeName must be a name that the type table holds.
struct MemberRow {
    char const* longName;
    char const* owner;
    char const* name;
    char const* typeName;
    bool readOnly;
};

std::vector<MemberRow> const& MemberRows()
{
    // EnumType is the one writable member; the others have no setter.
    static std::vector<MemberRow> const rows {
        { "Quillora.Views.AboutDialog.ViewModel", "Quillora.Views.AboutDialog", "ViewModel", "Quillora.ViewModels.AboutViewModel", true },
        { "Quillora.Views.AboutDialog.CloseDialogCommand", "Quillora.Views.AboutDialog", "CloseDialogCommand", "System.Windows.Input.ICommand", true },
        { "Quillora.Views.MainPage.ViewModel", "Quillora.Views.MainPage", "ViewModel", "Quillora.ViewModels.MainViewModel", true },
        { "Quillora.Views.MainPage.SettingViewModel", "Quillora.Views.MainPage", "SettingViewModel", "Quillora.ViewModels.SettingsViewModel", true },
        { "Quillora.Views.MainPage.FindCommand", "Quillora.Views.MainPage", "FindCommand", "System.Windows.Input.ICommand", true },
        { "Quillora.Views.MainPage.FindBarCloseCommand", "Quillora.Views.MainPage", "FindBarCloseCommand", "System.Windows.Input.ICommand", true },
        { "Quillora.Helpers.EnumToBooleanConverter.EnumType", "Quillora.Helpers.EnumToBooleanConverter", "EnumType", "System.Type", false },
        { "Quillora.Views.SettingsDialog.ViewModel", "Quillora.Views.SettingsDialog", "ViewModel", "Quillora.ViewModels.SettingsViewModel", true },
        { "Quillora.Views.SettingsDialog.CloseDialogCommand", "Quillora.Views.SettingsDialog", "CloseDialogCommand", "System.Windows.Input.ICommand", true },
    };
    return rows;
}

class XamlTypeInfoProviderTest : public registrytests::RegistryTest {
protected:
    std::shared_ptr<XamlTypeInfoProvider> const provider = std::make_shared<XamlTypeInfoProvider>();
};

TEST_F(XamlTypeInfoProviderTest, EveryTypeIsFoundByNameAndByTypeAsTheSameObject)
{
    for (auto const& row : TypeRows()) {
        SCOPED_TRACE(row.name);
        // The first lookup may create the entry. The later ones, by type and again by name, must
        // give back this same object.
        auto const byName = provider->GetXamlTypeByName(row.name);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->FullName(), row.name);
        EXPECT_EQ(byName->UnderlyingType().Value, &row.type);
        EXPECT_EQ(provider->GetXamlTypeByType(&row.type), byName);
        EXPECT_EQ(provider->GetXamlTypeByName(row.name), byName);

        // The cast separates the two kinds of entry: it gives null for a system type.
        auto const user = std::dynamic_pointer_cast<XamlUserType>(byName);
        EXPECT_EQ(user != nullptr, row.user);
        if (!user) {
            ASSERT_NE(std::dynamic_pointer_cast<XamlSystemBaseType>(byName), nullptr);
            // A system entry throws instead of answering null, so its null baseName in the table
            // is never compared. The loop then moves on, since the remaining checks would throw as
            // well.
            EXPECT_THROW(byName->BaseType(), foundation::NotImplementedException);
            EXPECT_THROW(byName->IsConstructible(), foundation::NotImplementedException);
            EXPECT_THROW(byName->GetMember("Content"), foundation::NotImplementedException);
            continue;
        }
        EXPECT_EQ(user->IsConstructible(), row.constructible);
        EXPECT_EQ(user->IsReturnTypeStub(), row.stub);
        EXPECT_EQ(user->IsLocalType(), row.local);
        EXPECT_FALSE(user->IsArray() || user->IsCollection() || user->IsDictionary() || user->IsMarkupExtension()
            || user->IsBindable());
        EXPECT_EQ(user->ContentProperty(), nullptr);
        EXPECT_EQ(user->ItemType(), nullptr);
        EXPECT_EQ(user->KeyType(), nullptr);
        // Comparing pointers shows that the base is the registry's own entry and not a second
        // object with the same name.
        if (row.baseName)
            EXPECT_EQ(user->BaseType(), provider->GetXamlTypeByName(row.baseName));
        else
            EXPECT_EQ(user->BaseType(), nullptr);
    }
    // The table has 19 rows, so a larger number would mean that an entry was cached twice or that
    // a type outside the table was created.
    EXPECT_EQ(XamlTypeInfoProviderTestAccess::TypesByName(*provider).size(), 19u);
    EXPECT_EQ(XamlTypeInfoProviderTestAccess::TypesByType(*provider).size(), 19u);
}

TEST_F(XamlTypeInfoProviderTest, NamesAndTypesTheTablesDoNotHoldGiveNothingAndAreNotCached)
{
    // Names must match exactly: another case, a trailing space or "System.Object" in place of
    // "Object" finds nothing. The last three have the application's prefix but no entry.
    for (char const* name : { "", "quillora.views.mainpage", "Quillora.Views.MainPage ", "System.Object",
             "Quillora.App", "Quillora.Controls.OpenDownCommandBar", "Quillora.Models.TextDataModel" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(provider->GetXamlTypeByName(name), nullptr);
    }
    EXPECT_EQ(provider->GetXamlTypeByType(&Quillora::App::StaticType()), nullptr);
    // A miss must not store a null entry under the name or type that was asked for.
    EXPECT_TRUE(XamlTypeInfoProviderTestAccess::TypesByName(*provider).empty());
    EXPECT_TRUE(XamlTypeInfoProviderTestAccess::TypesByType(*provider).empty());
}

TEST_F(XamlTypeInfoProviderTest, ATypeIsCachedAfterItsBaseTypes)
{
    struct Case {
        char const* name;
        std::vector<std::string> cached; // sorted
    };
    // Creating a type creates its bases too. AboutViewModel leaves three entries, itself,
    // Observable and Object, while MainPage leaves two, because the system type Page leads to no
    // further base. ICommand has no base and leaves one.
    for (auto const& [name, cached] : std::vector<Case> {
             { "Quillora.Views.MainPage", { "Quillora.Views.MainPage", "Windows.UI.Xaml.Controls.Page" } },
             { "Quillora.ViewModels.AboutViewModel", { "Object", "Quillora.Helpers.Observable", "Quillora.ViewModels.AboutViewModel" } },
             { "Quillora.ViewModels.MainViewModel", { "Object", "Quillora.ViewModels.MainViewModel", "Quillora.ViewModels.NotificationBase" } },
             { "System.Windows.Input.ICommand", { "System.Windows.Input.ICommand" } },
         }) {
        SCOPED_TRACE(name);
        // A new provider for each case keeps Object, cached by one case, from showing up in the
        // next.
        auto const fresh = std::make_shared<XamlTypeInfoProvider>();
        ASSERT_NE(fresh->GetXamlTypeByName(name), nullptr);
        EXPECT_EQ(XamlTypeInfoProviderTestAccess::TypesByName(*fresh), cached);
        EXPECT_EQ(XamlTypeInfoProviderTestAccess::TypesByType(*fresh), cached) << "both caches, whichever way it was asked";
    }
}

TEST_F(XamlTypeInfoProviderTest, ANullTypeIsAnErrorThatLeavesTheRegistryUsable)
{
    // Null is a mistake by the caller and throws, unlike an unknown type, for which the lookup
    // returns null.
    EXPECT_THROW(provider->GetXamlTypeByType(nullptr), foundation::ArgumentNullException);

    // From another thread: a lock left taken would keep it waiting.
    auto found = std::async(std::launch::async, [provider = provider] {
        return provider->GetXamlTypeByName("Quillora.Views.MainPage");
    });
    ASSERT_EQ(found.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(found.get(), nullptr);
}

TEST_F(XamlTypeInfoProviderTest, EveryMemberIsFoundByLongNameAndThroughItsType)
{
    for (auto const& row : MemberRows()) {
        SCOPED_TRACE(row.longName);
        auto const member = provider->GetMemberByLongName(row.longName);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->Name(), row.name);
        // The member's type is the registry's entry itself, so pointer equality holds whether it
        // is reached through the member or by name.
        EXPECT_EQ(member->Type(), provider->GetXamlTypeByName(row.typeName));
        EXPECT_EQ(member->IsReadOnly(), row.readOnly);
        EXPECT_FALSE(member->IsAttachable());
        EXPECT_FALSE(member->IsDependencyProperty());
        EXPECT_EQ(member->TargetType(), nullptr);
        EXPECT_EQ(provider->GetMemberByLongName(row.longName), member);
        // The owner looks its members up in the same registry, so the short name leads to the
        // object already found by long name.
        EXPECT_EQ(provider->GetXamlTypeByName(row.owner)->GetMember(row.name), member);
    }
    // The type exists but has no members, so the answer is null and not an exception. The next
    // line shows that short names are case-sensitive.
    EXPECT_EQ(provider->GetXamlTypeByName("Quillora.Views.WhatsNewDialog")->GetMember("ViewModel"), nullptr);
    EXPECT_EQ(provider->GetXamlTypeByName("Quillora.Views.MainPage")->GetMember("viewModel"), nullptr);
}

TEST_F(XamlTypeInfoProviderTest, UnknownMemberNamesGiveNothing)
{
    // The second name joins a known type to a member it lacks, and "Quillora.Views.MainPage.Text"
    // does the same for a type that has other members. A short name alone is not enough either.
    for (char const* name : { "", "Quillora.Views.WhatsNewDialog.ViewModel", "quillora.views.mainpage.viewmodel",
             "Quillora.Views.MainPage.Text", "ViewModel" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(provider->GetMemberByLongName(name), nullptr);
    }
    EXPECT_TRUE(XamlTypeInfoProviderTestAccess::Members(*provider).empty());
}

TEST_F(XamlTypeInfoProviderTest, AMemberLookupMakesItsOwnerButNotItsOwnType)
{
    auto const member = provider->GetMemberByLongName("Quillora.Views.SettingsDialog.ViewModel");
    ASSERT_NE(member, nullptr);
    // The owner brings its base class with it, which makes two entries. The view model is not
    // among them, because the member resolves its type on demand.
    std::vector<std::string> const owners { "Quillora.Views.SettingsDialog", "Windows.UI.Xaml.Controls.ContentDialog" };
    EXPECT_EQ(XamlTypeInfoProviderTestAccess::TypesByName(*provider), owners);

    // Reading Type adds SettingsViewModel, Observable and Object to the two entries above, which
    // gives the five expected below.
    EXPECT_EQ(member->Type()->FullName(), "Quillora.ViewModels.SettingsViewModel");
    EXPECT_EQ(XamlTypeInfoProviderTestAccess::TypesByName(*provider).size(), 5u)
        << "the member's type and its bases, once its Type is read";
}

TEST_F(XamlTypeInfoProviderTest, LookupsFromSeveralThreadsGiveTheSameObjects)
{
    auto const metadata = std::make_shared<XamlMetaDataProvider>();
    constexpr int threadCount = 8;
    // Both outer vectors get their full size before a thread starts. Each thread appends to its
    // own slot, so the test needs no lock and the outer storage never moves.
    std::vector<std::vector<std::shared_ptr<markup::IXamlType>>> types(threadCount);
    std::vector<std::vector<std::shared_ptr<markup::IXamlMember>>> members(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The index is copied because the loop changes it while threads run. The rest can be
        // captured by reference, since the threads are joined before those variables go away.
        threads.emplace_back([&, t] {
            auto const& rows = TypeRows();
            // Half ask by name, half by type, each from its own starting row.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // With 19 rows the eight threads start at rows 0, 5, 10, 15, 1, 6, 11 and 16, so
                // different types are being created at the same time. The remainder wraps the
                // index, and every thread still visits all rows.
                auto const& row = rows[(i + static_cast<std::size_t>(t) * 5) % rows.size()];
                types[t].push_back(t % 2 ? metadata->GetXamlType(row.type) : metadata->GetXamlType(row.name));
            }
            for (auto const& row : MemberRows())
                members[t].push_back(metadata->GetXamlType(row.owner)->GetMember(row.name));
        });
    }
    // The results may be read only after every thread has finished, because nothing else
    // synchronizes access to them.
    for (auto& thread : threads)
        thread.join();

    for (int t = 0; t < threadCount; ++t) {
        SCOPED_TRACE(t);
        for (std::size_t i = 0; i < TypeRows().size(); ++i) {
            // The same formula as in the thread, so that result i is matched with the row it was
            // asked for.
            auto const& row = TypeRows()[(i + static_cast<std::size_t>(t) * 5) % TypeRows().size()];
            ASSERT_NE(types[t][i], nullptr);
            EXPECT_EQ(types[t][i], metadata->GetXamlType(row.name)) << row.name;
        }
        EXPECT_EQ(members[t], members[0]);
    }
    // The other lists were compared with this one, so checking it for null covers them too.
    for (auto const& member : members[0])
        EXPECT_NE(member, nullptr);
}

TEST_F(XamlTypeInfoProviderTest, TheApplicationAnswersThroughOneRegistry)
{
    auto const page = app->GetXamlType("Quillora.Views.MainPage");
    ASSERT_NE(page, nullptr);
    // Separate registries would create separate objects for MainPage, so equal pointers show that
    // the name, the type and the metadata provider all lead to one registry.
    EXPECT_EQ(app->GetXamlType(Quillora::Views::MainPage::StaticType()), page);
    EXPECT_EQ(app->MetadataProvider()->GetXamlType("Quillora.Views.MainPage"), page)
        << "the platform asks the application object itself";
    EXPECT_EQ(app->GetXamlType(""), nullptr);
    EXPECT_TRUE(app->GetXmlnsDefinitions().empty());
    EXPECT_TRUE(XamlMetaDataProvider().GetXmlnsDefinitions().empty());
}

} // namespace
