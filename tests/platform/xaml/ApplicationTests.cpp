/*
 * Checks what the current application provides for the rest of the program: a place for unhandled
 * exceptions, the default theme of element trees and the metadata provider. Errors go in through
 * UnhandledErrors::Report and reach the application's event, and those it does not mark as handled
 * go on to the handler installed before it. CurrentScope decides which application is current, so
 * the order in which scopes and handlers are set up matters.
 */
#include "XamlTestApplication.h"

#include <platform/foundation/Dispatcher.h>
#include <platform/foundation/Exceptions.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/FrameworkElement.h>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

using namespace platform::foundation;
using namespace platform::xaml;

namespace {

using ApplicationTests = platformtests::XamlTest;

TEST_F(ApplicationTests, UnhandledExceptionsReachTheCurrentApplication)
{
    std::vector<std::string> seen;
    auto const token = application->UnhandledException(
        [&](IInspectable const& sender, std::shared_ptr<UnhandledExceptionEventArgs> const& e) {
            EXPECT_EQ(sender, application);
            seen.push_back(e->Message());
            // Marking it handled ends the matter here; the next test shows where an error goes
            // without this.
            e->Handled(true);
        });

    UnhandledErrors::Report(std::make_exception_ptr(InvalidOperationException("lost work")));

    EXPECT_EQ(seen, std::vector<std::string> { "lost work" });
    application->UnhandledException(token);
}

TEST_F(ApplicationTests, UnhandledExceptionsTheApplicationLeavesGoToTheHandlerBefore)
{
    Application::CurrentScope const none(nullptr); // the fixture's application steps aside
    std::vector<std::string> before;
    // Installed while no application is current, so that it is the handler the application created
    // below falls back to.
    auto const previous
        = UnhandledErrors::SetHandler([&](std::exception_ptr error) { before.push_back(DescribeException(error)); });
    {
        auto const other = std::make_shared<platformtests::XamlTestApplication>();
        Application::CurrentScope const current(other);
        bool handlerRan = false;
        other->UnhandledException([&](IInspectable const&, std::shared_ptr<UnhandledExceptionEventArgs> const&) {
            handlerRan = true; // and leaves it unhandled
        });

        UnhandledErrors::Report(std::make_exception_ptr(InvalidOperationException("not handled")));

        EXPECT_TRUE(handlerRan);
        EXPECT_EQ(before, std::vector<std::string> { "not handled" });
    }
    // The inner scope has ended, so this report goes straight to the handler: before then holds
    // "not handled" and "after".
    UnhandledErrors::Report(std::make_exception_ptr(InvalidOperationException("after")));
    EXPECT_EQ(before.size(), 2u) << "the handler before is back once no application is current";
    // The lambda refers to the local vector before, so it must be taken out before that vector
    // goes away.
    UnhandledErrors::SetHandler(previous);
}

TEST_F(ApplicationTests, TheThemeOfTheApplicationIsTheDefaultOfElementTrees)
{
    application->RequestedTheme(ApplicationTheme::Dark);
    EXPECT_EQ(FrameworkElement::DefaultTheme(), ElementTheme::Dark);
    // An element with no parent and no requested theme of its own has only the application's theme
    // to go by.
    EXPECT_EQ(std::make_shared<FrameworkElement>()->ActualTheme(), ElementTheme::Dark);
    application->RequestedTheme(ApplicationTheme::Light);
    EXPECT_EQ(FrameworkElement::DefaultTheme(), ElementTheme::Light);
}

TEST_F(ApplicationTests, TheMetadataProviderIsTheApplicationItself)
{
    // The provider comes back as another type, so it is cast to the application class before the
    // addresses are compared. A plain Application has no provider.
    EXPECT_EQ(dynamic_cast<platformtests::XamlTestApplication*>(application->MetadataProvider().get()), application.get());
    EXPECT_EQ(std::make_shared<Application>()->MetadataProvider(), nullptr);
}

} // namespace
