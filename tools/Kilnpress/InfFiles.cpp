#include "tools/Kilnpress/InfFiles.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/Platform/Os/Terminal.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfTokenizer.h"

#include <algorithm>
#include <ostream>

namespace fs = std::filesystem;

namespace
{
/// Takes what comes before the next double quote, and that quote, off the text.
std::string_view TakeThroughQuote(std::string_view& text)
{
    const std::string_view taken = text.substr(0, text.find('"'));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

/// The file that a name reaches, however it is spelt: "./", "a/../", a link and another case lead to the file itself,
/// as the game's reader finds it when it looks for an include that leads back.
CString FileKey(const fs::path& name)
{
    std::error_code ignored;
    const fs::path resolved = fs::weakly_canonical(Os::ResolvePath(name.native()), ignored);
    return MakePathKey((resolved.empty() ? name : resolved).lexically_normal().native());
}

/// A file that cannot be read has none; converting it will show what is wrong.
std::vector<CString> ReadIncludeNames(const fs::path& file)
{
    try
    {
        return FindIncludeNames(AsText(cFile::LoadWhole(file.native())));
    }
    catch (const cFileException&)
    {
        return {};
    }
}

bool IsEntered(const fs::path& path)
{
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(path, ignored);
    return fs::is_directory(status) && (status.permissions() & fs::perms::owner_write) != fs::perms::none &&
           !path.filename().native().starts_with('.');
}

bool IsScanned(const fs::path& path)
{
    std::error_code ignored;
    return path.native().ends_with("inf") && fs::is_regular_file(path, ignored);
}

std::vector<fs::path> ListSorted(const fs::path& directory, std::error_code& error)
{
    std::vector<fs::path> paths;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error))
        paths.push_back(entry->path());
    std::ranges::sort(paths);
    return paths;
}

void ScanFile(const fs::path& file, cInfFiles& found)
{
    bool isBad = false;
    for (const CString& name : ReadIncludeNames(file))
    {
        const CString target = IsAbsoluteName(name) ? name : CString((file.parent_path() / name.Str()).native());
        found.IncludedFiles.insert(MakePathKey(target));
        found.IncludesOf[FileKey(file)].push_back(FileKey(target.Str()));
        isBad = isBad || !FileExists(target);
    }

    (isBad ? found.BadFiles : found.ConvertList).push_back(file);
    ++found.InFileCount;
    found.InBytes += GetFileSize(file.native());
}

void Walk(const fs::path& directory, cInfFiles& found, std::ostream& out, std::ostream& errors)
{
    std::error_code error;
    const std::vector<fs::path> paths = ListSorted(directory, error);
    if (error)
    {
        errors << Os::ToPrintable(CStringFormat("ERROR: %s\n%s\n", directory.native(), error.message()));
        found.IsComplete = false;
        return;
    }

    for (const fs::path& path : paths)
    {
        if (IsEntered(path))
            Walk(path, found, out, errors);
        else if (IsScanned(path))
            ScanFile(path, found);
    }
    out << CStringFormat("Processing directories: %d\r", found.DirCount++) << std::flush;
}
} // namespace

bool cInfFiles::IsIncluded(const fs::path& file) const
{
    if (!IncludedFiles.contains(MakePathKey(file.native())))
        return false;

    const CString key = FileKey(file);

    std::vector<CString> toVisit = {key};
    std::unordered_set<CString> visited;
    while (!toVisit.empty())
    {
        const auto includes = IncludesOf.find(toVisit.back());
        toVisit.pop_back();
        if (includes == IncludesOf.end())
            continue;
        for (const CString& target : includes->second)
        {
            if (target == key)
                return false;
            if (visited.insert(target).second)
                toVisit.push_back(target);
        }
    }
    return true;
}

cInfFiles CollectInfFiles(const fs::path& directory, std::ostream& out, std::ostream& errors)
{
    cInfFiles found;
    Walk(directory, found, out, errors);
    return found;
}

std::vector<CString> FindIncludeNames(std::string_view text)
{
    constexpr std::string_view DIRECTIVE = "#include";
    std::vector<CString> names;
    for (size_t hash = text.find('#'); hash != std::string_view::npos; hash = text.find('#'))
    {
        const bool isDirective = StringEqualsNoCase(text.substr(hash, DIRECTIVE.size()), DIRECTIVE);
        text.remove_prefix(hash + 1);
        if (isDirective)
        {
            TakeThroughQuote(text);
            names.emplace_back(TakeThroughQuote(text));
        }
    }
    return names;
}
