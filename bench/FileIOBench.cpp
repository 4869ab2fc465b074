// Whole-file text reads and atomic writes against the plain system calls they
// build on, on a 100 MB UTF-8 file made once in a temporary folder. After the
// runs it prints each pair's ratio: reading aims at 1.5 times a plain read
// plus UTF-8 validation at most, writing at 1.5 times a plain write and fsync.

#include <platform/storage/FileIO.h>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::foundation;
using namespace platform::storage;

namespace {

constexpr std::size_t sampleSize = 100 * 1000 * 1000;

struct Sample {
    std::filesystem::path folder;
    std::string text;
    std::string readPath;
    std::string writePath;
};

Sample& TheSample()
{
    static Sample sample;
    return sample;
}

// Mostly ASCII, with a line of accented, CJK and emoji text now and then.
std::string MakeText()
{
    std::string text;
    text.reserve(sampleSize);
    for (std::size_t line = 0; text.size() < sampleSize; ++line) {
        if (line % 8 == 7)
            text += "na\xC3\xAFve caf\xC3\xA9 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 line ";
        else
            text += "The quick brown fox jumps over the lazy dog, line ";
        text += std::to_string(line);
        text += '\n';
    }
    return text;
}

void Fail(char const* what)
{
    std::fprintf(stderr, "FileIOBench: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

void PlainReadAndValidate(benchmark::State& state)
{
    auto const& path = TheSample().readPath;
    for (auto _ : state) {
        int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            Fail("open");
        struct stat status;
        if (::fstat(fd, &status) != 0)
            Fail("fstat");
        auto const size = static_cast<std::size_t>(status.st_size);
        std::unique_ptr<char[]> buffer(new char[size]);
        std::size_t length = 0;
        while (length < size) {
            auto const count = ::read(fd, buffer.get() + length, size - length);
            if (count < 0)
                Fail("read");
            if (count == 0)
                break;
            length += static_cast<std::size_t>(count);
        }
        ::close(fd);
        auto const invalid = fileio::FindInvalidUtf8(std::string_view(buffer.get(), length));
        if (invalid != std::string_view::npos)
            state.SkipWithError("the sample is not valid UTF-8");
        benchmark::DoNotOptimize(invalid);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheSample().text.size()));
}

// Awaits the read and hands back only its length, so the text is moved out
// of the operation rather than copied by get().
IAsyncOperation<std::size_t> ReadLengthAsync(std::shared_ptr<StorageFile> file)
{
    auto read = FileIO::ReadTextAsync(std::move(file));
    std::string text = co_await read;
    co_return text.size();
}

void ReadTextAsync(benchmark::State& state)
{
    auto const file = std::make_shared<StorageFile>(TheSample().readPath);
    for (auto _ : state) {
        // No dispatcher on this thread: the wait resumes on the pool thread.
        auto const length = ReadLengthAsync(file).get();
        if (length != TheSample().text.size())
            state.SkipWithError("the text read back differs in length");
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheSample().text.size()));
}

void PlainWriteAndFsync(benchmark::State& state)
{
    auto const& text = TheSample().text;
    auto const& path = TheSample().writePath;
    for (auto _ : state) {
        int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("open");
        std::size_t written = 0;
        while (written < text.size()) {
            auto const count = ::write(fd, text.data() + written, text.size() - written);
            if (count <= 0)
                Fail("write");
            written += static_cast<std::size_t>(count);
        }
        if (::fsync(fd) != 0)
            Fail("fsync");
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WriteTextAsync(benchmark::State& state)
{
    auto const file = std::make_shared<StorageFile>(TheSample().writePath);
    for (auto _ : state) {
        // The operation takes its text by value; the copy is not the write's cost.
        state.PauseTiming();
        auto contents = TheSample().text;
        state.ResumeTiming();
        FileIO::WriteTextAsync(file, std::move(contents)).get();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheSample().text.size()));
}

// Keeps the console output and remembers each benchmark's real time per
// iteration for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

void PrintRatio(RecordingReporter const& reporter, char const* label, char const* measured, char const* baseline)
{
    auto const a = reporter.times.find(measured);
    auto const b = reporter.times.find(baseline);
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) {
        std::printf("%s ratio: not measured\n", label);
        return;
    }
    std::printf("%s ratio: %.2f (aim <= 1.5): %s %.1f ms, %s %.1f ms\n", label, a->second / b->second, measured,
        a->second, baseline, b->second);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    auto& sample = TheSample();
    char folderTemplate[] = "/tmp/quillora-bench-XXXXXX";
    if (!::mkdtemp(folderTemplate))
        Fail("mkdtemp");
    sample.folder = folderTemplate;
    sample.text = MakeText();
    sample.readPath = (sample.folder / "sample.txt").string();
    sample.writePath = (sample.folder / "written.txt").string();
    fileio::WriteAtomically(sample.readPath, sample.text);

    benchmark::RegisterBenchmark("PlainReadAndValidate", PlainReadAndValidate)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ReadTextAsync", ReadTextAsync)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("PlainWriteAndFsync", PlainWriteAndFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("WriteTextAsync", WriteTextAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintRatio(reporter, "read", "ReadTextAsync", "PlainReadAndValidate");
    PrintRatio(reporter, "write", "WriteTextAsync", "PlainWriteAndFsync");

    std::error_code ignored;
    std::filesystem::remove_all(sample.folder, ignored);
    return 0;
}
