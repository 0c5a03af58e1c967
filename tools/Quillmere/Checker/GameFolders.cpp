#include "tools/Quillmere/Checker/GameFolders.h"

#include "COMMON/Datatypes/StringHelper.h"

namespace fs = std::filesystem;

std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name)
{
    std::error_code error;
    if (fs::exists(folder / name, error))
        return folder / name;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        if (StringEqualsNoCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

std::optional<fs::path> FindProgramDirectory(fs::path folder)
{
    for (; !folder.empty() && folder != folder.parent_path(); folder = folder.parent_path())
    {
        if (FindEntry(folder, "game_inf"))
            return folder;
    }
    return std::nullopt;
}

std::optional<fs::path> FindTypeFolder(const fs::path& script)
{
    std::optional<fs::path> folder = FindProgramDirectory(fs::absolute(script).parent_path());
    for (const std::string_view step : {"game_inf", "bases"})
        folder = folder ? FindEntry(*folder, step) : std::nullopt;
    return folder;
}
