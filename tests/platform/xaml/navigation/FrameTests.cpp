/*
 * Checks how a Frame moves between pages, keeps its back and forward stacks and reports failures.
 * The fixture registers page types with factories that create the pages. Page hooks and the
 * Navigated handler write to one shared log, so a test can check their order across both. A test
 * that looks at only part of a sequence has to clear the log first.
 */
#include "../XamlTestApplication.h"

#include <platform/foundation/Exceptions.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/controls/Frame.h>
#include <platform/xaml/controls/Page.h>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml;
using namespace platform::xaml::controls;
using namespace platform::xaml::navigation;
using platformtests::TestXamlType;

namespace {

// Pages come from factories that take no arguments, so their hooks reach the current fixture's log
// through this pointer. It is null while no fixture exists, and Note then drops the entry.
std::vector<std::string>* journal = nullptr;

void Note(std::string entry)
{
    if (journal)
        journal->push_back(std::move(entry));
}

std::string ModeName(NavigationMode mode)
{
    switch (mode) {
    case NavigationMode::New:
        return "new";
    case NavigationMode::Back:
        return "back";
    case NavigationMode::Forward:
        return "forward";
    case NavigationMode::Refresh:
        return "refresh";
    }
    return "?";
}

// Records its navigation hooks; checks that Content is already set when
// OnNavigatedTo runs.
template<char Letter>
class RecordingPage : public Page {
public:
    // The letter completes the type name, giving for example QuilloraTests.Views.PageA, which must
    // match the name under which the class is registered. Each instantiation has its own static
    // Type.
    static Type const& StaticType()
    {
        static Type const type(std::string("QuilloraTests.Views.Page") + Letter, &Page::StaticType());
        return type;
    }
    Type const& GetType() const override { return StaticType(); }

    std::shared_ptr<NavigationEventArgs> LastNavigatedTo;

protected:
    void OnNavigatedTo(std::shared_ptr<NavigationEventArgs> e) override
    {
        LastNavigatedTo = e;
        auto const frame = Frame();
        // "shown" means the page has a frame and is already that frame's content at this moment; a
        // page without a frame logs "not shown".
        Note(std::string("to ") + Letter + " " + ModeName(e->NavigationMode())
            + (frame && frame->Content().get() == static_cast<Object*>(this) ? " shown" : " not shown"));
    }
    void OnNavigatedFrom(std::shared_ptr<NavigationEventArgs> e) override
    {
        Note(std::string("from ") + Letter + " " + ModeName(e->NavigationMode()));
    }
};

using PageA = RecordingPage<'A'>;
using PageB = RecordingPage<'B'>;
using PageC = RecordingPage<'C'>;

class BrokenPage final : public Page {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.Views.BrokenPage", Page)
};

class UnregisteredPage final : public Page {
public:
    PLATFORM_OBJECT_TYPE("QuilloraTests.Views.UnregisteredPage", Page)
};

class FrameTests : public platformtests::XamlTest {
protected:
    FrameTests()
    {
        journal = &log;
        application->Add(std::make_shared<TestXamlType>(
            "QuilloraTests.Views.PageA", &PageA::StaticType(), [] { return std::make_shared<PageA>(); }));
        application->Add(std::make_shared<TestXamlType>(
            "QuilloraTests.Views.PageB", &PageB::StaticType(), [] { return std::make_shared<PageB>(); }));
        // The factory throws, so this type is found but no page can be made. UnregisteredPage gets
        // no entry at all, which gives navigation a second way to fail.
        application->Add(std::make_shared<TestXamlType>("QuilloraTests.Views.BrokenPage", &BrokenPage::StaticType(),
            []() -> IInspectable { throw InvalidOperationException("the page's markup is broken"); }));
        frame->Navigated([this](IInspectable const& sender, std::shared_ptr<NavigationEventArgs> const& e) {
            EXPECT_EQ(sender, frame);
            EXPECT_EQ(frame->Content(), e->Content()) << "Content is set before Navigated";
            log.push_back("navigated " + std::string(e->SourcePageType().Value->Name()) + " " + ModeName(e->NavigationMode()));
        });
    }
    // Runs before log and frame are destroyed, so a hook called during teardown finds null and
    // writes nothing.
    ~FrameTests() override { journal = nullptr; }

    template<class T>
    static TypeName Of()
    {
        return { &T::StaticType() };
    }

    // Gives null when the content is of another type, so it also serves as a check of which page
    // is shown.
    template<class T>
    std::shared_ptr<T> Shown() const
    {
        return std::dynamic_pointer_cast<T>(frame->Content());
    }

    std::vector<std::string> log;
    std::shared_ptr<Frame> frame = std::make_shared<Frame>();
};

TEST_F(FrameTests, NavigateShowsANewPageThenRaisesNavigated)
{
    EXPECT_TRUE(frame->Navigate(Of<PageA>(), Box("launch args")));

    auto const page = Shown<PageA>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Frame(), frame);
    ASSERT_TRUE(page->LastNavigatedTo);
    EXPECT_EQ(UnboxText(page->LastNavigatedTo->Parameter()), "launch args");
    EXPECT_EQ(page->LastNavigatedTo->Content(), page);
    EXPECT_EQ(frame->CurrentSourcePageType(), Of<PageA>());
    EXPECT_FALSE(frame->CanGoBack());
    // The page is told before the frame's Navigated handler. No "from" entry appears, as there was
    // no earlier page.
    EXPECT_THAT(log, testing::ElementsAre("to A new shown", "navigated PageA new"));
}

TEST_F(FrameTests, BackAndForwardRestorePagesWithTheirParameters)
{
    auto const file = std::make_shared<Object>();
    frame->Navigate(Of<PageA>(), file);
    auto const first = Shown<PageA>();
    frame->Navigate(Of<PageB>());
    EXPECT_TRUE(frame->CanGoBack());
    EXPECT_EQ(frame->BackStackDepth(), 1u);
    EXPECT_EQ(frame->BackStack().back()->SourcePageType(), Of<PageA>());
    // Drops the entries of the two opening navigations, so the later check covers GoBack alone.
    log.clear();

    frame->GoBack();
    auto const again = Shown<PageA>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first) << "a page without caching is made anew";
    EXPECT_EQ(again->LastNavigatedTo->Parameter(), file);
    EXPECT_FALSE(frame->CanGoBack());
    EXPECT_TRUE(frame->CanGoForward());
    EXPECT_THAT(log, testing::ElementsAre("from B back", "to A back shown", "navigated PageA back"));

    frame->GoForward();
    EXPECT_TRUE(Shown<PageB>());
    EXPECT_EQ(Shown<PageB>()->LastNavigatedTo->NavigationMode(), NavigationMode::Forward);
    EXPECT_TRUE(frame->CanGoBack());
    EXPECT_FALSE(frame->CanGoForward());

    // Returning to A leaves B on the forward stack; navigating to B anew then clears it and puts A
    // on the back stack, which gives depth 1.
    frame->GoBack();
    frame->Navigate(Of<PageB>());
    EXPECT_FALSE(frame->CanGoForward()) << "a new navigation drops the forward stack";
    EXPECT_EQ(frame->BackStackDepth(), 1u);
}

TEST_F(FrameTests, EmptyStacksAndANullTypeAreRefused)
{
    EXPECT_THROW(frame->GoBack(), InvalidOperationException);
    EXPECT_THROW(frame->GoForward(), InvalidOperationException);
    EXPECT_THROW(frame->Navigate(TypeName {}), ArgumentNullException);
}

TEST_F(FrameTests, AFailureThatAHandlerHandlesLeavesTheFrameAsItWas)
{
    frame->Navigate(Of<PageA>());
    auto const shown = Shown<PageA>();
    std::vector<std::string> failures;
    frame->NavigationFailed([&](IInspectable const&, std::shared_ptr<NavigationFailedEventArgs> const& e) {
        failures.push_back(std::string(e->SourcePageType().Value->Name()) + ": " + DescribeException(e->Exception()));
        // Marking the event as handled makes Navigate return false instead of throwing.
        e->Handled(true);
    });

    EXPECT_FALSE(frame->Navigate(Of<BrokenPage>()));
    EXPECT_FALSE(frame->Navigate(Of<UnregisteredPage>()));

    EXPECT_EQ(Shown<PageA>(), shown);
    EXPECT_FALSE(frame->CanGoBack());
    EXPECT_EQ(frame->CurrentSourcePageType(), Of<PageA>());
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], "BrokenPage: the page's markup is broken");
    EXPECT_THAT(failures[1], testing::HasSubstr("UnregisteredPage"));
}

TEST_F(FrameTests, AnUnhandledFailureIsThrownOutOfNavigate)
{
    int raised = 0;
    // Counts the event without handling it, so the factory's exception still reaches the caller of
    // Navigate.
    frame->NavigationFailed([&](IInspectable const&, std::shared_ptr<NavigationFailedEventArgs> const&) { ++raised; });

    EXPECT_THROW(frame->Navigate(Of<BrokenPage>()), InvalidOperationException);
    EXPECT_EQ(raised, 1);
    // Nothing was shown before, so the frame stays empty.
    EXPECT_EQ(frame->Content(), nullptr);
}

TEST_F(FrameTests, ANavigatingHandlerCanCancel)
{
    frame->Navigate(Of<PageA>());
    frame->Navigating([](IInspectable const&, std::shared_ptr<NavigatingCancelEventArgs> const& e) {
        // Cancels only for PageB. A cancelled Navigate returns false, keeps the current page and
        // adds no entry to the back stack.
        if (e->SourcePageType() == TypeName { &PageB::StaticType() })
            e->Cancel(true);
    });

    EXPECT_FALSE(frame->Navigate(Of<PageB>()));
    EXPECT_TRUE(Shown<PageA>());
    EXPECT_FALSE(frame->CanGoBack());
}

TEST_F(FrameTests, APageThatAsksToBeCachedIsShownAgain)
{
    // PageC is registered here because the fixture leaves it out. The factory sets the cache mode
    // before anyone else receives the page.
    application->Add(std::make_shared<TestXamlType>("QuilloraTests.Views.PageC", &PageC::StaticType(), [] {
        auto page = std::make_shared<PageC>(); // as a constructor would
        page->NavigationCacheMode(NavigationCacheMode::Enabled);
        return page;
    }));
    frame->Navigate(Of<PageC>(), Box("first"));
    auto const cached = Shown<PageC>();
    frame->Navigate(Of<PageB>());
    auto const uncached = Shown<PageB>();
    frame->GoBack();
    EXPECT_EQ(Shown<PageC>(), cached);
    EXPECT_EQ(UnboxText(cached->LastNavigatedTo->Parameter()), "first");
    frame->GoForward();
    // PageB keeps its default cache mode, so going forward builds a second instance. The variable
    // still holds the first one, so the two addresses cannot coincide.
    EXPECT_NE(Shown<PageB>(), uncached);
}

} // namespace
