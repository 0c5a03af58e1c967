#include "tools/Quillmere/Checker/ScriptFiles.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Expression/AffordableXml.h"
#include "COMMON/Expression/ScriptElements.h"
#include "COMMON/Expression/ScriptFileText.h"
#include "COMMON/Expression/ScriptFindings.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "tools/Quillmere/Checker/GameFolders.h"
#include "tools/Quillmere/Files/DocumentFile.h"

#include <algorithm>
#include <ranges>
#include <zlib.h>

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

/// The text of a file as the game reads it, or the game's findings where it cannot.
std::optional<std::string> ReadAsTheGame(const fs::path& file, const CString& gameName, const CString& place,
                                         std::vector<CString>& findings)
{
    std::string bytes;
    try
    {
        if (GetFileSize(CString(file.string())) > static_cast<int64_t>(MAX_SCRIPT_FILE_SIZE))
            throw cFileException(gameName, "The script is too large");
        bytes = AsText(cFile::LoadWhole(CString(file.string())));
    }
    catch (const cFileException& error)
    {
        findings.push_back(error.GetText());
    }
    std::string text;
    if (findings.empty() && IsPlainScriptText(bytes))
        return bytes;
    if (findings.empty())
    {
        const int result = UnpackScriptText(bytes, text);
        if (result == Z_OK)
            return text;
        findings.push_back(TellUnpackFailure(result, gameName, bytes));
    }
    findings.push_back(place + CStringFormat("The included file %s cannot be read; the element is left out", gameName));
    return std::nullopt;
}

/// A text too costly to read is told as the game tells it, with its line; what else the editor's reader refuses, as it
/// tells it.
std::optional<cXmlDocument> ParseAsTheGame(std::string_view text, const CString& gameName, const CString& place,
                                           std::vector<CString>& findings)
{
    constexpr std::string_view CANNOT_BE_PARSED = "The included file cannot be parsed: %s; the element is left out";
    try
    {
        return ParseScriptText(text, gameName);
    }
    catch (const cCostlyScriptError& error)
    {
        const cXmlWeight& weight = error.GetWeight();
        findings.push_back(
            place + CStringFormat(CANNOT_BE_PARSED,
                                  CStringFormat("%s, line %d: %s", gameName, weight.m_Line, CString(weight.m_Cause))));
    }
    catch (const cFileException& error)
    {
        findings.push_back(place + CStringFormat(CANNOT_BE_PARSED, gameName + ": " + error.GetDetail()));
    }
    return std::nullopt;
}

/// Of the elements that the game builds, those that it looks into.
bool HoldsStatements(cXmlElement element)
{
    const std::optional<eScriptElement> kind = FindScriptElement(element.GetTag());
    return kind && element.GetAttribute("Rem") != "1" && !BuildsNoNode(*kind) && !IsLeafStatement(*kind);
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
    if (m_ProgramDirectory)
        m_GameDirectory = cFileName(CString(m_Script->lexically_relative(*m_ProgramDirectory).string())).GetDirectory();
}

std::optional<CString> cScriptFiles::CheckScript() const
{
    if (!m_Script)
        return std::nullopt;
    std::error_code error;
    const CString path(m_Script->string());
    if (!fs::is_regular_file(*m_Script, error) || GetFileSize(path) > static_cast<int64_t>(MAX_SCRIPT_FILE_SIZE))
        return std::nullopt;
    const cByteBuffer buffer = cFile::LoadWhole(path);
    const std::string_view bytes = AsText(buffer);
    std::string text;
    if (IsPlainScriptText(bytes))
        return std::nullopt;
    const int result = UnpackScriptText(bytes, text);
    if (result == Z_OK)
        return std::nullopt;
    const CString name = GameName(CString(m_Script->filename().string()));
    return TellUnpackFailure(result, m_ProgramDirectory ? name : CString(m_Script->filename().string()), bytes);
}

std::vector<CString> cScriptFiles::CheckInclude(const CString& name, int depth, const cElementCheck& check) const
{
    cExpansion expansion{check, {}, {}};
    if (m_Script)
        ExpandInclude(name, {}, depth, expansion);
    return std::move(expansion.m_Findings);
}

void cScriptFiles::ExpandInclude(const CString& name, const CString& place, int depth, cExpansion& expansion) const
{
    std::vector<CString>& findings = expansion.m_Findings;
    const CString gameName = GameName(name);
    const std::optional<fs::path> file = Resolve(m_Script->parent_path(), name);
    if (!file)
        return findings.push_back(place +
                                  CStringFormat("The included file %s is missing; the element is left out", gameName));
    // A script outside a program directory is not bound by the game's, so nothing above its own folder is read.
    if (!IsInside(*file, m_ProgramDirectory.value_or(m_Script->parent_path())))
    {
        if (m_ProgramDirectory)
            findings.push_back(place + CStringFormat("The included file %s is outside the program directory; the "
                                                     "element is left out",
                                                     gameName));
        return;
    }
    std::vector<fs::path>& open = expansion.m_Open;
    if (*file == *m_Script || std::ranges::find(open, *file) != open.end())
        return findings.push_back(place + ScriptFindings::IncludesItself(gameName) + "; the element is left out");

    const std::optional<std::string> text = ReadAsTheGame(*file, gameName, place, findings);
    const std::optional<cXmlDocument> document = text ? ParseAsTheGame(*text, gameName, place, findings) : std::nullopt;
    if (!document)
        return;
    open.push_back(*file);
    // The file's elements stand where the include stood, in a block of their own.
    ExpandChildren(*document, document->GetRoot(), gameName, depth + 1, expansion);
    open.pop_back();
}

void cScriptFiles::ExpandChildren(const cXmlDocument& document, cXmlElement parent, const CString& fileName, int depth,
                                  cExpansion& expansion) const
{
    for (const cXmlElement element : parent.GetChildren())
    {
        const std::optional<eScriptElement> kind = FindScriptElement(element.GetTag());
        if (!kind || BuildsNoNode(*kind) || element.GetAttribute("Rem") == "1")
            continue;
        const std::optional<cXmlPlace> where = document.GetPlace(element);
        const CString place = CStringFormat("%s, line %d: ", fileName, where ? where->m_Line : 0);
        if (!expansion.m_Check(element, place, depth, expansion.m_Findings))
            continue;
        if (*kind == eScriptElement::Include)
            ExpandInclude(element.GetElementText(), place, depth, expansion);
        else if (HoldsStatements(element))
            ExpandChildren(document, element, fileName, depth + 1, expansion);
    }
}

CString cScriptFiles::GameName(const CString& name) const
{
    const CString inGame = m_GameDirectory + cFileName(name).GetFullPath();
    return m_ProgramDirectory ? ShownFileNameOnDisk(inGame, *m_ProgramDirectory) : ShownFileName(inGame);
}

std::optional<CString> cScriptFiles::CheckSubScript(const CString& name) const
{
    if (!m_ProgramDirectory)
        return std::nullopt;
    const std::optional<fs::path> file = Resolve(*m_ProgramDirectory, name);
    const CString shown = ShownFileNameOnDisk(name, *m_ProgramDirectory);
    if (!file)
        return CStringFormat("%s is missing; the script does not start", shown);
    if (!IsInside(*file, *m_ProgramDirectory))
        return CStringFormat("%s is outside the program directory; the script does not start", shown);
    return std::nullopt;
}
