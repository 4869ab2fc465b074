#pragma once

#include <platform/foundation/Async.h>
#include <platform/xaml/RoutedEventArgs.h>
#include <platform/xaml/controls/Button.h>
#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/controls/Page.h>
#include <platform/xaml/markup/IComponentConnector.h>
#include <platform/xaml/navigation/NavigationEventArgs.h>

#include <cstdint>
#include <memory>

namespace Quillora::Views {

// A page for trying out markup: a test button that shows the dialog declared
// in the page's markup, and a button back to the previous page. No view model
// and no compiled bindings. User-interface thread only.
class XamlPlayground final : public platform::xaml::controls::Page,
                             public platform::xaml::markup::IComponentConnector,
                             public platform::xaml::markup::IComponentConnector2 {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Views.XamlPlayground", platform::xaml::controls::Page)

    // Makes the page and loads its markup (which needs the page in a
    // std::shared_ptr already: hence a factory).
    static std::shared_ptr<XamlPlayground> Create();

    struct Token;
    explicit XamlPlayground(Token const&);

    // Loads the markup once; later calls do nothing.
    void InitializeComponent();

    // Stores the element of ids 2 to 4 and attaches the buttons' click
    // handlers; every call marks the content as loaded.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;
    // No compiled bindings: nothing for every id.
    std::shared_ptr<platform::xaml::markup::IComponentConnector> GetBindingConnector(
        std::int32_t connectionId, platform::foundation::IInspectable target) override;

protected:
    // The parameter is not read: every navigation gives the same page.
    void OnNavigatedTo(std::shared_ptr<platform::xaml::navigation::NavigationEventArgs> e) override;

private:
    // Shows the test dialog and waits for it to close; nobody waits for this.
    platform::foundation::IAsyncAction btnTest_Click(
        platform::foundation::IInspectable sender, std::shared_ptr<platform::xaml::RoutedEventArgs> e);
    // Goes back in the application frame when it can; otherwise nothing.
    void btnNavigateBack_Click(
        platform::foundation::IInspectable const& sender, std::shared_ptr<platform::xaml::RoutedEventArgs> const& e);

    std::shared_ptr<platform::xaml::controls::Button> btnNavigateBack;
    std::shared_ptr<platform::xaml::controls::ContentDialog> testDialog;
    std::shared_ptr<platform::xaml::controls::Button> btnTest;
    bool _contentLoaded = false;
};

} // namespace Quillora::Views
