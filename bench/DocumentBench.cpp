// Opening and saving a 100 MB UTF-8 document the way the user does, through
// MainViewModel with the pickers answered by a HeadlessHost, against a plain
// read and a plain write + fsync of the same bytes in the same run. After the
// runs it prints both ratios (aim: within 2x).

#include "BenchSupport.h"

#include <quillora/ViewModels/MainViewModel.h>

#include <platform/foundation/HeadlessDispatcher.h>
#include <platform/host/HeadlessHost.h>
#include <platform/storage/ApplicationData.h>
#include <platform/storage/FileIO.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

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

void PlainRead(benchmark::State& state)
{
    for (auto _ : state) {
        auto const bytes = benchsupport::PlainRead(TheEditor().openPath);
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
    for (auto _ : state)
        benchsupport::PlainWriteAndFsync(TheEditor().plainPath, TheEditor().text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheEditor().text.size()));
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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    auto& editor = TheEditor();
    editor.folder = benchsupport::MakeTemporaryFolder("quillora-document-bench");
    editor.text = benchsupport::MakeSampleText(sampleSize, "\r\n");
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

    benchsupport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.PrintRatio("open", "OpenThroughViewModel", "PlainRead", 2);
    reporter.PrintRatio("save as", "SaveAsThroughViewModel", "PlainWriteAndFsync", 2);

    editor.viewModel.reset();
    editor.dispatcher->RunUntilIdle();
    for (auto const& error : editor.dispatcher->TakeUnhandledExceptions())
        std::fprintf(stderr, "DocumentBench: unhandled: %s\n", DescribeException(error).c_str());
    platform::storage::ApplicationData::SetRootForTesting({});
    std::error_code ignored;
    std::filesystem::remove_all(editor.folder, ignored);
    return 0;
}
