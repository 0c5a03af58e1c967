#include "tools/Quillmere/Checker/LevelNames.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tools/Quillmere/Checker/GameFolders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace
{
namespace fs = std::filesystem;

constexpr const char* GAME_CAMERA = "camera";

/// Sections that group or describe an object rather than name one.
bool IsObjectName(const CString& name)
{
    return name != "Entities" && name != "Name" && name != "PlanetModelInfo";
}

/// Every section below the top level of a level file is an object, named by its identifier.
void AddObjectNames(const cIASection& section, int depth, std::vector<CString>& names)
{
    for (const cIASection& child : section.GetSections())
    {
        if (depth > 0 && IsObjectName(child.GetName()))
            names.push_back(child.GetName());
        AddObjectNames(child, depth + 1, names);
    }
}

/// Nothing of a file that is no parameter file, or a damaged one.
template <class Reader> void ReadIfWhole(const fs::path& path, Reader read)
{
    try
    {
        read(cInfAnalyzer(CString(path.string())).GetRootSection());
    }
    catch (const std::exception&)
    {
    }
}

bool HasExtension(const fs::path& path, std::string_view extension)
{
    return StringEqualsNoCase(path.extension().string(), extension);
}

/// Each line's first column, up to its tab.
void AddFirstColumns(const fs::path& table, std::vector<CString>& names)
{
    std::ifstream file(table);
    for (std::string line; std::getline(file, line);)
    {
        if (const size_t tab = line.find('\t'); tab != std::string::npos && tab > 0)
            names.emplace_back(line.substr(0, tab));
    }
}

void AddGameNames(const fs::path& data, std::vector<CString>& names)
{
    if (const std::optional<fs::path> messages = FindEntry(data, "messages"))
    {
        if (const std::optional<fs::path> file = FindEntry(*messages, "messages.inf"))
            ReadIfWhole(*file, [&](const cIASection& root) { AddObjectNames(root, 1, names); });
    }
    const std::optional<fs::path> inventions = FindEntry(data, "Inventions");
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(inventions.value_or(fs::path()), error))
    {
        if (HasExtension(entry.path(), ".txt"))
            AddFirstColumns(entry.path(), names);
    }
}

enum class eLevelOf
{
    None,
    Another, ///< A level of another script, which may be one that includes this one.
    This
};

/// Whether one of the folder's parameter files is a level, and whether it names the script as its own: the game finds
/// a level's script from the level's folder.
eLevelOf FindLevelIn(const fs::path& folder, const fs::path& script)
{
    eLevelOf found = eLevelOf::None;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        if (!entry.is_regular_file(error) || !HasExtension(entry.path(), ".inf"))
            continue;
        ReadIfWhole(entry.path(), [&](const cIASection& root) {
            std::string own = root.GetString("Script").Str();
            std::ranges::replace(own, '\\', '/');
            if (own.empty())
                return;
            const fs::path named = fs::weakly_canonical(folder / own, error);
            found = StringEqualsNoCase(named.generic_string(), script.generic_string()) ? eLevelOf::This
                                                                                        : eLevelOf::Another;
        });
        if (found == eLevelOf::This)
            return found;
    }
    return found;
}

/// The folder of the level whose script it is, which may lie in a folder below the level's: from the script's folder
/// up to the program directory. A file that no level names, as one that a level's script includes, belongs to the
/// nearest level above it. Without a level, or a program directory, the script's own folder.
fs::path FindLevelFolder(const fs::path& script, const std::optional<fs::path>& program)
{
    const fs::path own = script.parent_path();
    if (!program)
        return own;
    std::optional<fs::path> nearest;
    for (fs::path folder = own; !folder.empty(); folder = folder.parent_path())
    {
        const eLevelOf level = FindLevelIn(folder, script);
        if (level == eLevelOf::This)
            return folder;
        if (level == eLevelOf::Another && !nearest)
            nearest = folder;
        if (folder == *program || folder == folder.parent_path())
            break;
    }
    return nearest.value_or(own);
}
} // namespace

std::vector<CString> FindLevelNames(const CString& scriptPath)
{
    std::vector<CString> names;
    if (scriptPath.IsEmpty())
        return names;
    std::error_code error;
    const fs::path script = fs::weakly_canonical(fs::absolute(fs::path(scriptPath.Str())), error);
    const std::optional<fs::path> program = FindProgramDirectory(script.parent_path());
    for (const fs::directory_entry& entry : fs::directory_iterator(FindLevelFolder(script, program), error))
    {
        if (entry.is_regular_file(error) && HasExtension(entry.path(), ".inf"))
            ReadIfWhole(entry.path(), [&](const cIASection& root) { AddObjectNames(root, 0, names); });
    }
    if (program)
        if (const std::optional<fs::path> data = FindEntry(*program, "game_inf"))
            AddGameNames(*data, names);
    // Every level has the game's camera, which scripts measure from by this name.
    names.emplace_back(GAME_CAMERA);
    return names;
}
