#pragma once

// Pieces the benchmark programs share: the sample text, the plain system-call
// baselines they are measured against, and a reporter that prints the ratio of
// a measured benchmark to its baseline after the runs.

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace benchsupport {

[[noreturn]] inline void Fail(char const* what)
{
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, std::strerror(errno));
    std::exit(1);
}

// About `size` bytes, mostly ASCII, with a line of accented, CJK and emoji text
// now and then; every line ends with `lineEnd`.
inline std::string MakeSampleText(std::size_t size, std::string_view lineEnd = "\n")
{
    std::string text;
    text.reserve(size + 128);
    for (std::size_t line = 0; text.size() < size; ++line) {
        if (line % 8 == 7)
            text += "na\xC3\xAFve caf\xC3\xA9 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 line ";
        else
            text += "The quick brown fox jumps over the lazy dog, line ";
        text += std::to_string(line);
        text += lineEnd;
    }
    return text;
}

// A new folder under /tmp; the caller removes it.
inline std::filesystem::path MakeTemporaryFolder(char const* prefix)
{
    std::string folder = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!::mkdtemp(folder.data()))
        Fail("mkdtemp");
    return folder;
}

// The whole file in one buffer, with open, fstat and read as a program without
// any layer of its own would do it.
inline std::string PlainRead(std::string const& path)
{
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
    bytes.resize(length);
    return bytes;
}

// Writes the bytes over the file in place and flushes them to disk.
inline void PlainWriteAndFsync(std::string const& path, std::string_view bytes)
{
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("open");
    std::size_t written = 0;
    while (written < bytes.size()) {
        auto const count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count <= 0)
            Fail("write");
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(fd) != 0)
        Fail("fsync");
    ::close(fd);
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
                _times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "label ratio: 1.23 (aim <= 1.5): measured 12.3 ms, baseline 10.0 ms"
    void PrintRatio(char const* label, char const* measured, char const* baseline, double aim) const
    {
        auto const a = _times.find(measured);
        auto const b = _times.find(baseline);
        if (a == _times.end() || b == _times.end() || b->second <= 0) {
            std::printf("%s ratio: not measured\n", label);
            return;
        }
        std::printf("%s ratio: %.2f (aim <= %g): %s %.1f ms, %s %.1f ms\n", label, a->second / b->second, aim,
            measured, a->second, baseline, b->second);
    }

private:
    std::map<std::string, double> _times;
};

} // namespace benchsupport
