#pragma once

#include "ContentControl.h"

#include "../navigation/NavigatingCancelEventArgs.h"
#include "../navigation/NavigationEventArgs.h"
#include "../navigation/NavigationFailedEventArgs.h"
#include "../navigation/NavigationTransitionInfo.h"
#include "../navigation/PageStackEntry.h"

#include "../../foundation/Event.h"
#include "../../foundation/PropertyValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform::xaml::controls {

class Page;

// Shows one page at a time and keeps the pages it came from (back stack) and
// the ones it went back from (forward stack). Pages are made through the
// current application's metadata provider, so a page type is any type the
// program's type registry can construct. Used on the user-interface thread.
//
// A navigation raises Navigating (a handler may cancel) after the current
// page's OnNavigatingFrom, makes the page, sets Content, calls the old page's
// OnNavigatedFrom and the new page's OnNavigatedTo, then raises Navigated.
// When the page cannot be made, NavigationFailed is raised instead and the
// stacks and Content stay as they were; unless a handler marks the failure
// handled, the navigation operation then throws it.
class Frame : public ContentControl {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Frame", ContentControl)

    Frame() = default;

    // True when the page is shown; false when a Navigating handler cancelled
    // or a handled failure stopped it. A null type is an ArgumentNullException.
    bool Navigate(foundation::TypeName sourcePageType, foundation::IInspectable parameter = nullptr,
        std::shared_ptr<navigation::NavigationTransitionInfo> infoOverride = nullptr);

    // Both stacks end with the entry nearest to the current page. Empty
    // stacks make GoBack / GoForward an InvalidOperationException.
    bool CanGoBack() const { return !_backStack.empty(); }
    bool CanGoForward() const { return !_forwardStack.empty(); }
    void GoBack();
    void GoBack(std::shared_ptr<navigation::NavigationTransitionInfo> transitionInfoOverride);
    void GoForward();
    std::uint32_t BackStackDepth() const { return static_cast<std::uint32_t>(_backStack.size()); }
    std::vector<std::shared_ptr<navigation::PageStackEntry>>& BackStack() { return _backStack; }
    std::vector<std::shared_ptr<navigation::PageStackEntry>> const& BackStack() const { return _backStack; }
    std::vector<std::shared_ptr<navigation::PageStackEntry>>& ForwardStack() { return _forwardStack; }
    std::vector<std::shared_ptr<navigation::PageStackEntry>> const& ForwardStack() const { return _forwardStack; }

    // The type of the page shown (none before the first navigation).
    foundation::TypeName CurrentSourcePageType() const { return _currentSourcePageType; }
    foundation::TypeName SourcePageType() const { return _currentSourcePageType; }

    foundation::EventToken Navigated(navigation::NavigatedEventHandler handler) { return _navigated.Add(std::move(handler)); }
    void Navigated(foundation::EventToken token) { _navigated.Remove(token); }
    foundation::EventToken Navigating(navigation::NavigatingCancelEventHandler handler)
    {
        return _navigating.Add(std::move(handler));
    }
    void Navigating(foundation::EventToken token) { _navigating.Remove(token); }
    foundation::EventToken NavigationFailed(navigation::NavigationFailedEventHandler handler)
    {
        return _navigationFailed.Add(std::move(handler));
    }
    void NavigationFailed(foundation::EventToken token) { _navigationFailed.Remove(token); }

private:
    bool NavigateCore(foundation::TypeName sourcePageType, foundation::IInspectable const& parameter,
        std::shared_ptr<navigation::NavigationTransitionInfo> const& info, navigation::NavigationMode mode);
    std::shared_ptr<Page> MakePage(foundation::Type const& type);

    std::vector<std::shared_ptr<navigation::PageStackEntry>> _backStack;
    std::vector<std::shared_ptr<navigation::PageStackEntry>> _forwardStack;
    foundation::TypeName _currentSourcePageType;
    foundation::IInspectable _currentParameter;
    std::shared_ptr<navigation::NavigationTransitionInfo> _currentTransitionInfo;
    // Pages whose NavigationCacheMode asks the frame to keep them, by type.
    std::map<foundation::Type const*, std::shared_ptr<Page>> _cachedPages;

    foundation::Event<foundation::IInspectable const&, std::shared_ptr<navigation::NavigationEventArgs> const&> _navigated;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<navigation::NavigatingCancelEventArgs> const&>
        _navigating;
    foundation::Event<foundation::IInspectable const&, std::shared_ptr<navigation::NavigationFailedEventArgs> const&>
        _navigationFailed;
};

} // namespace platform::xaml::controls
