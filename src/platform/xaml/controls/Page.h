#pragma once

#include "UserControl.h"

#include "../navigation/NavigatingCancelEventArgs.h"
#include "../navigation/NavigationEventArgs.h"
#include "../navigation/NavigationMode.h"

#include <memory>

namespace platform::xaml::controls {

class Frame;

// What a frame shows. The frame calls the navigation hooks: OnNavigatingFrom
// on the page it is about to leave (which may cancel), OnNavigatedFrom on the
// page it left, OnNavigatedTo on the page it now shows (after Content is set).
class Page : public UserControl {
public:
    PLATFORM_OBJECT_TYPE("Windows.UI.Xaml.Controls.Page", UserControl)

    Page() = default;

    // The frame that shows the page; null before its first navigation.
    std::shared_ptr<controls::Frame> Frame() const { return _frame.lock(); }

    // Disabled (the default): each navigation to the page's type makes a new
    // page; Enabled or Required: the frame keeps this page and shows it again.
    navigation::NavigationCacheMode NavigationCacheMode() const { return _navigationCacheMode; }
    void NavigationCacheMode(navigation::NavigationCacheMode value) { _navigationCacheMode = value; }

protected:
    virtual void OnNavigatedTo(std::shared_ptr<navigation::NavigationEventArgs> e);
    virtual void OnNavigatedFrom(std::shared_ptr<navigation::NavigationEventArgs> e);
    virtual void OnNavigatingFrom(std::shared_ptr<navigation::NavigatingCancelEventArgs> e);

private:
    friend class controls::Frame;

    std::weak_ptr<controls::Frame> _frame;
    navigation::NavigationCacheMode _navigationCacheMode = navigation::NavigationCacheMode::Disabled;
};

} // namespace platform::xaml::controls
