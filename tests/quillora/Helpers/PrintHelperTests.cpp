/*
 * Checks the life cycle of printing: registering creates a print document and starts answering
 * print requests, preparing supplies the page, and unregistering stops the answers. The tests play
 * the user's part by requesting a print through the hosted environment, then look at the returned
 * task and at the helper's protected state, which a small subclass makes public.
 */
#include <quillora/Helpers/PrintHelper.h>

#include <platform/HostedTest.h>

#include <platform/printing/PrintManager.h>
#include <platform/xaml/controls/Page.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Quillora::Helpers::PrintHelper;
namespace printing = platform::printing;
using platform::xaml::controls::Page;

namespace {

// Shows the protected state the tests look at.
class OpenPrintHelper final : public PrintHelper {
public:
    using PrintHelper::firstPage;
    using PrintHelper::printDocument;
    using PrintHelper::printDocumentSource;
};

class PrintHelperTests : public platformtests::HostedTest {
protected:
    // Created anew for each test, so a helper starts out unregistered and without a page.
    std::shared_ptr<OpenPrintHelper> helper = std::make_shared<OpenPrintHelper>();
};

TEST_F(PrintHelperTests, APrintRequestMakesATaskTitledQuilloraThatPrintsTheDocument)
{
    EXPECT_EQ(host->RequestPrint(), nullptr); // not registered: nobody answers
    helper->RegisterForPrinting();
    ASSERT_NE(helper->printDocument, nullptr);
    EXPECT_EQ(helper->printDocumentSource, helper->printDocument->DocumentSource());

    auto const task = host->RequestPrint();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Title(), "Quillora");
    EXPECT_EQ(task->Source(), helper->printDocumentSource);
    // Registering and requesting work without a prepared page; the preview is then simply empty.
    EXPECT_EQ(helper->printDocument->PreviewPageCount(), 0); // nothing prepared yet
    task->Complete(printing::PrintTaskCompletion::Submitted); // read and left alone
    // The log covers the whole test, so it starts with the request refused before registration.
    EXPECT_EQ(host->Log(), (std::vector<std::string> { "print refused", "print 'Quillora'" }));
}

TEST_F(PrintHelperTests, KeepsTheFirstPageItIsGiven)
{
    auto const a = std::make_shared<Page>();
    helper->PreparePrintContent(a);
    helper->PreparePrintContent(std::make_shared<Page>());
    EXPECT_EQ(helper->firstPage, a);

    helper->RegisterForPrinting();
    host->RequestPrint();
    // Two pages were offered, but the preview counts the one that was kept.
    EXPECT_EQ(helper->printDocument->PreviewPageCount(), 1);
}

TEST_F(PrintHelperTests, UnregisteringStopsTheRequestsAndKeepsTheDocument)
{
    helper->UnregisterForPrinting(); // before registering: nothing happens
    EXPECT_EQ(helper->printDocument, nullptr);

    helper->RegisterForPrinting();
    // Remembered for two comparisons: unregistering must leave this document in place, and
    // registering again must replace it.
    auto const document = helper->printDocument;
    helper->UnregisterForPrinting();
    helper->UnregisterForPrinting(); // no longer subscribed: nothing else changes
    EXPECT_EQ(host->RequestPrint(), nullptr);
    EXPECT_EQ(helper->printDocument, document);

    helper->RegisterForPrinting(); // a new document, answering again
    EXPECT_NE(helper->printDocument, document);
    auto const task = host->RequestPrint();
    ASSERT_NE(task, nullptr);
    // The task must draw on the new document, not on the one from the first registration.
    EXPECT_EQ(task->Source(), helper->printDocument->DocumentSource());
}

} // namespace
