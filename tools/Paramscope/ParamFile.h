#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"

#include <filesystem>
#include <functional>

/// Whether it is a readable, regular file that begins with the mark of the binary form.
bool IsBinaryParamFile(const std::filesystem::path& path);

/// Reads a binary file into `root` and returns a warning for each value of an unknown type.
/// Throws cFileOpenException if it cannot be opened, and cFileException if it is damaged.
std::vector<CString> LoadBinFile(const std::filesystem::path& path, cIASection& root);

/// Replaces the file by the tree in binary form, and tells how many of its items are done meanwhile.
/// If it throws, the file is as it was.
void SaveBinFile(const std::filesystem::path& path, const cIASection& root,
                 const std::function<void(size_t done, size_t total)>& onProgress);
