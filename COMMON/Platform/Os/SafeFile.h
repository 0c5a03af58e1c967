#pragma once

#include "COMMON/Platform/Os/Descriptor.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace Os
{
/// Writes a file beside its target and puts it in the target's place only on Commit, so that a full
/// disk, an exception or a crash leaves the old file whole. Errors name the target.
class cSafeFile
{
public:
    /// Refuses a target that is read-only or no regular file. A symbolic link is followed, and an
    /// existing file's permissions are kept.
    explicit cSafeFile(const std::filesystem::path& target);

    /// Discards what was not committed.
    ~cSafeFile();

    cSafeFile(const cSafeFile&) = delete;
    cSafeFile& operator=(const cSafeFile&) = delete;

    void Write(std::span<const std::byte> bytes);
    void Write(std::string_view text) { Write(std::as_bytes(std::span(text))); }

    /// Syncs the new contents to the disk and renames them over the target.
    void Commit();

private:
    void CreateTemporary();

    std::filesystem::path m_Target;
    std::filesystem::path m_Temporary; ///< Empty once committed.
    cDescriptor m_File;
};

/// Creates or replaces a whole file through a cSafeFile.
void ReplaceFile(const std::filesystem::path& target, std::span<const std::byte> contents);
void ReplaceFile(const std::filesystem::path& target, std::string_view contents);
} // namespace Os
