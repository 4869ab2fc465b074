/*
 * Keeps the program's settings in one JSON file and finds the folder that holds it.
 * ApplicationData::Current works out the root, creates the folders, loads the settings and keeps
 * that instance while the root stays the same. PropertySet makes each change on a copy of its map,
 * has Save encode and write the copy, and then swaps it in. Load goes the other way through
 * Decode, taking either the whole file or none of it. One mutex guards the current instance, and
 * each set has its own for its values.
 */
#include "ApplicationData.h"

#include "FileDescriptor.h"
#include "FileIO.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <vector>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace platform::storage {

using foundation::ArgumentException;
using foundation::ArgumentNullException;
using foundation::Box;
using foundation::FileNotFoundException;
using foundation::IInspectable;
using foundation::InvalidDataException;
using foundation::InvalidOperationException;
using foundation::IOException;
using foundation::TryUnbox;
using detail::ThrowSystemError;
using Json = nlohmann::ordered_json;

namespace {

// A settings file that does not have the shape Save writes.
class BadShape : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Insert needs this check because the JSON library's dump throws on text that is not valid UTF-8.
bool IsUtf8(std::string_view text)
{
    return fileio::FindInvalidUtf8(text) == std::string_view::npos;
}

// JSON has no NaN or infinities; they are kept as text.
Json EncodeDouble(double value)
{
    // Decode turns these three texts back into doubles, so the spellings in both places must
    // match.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

Json Entry(char const* type, Json value)
{
    // The JSON library reads a list of pairs that each start with a string as an object, not an
    // array. An Int32 of 5 becomes {"type": "Int32", "value": 5}.
    return Json { { "type", type }, { "value", std::move(value) } };
}

// {"type": "<kind>", "value": ...} for a storable value, or null.
std::optional<Json> Encode(IInspectable const& value)
{
    // The type name written here is what Decode matches on, so a new kind needs a branch in both.
    // Insert also uses the empty result to refuse a value before anything is written.
    if (auto const text = TryUnbox<std::string>(value))
        return Entry("String", *text);
    if (auto const flag = TryUnbox<bool>(value))
        return Entry("Boolean", *flag);
    if (auto const number = TryUnbox<std::int32_t>(value))
        return Entry("Int32", *number);
    if (auto const number = TryUnbox<std::uint32_t>(value))
        return Entry("UInt32", *number);
    if (auto const number = TryUnbox<std::int64_t>(value))
        return Entry("Int64", *number);
    if (auto const number = TryUnbox<std::uint64_t>(value))
        return Entry("UInt64", *number);
    if (auto const number = TryUnbox<double>(value))
        return Entry("Double", EncodeDouble(*number));
    return std::nullopt;
}

template<class T>
IInspectable DecodeInteger(Json const& value, std::string const& key)
{
    // The parser stores non-negative integers as unsigned and negative ones as signed, and
    // is_number_integer is true for both, so the unsigned test comes first. For Int32, 3000000000
    // is read as unsigned, exceeds 2147483647 and ends in BadShape; so does -1 for UInt32. A
    // number such as 1.0 is floating point and matches neither branch.
    if (value.is_number_unsigned()) {
        auto const number = value.get<std::uint64_t>();
        if (std::in_range<T>(number))
            return Box(static_cast<T>(number));
    } else if (value.is_number_integer()) {
        auto const number = value.get<std::int64_t>();
        if (std::in_range<T>(number))
            return Box(static_cast<T>(number));
    }
    throw BadShape("the value of \"" + key + "\" is not an integer of its type");
}

IInspectable Decode(Json const& entry, std::string const& key)
{
    // The checks run left to right: the const operator[] used afterwards requires the key to
    // exist. An entry with a third member is refused too.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")
        || !entry["type"].is_string())
        throw BadShape("the entry \"" + key + "\" is not an object with a type and a value");
    auto const& type = entry["type"].get_ref<std::string const&>();
    auto const& value = entry["value"];
    if (type == "String" && value.is_string())
        return Box(value.get<std::string>());
    if (type == "Boolean" && value.is_boolean())
        return Box(value.get<bool>());
    if (type == "Int32")
        return DecodeInteger<std::int32_t>(value, key);
    if (type == "UInt32")
        return DecodeInteger<std::uint32_t>(value, key);
    if (type == "Int64")
        return DecodeInteger<std::int64_t>(value, key);
    if (type == "UInt64")
        return DecodeInteger<std::uint64_t>(value, key);
    if (type == "Double") {
        // Any JSON number is accepted, so a whole number such as 3 also loads as a double.
        if (value.is_number())
            return Box(value.get<double>());
        if (value == "NaN")
            return Box(std::numeric_limits<double>::quiet_NaN());
        if (value == "Infinity")
            return Box(std::numeric_limits<double>::infinity());
        if (value == "-Infinity")
            return Box(-std::numeric_limits<double>::infinity());
    }
    throw BadShape("the value of \"" + key + "\" is not of the type \"" + type + "\"");
}

std::string LocalTimeStamp()
{
    auto const now = std::time(nullptr);
    // localtime_r fills a caller-owned struct, so threads do not share a result. The text takes 15
    // characters plus the terminator.
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
    return text;
}

// Moves the file to "<path>.corrupt-<time>" (with "-2" and so on when taken)
// without replacing anything; yields the new path.
std::string SetAside(std::string const& path)
{
    auto const base = path + ".corrupt-" + LocalTimeStamp();
    // Number 1 is the plain name, then come "-2" to "-999". A taken name moves on to the next one,
    // while other errors end the search at once.
    for (int number = 1; number < 1000; ++number) {
        auto const candidate = number == 1 ? base : base + "-" + std::to_string(number);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno == EEXIST)
            continue;
        // These two codes mean the flag or the call is not supported, so they lead to the fallback
        // below instead of an exception.
        if (errno != EINVAL && errno != ENOSYS)
            ThrowSystemError(errno, "Could not set aside the unreadable settings file", path);
        // A file system without RENAME_NOREPLACE: check, then rename.
        if (::access(candidate.c_str(), F_OK) == 0)
            continue;
        if (::rename(path.c_str(), candidate.c_str()) != 0)
            ThrowSystemError(errno, "Could not set aside the unreadable settings file", path);
        return candidate;
    }
    throw IOException("Could not find a name to set aside the unreadable settings file", path, EEXIST);
}

void CreateFolders(std::string const& path)
{
    std::error_code error;
    // An existing folder is not an error here, so this can run at every start. The error_code
    // overloads keep filesystem exceptions out, and failures leave as the storage exceptions
    // instead.
    std::filesystem::create_directories(path, error);
    if (error)
        ThrowSystemError(error.value(), "Could not create the folder", path);
    if (!std::filesystem::is_directory(path, error))
        throw IOException("Could not create the folder (a file of that name exists)", path, ENOTDIR);
}

std::string DefaultRoot()
{
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + "/quillora";
    std::string home;
    // An empty HOME counts as unset and falls through to the user database.
    if (char const* variable = std::getenv("HOME"); variable && variable[0])
        home = variable;
    if (home.empty()) {
        passwd entry {};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        // A user without an entry gives a return of 0 with a null found, so both are tested. The
        // entry's strings lie in buffer, so the folder is copied while buffer still exists.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty())
        throw InvalidOperationException("Neither XDG_DATA_HOME nor HOME is set, and the user has no home folder.");
    return home + "/.local/share/quillora";
}

// The mutex guards the other three members. currentRoot records the root that current was built
// for, which lets Current() notice a changed environment variable.
struct CurrentData {
    std::mutex mutex;
    std::optional<std::string> testRoot;
    std::shared_ptr<ApplicationData> current;
    std::string currentRoot;
};

CurrentData& Data()
{
    static CurrentData data;
    return data;
}

// The caller must hold data.mutex. The environment is read again on each call unless a test root
// is set.
std::string RootPathLocked(CurrentData const& data)
{
    return data.testRoot ? *data.testRoot : DefaultRoot();
}

} // namespace

PropertySet::PropertySet(std::string filePath)
    : _filePath(std::move(filePath))
{
}

IInspectable PropertySet::Lookup(std::string const& key) const
{
    std::lock_guard lock(_mutex);
    auto const found = _values.find(key);
    return found == _values.end() ? nullptr : found->second;
}

bool PropertySet::HasKey(std::string const& key) const
{
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

bool PropertySet::Insert(std::string const& key, IInspectable value)
{
    if (!value)
        throw ArgumentNullException("value");
    // The encoded result is thrown away; this only asks whether the type can be stored, before the
    // lock is taken.
    if (!Encode(value))
        throw ArgumentException("The settings take text, booleans and numbers, not a value of type '"
                + value->GetType().FullName() + "'.",
            "value");
    // The key is checked before the text because the next message quotes it.
    if (!IsUtf8(key))
        throw ArgumentException("The key is not valid UTF-8 text.", "key");
    if (auto const text = TryUnbox<std::string>(value); text && !IsUtf8(*text))
        throw ArgumentException("The text of the setting \"" + key + "\" is not valid UTF-8.", "value");

    // The file is written first: a failed write leaves the map as it was.
    std::lock_guard lock(_mutex);
    auto values = _values;
    auto const replaced = values.contains(key);
    values[key] = std::move(value);
    Save(values);
    // Swapping maps cannot fail halfway, so once the file is written the new values take effect.
    _values.swap(values);
    return replaced;
}

bool PropertySet::Remove(std::string const& key)
{
    std::lock_guard lock(_mutex);
    // A missing key returns before Save, so the file is not rewritten for nothing.
    if (!_values.contains(key))
        return false;
    auto values = _values;
    values.erase(key);
    Save(values);
    _values.swap(values);
    return true;
}

std::size_t PropertySet::Size() const
{
    std::lock_guard lock(_mutex);
    return _values.size();
}

std::vector<std::string> PropertySet::Keys() const
{
    // The result is a copy in the map's sorted order; later changes to the set do not affect it.
    std::lock_guard lock(_mutex);
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (auto const& [key, value] : _values)
        keys.push_back(key);
    return keys;
}

// Called with _mutex held. It takes the candidate map, not _values, because the change is not yet
// accepted.
void PropertySet::Save(std::map<std::string, IInspectable> const& values) const
{
    if (_filePath.empty())
        return;
    auto root = Json::object();
    for (auto const& [key, value] : values)
        root[key] = *Encode(value);
    auto const text = root.dump(2) + "\n";
    fileio::WriteAtomically(_filePath, text);
}

std::optional<std::string> PropertySet::Load()
{
    std::lock_guard lock(_mutex);
    _values.clear();
    if (_filePath.empty())
        return std::nullopt;

    // Filled only when the content is bad. Other exceptions, such as a failed read, leave Load
    // before SetAside, so a file that merely could not be read stays in place.
    std::string reason;
    try {
        auto const root = Json::parse(fileio::ReadText(_filePath));
        if (!root.is_object())
            throw BadShape("the file does not hold a JSON object");
        // Entries gather in a local map, so one bad entry leaves the set empty, not half loaded.
        std::map<std::string, IInspectable> values;
        for (auto const& [key, entry] : root.items())
            values[key] = Decode(entry, key);
        _values.swap(values);
        return std::nullopt;
    } catch (FileNotFoundException const&) {
        return std::nullopt;
    } catch (InvalidDataException const& error) {
        reason = error.what();
    } catch (Json::exception const& error) {
        reason = error.what();
    } catch (BadShape const& error) {
        reason = error.what();
    }

    // Never wiped silently: the unreadable file is kept under a new name and
    // the user is told where, here and through SettingsSetAsidePath.
    auto const aside = SetAside(_filePath);
    std::fprintf(stderr, "quillora: the settings file %s could not be read (%s); it was kept as %s\n", _filePath.c_str(),
        reason.c_str(), aside.c_str());
    return aside;
}

ApplicationData::ApplicationData(std::string root, std::uint64_t roamingStorageQuota)
    : _root(std::move(root))
    , _roamingStorageQuota(roamingStorageQuota)
{
    // The root must exist before the first change writes settings.json into it.
    CreateFolders(_root);
    CreateFolders(_root + "/LocalState");
    auto values = std::make_shared<PropertySet>(_root + "/settings.json");
    // Load comes before the move below, which leaves values null.
    _settingsSetAside = values->Load();
    _localSettings = std::make_shared<ApplicationDataContainer>(std::move(values));
    _localFolder = std::make_shared<StorageFolder>(_root + "/LocalState");
}

// The first call for a root reads the settings on the calling thread: they
// are small, and the program needs them before its first page.
std::shared_ptr<ApplicationData> ApplicationData::Current()
{
    auto& data = Data();
    std::lock_guard lock(data.mutex);
    // The lock is held through construction, so threads asking together get one instance. If
    // construction throws, the stored state is unchanged and the next call tries again.
    auto root = RootPathLocked(data);
    if (data.current && data.currentRoot == root)
        return data.current;
    auto current = std::make_shared<ApplicationData>(root);
    data.current = current;
    data.currentRoot = std::move(root);
    return current;
}

void ApplicationData::SetRootForTesting(std::string root)
{
    auto& data = Data();
    std::lock_guard lock(data.mutex);
    data.testRoot = root.empty() ? std::nullopt : std::optional<std::string>(std::move(root));
    // Dropped even when the root is the same, so the next Current() reads the file again. Anyone
    // still holding the old instance keeps using its old root.
    data.current.reset();
    data.currentRoot.clear();
}

std::string ApplicationData::RootPath()
{
    auto& data = Data();
    std::lock_guard lock(data.mutex);
    return RootPathLocked(data);
}

} // namespace platform::storage
