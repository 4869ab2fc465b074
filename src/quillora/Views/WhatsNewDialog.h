#pragma once

#include <platform/xaml/controls/ContentDialog.h>
#include <platform/xaml/markup/IComponentConnector.h>

#include <cstdint>
#include <memory>

namespace Quillora::Views {

// The dialog about what is new in this version: a title, a short text and a
// close button, all from its markup. Made anew for every showing, on the
// user-interface thread, while the window's content is a framework element.
class WhatsNewDialog final : public platform::xaml::controls::ContentDialog,
                             public platform::xaml::markup::IComponentConnector,
                             public platform::xaml::markup::IComponentConnector2 {
public:
    PLATFORM_OBJECT_TYPE("Quillora.Views.WhatsNewDialog", platform::xaml::controls::ContentDialog)

    // Makes the dialog in the theme of the window's content, then loads its
    // markup (which needs the dialog in a std::shared_ptr already: hence a
    // factory). Window content that is not a framework element is a
    // NullReferenceException.
    static std::shared_ptr<WhatsNewDialog> Create();

    struct Token;
    explicit WhatsNewDialog(Token const&);

    // Loads the markup once; later calls do nothing.
    void InitializeComponent();

    // The markup has no named elements: only marks the content as loaded.
    void Connect(std::int32_t connectionId, platform::foundation::IInspectable target) override;
    // No compiled bindings: nothing for every id.
    std::shared_ptr<platform::xaml::markup::IComponentConnector> GetBindingConnector(
        std::int32_t connectionId, platform::foundation::IInspectable target) override;

private:
    bool _contentLoaded = false;
};

} // namespace Quillora::Views
