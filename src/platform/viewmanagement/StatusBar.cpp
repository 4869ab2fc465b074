/*
 * Keeps the state of a status bar and its progress indicator behind one mutex per object, and
 * finds the bar that belongs to the calling thread's dispatcher. The bar's own methods only change
 * stored values, while the indicator's ShowAsync and HideAsync call the host. The asynchronous
 * methods never await anything, so their work is finished when the operation is returned.
 */
#include "StatusBar.h"

#include "PerDispatcher.h"

#include "../foundation/ApiInformation.h"
#include "../host/Host.h"

namespace platform::viewmanagement {

using foundation::IAsyncAction;

std::optional<std::string> StatusBarProgressIndicator::Text() const
{
    std::lock_guard lock(_mutex);
    return _text;
}

void StatusBarProgressIndicator::Text(std::optional<std::string> value)
{
    std::lock_guard lock(_mutex);
    _text = std::move(value);
}

std::optional<double> StatusBarProgressIndicator::ProgressValue() const
{
    std::lock_guard lock(_mutex);
    return _progressValue;
}

void StatusBarProgressIndicator::ProgressValue(std::optional<double> value)
{
    std::lock_guard lock(_mutex);
    _progressValue = value;
}

// Both complete before they return; a failure of the host is the operation's.
IAsyncAction StatusBarProgressIndicator::ShowAsync()
{
    // Text() takes and releases the mutex itself, so the host is called with no lock held and
    // receives its own copy of the text.
    auto text = Text().value_or(std::string());
    host::Host::Current().ShowStatusBarProgress(std::move(text));
    co_return;
}

IAsyncAction StatusBarProgressIndicator::HideAsync()
{
    host::Host::Current().HideStatusBarProgress();
    co_return;
}

std::shared_ptr<StatusBar> StatusBar::GetForCurrentView()
{
    // Tested before the look-up, so a device without the type gets this error even on a thread
    // that has no dispatcher.
    if (!foundation::metadata::ApiInformation::IsTypePresent(StaticType().FullName()))
        throw foundation::InvalidOperationException("This device has no status bar.");
    // One table serves all threads. The maker runs while the table's mutex is held, so the
    // StatusBar constructor must not call GetForCurrentView, which would lock that mutex again.
    static detail::PerDispatcher<StatusBar> bars;
    return bars.ForCurrent("status bar", [] { return std::make_shared<StatusBar>(); });
}

StatusBar::StatusBar()
    : _progressIndicator(std::make_shared<StatusBarProgressIndicator>())
{
}

std::optional<ui::Color> StatusBar::BackgroundColor() const
{
    std::lock_guard lock(_mutex);
    return _backgroundColor;
}

void StatusBar::BackgroundColor(std::optional<ui::Color> value)
{
    std::lock_guard lock(_mutex);
    _backgroundColor = value;
}

std::optional<ui::Color> StatusBar::ForegroundColor() const
{
    std::lock_guard lock(_mutex);
    return _foregroundColor;
}

void StatusBar::ForegroundColor(std::optional<ui::Color> value)
{
    std::lock_guard lock(_mutex);
    _foregroundColor = value;
}

double StatusBar::BackgroundOpacity() const
{
    std::lock_guard lock(_mutex);
    return _backgroundOpacity;
}

void StatusBar::BackgroundOpacity(double value)
{
    std::lock_guard lock(_mutex);
    _backgroundOpacity = value;
}

IAsyncAction StatusBar::ShowAsync()
{
    {
        // The inner block releases the mutex before the coroutine completes, so code that resumes
        // on completion can call IsVisible without blocking on it.
        std::lock_guard lock(_mutex);
        _isVisible = true;
    }
    co_return;
}

IAsyncAction StatusBar::HideAsync()
{
    {
        std::lock_guard lock(_mutex);
        _isVisible = false;
    }
    co_return;
}

bool StatusBar::IsVisible() const
{
    std::lock_guard lock(_mutex);
    return _isVisible;
}

} // namespace platform::viewmanagement
