#pragma once

#include "../foundation/Async.h"
#include "../foundation/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::storage {

// A sequential reader of bytes from a position of a file.
class IInputStream : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.Streams.IInputStream", foundation::Object)

    // Reads up to `count` bytes; fewer only at the end of the file.
    virtual foundation::IAsyncOperation<std::vector<std::uint8_t>> ReadAsync(std::uint32_t count) = 0;
    // Releases the file; reading afterwards is an invalid operation.
    virtual void Close() = 0;
};

// A file opened for reading, with its size at the time it was opened.
class IRandomAccessStream : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.Streams.IRandomAccessStream", foundation::Object)

    virtual std::uint64_t Size() const = 0;
    virtual std::shared_ptr<IInputStream> GetInputStreamAt(std::uint64_t position) = 0;
    virtual void Close() = 0;
};

// Loads bytes from an input stream into its buffer and hands them out.
class DataReader : public foundation::Object {
public:
    PLATFORM_OBJECT_TYPE("Windows.Storage.Streams.DataReader", foundation::Object)

    // Null is an argument-null error naming "inputStream".
    explicit DataReader(std::shared_ptr<IInputStream> inputStream);
    ~DataReader() override;

    // Loads up to `count` more bytes; yields how many were loaded.
    foundation::IAsyncOperation<std::uint32_t> LoadAsync(std::uint32_t count);
    std::uint32_t UnconsumedBufferLength() const;
    // Fills the whole span from the loaded bytes; more than are loaded is an
    // out-of-range argument error and consumes nothing.
    void ReadBytes(std::span<std::uint8_t> value);
    // Closes the input stream.
    void Close();

private:
    std::shared_ptr<IInputStream> _stream;
    std::vector<std::uint8_t> _buffer;
    std::size_t _consumed = 0;
};

namespace detail {

// Opens the file for reading (blocking: call it on the thread pool). A missing
// file is a file-not-found error, a folder an I/O error.
std::shared_ptr<IRandomAccessStream> OpenFileStream(std::string const& path);

} // namespace detail

} // namespace platform::storage
