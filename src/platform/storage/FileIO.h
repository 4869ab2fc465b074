#pragma once

#include "StorageFile.h"

#include "../foundation/Async.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::storage {

enum class UnicodeEncoding { Utf8 = 0, Utf16LE = 1, Utf16BE = 2 };

// Whole-file reads and writes. The work runs on the thread pool; the awaiting
// coroutine resumes on its dispatcher.
//
// Writes are atomic: the bytes go to a temporary file in the same folder,
// which is flushed to disk and renamed over the target, and the folder is
// synced. A symbolic link as target is followed, so the link stays a link; the
// file's mode is kept. On any failure (disk full, file too large, a failed
// write or sync, a read-only folder) the temporary file is removed, the target
// is as it was, and the operation fails with an I/O error naming the file and
// carrying errno (UnauthorizedAccessException for EACCES, EPERM and EROFS).
// The one failure after the rename, a folder that cannot be synced, is
// reported too; the file then already holds the new bytes.
class FileIO {
public:
    // Reads the whole file as text. A byte-order mark selects UTF-8, UTF-16 LE
    // or UTF-16 BE and is dropped; without one the bytes must be UTF-8. Bytes
    // that are not valid text in that encoding are an InvalidDataException
    // naming the file and the offset of the first bad byte. Yields UTF-8.
    static foundation::IAsyncOperation<std::string> ReadTextAsync(std::shared_ptr<StorageFile> file);
    // Writes the text as UTF-8 without a byte-order mark.
    static foundation::IAsyncAction WriteTextAsync(std::shared_ptr<StorageFile> file, std::string contents);
    static foundation::IAsyncAction WriteBytesAsync(std::shared_ptr<StorageFile> file, std::vector<std::uint8_t> buffer);
};

// The synchronous pieces, for callers already off the user-interface thread.
namespace fileio {

std::string ReadText(std::string const& path);
void WriteAtomically(std::string const& path, std::span<char const> bytes);
// Decodes file bytes as text (byte-order mark honoured, else UTF-8); `path`
// names the file in the error.
std::string DecodeText(std::string_view bytes, std::string const& path);
// The offset of the first byte that is not part of valid UTF-8, or npos.
std::size_t FindInvalidUtf8(std::string_view bytes);

} // namespace fileio

} // namespace platform::storage
