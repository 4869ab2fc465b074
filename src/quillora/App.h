#pragma once

#include "XamlTypeInfo/XamlMetaDataProvider.h"

#include <platform/appmodel/EnteredBackgroundEventArgs.h>
#include <platform/appmodel/activation/FileActivatedEventArgs.h>
#include <platform/appmodel/activation/IActivatedEventArgs.h>
#include <platform/appmodel/activation/LaunchActivatedEventArgs.h>
#include <platform/foundation/Async.h>
#include <platform/foundation/Lazy.h>
#include <platform/xaml/Application.h>
#include <platform/xaml/markup/IXamlMetadataProvider.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Quillora::Services {
class ActivationService;
}

namespace Quillora {

// The application object: hands every activation to the one
// ActivationService (made at the first activation that is not a pre-launch),
// writes the suspension record when the program enters the background, and
// is the program's type registry, through which the markup loader and the
// frame find the program's own types. Made by Program::Main through
// Application::Start; user-interface thread, except that the registry may be
// asked from any thread.
class App final : public platform::xaml::Application, public platform::xaml::markup::IXamlMetadataProvider {
public:
    PLATFORM_OBJECT_TYPE("Quillora.App", platform::xaml::Application)

    App();

    // Marks the application's content loaded; it has no markup of its own.
    void InitializeComponent();

    // IXamlMetadataProvider, through _AppProvider.
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(platform::foundation::Type const& type) override;
    std::shared_ptr<platform::xaml::markup::IXamlType> GetXamlType(std::string fullName) override;
    std::vector<platform::xaml::markup::XmlnsDefinition> GetXmlnsDefinitions() override;

protected:
    // Each starts ActivateAsync and returns; nobody waits for it, and a
    // failure reaches the unhandled-exception path of the user-interface
    // thread. A pre-launch does nothing at all.
    void OnActivated(std::shared_ptr<platform::appmodel::activation::IActivatedEventArgs> args) override;
    void OnLaunched(std::shared_ptr<platform::appmodel::activation::LaunchActivatedEventArgs> args) override;
    void OnFileActivated(std::shared_ptr<platform::appmodel::activation::FileActivatedEventArgs> args) override;

private:
    std::shared_ptr<Services::ActivationService> ActivationService();
    std::shared_ptr<Services::ActivationService> CreateActivationService();
    // Holds a deferral while the suspension record is written; a failed
    // write leaves the deferral open and fails the operation.
    platform::foundation::IAsyncAction App_EnteredBackground(platform::foundation::IInspectable sender,
        std::shared_ptr<platform::appmodel::EnteredBackgroundEventArgs> e);
    // Made on the first read without a lock; racing first reads use the one
    // stored first.
    std::shared_ptr<XamlTypeInfo::XamlMetaDataProvider> _AppProvider();

    platform::foundation::Lazy<Services::ActivationService> _activationService;
    bool _contentLoaded = false;
    std::atomic<std::shared_ptr<XamlTypeInfo::XamlMetaDataProvider>> __appProvider;
};

} // namespace Quillora
