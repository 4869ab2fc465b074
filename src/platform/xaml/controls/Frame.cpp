/*
 * Carries out page navigation: Navigate, GoBack and GoForward pick a target and a mode, and
 * NavigateCore does the work for all of them. GoBack and GoForward only read the last stack entry;
 * NavigateCore pops it once the page exists, so a cancelled move leaves the entry in place. The
 * three _current fields describe the page on show and become its stack entry when it is left.
 */
#include "Frame.h"

#include "Page.h"

#include "../Application.h"

#include "../../foundation/Exceptions.h"

namespace platform::xaml::controls {

using foundation::IInspectable;
using foundation::InvalidOperationException;
using navigation::NavigationMode;
using navigation::PageStackEntry;

// Looks in the cache first, then constructs through the registry. The cache is keyed by the
// address of the Type, so a hit needs the same Type object, not just an equal name.
std::shared_ptr<Page> Frame::MakePage(foundation::Type const& type)
{
    if (auto const cached = _cachedPages.find(&type); cached != _cachedPages.end())
        return cached->second;
    auto const application = Application::Current();
    auto const provider = application ? application->MetadataProvider() : nullptr;
    if (!provider)
        throw InvalidOperationException(
            "Cannot navigate to '" + type.FullName() + "': there is no application type registry to make pages with");
    auto const xamlType = provider->GetXamlType(type);
    if (!xamlType)
        throw InvalidOperationException(
            "Cannot navigate to '" + type.FullName() + "': the application's type registry does not know it");
    if (!xamlType->IsConstructible())
        throw InvalidOperationException("Cannot navigate to '" + type.FullName() + "': it cannot be created");
    auto const instance = xamlType->ActivateInstance();
    auto page = std::dynamic_pointer_cast<Page>(instance);
    if (!page)
        throw foundation::InvalidCastException("Cannot navigate to '" + type.FullName() + "': it is not a page");
    // The mode is read only here, right after construction, so a page that wants to be kept must
    // choose so in its constructor. Changing the mode later neither adds the page to the cache nor
    // removes it.
    if (page->NavigationCacheMode() != navigation::NavigationCacheMode::Disabled)
        _cachedPages.emplace(&type, page);
    return page;
}

bool Frame::Navigate(foundation::TypeName sourcePageType, IInspectable parameter,
    std::shared_ptr<navigation::NavigationTransitionInfo> infoOverride)
{
    if (!sourcePageType.Value)
        throw foundation::ArgumentNullException("sourcePageType");
    return NavigateCore(sourcePageType, parameter, infoOverride, NavigationMode::New);
}

void Frame::GoBack()
{
    GoBack(nullptr);
}

// A null override falls back to the transition the entry was stored with, which is the one its
// page was last shown with.
void Frame::GoBack(std::shared_ptr<navigation::NavigationTransitionInfo> transitionInfoOverride)
{
    if (_backStack.empty())
        throw InvalidOperationException("The frame has no page to go back to");
    // Copying the pointer keeps the entry alive while NavigateCore pops it off the stack and goes
    // on using the arguments taken from it.
    auto const entry = _backStack.back();
    NavigateCore(entry->SourcePageType(), entry->Parameter(),
        transitionInfoOverride ? transitionInfoOverride : entry->NavigationTransitionInfo(), NavigationMode::Back);
}

void Frame::GoForward()
{
    if (_forwardStack.empty())
        throw InvalidOperationException("The frame has no page to go forward to");
    auto const entry = _forwardStack.back();
    NavigateCore(entry->SourcePageType(), entry->Parameter(), entry->NavigationTransitionInfo(), NavigationMode::Forward);
}

bool Frame::NavigateCore(foundation::TypeName sourcePageType, IInspectable const& parameter,
    std::shared_ptr<navigation::NavigationTransitionInfo> const& info, NavigationMode mode)
{
    auto const self = SharedFrom(this);
    // Null when there is no content or it is not a Page; both leaving hooks are then skipped.
    auto const oldPage = std::dynamic_pointer_cast<Page>(Content());

    auto const navigating
        = std::make_shared<navigation::NavigatingCancelEventArgs>(parameter, sourcePageType, mode, info);
    if (oldPage)
        oldPage->OnNavigatingFrom(navigating);
    // A page that has cancelled settles the matter, and the Navigating handlers are not asked.
    if (!navigating->Cancel())
        _navigating(self, navigating);
    if (navigating->Cancel())
        return false;

    std::shared_ptr<Page> page;
    try {
        page = MakePage(*sourcePageType.Value);
    } catch (...) {
        auto const failed = std::make_shared<navigation::NavigationFailedEventArgs>(std::current_exception(), sourcePageType);
        _navigationFailed(self, failed);
        if (failed->Handled())
            return false;
        throw;
    }

    // The stacks change only once the page exists, so a failure leaves them.
    if (_currentSourcePageType.Value) {
        auto leaving = std::make_shared<PageStackEntry>(_currentSourcePageType, _currentParameter, _currentTransitionInfo);
        // Example: after A, B, C the back stack is [A, B] with C on show. Back gives [A] and
        // forward [C] with B on show; Forward restores [A, B] and empties the forward stack; a New
        // page D from B gives [A, B] and drops C.
        switch (mode) {
        case NavigationMode::New:
            _backStack.push_back(std::move(leaving));
            _forwardStack.clear();
            break;
        case NavigationMode::Back:
            _backStack.pop_back();
            _forwardStack.push_back(std::move(leaving));
            break;
        case NavigationMode::Forward:
            _forwardStack.pop_back();
            _backStack.push_back(std::move(leaving));
            break;
        case NavigationMode::Refresh:
            break;
        }
    }
    _currentSourcePageType = sourcePageType;
    _currentParameter = parameter;
    _currentTransitionInfo = info;

    auto const args = std::make_shared<navigation::NavigationEventArgs>(page, parameter, sourcePageType, mode, info);
    // A cached page can be navigated to while it is on show. Content then stays as it is, but the
    // same page still gets both hooks.
    if (oldPage != page)
        Content(page);
    // Set before OnNavigatedTo, so the page can already reach its frame through Frame() there.
    page->_frame = self;
    if (oldPage)
        oldPage->OnNavigatedFrom(args);
    page->OnNavigatedTo(args);
    _navigated(self, args);
    return true;
}

} // namespace platform::xaml::controls
