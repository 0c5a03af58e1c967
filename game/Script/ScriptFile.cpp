#include "game/Script/ScriptFile.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptBudget.h"
#include "COMMON/Expression/ScriptFileText.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "game/Script/ScriptElement.h"

#include <zlib.h>

namespace
{
constexpr int MAX_NAME_LENGTH = 4096;
/// Of a name too long to look for, as much as a message shows.
constexpr int NAME_SHOWN = 32;
constexpr size_t BYTES_PER_STEP = 4;
} // namespace

namespace
{
/// Where the name leads, and whether that stays inside the program directory. Parent steps go before the disk is
/// asked, so that none of them can leave through a linked directory.
std::pair<std::filesystem::path, bool> Locate(const CString& name)
{
    CString spelling = name;
    spelling.Replace('\\', '/');
    const std::filesystem::path root = std::filesystem::absolute(Os::ProgramDirectory()).lexically_normal();
    const std::filesystem::path path = Os::ResolvePath((root / spelling.Str()).lexically_normal().string());
    const std::filesystem::path inside = path.lexically_relative(root);
    return {path, !inside.empty() && *inside.begin() != ".."};
}
} // namespace

std::optional<cScriptFile> cScriptFile::Find(const CString& name)
{
    if (name.GetLength() > MAX_NAME_LENGTH)
        return std::nullopt;
    const auto [path, isInside] = Locate(name);
    std::error_code error;
    if (!isInside || !is_regular_file(path, error) || !FileExists(path.string()))
        return std::nullopt;
    return cScriptFile(name, path.string());
}

std::optional<cScriptFile> cScriptFile::FindChosen(const CString& name)
{
    CString spelling = name;
    spelling.Replace('\\', '/');
    const std::filesystem::path path = Os::ResolvePath(spelling.Str());
    std::error_code error;
    if (name.IsEmpty() || name.GetLength() > MAX_NAME_LENGTH || !is_regular_file(path, error))
        return std::nullopt;
    return cScriptFile(name, path.string());
}

CString cScriptFile::WhyNotFound(const CString& name)
{
    const CString shown = ShownFileNameOnDisk(name);
    if (name.GetLength() > MAX_NAME_LENGTH)
        return CStringFormat("%s... is a name longer than %d characters", shown.Left(NAME_SHOWN), MAX_NAME_LENGTH);
    const auto [path, isInside] = Locate(name);
    std::error_code error;
    if (!isInside)
        return CStringFormat("%s is outside the program directory", shown);
    return exists(path, error) ? CStringFormat("%s is no file that a script can be read from", shown)
                               : CStringFormat("%s is missing", shown);
}

std::optional<CString> cScriptFile::ReadText(cScriptBudget& budget) const
{
    try
    {
        if (GetFileSize(m_Path) > static_cast<int64_t>(MAX_SIZE))
            throw cFileException(m_Name, "The script is too large");
        const cByteBuffer bytes = cFile::LoadWhole(m_Path);
        const std::string_view text = AsText(bytes);
        budget.Spend(text.size() / BYTES_PER_STEP);
        return IsPlainScriptText(text) ? CString(text) : Unpack(text, budget);
    }
    catch (const cFileException& error)
    {
        ScriptLog.WriteLine(error.GetText());
        return std::nullopt;
    }
}

void cScriptFile::RequireParses(cScriptBudget& budget, const CString& unreadable) const
{
    const std::optional<CString> text = ReadText(budget);
    if (!text)
        throw cFileException(m_Name, unreadable);
    try
    {
        cScriptElement::Parse(text->View());
    }
    catch (const cScriptParseError& error)
    {
        const CString place = error.GetLine() > 0 ? CStringFormat("line %d: ", error.GetLine()) : CString();
        throw cFileException(m_Name, place + error.GetCause());
    }
    catch (const cScriptLimitError& error)
    {
        throw cFileException(m_Name, error.GetText());
    }
}

std::optional<CString> cScriptFile::Unpack(std::string_view bytes, cScriptBudget& budget) const
{
    std::string text;
    const int result = UnpackScriptText(bytes, text);
    budget.Spend(text.size() / BYTES_PER_STEP);
    if (result == Z_OK)
        return CString(std::move(text));
    ScriptLog.WriteLine(TellUnpackFailure(result, ShownFileNameOnDisk(m_Name), bytes));
    return std::nullopt;
}
