#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// What a walk of a directory tree finds out about its parameter files.
struct cInfFiles
{
    /// Whether a file of the tree names this one in an #include, spelt as the walk finds it, and so holds it in its own
    /// binary form. Not if the file leads back to itself through includes, however they spell it: no other file of
    /// that ring can be converted either, and converting this one tells what is wrong.
    bool IsIncluded(const std::filesystem::path& file) const;

    std::unordered_set<CString> IncludedFiles; ///< Lower-cased, and otherwise as the directives spell them.
    /// Of each file that has any, each file by the one that its name resolves to, lower-cased, so that a ring is found
    /// however its includes are spelt.
    std::unordered_map<CString, std::vector<CString>> IncludesOf;
    std::vector<std::filesystem::path> ConvertList; ///< In the order of the walk.
    std::vector<std::filesystem::path> BadFiles;    ///< Those that include a file which cannot be opened.
    int DirCount = 0;
    int InFileCount = 0;
    int64_t InBytes = 0;
    bool IsComplete = true; ///< False if a directory could not be read.
};

/// Walks a tree in name order, with its progress on `out` and its failures on `errors`. It does not
/// enter directories that are links, begin with a dot, or that their owner may not write to.
cInfFiles CollectInfFiles(const std::filesystem::path& directory, std::ostream& out, std::ostream& errors);

/// The names in every #include of a text, in any case, even inside comments and strings.
std::vector<CString> FindIncludeNames(std::string_view text);
