/*
 * Checks that a stream reference opens a local file, given as a StorageFile or as a file address,
 * and that null and web addresses are refused at different moments.
 */
#include <platform/foundation/Exceptions.h>
#include <platform/foundation/Uri.h>
#include <platform/storage/RandomAccessStreamReference.h>
#include <platform/storage/StorageFile.h>

#include <support/HeadlessFixture.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace foundation = platform::foundation;
using platform::storage::RandomAccessStreamReference;
using platform::storage::StorageFile;

namespace {

class RandomAccessStreamReferenceTests : public testsupport::HeadlessTest { };

TEST_F(RandomAccessStreamReferenceTests, OpensTheFileItWasMadeFromOrAFileAddress)
{
    auto const path = dataRoot / "picture.png";
    // The temporary stream is flushed and closed at the end of this statement, so all five bytes
    // are on disk before the file is opened.
    std::ofstream(path) << "12345";
    auto lookup = StorageFile::GetFileFromPathAsync(path);
    auto const file = Run(lookup);

    auto fromFile = RandomAccessStreamReference::CreateFromFile(file)->OpenReadAsync();
    EXPECT_EQ(Run(fromFile)->Size(), 5u);
    auto fromUri = RandomAccessStreamReference::CreateFromUri(std::make_shared<foundation::Uri>("file://" + path))
                       ->OpenReadAsync();
    EXPECT_EQ(Run(fromUri)->Size(), 5u);
}

TEST_F(RandomAccessStreamReferenceTests, RefusesWhatItCannotOpen)
{
    // Null is refused while the reference is being made, so no Run is needed to see the exception.
    EXPECT_THROW(RandomAccessStreamReference::CreateFromFile(nullptr), foundation::ArgumentNullException);
    EXPECT_THROW(RandomAccessStreamReference::CreateFromUri(nullptr), foundation::ArgumentNullException);
    // A web address is accepted here, and the call to open returns normally. The refusal surfaces
    // when Run collects the result; an exception on this line would fail the test.
    auto web = RandomAccessStreamReference::CreateFromUri(std::make_shared<foundation::Uri>("https://example.org/a.png"))
                   ->OpenReadAsync();
    EXPECT_THROW(Run(web), foundation::NotImplementedException);
}

} // namespace
