/*
 * Routes activation callbacks into one lazily made ActivationService and answers XAML type queries
 * from a lazily made metadata provider. The activation overrides start an asynchronous operation
 * without waiting for its end. Entering the background saves state under a deferral. The two lazy
 * objects differ in how they are made: the service comes from a stored factory, the provider from
 * an atomic exchange that settles races between threads.
 */
#include "App.h"

#include "Helpers/Singleton.h"
#include "Services/ActivationService.h"
#include "Services/SuspendAndResumeService.h"
#include "Views/MainPage.h"

namespace Quillora {

namespace foundation = platform::foundation;
namespace markup = platform::xaml::markup;
using namespace platform::appmodel::activation;

// The factory is only stored here and runs at the first Value() call. It must not run during
// construction, because it calls SharedFrom(this) and no shared_ptr owns the object yet.
App::App()
    : _activationService([this] { return CreateActivationService(); })
{
    InitializeComponent();
    // The event is this object's own, so it cannot outlive it.
    EnteredBackground([this](foundation::IInspectable const& sender,
                          std::shared_ptr<platform::appmodel::EnteredBackgroundEventArgs> const& e) {
        foundation::FireAndForget(App_EnteredBackground(sender, e));
    });
}

void App::InitializeComponent()
{
    if (!_contentLoaded)
        _contentLoaded = true;
}

std::shared_ptr<Services::ActivationService> App::ActivationService()
{
    return _activationService.Value();
}

std::shared_ptr<Services::ActivationService> App::CreateActivationService()
{
    return std::make_shared<Services::ActivationService>(
        SharedFrom(this), foundation::TypeName { &Views::MainPage::StaticType() });
}

void App::OnActivated(std::shared_ptr<IActivatedEventArgs> args)
{
    foundation::FireAndForget(ActivationService()->ActivateAsync(std::move(args)));
}

void App::OnLaunched(std::shared_ptr<LaunchActivatedEventArgs> args)
{
    // Returning before ActivationService() is called keeps a prelaunch from creating the service.
    if (args->PrelaunchActivated())
        return;
    foundation::FireAndForget(ActivationService()->ActivateAsync(std::move(args)));
}

void App::OnFileActivated(std::shared_ptr<FileActivatedEventArgs> args)
{
    foundation::FireAndForget(ActivationService()->ActivateAsync(std::move(args)));
}

// The parameters are taken by value so that the coroutine still owns them after the event call has
// returned.
foundation::IAsyncAction App::App_EnteredBackground(
    foundation::IInspectable sender, std::shared_ptr<platform::appmodel::EnteredBackgroundEventArgs> e)
{
    (void)sender;
    // Taken before the co_await, because the event call may return while the save is still
    // running.
    auto const deferral = e->GetDeferral();
    foundation::IAsyncAction save = Helpers::Singleton<Services::SuspendAndResumeService>::Instance()->SaveStateAsync();
    co_await save;
    deferral->Complete();
}

std::shared_ptr<XamlTypeInfo::XamlMetaDataProvider> App::_AppProvider()
{
    auto provider = __appProvider.load();
    if (provider)
        return provider;
    auto made = std::make_shared<XamlTypeInfo::XamlMetaDataProvider>();
    // A failed exchange loads the stored provider into the local variable. If threads A and B both
    // read null and A stores first, B's exchange fails and B returns A's provider, dropping its
    // own. The strong form is needed: a weak exchange may fail spuriously and would then return
    // null.
    if (__appProvider.compare_exchange_strong(provider, made))
        return made;
    return provider;
}

std::shared_ptr<markup::IXamlType> App::GetXamlType(foundation::Type const& type)
{
    return _AppProvider()->GetXamlType(type);
}

std::shared_ptr<markup::IXamlType> App::GetXamlType(std::string fullName)
{
    return _AppProvider()->GetXamlType(std::move(fullName));
}

std::vector<markup::XmlnsDefinition> App::GetXmlnsDefinitions()
{
    return _AppProvider()->GetXmlnsDefinitions();
}

} // namespace Quillora
