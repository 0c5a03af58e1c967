#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A temporary world for one test: an empty program directory, which is also the working directory,
/// and its own settings, logs and links, with no display, sound card or dialogs. Programs that the
/// test starts inherit it. The test main puts one around every test.
class cSandbox
{
public:
    cSandbox();
    ~cSandbox();

    cSandbox(const cSandbox&) = delete;
    cSandbox& operator=(const cSandbox&) = delete;

private:
    std::filesystem::path m_Root;
    std::filesystem::path m_FormerWorkingDirectory;
};

namespace Testing
{
/// Writes a file, and any folders that lead to it.
void WriteFile(const std::filesystem::path& path, std::string_view contents);

/// Throws if the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);
} // namespace Testing
