#pragma once

// What the activation tests share: an application whose type registry can
// make the pages a test registers (and nothing else, so navigating to any
// other type fails), a frame in the window that the navigation service is
// bound to, and a record of the frame's navigations.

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
#include <platform/xaml/navigation/NavigationEventArgs.h>

#include <support/ConstructibleXamlType.h>
#include <support/HeadlessFixture.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace activationtests {

namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;

using MakeOnlyXamlType = testsupport::ConstructibleXamlType;

class PageApplication final : public platform::xaml::Application, public markup::IXamlMetadataProvider {
public:
    template<class PageClass>
    void Register()
    {
        Register<PageClass>(PageClass::StaticType());
    }
    // Makes a PageClass when asked for `type` (a stand-in for a page too heavy to make).
    template<class PageClass>
    void Register(foundation::Type const& type)
    {
        _makers[&type] = [] { return std::make_shared<PageClass>(); };
    }

    std::shared_ptr<markup::IXamlType> GetXamlType(foundation::Type const& type) override
    {
        auto const found = _makers.find(&type);
        return found == _makers.end() ? nullptr : std::make_shared<MakeOnlyXamlType>(type, found->second);
    }
    std::shared_ptr<markup::IXamlType> GetXamlType(std::string fullName) override
    {
        auto const* type = foundation::Type::FindByFullName(fullName);
        return type ? GetXamlType(*type) : nullptr;
    }
    std::vector<markup::XmlnsDefinition> GetXmlnsDefinitions() override { return {}; }

private:
    std::map<foundation::Type const*, std::function<foundation::IInspectable()>> _makers;
};

struct Navigation {
    foundation::Type const* Page;
    foundation::IInspectable Parameter;
};

// The navigation service stays bound to a frame for the rest of the process;
// each test starts with a fresh frame in the window and ends unbound.
class ActivationTest : public testsupport::HeadlessTest {
protected:
    ActivationTest()
    {
        Quillora::Services::NavigationService::Frame(nullptr);
        platform::xaml::Window::Current()->Content(frame);
        _navigatedToken = Quillora::Services::NavigationService::Navigated(
            [this](foundation::IInspectable const&, std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> const& e) {
                navigations.push_back({ e->SourcePageType().Value, e->Parameter() });
            });
    }
    ~ActivationTest() override
    {
        Quillora::Services::NavigationService::Navigated(_navigatedToken);
        Quillora::Services::NavigationService::Frame(nullptr);
    }

    // A new, empty frame in the window, as at the first activation.
    void ReplaceFrame()
    {
        Quillora::Services::NavigationService::Frame(nullptr);
        frame = std::make_shared<platform::xaml::controls::Frame>();
        platform::xaml::Window::Current()->Content(frame);
    }

    foundation::Type const* ShownPage() const
    {
        auto const content = frame->Content();
        return content ? &content->GetType() : nullptr;
    }

    std::shared_ptr<PageApplication> const application = std::make_shared<PageApplication>();
    std::shared_ptr<platform::xaml::controls::Frame> frame = std::make_shared<platform::xaml::controls::Frame>();
    // Every navigation of the frame the service is bound to, in order.
    std::vector<Navigation> navigations;

private:
    foundation::EventToken _navigatedToken;
    platform::xaml::Application::CurrentScope _applicationScope { application };
};

} // namespace activationtests
