#pragma once

#include "StorageFolder.h"

#include "../foundation/Event.h"
#include "../foundation/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::storage {

// A map from text key to a property value (a boxed text, boolean or number),
// kept in one settings file. Every change is written to the file at once,
// atomically, before the call returns; a change the file cannot take fails the
// call and leaves the map as it was.
class PropertySet final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Foundation.Collections.PropertySet", foundation::Object)

    // An empty path keeps the set in memory only.
    explicit PropertySet(std::string filePath);

    // The value of the key, or null when the key is missing.
    foundation::IInspectable Lookup(std::string const& key) const;
    bool HasKey(std::string const& key) const;
    // Inserts or replaces; true when a value was replaced. Only boxed text,
    // booleans and numbers can be stored: another kind is an argument error.
    bool Insert(std::string const& key, foundation::IInspectable value);
    bool Remove(std::string const& key);
    std::size_t Size() const;
    std::vector<std::string> Keys() const;

    // Loads the file. A file that cannot be parsed is moved aside to
    // "<file>.corrupt-<YYYYMMDDTHHMMSS>" (its new path is returned and written
    // to standard error) and the set starts empty; a missing file is an empty
    // set. Other read failures, and a file that cannot be moved aside, throw.
    std::optional<std::string> Load();

private:
    void Save(std::map<std::string, foundation::IInspectable> const& values) const;

    std::string _filePath;
    mutable std::mutex _mutex;
    std::map<std::string, foundation::IInspectable> _values;
};

class ApplicationDataContainer final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.ApplicationDataContainer", foundation::Object)

    explicit ApplicationDataContainer(std::shared_ptr<PropertySet> values)
        : _values(std::move(values))
    {
    }
    std::shared_ptr<PropertySet> const& Values() const { return _values; }

private:
    std::shared_ptr<PropertySet> _values;
};

// The program's data on this machine: under $XDG_DATA_HOME/quillora (or
// ~/.local/share/quillora), the local settings in "settings.json" and the
// local folder "LocalState". Tests point it elsewhere with SetRootForTesting.
class ApplicationData final : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.ApplicationData", foundation::Object)

    // The one instance for the current root, made (and its folders created) on
    // first use.
    static std::shared_ptr<ApplicationData> Current();
    // Drops the current instance; the next Current() uses `root`, or the XDG
    // location again when `root` is empty.
    static void SetRootForTesting(std::string root);
    // The root folder the next Current() uses.
    static std::string RootPath();

    explicit ApplicationData(std::string root, std::uint64_t roamingStorageQuota = 0);

    std::shared_ptr<ApplicationDataContainer> const& LocalSettings() const { return _localSettings; }
    std::shared_ptr<StorageFolder> const& LocalFolder() const { return _localFolder; }
    // There is no roaming on this platform: the quota is 0 unless a test says otherwise.
    std::uint64_t RoamingStorageQuota() const { return _roamingStorageQuota; }

    // Where an unreadable settings file was moved when the settings loaded,
    // or absent. Start-up reports it to the user.
    std::optional<std::string> const& SettingsSetAsidePath() const { return _settingsSetAside; }

private:
    std::string _root;
    std::shared_ptr<ApplicationDataContainer> _localSettings;
    std::shared_ptr<StorageFolder> _localFolder;
    std::uint64_t _roamingStorageQuota;
    std::optional<std::string> _settingsSetAside;
};

} // namespace platform::storage
