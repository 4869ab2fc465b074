/*
 * Small file helpers for tests: read and write whole files as raw bytes, list a folder in a stable
 * order, and read permission bits.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace storagetests {

inline std::string ReadFileBytes(std::filesystem::path const& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

inline void WriteFileBytes(std::filesystem::path const& path, std::string const& bytes)
{
    // Truncation replaces earlier content, so a shorter text leaves no tail of the old one.
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

// The names in a folder, sorted: shows a temporary file left behind.
inline std::vector<std::string> ItemNames(std::filesystem::path const& folder)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline mode_t ModeOf(std::filesystem::path const& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100600 gives 0600.
    return status.st_mode & 07777;
}

} // namespace storagetests
