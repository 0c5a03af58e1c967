#include "tests/content/Support/ContentCopy.h"

#include "COMMON/System/DirFinder.h"
#include "tests/Support/Paths.h"

#include <algorithm>

namespace Testing
{
std::vector<std::string> CopyContent()
{
    namespace fs = std::filesystem;

    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DistDirectory()))
    {
        // The programs lie at the top, and a player may have left things there.
        const fs::path name = entry.path().lexically_relative(DistDirectory());
        if (!entry.is_regular_file() || !name.has_parent_path() || *name.begin() == "Save" ||
            *name.begin() == "ScreenShots")
            continue;

        fs::create_directories(name.parent_path());
        fs::copy_file(entry.path(), name);
        names.push_back(name.string());
    }
    cDirFinder::Get().Rescan();
    std::ranges::sort(names);
    return names;
}

bool HasPicture(const std::string& name)
{
    const cDirFinder& files = cDirFinder::Get();
    return files.Resolve(name) || (name.ends_with(".tga") && files.Resolve(name.substr(0, name.size() - 4) + ".dds"));
}
} // namespace Testing
