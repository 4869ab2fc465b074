#pragma once

#include "Presenter.h"

#include <platform/xaml/controls/CommandBar.h>

namespace desktop::presenters {

// A QToolBar: the bar's content (the title) at the left, then the primary
// commands as text buttons with tooltips, then an overflow button whose menu
// holds the secondary commands. Each command runs through
// UserInput::Click, so the focus leaves the editor (which writes back)
// before the command sees the document.
class CommandBarPresenter final : public Presenter {
    Q_OBJECT

public:
    CommandBarPresenter(std::shared_ptr<platform::xaml::controls::CommandBar> bar, QWidget* parent);
};

} // namespace desktop::presenters
