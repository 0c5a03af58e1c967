#include "tools/Quillmere/Checker/ScriptFiles.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Expression/AffordableXml.h"
#include "tools/Quillmere/Checker/GameFolders.h"
#include "tools/Quillmere/Files/DocumentFile.h"

#include <algorithm>
#include <ranges>

namespace
{
namespace fs = std::filesystem;

std::optional<fs::path> Resolve(fs::path folder, const CString& name)
{
    std::string relative = name.Str();
    std::ranges::replace(relative, '\\', '/');
    for (const auto piece : std::views::split(relative, '/'))
    {
        const std::string_view part(piece.begin(), piece.end());
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            folder = folder.parent_path();
        else if (std::optional<fs::path> entry = FindEntry(folder, part))
            folder = *entry;
        else
            return std::nullopt;
    }
    std::error_code error;
    return fs::is_regular_file(folder, error) ? std::optional(fs::weakly_canonical(folder, error)) : std::nullopt;
}

/// A text too costly to read is told as the game tells it, with its line; what else the editor's reader refuses, as it
/// tells it.
std::optional<CString> CheckIncludedText(const fs::path& file, const CString& name)
{
    constexpr std::string_view CANNOT_BE_PARSED = "The included file cannot be parsed: %s; the element is left out";
    try
    {
        LoadScriptFile(CString(file.string()));
    }
    catch (const cCostlyScriptError& error)
    {
        const cXmlWeight& weight = error.GetWeight();
        return CStringFormat(CANNOT_BE_PARSED,
                             CStringFormat("%s, line %d: %s", name, weight.m_Line, CString(weight.m_Cause)));
    }
    catch (const cFileException& error)
    {
        return CStringFormat(CANNOT_BE_PARSED, name + ": " + error.GetDetail());
    }
    return std::nullopt;
}

bool IsInside(const fs::path& file, const fs::path& folder)
{
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}
} // namespace

cScriptFiles::cScriptFiles(const CString& scriptPath)
{
    if (scriptPath.IsEmpty())
        return;
    std::error_code error;
    m_Script = fs::weakly_canonical(fs::absolute(fs::path(scriptPath.Str())), error);
    m_ProgramDirectory = FindProgramDirectory(m_Script->parent_path());
}

std::optional<CString> cScriptFiles::CheckInclude(const CString& name) const
{
    if (!m_Script)
        return std::nullopt;
    const std::optional<fs::path> file = Resolve(m_Script->parent_path(), name);
    if (!file)
        return CStringFormat("The included file %s is missing; the element is left out", name);
    // A script outside a program directory is not bound by the game's, so nothing above its own folder is read.
    if (!IsInside(*file, m_ProgramDirectory.value_or(m_Script->parent_path())))
    {
        if (!m_ProgramDirectory)
            return std::nullopt;
        return CStringFormat("The included file %s is outside the program directory; the element is left out", name);
    }
    if (*file == *m_Script)
        return CStringFormat("The file includes itself: %s; the element is left out", name);
    return CheckIncludedText(*file, name);
}

std::optional<CString> cScriptFiles::CheckSubScript(const CString& name) const
{
    if (!m_ProgramDirectory)
        return std::nullopt;
    const std::optional<fs::path> file = Resolve(*m_ProgramDirectory, name);
    if (!file)
        return CStringFormat("%s is missing; the script does not start", name);
    if (!IsInside(*file, *m_ProgramDirectory))
        return CStringFormat("%s is outside the program directory; the script does not start", name);
    return std::nullopt;
}
