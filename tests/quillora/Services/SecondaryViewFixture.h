#pragma once

#include <platform/HostedTest.h>

#include <platform/foundation/Async.h>
#include <platform/foundation/PropertyValue.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>
#include <platform/xaml/navigation/NavigationEventArgs.h>

#include <support/ConstructibleXamlType.h>

#include <memory>
#include <string>
#include <vector>

namespace secondaryviewtests {

// The page a secondary window shows: it keeps what it was navigated with.
class SecondaryPage final : public platform::xaml::controls::Page {
public:
    PLATFORM_OBJECT_TYPE("SecondaryViewTests.SecondaryPage", platform::xaml::controls::Page)

    void OnNavigatedTo(std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> e) override
    {
        Parameter = e->Parameter();
        Page::OnNavigatedTo(std::move(e));
    }

    platform::foundation::IInspectable Parameter;
};

// Knows only SecondaryPage, so a navigation to any other type fails.
class SecondaryViewApplication final : public platform::xaml::Application,
                                       public platform::xaml::markup::IXamlMetadataProvider {
public:
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(platform::foundation::Type const& type) override
    {
        if (type != SecondaryPage::StaticType())
            return nullptr;
        return std::make_shared<testsupport::ConstructibleXamlType>(type, [this] {
            auto page = std::make_shared<SecondaryPage>();
            Pages.push_back(page);
            return page;
        });
    }
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override
    {
        auto const* type = platform::foundation::Type::FindByFullName(fullName);
        return type ? GetXamlType(*type) : nullptr;
    }
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override { return {}; }

    std::vector<std::shared_ptr<SecondaryPage>> Pages;
};

// A scripted host, the headless dispatcher as the main view's, and an
// application that can make SecondaryPage.
class SecondaryViewTest : public platformtests::HostedTest {
protected:
    // Runs the work on the dispatcher (a view's) and pumps until it ran.
    template<class Work>
    void RunOn(std::shared_ptr<platform::foundation::Dispatcher> const& view, Work work)
    {
        auto operation = view->RunAsync(platform::foundation::CoreDispatcherPriority::Normal, std::move(work));
        Run(operation);
    }

    static platform::foundation::TypeName PageType() { return { &SecondaryPage::StaticType() }; }

    std::shared_ptr<SecondaryViewApplication> application = std::make_shared<SecondaryViewApplication>();

private:
    platform::xaml::Application::CurrentScope _applicationScope { application };
};

} // namespace secondaryviewtests
