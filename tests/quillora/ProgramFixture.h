#pragma once

// What the program's scenario tests share: a headless dispatcher and data
// folder (HeadlessTest), a HeadlessHost made current that answers pickers and
// dialogs like a person, helpers to type, pick, answer and look at the files
// and at what the user saw, and fixtures that make a write fail for real.

#include "support/HeadlessFixture.h"
#include "support/TmpfsMount.h"

#include <quillora/Models/TextDataModel.h>
#include <quillora/ViewModels/MainViewModel.h>

#include <platform/host/HeadlessHost.h>
#include <platform/storage/StorageFile.h>
#include <platform/xaml/input/ICommand.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

namespace programtests {

using platform::host::ContentDialogResult;
using Quillora::Models::TextDataModel;
using Quillora::ViewModels::MainViewModel;

inline std::string ReadBytes(std::filesystem::path const& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

inline void WriteBytes(std::filesystem::path const& path, std::string const& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

// What the state table of the document commands tracks, taken at one moment.
// Documents and files compare by identity, as the view model does.
struct EditorState {
    std::shared_ptr<TextDataModel> Data;
    std::optional<std::string> Text;
    std::shared_ptr<TextDataModel> PreviousData;
    std::shared_ptr<platform::storage::StorageFile> File;
    std::optional<std::string> WindowTitle;
    std::size_t Notifications = 0;
    bool operator==(EditorState const&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, EditorState const& state)
{
    return out << "{Data " << state.Data.get() << " text " << (state.Text ? "'" + *state.Text + "'" : "absent")
               << ", PreviousData " << state.PreviousData.get() << ", File "
               << (state.File ? state.File->Path() : "absent") << ", title "
               << (state.WindowTitle ? "'" + *state.WindowTitle + "'" : "absent") << ", " << state.Notifications
               << " notifications}";
}

class ProgramTest : public testsupport::HeadlessTest {
protected:
    ProgramTest()
        : host(std::make_shared<platform::host::HeadlessHost>())
        , _hostScope(host)
    {
    }

    // Work still queued runs while the host is current, before the base
    // class checks that nothing escaped unawaited.
    void TearDown() override { dispatcher->RunUntilIdle(); }

    std::shared_ptr<MainViewModel> MakeViewModel() const { return std::make_shared<MainViewModel>(); }

    // What the text box writes back while the user types: in place, no notification.
    static void Type(MainViewModel& viewModel, std::string text) { viewModel.Data()->Text(std::move(text)); }

    void PickFile(std::filesystem::path const& path) { host->EnqueuePickedFile(path.string()); }
    void CancelPicker() { host->EnqueuePickerCancel(); }
    void Answer(ContentDialogResult result) { host->EnqueueDialogResult(result); }

    // Presses the button and pumps (thread-pool file work included) until the
    // condition holds; the command's run is awaited by nobody, as on screen.
    void Press(std::shared_ptr<platform::xaml::input::ICommand> const& command, std::function<bool()> const& until)
    {
        command->Execute(nullptr);
        dispatcher->PumpUntil(until, std::chrono::seconds(10));
    }

    // Toasts and status-bar messages together: what the user was told.
    std::size_t NotificationCount() const
    {
        std::size_t shows = 0;
        for (auto const& record : host->StatusBar())
            shows += record.Action == platform::host::StatusBarAction::Show;
        return host->Toasts().size() + shows;
    }

    EditorState Capture(MainViewModel const& viewModel) const
    {
        auto const data = viewModel.Data();
        return { data, data ? data->Text() : std::nullopt, viewModel.PreviousData(), viewModel.File(),
            host->WindowTitle(), NotificationCount() };
    }

    // The titles and contents of the toasts, in order.
    std::vector<std::pair<std::string, std::string>> ToastLines() const
    {
        std::vector<std::pair<std::string, std::string>> lines;
        for (auto const& toast : host->Toasts())
            lines.emplace_back(toast.Title, toast.Content);
        return lines;
    }

    std::shared_ptr<platform::host::HeadlessHost> host;
    testsupport::TemporaryFolder files;

private:
    platform::host::Host::CurrentScope _hostScope;
};

using testsupport::TmpfsMount;

} // namespace programtests
