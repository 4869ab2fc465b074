#pragma once

#include "../foundation/Object.h"
#include "../foundation/PropertyValue.h"

#include <string>

namespace platform::storage {

enum class CreationCollisionOption { GenerateUniqueName = 0, ReplaceExisting = 1, FailIfExists = 2, OpenIfExists = 3 };
PLATFORM_ENUM_TYPE(CreationCollisionOption, "Windows.Storage.CreationCollisionOption")

enum class StorageItemTypes { None = 0, File = 1, Folder = 2 };
PLATFORM_ENUM_TYPE(StorageItemTypes, "Windows.Storage.StorageItemTypes")

// A file or folder of the file system, named by its absolute path.
class IStorageItem : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.IStorageItem", foundation::Object)

    // The last component of the path: "notes.txt".
    virtual std::string Name() const = 0;
    virtual std::string Path() const = 0;
    virtual bool IsOfType(StorageItemTypes type) const = 0;
};

} // namespace platform::storage
