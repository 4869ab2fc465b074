/*
 * Gives the three navigation hooks empty bodies, so a page overrides only those it needs.
 */
#include "Page.h"

namespace platform::xaml::controls {

void Page::OnNavigatedTo(std::shared_ptr<navigation::NavigationEventArgs>) { }

void Page::OnNavigatedFrom(std::shared_ptr<navigation::NavigationEventArgs>) { }

void Page::OnNavigatingFrom(std::shared_ptr<navigation::NavigatingCancelEventArgs>) { }

} // namespace platform::xaml::controls
