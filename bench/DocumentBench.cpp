// Opening and saving a 100 MB UTF-8 document the way the user does, through
// MainViewModel with the pickers answered by a HeadlessHost, against a plain
// read and a plain write + fsync of the same bytes in the same run. After the
// runs it prints both ratios (aim: within 2x).

#include <quillora/ViewModels/MainViewModel.h>

#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/host/HeadlessHost.h>
#include <platform/storage/ApplicationData.h>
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
using Quillora::ViewModels::MainViewModel;

namespace {

constexpr std::size_t sampleSize = 100 * 1000 * 1000;

// The program's surroundings for the whole run: the user-interface dispatcher
// on this thread, the host that answers the pickers, a data folder of its own.
struct Editor {
    std::filesystem::path folder;
    std::string text;
    std::string openPath;
    std::string savePath;
    std::string plainPath;
    std::shared_ptr<HeadlessDispatcher> dispatcher;
    std::shared_ptr<platform::host::HeadlessHost> host;
    std::shared_ptr<MainViewModel> viewModel;
};

Editor& TheEditor()
{
    static Editor editor;
    return editor;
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
        text += "\r\n";
    }
    return text;
}

[[noreturn]] void Fail(char const* what)
{
    std::fprintf(stderr, "DocumentBench: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

void PlainRead(benchmark::State& state)
{
    auto const& path = TheEditor().openPath;
    for (auto _ : state) {
        int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            Fail("open");
        struct stat status;
        if (::fstat(fd, &status) != 0)
            Fail("fstat");
        std::string bytes;
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t length = 0;
        while (length < bytes.size()) {
            auto const count = ::read(fd, bytes.data() + length, bytes.size() - length);
            if (count < 0)
                Fail("read");
            if (count == 0)
                break;
            length += static_cast<std::size_t>(count);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheEditor().text.size()));
}

// The open picker answered with the file, until the view model's Data holds it.
void OpenThroughViewModel(benchmark::State& state)
{
    auto& editor = TheEditor();
    for (auto _ : state) {
        editor.host->EnqueuePickedFile(editor.openPath);
        if (!editor.dispatcher->Wait(editor.viewModel->LoadFile(), std::chrono::minutes(5)))
            state.SkipWithError("LoadFile installed nothing");
        if (editor.viewModel->Data()->Text()->size() != editor.text.size())
            state.SkipWithError("the document differs in length from the file");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * editor.text.size()));
}

void PlainWriteAndFsync(benchmark::State& state)
{
    auto const& editor = TheEditor();
    for (auto _ : state) {
        int const fd = ::open(editor.plainPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("open");
        std::size_t written = 0;
        while (written < editor.text.size()) {
            auto const count = ::write(fd, editor.text.data() + written, editor.text.size() - written);
            if (count <= 0)
                Fail("write");
            written += static_cast<std::size_t>(count);
        }
        if (::fsync(fd) != 0)
            Fail("fsync");
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * editor.text.size()));
}

// The save picker answered with the target, until SaveFileAs has written the
// file and installed the saved document; the copies of the text it makes on
// the way count.
void SaveAsThroughViewModel(benchmark::State& state)
{
    auto& editor = TheEditor();
    for (auto _ : state) {
        editor.host->EnqueuePickedFile(editor.savePath);
        if (!editor.dispatcher->Wait(editor.viewModel->SaveFileAs(), std::chrono::minutes(5)))
            state.SkipWithError("SaveFileAs did not save");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * editor.text.size()));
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
    std::printf("%s ratio: %.2f (aim <= 2): %s %.1f ms, %s %.1f ms\n", label, a->second / b->second, measured, a->second,
        baseline, b->second);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    auto& editor = TheEditor();
    char folderTemplate[] = "/tmp/quillora-document-bench-XXXXXX";
    if (!::mkdtemp(folderTemplate))
        Fail("mkdtemp");
    editor.folder = folderTemplate;
    editor.text = MakeText();
    editor.openPath = (editor.folder / "sample.txt").string();
    editor.savePath = (editor.folder / "saved.txt").string();
    editor.plainPath = (editor.folder / "plain.txt").string();
    platform::storage::fileio::WriteAtomically(editor.openPath, editor.text);
    platform::storage::ApplicationData::SetRootForTesting((editor.folder / "appdata").string());

    editor.dispatcher = std::make_shared<HeadlessDispatcher>();
    Dispatcher::CurrentScope dispatcherScope(editor.dispatcher);
    editor.host = std::make_shared<platform::host::HeadlessHost>();
    platform::host::Host::CurrentScope hostScope(editor.host);
    editor.viewModel = std::make_shared<MainViewModel>();

    // Open first: Save As then writes the document that Open installed.
    benchmark::RegisterBenchmark("PlainRead", PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("OpenThroughViewModel", OpenThroughViewModel)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("PlainWriteAndFsync", PlainWriteAndFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("SaveAsThroughViewModel", SaveAsThroughViewModel)->Unit(benchmark::kMillisecond)->UseRealTime();

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintRatio(reporter, "open", "OpenThroughViewModel", "PlainRead");
    PrintRatio(reporter, "save as", "SaveAsThroughViewModel", "PlainWriteAndFsync");

    editor.viewModel.reset();
    editor.dispatcher->RunUntilIdle();
    for (auto const& error : editor.dispatcher->TakeUnhandledExceptions())
        std::fprintf(stderr, "DocumentBench: unhandled: %s\n", DescribeException(error).c_str());
    platform::storage::ApplicationData::SetRootForTesting({});
    std::error_code ignored;
    std::filesystem::remove_all(editor.folder, ignored);
    return 0;
}
