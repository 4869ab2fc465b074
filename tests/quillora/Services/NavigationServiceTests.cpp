/*
 * Drives the static navigation service against frames under a headless fixture and checks when it
 * navigates, which frame it is bound to and which events it hands on. A request goes from the
 * service to the bound frame, the application supplies the metadata whose factory makes the page,
 * and the result shows as the frame's content and as events. The binding is state of the whole
 * process, so a test that needs another frame must unbind the service or set the frame explicitly.
 */
#include <quillora/Services/NavigationService.h>

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/Window.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/markup/IXamlMember.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>
#include <platform/xaml/markup/IXamlType.h>

#include <support/ConstructibleXamlType.h>
#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Quillora::Services::NavigationService;
using platform::xaml::controls::Frame;
using platform::xaml::controls::Page;
namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;
namespace navigation = platform::xaml::navigation;

namespace {

class MainPage : public Page {
public:
    PLATFORM_OBJECT_TYPE("NavigationServiceTests.MainPage", Page)
};

// Derives from MainPage so that the table below can tell an exact type comparison from an "is a"
// check: a service using the latter would treat this page and MainPage as the same one.
class DerivedMainPage final : public MainPage {
public:
    PLATFORM_OBJECT_TYPE("NavigationServiceTests.DerivedMainPage", MainPage)
};

class OtherPage final : public Page {
public:
    PLATFORM_OBJECT_TYPE("NavigationServiceTests.OtherPage", Page)
};

using PageType = testsupport::ConstructibleXamlType;

// Knows the three test pages; any other type cannot be made, so navigating to it fails.
class TestApplication final : public platform::xaml::Application, public markup::IXamlMetadataProvider {
public:
    // Types are matched exactly, so the derived page needs its own branch. Each returned type
    // carries a factory that makes a new page per call, which is why a repeated navigation to one
    // type can be recognised by a changed content object.
    std::shared_ptr<markup::IXamlType> GetXamlType(foundation::Type const& type) override
    {
        if (type == MainPage::StaticType())
            return std::make_shared<PageType>(type, [] { return std::make_shared<MainPage>(); });
        if (type == DerivedMainPage::StaticType())
            return std::make_shared<PageType>(type, [] { return std::make_shared<DerivedMainPage>(); });
        if (type == OtherPage::StaticType())
            return std::make_shared<PageType>(type, [] { return std::make_shared<OtherPage>(); });
        return nullptr;
    }
    // Resolves the name to a descriptor and hands it to the other overload, so both lookups know
    // the same pages. A name without a descriptor gives nullptr, just like an unknown type.
    std::shared_ptr<markup::IXamlType> GetXamlType(std::string fullName) override
    {
        auto const* type = foundation::Type::FindByFullName(fullName);
        return type ? GetXamlType(*type) : nullptr;
    }
    std::vector<markup::XmlnsDefinition> GetXmlnsDefinitions() override { return {}; }
};

// The service binds itself to a frame for the rest of the process; each test
// starts and ends unbound, with a frame of its own in a fresh window.
class NavigationServiceTests : public testsupport::HeadlessTest {
protected:
    NavigationServiceTests()
        : _application(std::make_shared<TestApplication>())
    {
        NavigationService::Frame(nullptr);
    }
    // The body of a destructor runs before the members go, so the service lets go of its frame
    // while the application and its scope still exist.
    ~NavigationServiceTests() override { NavigationService::Frame(nullptr); }

    // Each call replaces the window's content. The service is not told: it looks for the frame
    // itself when it is unbound, and a frame it already holds stays bound.
    std::shared_ptr<Frame> PutFrameInWindow()
    {
        auto frame = std::make_shared<Frame>();
        platform::xaml::Window::Current()->Content(frame);
        return frame;
    }

    // The TypeName holds the address of the descriptor, so pass one that outlives it, such as the
    // result of StaticType().
    static foundation::TypeName TypeOf(foundation::Type const& type) { return { &type }; }

private:
    // Must stay declared before the scope, which is initialised from it; members are built in
    // declaration order and destroyed in reverse, so the scope ends first.
    std::shared_ptr<TestApplication> _application;
    platform::xaml::Application::CurrentScope _applicationScope { _application };
};

} // namespace

TEST_F(NavigationServiceTests, RefusesOnlyTheSamePageWithAnAbsentOrEqualParameter)
{
    // Objects without an equality of their own (like the platform's files)
    // are the same parameter only when they are the same object.
    auto const file = std::make_shared<foundation::Object>();
    // A second plain object with nothing to tell it from the first except its identity, so
    // navigating with it after the first one must count as a new parameter.
    auto const sameFileAgain = std::make_shared<foundation::Object>();
    auto const& main = MainPage::StaticType();
    auto const& other = OtherPage::StaticType();
    auto const& derived = DerivedMainPage::StaticType();

    // One call and its expected outcome. For GoBack, Page is the page expected afterwards,
    // Parameter is not read, and Navigates must be true for the content to be checked as changed.
    struct Step {
        enum Kind { Navigate, GoBack } Kind;
        foundation::Type const* Page;
        foundation::IInspectable Parameter;
        bool Navigates;
    };
    struct Case {
        char const* Name;
        std::vector<Step> Steps;
    };
    // The record under test is the parameter of the last accepted Navigate. With "a", "b", "b",
    // "a" the third step is refused because "b" is recorded, and the fourth passes because "a"
    // differs from it. In the last case the page reached by going back was opened with "a", yet
    // "a" is accepted again, since the record still says "none" from the second step.
    Case const cases[] = {
        { "the first navigation of an empty frame, without a parameter", { { Step::Navigate, &main, nullptr, true } } },
        { "the first navigation of an empty frame, with a parameter", { { Step::Navigate, &main, foundation::Box("a"), true } } },
        { "an equal text (another object)",
            { { Step::Navigate, &main, foundation::Box("a"), true }, { Step::Navigate, &main, foundation::Box("a"), false } } },
        { "a different text is recorded",
            { { Step::Navigate, &main, foundation::Box("a"), true }, { Step::Navigate, &main, foundation::Box("b"), true },
                { Step::Navigate, &main, foundation::Box("b"), false }, { Step::Navigate, &main, foundation::Box("a"), true } } },
        { "texts compare case-sensitively",
            { { Step::Navigate, &main, foundation::Box("a"), true }, { Step::Navigate, &main, foundation::Box("A"), true } } },
        { "no parameter to the page shown, even after a file",
            { { Step::Navigate, &main, file, true }, { Step::Navigate, &main, nullptr, false } } },
        { "a refusal records nothing",
            { { Step::Navigate, &main, foundation::Box("a"), true }, { Step::Navigate, &main, nullptr, false },
                { Step::Navigate, &main, foundation::Box("a"), false } } },
        { "objects by identity",
            { { Step::Navigate, &main, file, true }, { Step::Navigate, &main, file, false },
                { Step::Navigate, &main, sameFileAgain, true } } },
        { "another page, whatever the parameter",
            { { Step::Navigate, &main, foundation::Box("a"), true }, { Step::Navigate, &other, foundation::Box("a"), true },
                { Step::Navigate, &other, nullptr, false } } },
        { "a derived page is another page",
            { { Step::Navigate, &main, foundation::Box("a"), true }, { Step::Navigate, &derived, foundation::Box("a"), true },
                { Step::Navigate, &main, nullptr, true } } },
        { "another page without a parameter records none, and going back records nothing",
            { { Step::Navigate, &main, foundation::Box("a"), true }, { Step::Navigate, &other, nullptr, true },
                { Step::GoBack, &main, nullptr, true }, { Step::Navigate, &main, foundation::Box("a"), true } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the service would keep the frame of the previous case, and that frame's
        // page and history would decide the first step.
        NavigationService::Frame(nullptr);
        auto const frame = PutFrameInWindow();
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            auto const& step = c.Steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            auto const before = frame->Content();
            if (step.Kind == Step::GoBack) {
                ASSERT_TRUE(NavigationService::CanGoBack());
                NavigationService::GoBack();
            } else {
                EXPECT_EQ(NavigationService::Navigate(TypeOf(*step.Page), step.Parameter), step.Navigates);
            }
            // Holds for refused steps too: the first step of each case navigates, so a page is on
            // show from then on.
            ASSERT_NE(frame->Content(), nullptr);
            if (step.Navigates) {
                // The object is compared as well as the type: going from MainPage with "a" to
                // MainPage with "b" leaves the type as it was, and only a new page object proves
                // that a navigation took place.
                EXPECT_NE(frame->Content(), before);
                EXPECT_EQ(&frame->Content()->GetType(), step.Page);
            } else {
                EXPECT_EQ(frame->Content(), before) << "nothing happened";
            }
        }
    }
}

TEST_F(NavigationServiceTests, FindsTheFrameOnceItIsInTheWindowAndKeepsIt)
{
    EXPECT_EQ(NavigationService::Frame(), nullptr);
    EXPECT_FALSE(NavigationService::CanGoBack());
    EXPECT_FALSE(NavigationService::CanGoForward());
    // With no frame to be found Navigate throws; the result false is kept for a navigation that
    // was refused or failed.
    EXPECT_THROW(NavigationService::Navigate(TypeOf(MainPage::StaticType())), foundation::InvalidOperationException);

    auto const frame = PutFrameInWindow();
    int forwarded = 0;
    // The handler is added before the first read that finds the frame, and the count of one below
    // shows that it is connected once all the same.
    auto const token = NavigationService::Navigated([&](auto const&, auto const&) { ++forwarded; });
    EXPECT_EQ(NavigationService::Frame(), frame) << "the next read binds the frame now in place";
    EXPECT_TRUE(NavigationService::Navigate<MainPage>());
    EXPECT_EQ(forwarded, 1);

    // Puts a second frame in the window in place of the first; the service must not follow it.
    PutFrameInWindow();
    EXPECT_EQ(NavigationService::Frame(), frame) << "once found, the frame is kept";
    // Handing the token back removes the handler. It captures a local by reference and the service
    // outlives the test, so it must be gone before the function returns.
    NavigationService::Navigated(token);
}

TEST_F(NavigationServiceTests, PassesTheFramesEventsOnUnchanged)
{
    auto const frame = PutFrameInWindow();
    std::shared_ptr<navigation::NavigationEventArgs> raised;
    // Listens on the frame directly to get hold of the original event arguments; the service must
    // pass on this very object, not a copy.
    frame->Navigated([&](auto const&, auto const& e) { raised = e; });
    std::vector<std::pair<foundation::IInspectable, std::shared_ptr<navigation::NavigationEventArgs>>> navigated;
    auto const navigatedToken
        = NavigationService::Navigated([&](auto const& sender, auto const& e) { navigated.emplace_back(sender, e); });
    std::vector<std::pair<foundation::IInspectable, std::shared_ptr<navigation::NavigationFailedEventArgs>>> failed;
    auto const failedToken = NavigationService::NavigationFailed([&](auto const& sender, auto const& e) {
        failed.emplace_back(sender, e);
        // The failure is marked as handled here, and the Navigate call below is then expected to
        // return false.
        e->Handled(true);
    });

    auto const parameter = foundation::Box("a");
    ASSERT_TRUE(NavigationService::Navigate(TypeOf(MainPage::StaticType()), parameter));
    ASSERT_EQ(navigated.size(), 1u);
    EXPECT_EQ(navigated[0].first, frame);
    EXPECT_EQ(navigated[0].second, raised);
    EXPECT_EQ(navigated[0].second->Parameter(), parameter);

    // A page nobody can make: the frame reports the failure, the service passes it on.
    EXPECT_FALSE(NavigationService::Navigate(TypeOf(foundation::Object::StaticType())));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].first, frame);
    EXPECT_EQ(failed[0].second->SourcePageType().Value, &foundation::Object::StaticType());
    EXPECT_EQ(navigated.size(), 1u);

    NavigationService::Navigated(navigatedToken);
    NavigationService::NavigationFailed(failedToken);
    // Goes to a different page on purpose: MainPage without a parameter is already on show and
    // would be refused, which would prove nothing about the removed handlers.
    EXPECT_TRUE(NavigationService::Navigate<OtherPage>()) << "without subscribers the frame's events go nowhere";
    EXPECT_EQ(navigated.size(), 1u);
}

TEST_F(NavigationServiceTests, SettingTheFrameMovesTheSubscriptionsExactlyOnce)
{
    // Neither frame is put in the window: setting a frame on the service is enough to bind it.
    auto const first = std::make_shared<Frame>();
    auto const second = std::make_shared<Frame>();
    int forwarded = 0;
    auto const token = NavigationService::Navigated([&](auto const&, auto const&) { ++forwarded; });

    NavigationService::Frame(first);
    NavigationService::Frame(first);
    // Navigates on the frame itself, past the service, so the count depends on the service's
    // subscription alone. Two subscriptions would make it 2.
    first->Navigate(TypeOf(MainPage::StaticType()));
    EXPECT_EQ(forwarded, 1) << "subscribed once, however often set";

    NavigationService::Frame(second);
    first->Navigate(TypeOf(OtherPage::StaticType()));
    EXPECT_EQ(forwarded, 1) << "the old frame is no longer heard";
    // The second frame is still empty, so MainPage is accepted, and its event raises the count
    // from 1 to 2.
    EXPECT_TRUE(NavigationService::Navigate<MainPage>());
    EXPECT_EQ(second->Content()->GetType(), MainPage::StaticType());
    EXPECT_EQ(forwarded, 2);
    NavigationService::Navigated(token);
}

TEST_F(NavigationServiceTests, GoesBackAndForwardThroughTheFrame)
{
    PutFrameInWindow();
    // After these two calls MainPage lies on the back stack and the forward stack is empty. GoBack
    // moves OtherPage to the forward stack and GoForward takes it off again, which is why one more
    // GoForward has to throw.
    ASSERT_TRUE(NavigationService::Navigate<MainPage>(foundation::Box("a")));
    ASSERT_TRUE(NavigationService::Navigate<OtherPage>());
    EXPECT_TRUE(NavigationService::CanGoBack());
    EXPECT_FALSE(NavigationService::CanGoForward());
    NavigationService::GoBack();
    EXPECT_EQ(NavigationService::Frame()->Content()->GetType(), MainPage::StaticType());
    EXPECT_TRUE(NavigationService::CanGoForward());
    NavigationService::GoForward();
    EXPECT_EQ(NavigationService::Frame()->Content()->GetType(), OtherPage::StaticType());
    // An empty stack is the frame's business.
    EXPECT_THROW(NavigationService::GoForward(), foundation::InvalidOperationException);
}
