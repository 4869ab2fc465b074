/*
 * Keeps a bounded list of item paths under random tokens and mirrors it in a JSON file. A change
 * is made on a copy of the entries, trimmed where needed, saved, and then swapped in, so memory
 * and file move together and a failed save changes neither. One mutex guards the entries and the
 * bound. FutureAccessList hands out a shared list tied to the current ApplicationData object, and
 * GetFileAsync turns a token back into a file.
 */
#include "StorageApplicationPermissions.h"

#include "../ApplicationData.h"
#include "../FileIO.h"

#include "../../foundation/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <random>

namespace platform::storage::accesscache {

using foundation::IAsyncOperation;
using Json = nlohmann::json;

namespace {

// Save writes this number into the file. Parse does not look at it, so raising it does not by
// itself make older files be refused.
constexpr int FileVersion = 1;

std::string NewToken()
{
    // 128 random bits: no two tokens meet by chance, across runs too.
    static std::mutex mutex;
    static std::mt19937_64 engine { std::random_device {}() ^ (std::uint64_t(std::random_device {}()) << 32) };
    // Drawing a number changes the engine, which all callers share.
    std::lock_guard lock(mutex);
    // Two 64-bit numbers at 16 hex digits each, plus the closing NUL, make 33. Zero padding keeps
    // the length fixed for small numbers too.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(engine()),
        static_cast<unsigned long long>(engine()));
    return text;
}

// A missing key or a value of the wrong type throws, so one bad entry rejects the whole text
// instead of yielding part of a list. The array order is kept and means oldest first.
std::vector<AccessListEntry> Parse(std::string const& text)
{
    auto const root = Json::parse(text);
    std::vector<AccessListEntry> entries;
    for (auto const& item : root.at("entries")) {
        entries.push_back({ item.at("token").get<std::string>(), item.at("metadata").get<std::string>(),
            item.at("path").get<std::string>() });
    }
    return entries;
}

std::vector<AccessListEntry> LoadEntries(std::string const& path)
{
    // An empty path marks a list kept in memory, so there is nothing to load.
    if (path.empty())
        return {};
    std::string text;
    try {
        text = fileio::ReadText(path);
    } catch (foundation::FileNotFoundException const&) {
        // No file yet is the normal state before the first save. Other read failures are not
        // caught here and leave the constructor.
        return {};
    }
    try {
        return Parse(text);
    } catch (Json::exception const& error) {
        // Nothing of the program reads the list back, so an unreadable one is
        // not worth stopping for; the next change writes a good file over it.
        std::fprintf(stderr, "quillora: the future-access list %s could not be read (%s); it starts empty\n",
            path.c_str(), error.what());
        return {};
    }
}

} // namespace

// _filePath is declared before _entries and so is initialized first; LoadEntries depends on that
// order.
StorageItemAccessList::StorageItemAccessList(std::string filePath, std::uint32_t maximumItems)
    : _filePath(std::move(filePath))
    , _entries(LoadEntries(_filePath))
    , _maximumItems(maximumItems)
{
    // The file may hold more than this bound allows. The trimming happens in memory, and the file
    // keeps the extra entries until the next save.
    DropOldest(_entries, _maximumItems);
}

std::string StorageItemAccessList::Add(std::shared_ptr<IStorageItem> file, std::string metadata)
{
    if (!file)
        throw foundation::ArgumentNullException("file");
    auto path = file->Path();
    std::lock_guard lock(_mutex);
    auto entries = _entries;
    std::string token;
    // Paths are compared as text, so two spellings of one file make two entries.
    auto const found = std::find_if(entries.begin(), entries.end(), [&](auto const& entry) { return entry.Path == path; });
    if (found != entries.end()) {
        token = found->Token;
        entries.erase(found);
    } else {
        do
            token = NewToken();
        while (std::any_of(entries.begin(), entries.end(), [&](auto const& entry) { return entry.Token == token; }));
    }
    // Appended before trimming, so the oldest entry makes room. With a bound of 3, adding d to a,
    // b, c leaves b, c, d, while adding a again gives b, c, a with nothing dropped.
    entries.push_back({ token, std::move(metadata), std::move(path) });
    DropOldest(entries, _maximumItems);
    // The file first: a failed write leaves the list as it was.
    Save(entries);
    // Swapping vectors does not throw, so nothing can fail between the saved file and the matching
    // list in memory.
    _entries.swap(entries);
    return token;
}

bool StorageItemAccessList::ContainsItem(std::string const& token) const
{
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](auto const& entry) { return entry.Token == token; });
}

// Returns a copy made under the lock, which later changes to the list do not affect.
std::vector<AccessListEntry> StorageItemAccessList::Entries() const
{
    std::lock_guard lock(_mutex);
    return _entries;
}

std::uint32_t StorageItemAccessList::MaximumItemsAllowed() const
{
    std::lock_guard lock(_mutex);
    return _maximumItems;
}

void StorageItemAccessList::SetMaximumItemsForTesting(std::uint32_t maximumItems)
{
    std::lock_guard lock(_mutex);
    auto entries = _entries;
    DropOldest(entries, maximumItems);
    // DropOldest can just remove, so an equal size means equal entries and the write can be
    // skipped. If the save throws, the old bound stays in force as well.
    if (entries.size() != _entries.size())
        Save(entries);
    _entries.swap(entries);
    _maximumItems = maximumItems;
}

bool StorageItemAccessList::Remove(std::string const& token)
{
    std::lock_guard lock(_mutex);
    auto entries = _entries;
    auto const removed = std::erase_if(entries, [&](auto const& entry) { return entry.Token == token; });
    // An unknown token changes nothing and writes no file.
    if (removed == 0)
        return false;
    Save(entries);
    _entries.swap(entries);
    return true;
}

void StorageItemAccessList::Clear()
{
    std::lock_guard lock(_mutex);
    // The empty list is written before memory is cleared, so a failed write keeps the entries.
    Save({});
    _entries.clear();
}

IAsyncOperation<std::shared_ptr<StorageFile>> StorageItemAccessList::GetFileAsync(std::string token)
{
    std::string path;
    {
        // The lock ends before the co_await: the coroutine may resume on another thread, and a
        // std::mutex must be unlocked by the thread that locked it. The path is copied out because
        // the iterator means nothing once others can change the list.
        std::lock_guard lock(_mutex);
        auto const found = std::find_if(_entries.begin(), _entries.end(), [&](auto const& entry) { return entry.Token == token; });
        if (found == _entries.end())
            throw foundation::ArgumentException("No item in the access list has the token '" + token + "'.", "token");
        path = found->Path;
    }
    std::shared_ptr<StorageFile> file = co_await StorageFile::GetFileFromPathAsync(std::move(path));
    co_return file;
}

// Callers hold _mutex across the call so that saves reach the file in the order of the changes. It
// must not take the lock itself, since std::mutex is not recursive.
void StorageItemAccessList::Save(std::vector<AccessListEntry> const& entries) const
{
    if (_filePath.empty())
        return;
    // Starts as an explicit array, so an empty list is written as [] and not as null.
    auto items = Json::array();
    for (auto const& entry : entries)
        items.push_back({ { "token", entry.Token }, { "metadata", entry.Metadata }, { "path", entry.Path } });
    Json const root = { { "version", FileVersion }, { "entries", std::move(items) } };
    // Paths are bytes on this system and need not be UTF-8: replace what
    // does not decode rather than failing the save.
    auto const text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    fileio::WriteAtomically(_filePath, text);
}

void StorageItemAccessList::DropOldest(std::vector<AccessListEntry>& entries, std::uint32_t maximumItems)
{
    // Without the test, a list shorter than the bound would put the end of the range before its
    // start. With 5 entries and a bound of 3, the first 2 go.
    if (entries.size() > maximumItems)
        entries.erase(entries.begin(), entries.end() - maximumItems);
}

std::shared_ptr<StorageItemAccessList> StorageApplicationPermissions::FutureAccessList()
{
    // One list per ApplicationData instance: a new root, or the same root set
    // again, gives a list loaded afresh from that root's file.
    static std::mutex mutex;
    // A weak pointer does not keep an old ApplicationData alive, and once that object is gone
    // lock() gives null, so a new object at the same address is not mistaken for it.
    static std::weak_ptr<ApplicationData> owner;
    static std::shared_ptr<StorageItemAccessList> list;
    auto const data = ApplicationData::Current();
    std::lock_guard lock(mutex);
    if (!list || owner.lock() != data) {
        // If loading throws, list and owner keep their old values and the next call tries again.
        // Callers that still hold the previous list keep it alive, with its own file path.
        list = std::make_shared<StorageItemAccessList>(ApplicationData::RootPath() + "/FutureAccessList.json");
        owner = data;
    }
    return list;
}

} // namespace platform::storage::accesscache
