#include "COMMON/System/DirFinder.h"

#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/FileName.h"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace
{
/// `ancestors` are the real directories on the way here: a link back to one of them would never end.
void Scan(cDirFinder& index, const fs::path& directory, const fs::path& prefix, std::vector<fs::path> ancestors)
{
    std::error_code error;
    const fs::path real = fs::canonical(directory, error);
    if (error || std::ranges::find(ancestors, real) != ancestors.end())
        return;
    ancestors.push_back(real);

    for (fs::directory_iterator entry(real, error), end; !error && entry != end; entry.increment(error))
    {
        const fs::path name = (prefix / entry->path().filename()).lexically_normal();
        std::error_code ignored;
        if (entry->is_directory(ignored))
            Scan(index, entry->path(), name, ancestors);
        else if (entry->is_regular_file(ignored))
            index.AddFile(name.native());
    }
}
} // namespace

void cDirFinder::Rescan(const CString& start)
{
    m_Files.clear();
    Scan(*this, Os::ResolvePath((Os::ProgramDirectory() / start.c_str()).native()), MakePathKey(start).Str(), {});
}

bool cDirFinder::Resolve(std::string_view path) const
{
    // A served directory holds what this session made there, which no scan saw; its namesake in the program
    // directory, as an older copy of the game left it, is not what a load of the name would open.
    if (Os::IsServedFromRuntimeDirectory(path))
    {
        std::error_code ignored;
        return fs::is_regular_file(Os::ResolvePath(path), ignored);
    }
    return m_Files.contains(MakePathKey(path).Str());
}

void cDirFinder::AddFile(std::string_view path)
{
    m_Files.insert(MakePathKey(path).Str());
}
