/*
 * Checks how text and bytes travel between files and memory: decoding to UTF-8, naming the first
 * bad byte, reading whole files and replacing them in one piece. Decoding and scanning tests work
 * on bytes in memory, and the path they pass serves only to appear in the error. The others go to
 * disk through the fixture's temporary folder, either by a direct call into fileio or through the
 * asynchronous FileIO calls, where Run waits and hands back the result or throws the failure.
 * Writing tests then look at the folder from outside, at contents, modes, links and item names, so
 * a leftover temporary file shows up as an extra name.
 */
#include "StorageTestSupport.h"
#include "support/HeadlessFixture.h"

#include <platform/storage/FileIO.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::foundation;
using namespace platform::storage;
using namespace storagetests;

namespace {

// GoogleTest builds a new fixture for each test, so names such as notes.txt can be reused without
// one test seeing another's files.
class FileIOTests : public testsupport::HeadlessTest {
protected:
    // Builds a handle from the path alone. The file need not exist, and the tests for absent
    // files, new files and dangling links depend on that.
    std::shared_ptr<StorageFile> File(std::string const& name) { return std::make_shared<StorageFile>(files / name); }

    testsupport::TemporaryFolder files;
};

// Sets the process's umask for the scope.
class UmaskScope {
public:
    // umask() can only be read by setting it, so one call both installs the new mask and yields
    // the old one to restore. The mask belongs to the whole process: files that other threads
    // create during the scope get it too.
    explicit UmaskScope(mode_t mask)
        : _previous(::umask(mask))
    {
    }
    // Runs on an early return or an exception as well, so a failing test does not pass its mask on
    // to later ones.
    ~UmaskScope() { ::umask(_previous); }

private:
    mode_t _previous;
};

// Holds characters of one, two, three and four bytes, 15 bytes in all. The four-byte one must stay
// last: the test of a cut sequence drops the final byte and expects the fault at 15 - 4 = 11.
std::string const textSample = "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80"; // "héllo € 😀"

} // namespace

TEST_F(FileIOTests, DecodeHonoursAndDropsTheByteOrderMark)
{
    struct Case {
        char const* label;
        std::string bytes;
        std::string text;
    };
    // Strings with embedded NULs need an explicit length, or construction would stop at the first
    // NUL. The UTF-16 samples are 22 bytes: a mark of 2 and ten units of 2, since the emoji takes
    // a surrogate pair. U+1F600 is D83D DE00, so little-endian stores 3D D8 00 DE and big-endian
    // D8 3D DE 00.
    std::vector<Case> const cases {
        { "empty", "", "" },
        { "UTF-8 without mark", textSample, textSample },
        { "UTF-8 mark", "\xEF\xBB\xBF" + textSample, textSample },
        { "UTF-8 mark only", "\xEF\xBB\xBF", "" },
        { "UTF-16 LE", std::string("\xFF\xFEh\0\xE9\0l\0l\0o\0 \0\xAC\x20 \0\x3D\xD8\x00\xDE", 22), textSample },
        { "UTF-16 BE", std::string("\xFE\xFF\0h\0\xE9\0l\0l\0o\0 \x20\xAC\0 \xD8\x3D\xDE\x00", 22), textSample },
        { "UTF-16 LE mark only", "\xFF\xFE", "" },
        { "NUL is text", std::string("a\0b", 3), std::string("a\0b", 3) },
        { "largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF" },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(fileio::DecodeText(testCase.bytes, "/docs/a.txt"), testCase.text);
    }
}

TEST_F(FileIOTests, InvalidTextNamesTheFileAndTheOffsetOfTheFirstBadByte)
{
    struct Case {
        char const* label;
        std::string bytes;
        std::size_t offset;
    };
    // Offsets count bytes of the raw input, mark included: three bytes of mark and "ok" put the
    // bad byte at 5. A broken sequence is reported where it starts, not where it breaks off, so
    // "abc" followed by two bytes of a three-byte character gives 3. In UTF-16 the offset is that
    // of the faulty unit: after the mark and one letter it is 2 + 2 = 4, also when only half a
    // unit is left there.
    std::vector<Case> const cases {
        { "stray continuation byte", "ab\x80", 2 },
        { "lead byte without continuation", "\xC3(", 0 },
        { "overlong two bytes", "a\xC0\xAF", 1 },
        { "overlong three bytes", "\xE0\x80\xAF", 0 },
        { "overlong four bytes", "\xF0\x8F\xBF\xBF", 0 },
        { "encoded surrogate", "ok\xED\xA0\x80", 2 },
        { "above U+10FFFF", "\xF4\x90\x80\x80", 0 },
        { "lead byte F5", "xyz\xF5\x80\x80\x80", 3 },
        { "byte FF", "\xFF", 0 },
        { "sequence cut at the end", "abc\xE2\x82", 3 },
        { "four-byte sequence cut at the end", textSample.substr(0, textSample.size() - 1), textSample.size() - 4 },
        { "after a UTF-8 mark", "\xEF\xBB\xBFok\xFF", 5 },
        { "UTF-16 LE lone high surrogate at the end", "\xFF\xFE\x3D\xD8", 2 },
        { "UTF-16 LE high surrogate before a letter", std::string("\xFF\xFE\x3D\xD8\x41\0", 6), 2 },
        { "UTF-16 LE lone low surrogate", std::string("\xFF\xFE\x41\0\x00\xDC", 6), 4 },
        { "UTF-16 BE lone low surrogate", std::string("\xFE\xFF\xDC\x00", 4), 2 },
        { "UTF-16 odd byte count", std::string("\xFF\xFE\x41\0\x42", 5), 4 },
    };
    for (auto const& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        try {
            fileio::DecodeText(testCase.bytes, "/docs/a.txt");
            // Without this line a call that throws nothing would skip the handler and pass
            // unnoticed. It does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (InvalidDataException const& error) {
            EXPECT_EQ(error.Path(), "/docs/a.txt");
            EXPECT_NE(std::string(error.what()).find("/docs/a.txt"), std::string::npos) << error.what();
            // The closing bracket is part of the search, so an expected offset of 2 is not
            // satisfied by a message that says 25.
            EXPECT_NE(std::string(error.what()).find("byte offset " + std::to_string(testCase.offset) + ")"),
                std::string::npos)
                << error.what();
        }
    }
}

TEST_F(FileIOTests, FindInvalidUtf8FindsABadByteAtEveryPositionOfTheFastPath)
{
    // Lengths and positions around the 8- and 32-byte steps of the ASCII scan,
    // with a multi-byte character straddling the word edges.
    for (std::size_t length = 1; length <= 80; ++length) {
        std::string ascii(length, 'a');
        EXPECT_EQ(fileio::FindInvalidUtf8(ascii), std::string::npos);
        // The letters are all ASCII, so a continuation byte has no lead byte before it and is
        // itself the fault, at exactly the index where it was put.
        for (std::size_t bad = 0; bad < length; ++bad) {
            auto bytes = ascii;
            bytes[bad] = '\x80';
            ASSERT_EQ(fileio::FindInvalidUtf8(bytes), bad) << "length " << length;
        }
        if (length >= 4) {
            // Four letters give way to four bytes, so the length stays the same and the lead byte
            // appended afterwards sits at index length. With length 4 the character fills bytes 0
            // to 3 and the fault is at 4. This shows that the scan picks up correctly after a
            // multi-byte character wherever it lies.
            for (std::size_t at = 0; at + 4 <= length; ++at) {
                auto bytes = ascii;
                bytes.replace(at, 4, "\xF0\x9F\x98\x80");
                ASSERT_EQ(fileio::FindInvalidUtf8(bytes), std::string::npos) << "length " << length;
                bytes.push_back('\xC3');
                ASSERT_EQ(fileio::FindInvalidUtf8(bytes), length) << "length " << length;
            }
        }
    }
}

// A large text is checked in parts at once: a fault just before, at or after
// a part's edge, or a stray continuation byte there, is still the first one
// reported, as a single walk would report it.
TEST_F(FileIOTests, FindInvalidUtf8InALargeTextFindsTheFirstFaultWhereverTheEdgesFall)
{
    // Mixes sequences of two, three and four bytes with ASCII in 29 bytes, so an edge can fall
    // inside a character. It starts and ends with ASCII, which the steps below rely on.
    std::string const pattern = "ab\xC3\xA9 \xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80xyz 0123456789 ";
    std::string text;
    // Whole patterns are appended, so the text ends a little past 24 MiB, at 25165852 bytes, and
    // never in the middle of a character.
    while (text.size() < (std::size_t(24) << 20))
        text += pattern;
    ASSERT_EQ(fileio::FindInvalidUtf8(text), std::string::npos);

    // Every edge a split into two to eight parts can have, and around it.
    std::vector<std::size_t> positions { 0, text.size() - 1 };
    // Takes six positions per edge, from three bytes before it to two after. For two parts the
    // edge is 12582926, which gives 12582923 to 12582928. Some edges coincide, such as 1/2 and
    // 2/4, and are merely tried twice.
    for (std::size_t parts = 2; parts <= 8; ++parts)
        for (std::size_t k = 1; k < parts; ++k)
            for (std::size_t delta = 0; delta < 6; ++delta)
                positions.push_back(text.size() / parts * k - 3 + delta);
    // A fault in place of an ASCII byte leaves every sequence before it whole.
    auto const asciiAtOrBefore = [&](std::size_t at) {
        // The cast matters because char may be signed, and then no byte would compare as 0x80 or
        // more. The walk cannot run past the front, since the text begins with 'a'.
        while (static_cast<unsigned char>(text[at]) >= 0x80)
            --at;
        return at;
    };
    auto bad = text; // changed in place and put back, so the test copies the text once
    for (auto at : positions) {
        at = asciiAtOrBefore(at);
        SCOPED_TRACE("at " + std::to_string(at));
        // 0xFF occurs nowhere in UTF-8, so it is a fault whatever stands around it.
        bad[at] = '\xFF';
        ASSERT_EQ(fileio::FindInvalidUtf8(bad), at);
        // Two faults: the earlier one counts.
        bad.back() = '\x80';
        // The last byte of the text is a space, so the continuation byte put there is a fault of
        // its own. When at is that last byte, the second fault overwrites the first and the
        // expected offset is still right.
        ASSERT_EQ(fileio::FindInvalidUtf8(bad), at);
        bad[at] = text[at];
        bad.back() = text.back();
    }
    // A run of continuation bytes across an edge: the first one that no lead
    // byte claims is the fault.
    std::string const run = "a" + std::string(8, '\x80') + "a";
    for (std::size_t parts = 2; parts <= 8; ++parts) {
        // Starts two bytes before the edge, or earlier if that would split a character. The run
        // opens with an 'a' in place of an ASCII byte, so everything up to start is valid and the
        // first fault is at start + 1.
        auto const start = asciiAtOrBefore(text.size() / parts - 2);
        bad.replace(start, run.size(), run);
        ASSERT_EQ(fileio::FindInvalidUtf8(bad), start + 1) << parts << " parts";
        // Copies the same range back from text, so the next round starts from an unbroken copy.
        bad.replace(start, run.size(), text, start, run.size());
    }
}

TEST_F(FileIOTests, ReadTextReadsWholeFilesOfAnySize)
{
    std::string large;
    // Each line carries the size reached so far, so a block that was read twice, skipped or
    // misplaced would change the comparison.
    while (large.size() < 9 * 1024 * 1024) // past the size that asks for huge pages
        large += textSample + " line " + std::to_string(large.size()) + "\n";
    WriteFileBytes(files.Path() / "large.txt", large);
    EXPECT_EQ(Run(FileIO::ReadTextAsync(File("large.txt"))), large);

    WriteFileBytes(files.Path() / "wide.txt", std::string("\xFF\xFEh\0i\0", 6));
    EXPECT_EQ(Run(FileIO::ReadTextAsync(File("wide.txt"))), "hi");

    // A file whose size says nothing is read to its end.
    EXPECT_NE(fileio::ReadText("/proc/self/status").find("Name:"), std::string::npos);

    // "fine", the newline and "then " take ten bytes, so the overlong sequence starts at offset
    // 10.
    WriteFileBytes(files.Path() / "bad.txt", "fine\nthen \xC0\xAF");
    try {
        Run(FileIO::ReadTextAsync(File("bad.txt")));
        ADD_FAILURE() << "no error";
    } catch (InvalidDataException const& error) {
        EXPECT_EQ(error.Path(), files / "bad.txt");
        EXPECT_NE(std::string(error.what()).find("byte offset 10"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Run(FileIO::ReadTextAsync(File("absent.txt"))), FileNotFoundException);
    // A folder exists but cannot be read as text, hence the general IOException and not the one
    // for a missing file.
    EXPECT_THROW(Run(FileIO::ReadTextAsync(std::make_shared<StorageFile>(files.Path().string()))), IOException);
    EXPECT_THROW(Run(FileIO::ReadTextAsync(nullptr)), ArgumentNullException);
}

TEST_F(FileIOTests, WritesReplaceTheFileWholeAndLeaveNothingBehind)
{
    // The old text is 24 bytes and the new one 15, so writing over the old bytes without cutting
    // the rest off would leave a visible tail.
    WriteFileBytes(files.Path() / "notes.txt", "an older and longer text");
    Run(FileIO::WriteTextAsync(File("notes.txt"), textSample));
    EXPECT_EQ(ReadFileBytes(files.Path() / "notes.txt"), textSample); // no byte-order mark

    // NUL bytes at both ends, a newline and bytes that are not UTF-8 show that nothing is decoded,
    // translated or cut short.
    std::vector<std::uint8_t> const bytes { 0x00, 0xFF, 0x80, '\n', 0x00 };
    Run(FileIO::WriteBytesAsync(File("data.bin"), bytes));
    EXPECT_EQ(ReadFileBytes(files.Path() / "data.bin"), std::string(bytes.begin(), bytes.end()));

    Run(FileIO::WriteTextAsync(File("empty.txt"), ""));
    EXPECT_EQ(ReadFileBytes(files.Path() / "empty.txt"), "");

    // The longest name a file may have still finds room for its temporary file.
    std::string const longName(255, 'n');
    // 255 bytes is the usual limit for one name on Linux, so a temporary name made by adding to
    // the target's name would be refused.
    Run(FileIO::WriteTextAsync(File(longName), "long"));
    EXPECT_EQ(ReadFileBytes(files.Path() / longName), "long");

    // The full list is compared, in byte order, so a temporary file left by one of the writes
    // fails here.
    EXPECT_EQ(ItemNames(files.Path()), (std::vector<std::string> { "data.bin", "empty.txt", longName, "notes.txt" }));
}

TEST_F(FileIOTests, WriteKeepsTheModeOfAFileAndGivesANewOneTheUmaskDefault)
{
    // New files normally start from 0666 less the umask, which never yields the execute bits of
    // 0755, so that mode can only come from the old file.
    for (mode_t const mode : { 0600, 0644, 0755, 0640 }) {
        SCOPED_TRACE(mode);
        auto const path = files.Path() / "kept.sh";
        WriteFileBytes(path, "old");
        ::chmod(path.c_str(), mode);
        fileio::WriteAtomically(path.string(), std::string_view("new"));
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(ReadFileBytes(path), "new");
    }

    // 0666 without the bits of 027 is 0640. The scope needs a named variable: a temporary would
    // put the old mask back before the write.
    UmaskScope const umask(027);
    fileio::WriteAtomically(files / "fresh.txt", std::string_view("new"));
    EXPECT_EQ(ModeOf(files.Path() / "fresh.txt"), 0640u);
}

TEST_F(FileIOTests, WriteThroughASymbolicLinkReplacesTheFileAndKeepsTheLink)
{
    auto const real = files.Path() / "real" / "notes.txt";
    std::filesystem::create_directories(real.parent_path());
    WriteFileBytes(real, "old");
    ::chmod(real.c_str(), 0600);
    // notes.txt -> hop (relative) -> real/notes.txt (absolute)
    std::filesystem::create_symlink(real, files.Path() / "hop");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory, so both kinds of link are followed in one write.
    std::filesystem::create_symlink("hop", files.Path() / "notes.txt");

    Run(FileIO::WriteTextAsync(File("notes.txt"), "new"));
    // Renaming a new file onto the path as given would have replaced the link itself and left the
    // real file old.
    EXPECT_TRUE(std::filesystem::is_symlink(files.Path() / "notes.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(files.Path() / "hop"));
    EXPECT_EQ(std::filesystem::read_symlink(files.Path() / "notes.txt"), "hop");
    EXPECT_EQ(ReadFileBytes(real), "new");
    EXPECT_EQ(ModeOf(real), 0600u);
    EXPECT_EQ(ItemNames(real.parent_path()), std::vector<std::string> { "notes.txt" });

    // A dangling link makes its target.
    std::filesystem::create_symlink("real/later.txt", files.Path() / "later.txt");
    Run(FileIO::WriteTextAsync(File("later.txt"), "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(files.Path() / "later.txt"));
    EXPECT_EQ(ReadFileBytes(files.Path() / "real" / "later.txt"), "made");

    // Two links that name each other have no end, so following them must stop with an error.
    std::filesystem::create_symlink("loop-b", files.Path() / "loop-a");
    std::filesystem::create_symlink("loop-a", files.Path() / "loop-b");
    EXPECT_THROW(Run(FileIO::WriteTextAsync(File("loop-a"), "x")), IOException);
}

TEST_F(FileIOTests, WriteThatCannotStartLeavesEverythingAsItWas)
{
    EXPECT_THROW(Run(FileIO::WriteTextAsync(File("absent-folder/notes.txt"), "x")), FileNotFoundException);

    std::filesystem::create_directory(files.Path() / "folder");
    try {
        Run(FileIO::WriteTextAsync(File("folder"), "x"));
        ADD_FAILURE() << "no error";
    } catch (IOException const& error) {
        // The exact error number tells a folder in the way from other failures to write.
        EXPECT_EQ(error.ErrorNumber(), EISDIR);
        EXPECT_EQ(error.Path(), files / "folder");
    }
    // Covers both failed writes: the absent parent was not created, and no temporary file remains.
    EXPECT_EQ(ItemNames(files.Path()), std::vector<std::string> { "folder" });
    EXPECT_THROW(Run(FileIO::WriteTextAsync(nullptr, "x")), ArgumentNullException);
}
