/*
 * Checks a file handle and the streams opened from it, from the splitting of names to the release
 * of descriptors. A StorageFile is only a path until it is opened; OpenReadAsync gives a stream,
 * GetInputStreamAt gives readers with positions of their own, and DataReader buffers what it loads
 * from one of those. The tests follow that chain with a file of ten digits, where each byte tells
 * its own offset. Closing is checked at each level, by the exception a later call throws and by
 * counting the process's open descriptors.
 */
#include "StorageTestSupport.h"
#include "support/HeadlessFixture.h"

#include <platform/storage/StorageFile.h>
#include <platform/storage/Streams.h>

#include <gtest/gtest.h>

#include <array>

using namespace platform::foundation;
using namespace platform::storage;
using namespace storagetests;

namespace {

class StorageFileTests : public testsupport::HeadlessTest {
protected:
    // Writes the file first, so the returned handle refers to something that can be opened.
    std::shared_ptr<StorageFile> MakeFile(std::string const& name, std::string const& bytes)
    {
        WriteFileBytes(files.Path() / name, bytes);
        return std::make_shared<StorageFile>(files / name);
    }

    testsupport::TemporaryFolder files;
};

std::string Text(std::vector<std::uint8_t> const& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Listing the folder opens a descriptor that is counted as well. It adds the same amount each
// time, so compare results with each other and do not read them as absolute numbers.
std::size_t OpenDescriptorCount()
{
    return static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

} // namespace

TEST_F(StorageFileTests, NameSplitsIntoDisplayNameAndFileType)
{
    struct Case {
        std::string path, name, displayName, fileType;
    };
    // The last dot splits the name unless only dots stand before it or nothing follows it. So
    // ".config.json" yields ".json", while ".bashrc", "..hidden" and "notes." have no type. Dots
    // in a parent folder's name do not count, and letter case is kept.
    std::vector<Case> const cases {
        { "/docs/notes.txt", "notes.txt", "notes", ".txt" },
        { "/docs/archive.tar.gz", "archive.tar.gz", "archive.tar", ".gz" },
        { "/docs/Shout.TXT", "Shout.TXT", "Shout", ".TXT" },
        { "/docs/README", "README", "README", "" },
        { "/home/me/.bashrc", ".bashrc", ".bashrc", "" },
        { "/home/me/.config.json", ".config.json", ".config", ".json" },
        { "/docs/..hidden", "..hidden", "..hidden", "" },
        { "/docs/notes.", "notes.", "notes.", "" },
        { "/docs/my.notes/plain", "plain", "plain", "" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        // These paths need not exist, as the name parts come from the path text alone.
        StorageFile const file(testCase.path);
        EXPECT_EQ(file.Path(), testCase.path);
        EXPECT_EQ(file.Name(), testCase.name);
        EXPECT_EQ(file.DisplayName(), testCase.displayName);
        EXPECT_EQ(file.FileType(), testCase.fileType);
    }
    EXPECT_TRUE(StorageFile("/a").IsOfType(StorageItemTypes::File));
    EXPECT_FALSE(StorageFile("/a").IsOfType(StorageItemTypes::Folder));
}

TEST_F(StorageFileTests, GetFileFromPathNeedsAnExistingFile)
{
    MakeFile("notes.txt", "x");
    EXPECT_EQ(Run(StorageFile::GetFileFromPathAsync(files / "notes.txt"))->Path(), files / "notes.txt");
    try {
        Run(StorageFile::GetFileFromPathAsync(files / "absent.txt"));
        ADD_FAILURE() << "no error";
    } catch (FileNotFoundException const& error) {
        EXPECT_EQ(error.Path(), files / "absent.txt");
        EXPECT_EQ(error.ErrorNumber(), ENOENT);
    }
    // A folder does exist at this path, so the error blames the argument and is not a missing-file
    // error.
    try {
        Run(StorageFile::GetFileFromPathAsync(files.Path().string()));
        ADD_FAILURE() << "no error";
    } catch (ArgumentException const& error) {
        EXPECT_EQ(error.ParamName(), "path");
    }
    EXPECT_THROW(Run(StorageFile::GetFileFromPathAsync("")), ArgumentException);
}

TEST_F(StorageFileTests, InputStreamReadsFromItsPositionAndFewerAtTheEnd)
{
    auto const file = MakeFile("digits.txt", "0123456789");
    auto const stream = Run(file->OpenReadAsync());
    EXPECT_EQ(stream->Size(), 10u);

    // From 3, four bytes give "3456" and move the position to 7. A request for 100 then returns
    // the three that are left, and the next one returns nothing: an empty result marks the end and
    // is no error.
    auto const input = stream->GetInputStreamAt(3);
    EXPECT_EQ(Text(Run(input->ReadAsync(4))), "3456");
    EXPECT_EQ(Text(Run(input->ReadAsync(100))), "789");
    EXPECT_EQ(Text(Run(input->ReadAsync(100))), "");
    // A second input stream starts at its own offset, although the first has already reached the
    // end.
    EXPECT_EQ(Text(Run(stream->GetInputStreamAt(0)->ReadAsync(2))), "01");
    // Starting past the end, at 50 of 10 bytes, is allowed and reads as empty.
    EXPECT_EQ(Text(Run(stream->GetInputStreamAt(50)->ReadAsync(2))), "");

    // An input stream has a descriptor of its own: it outlives the closed stream.
    stream->Close();
    EXPECT_THROW(stream->GetInputStreamAt(0), InvalidOperationException);
    // The position is at the end, so an empty result is expected; what matters is that the read
    // does not throw as it does after its own Close below.
    EXPECT_EQ(Text(Run(input->ReadAsync(1))), "");
    input->Close();
    EXPECT_THROW(Run(input->ReadAsync(1)), InvalidOperationException);

    EXPECT_THROW(Run(std::make_shared<StorageFile>(files / "absent")->OpenReadAsync()), FileNotFoundException);
}

TEST_F(StorageFileTests, StreamsReleaseTheirDescriptorsOnCloseAndDestruction)
{
    auto const file = MakeFile("notes.txt", "text");
    // Taken before anything is opened, as the baseline for both blocks.
    auto const before = OpenDescriptorCount();
    {
        auto const stream = Run(file->OpenReadAsync());
        auto const input = stream->GetInputStreamAt(0);
        EXPECT_EQ(OpenDescriptorCount(), before + 2);
        // Both objects live until the end of the block, so the count below shows that Close itself
        // releases the descriptors.
        input->Close();
        stream->Close();
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
    {
        auto const stream = Run(file->OpenReadAsync());
        // Nothing is closed by hand here. Leaving the block destroys the reader and the stream,
        // and their descriptors must go with them.
        DataReader reader(stream->GetInputStreamAt(0));
        EXPECT_EQ(OpenDescriptorCount(), before + 2);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(StorageFileTests, DataReaderHandsOutOnlyWhatWasLoaded)
{
    auto const file = MakeFile("digits.txt", "0123456789");
    // The stream is a temporary that is gone after this line; the input stream keeps working
    // through its own descriptor.
    auto const input = Run(file->OpenReadAsync())->GetInputStreamAt(0);
    auto const reader = std::make_shared<DataReader>(input);

    EXPECT_EQ(Run(reader->LoadAsync(4)), 4u);
    EXPECT_EQ(reader->UnconsumedBufferLength(), 4u);
    // One byte more than the four loaded. The read must fail without consuming anything, which the
    // unchanged length below confirms.
    std::array<std::uint8_t, 5> tooMany {};
    try {
        reader->ReadBytes(tooMany);
        ADD_FAILURE() << "no error";
    } catch (ArgumentOutOfRangeException const& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
    EXPECT_EQ(reader->UnconsumedBufferLength(), 4u);

    std::array<std::uint8_t, 3> first {};
    reader->ReadBytes(first);
    EXPECT_EQ(std::string(first.begin(), first.end()), "012");
    // Byte "3" is still unread, and the load reports only the six it adds. That leaves 1 + 6 = 7
    // bytes, "3456789", so loading appends and does not discard what is waiting.
    EXPECT_EQ(Run(reader->LoadAsync(100)), 6u);
    std::vector<std::uint8_t> rest(reader->UnconsumedBufferLength());
    reader->ReadBytes(rest);
    EXPECT_EQ(Text(rest), "3456789");
    EXPECT_EQ(Run(reader->LoadAsync(100)), 0u);

    reader->Close();
    // Closing the reader closes the input stream it was given, even though the test still holds a
    // pointer to it.
    EXPECT_THROW(Run(input->ReadAsync(1)), InvalidOperationException);
    EXPECT_THROW(Run(reader->LoadAsync(1)), InvalidOperationException);

    try {
        DataReader unused(nullptr);
        ADD_FAILURE() << "no error";
    } catch (ArgumentNullException const& error) {
        EXPECT_EQ(error.ParamName(), "inputStream");
    }
}
