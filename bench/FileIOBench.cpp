// Whole-file text reads and atomic writes against the plain system calls they
// build on, on a 100 MB UTF-8 file made once in a temporary folder. After the
// runs it prints each pair's ratio: reading aims at 1.5 times a plain read
// plus UTF-8 validation at most, writing at 1.5 times a plain write and fsync.

#include "BenchSupport.h"

#include <platform/storage/FileIO.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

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

void PlainReadAndValidate(benchmark::State& state)
{
    auto const& path = TheSample().readPath;
    for (auto _ : state) {
        auto const bytes = benchsupport::PlainRead(path);
        auto const invalid = fileio::FindInvalidUtf8(bytes);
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
    for (auto _ : state)
        benchsupport::PlainWriteAndFsync(TheSample().writePath, TheSample().text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheSample().text.size()));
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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    auto& sample = TheSample();
    sample.folder = benchsupport::MakeTemporaryFolder("quillora-bench");
    sample.text = benchsupport::MakeSampleText(sampleSize);
    sample.readPath = (sample.folder / "sample.txt").string();
    sample.writePath = (sample.folder / "written.txt").string();
    fileio::WriteAtomically(sample.readPath, sample.text);

    benchmark::RegisterBenchmark("PlainReadAndValidate", PlainReadAndValidate)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ReadTextAsync", ReadTextAsync)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("PlainWriteAndFsync", PlainWriteAndFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("WriteTextAsync", WriteTextAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

    benchsupport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.PrintRatio("read", "ReadTextAsync", "PlainReadAndValidate", 1.5);
    reporter.PrintRatio("write", "WriteTextAsync", "PlainWriteAndFsync", 1.5);

    std::error_code ignored;
    std::filesystem::remove_all(sample.folder, ignored);
    return 0;
}
