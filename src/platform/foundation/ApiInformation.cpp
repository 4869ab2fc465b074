#include "ApiInformation.h"

#include "Type.h"

#include "../host/Host.h"

#include <array>
#include <algorithm>
#include <string_view>

namespace platform::foundation::metadata {

namespace {

constexpr std::string_view StatusBarTypeName = "Windows.UI.ViewManagement.StatusBar";

// The platform types a caller may ask about. Type descriptors register only
// when first used, so the registry alone would answer by accident of order.
constexpr std::array<std::string_view, 28> PlatformTypeNames {
    "Windows.UI.ViewManagement.ApplicationView",
    "Windows.UI.ViewManagement.StatusBarProgressIndicator",
    "Windows.UI.Xaml.Controls.ContentDialog",
    "Windows.UI.Xaml.DragEventArgs",
    "Windows.UI.Xaml.ElementTheme",
    "Windows.UI.Xaml.TextWrapping",
    "Windows.UI.Core.CoreDispatcher",
    "Windows.ApplicationModel.DataTransfer.DataPackage",
    "Windows.ApplicationModel.DataTransfer.DataPackageView",
    "Windows.ApplicationModel.DataTransfer.DataPackageOperation",
    "Windows.ApplicationModel.DataTransfer.StandardDataFormats",
    "Windows.Storage.StorageFile",
    "Windows.Storage.StorageFolder",
    "Windows.Storage.FileIO",
    "Windows.Storage.ApplicationData",
    "Windows.Storage.ApplicationDataContainer",
    "Windows.Storage.CachedFileManager",
    "Windows.Storage.Provider.FileUpdateStatus",
    "Windows.Storage.Pickers.FileSavePicker",
    "Windows.Storage.Pickers.FileOpenPicker",
    "Windows.Storage.Pickers.PickerLocationId",
    "Windows.Storage.Pickers.PickerViewMode",
    "Windows.Storage.AccessCache.StorageApplicationPermissions",
    "Windows.Storage.AccessCache.StorageItemAccessList",
    "Windows.Data.Xml.Dom.XmlDocument",
    "Windows.UI.Notifications.ToastNotification",
    "Windows.UI.Notifications.ToastNotifier",
    "Windows.UI.Notifications.ToastNotificationManager",
};

} // namespace

bool ApiInformation::IsTypePresent(std::string const& typeName)
{
    if (typeName == StatusBarTypeName)
        return host::Host::Current().HasStatusBar();
    if (std::find(PlatformTypeNames.begin(), PlatformTypeNames.end(), typeName) != PlatformTypeNames.end())
        return true;
    // Any other platform type that has been described by now. Only platform
    // names count: the program's own types and the primitives are not APIs.
    if (!typeName.starts_with("Windows."))
        return false;
    return Type::FindByFullName(typeName) != nullptr;
}

} // namespace platform::foundation::metadata
