#include "game/GameLogic/LevelServer.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/LanguageServer.h"

#include <algorithm>

namespace
{
constexpr const char* MAIN_SECTION = "Main";
constexpr const char* DESCRIPTOR_MARK = "LevelDescriptor";
constexpr int32_t DESCRIPTOR_VERSION = 1;
} // namespace

cLevelServer::cLevelServer() : m_List(LEVEL_LIST)
{
    const cIASection& root = m_List.GetRootSection();
    const auto isMain = [](const cIASection& section) { return section.GetName() == std::string_view(MAIN_SECTION); };
    if (std::ranges::count_if(root.GetSections(), isMain) != 1)
        throw cFileException(m_List.GetFileName(), "It must hold exactly one section \"Main\"");
    CString defaultName;
    for (const cIASection& section : root.GetSections())
    {
        if (isMain(section))
            section.Read("defaultlevel", defaultName);
        else
            m_Levels.push_back(&section);
    }
    for (int level = 0; level < GetLevelCount(); ++level)
        if (RequireValue(level, "name") == defaultName.View())
            m_DefaultLevel = level;
    for (int level = 0; level < GetLevelCount(); ++level)
        RequireValue(level, "infofile");
}

const cIASection& cLevelServer::GetLevel(int level) const
{
    if (level < 0 || level >= GetLevelCount())
        throw cFileException(m_List.GetFileName(), CStringFormat("It has no level %d", level));
    return *m_Levels[static_cast<size_t>(level)];
}

CString cLevelServer::RequireValue(int level, std::string_view key) const
{
    const cIAItem& item = GetLevel(level).RequireItem(key);
    if (!item.HasValue(0))
        throw cFileException(m_List.GetFileName(),
                             CStringFormat("Level '%s' gives no value for %s", GetLevel(level).GetName(), key));
    return item.GetString();
}

CString cLevelServer::GetLevelName(int level) const
{
    return RequireValue(level, "name");
}

CString cLevelServer::GetLevelInfoFile(int level) const
{
    return RequireValue(level, "infofile");
}

CString cLevelServer::GetLevelBackground(int level) const
{
    const cInfAnalyzer info(GetLevelInfoFile(level));
    return info.GetRootSection().RequireSection(MAIN_SECTION).RequireItem("background").GetString();
}

CString cLevelServer::GetDescriptionFileName()
{
    // The descriptions follow the language of the game texts.
    CString language = cLanguageServer::Get().GetLanguage();
    if (language.IsEmpty())
        language = "English";
    return "game_inf/Description/" + language + ".inf";
}

CString cLevelServer::GetLevelTitle(int level) const
{
    const cInfAnalyzer descriptions(GetDescriptionFileName());
    return descriptions.GetRootSection().RequireSection(GetLevelName(level)).RequireItem("Title").GetString();
}

CString cLevelServer::GetLevelDescription(int level) const
{
    const cInfAnalyzer descriptions(GetDescriptionFileName());
    const cIAItem& item = descriptions.GetRootSection().RequireSection(GetLevelName(level)).RequireItem("Description");
    CString text;
    for (int i = 0; i < item.GetValueCount(); ++i)
        text += (i > 0 ? ", " : "") + item.GetString(i);
    return text;
}

void cLevelServer::ReadLevelDescriptor(int level) const
{
    const CString fileName = GetDescriptorFileName(GetLevelName(level));
    if (!FileExists(fileName))
        return;
    const cByteBuffer bytes = cFile::LoadWhole(fileName);
    cByteReader reader(bytes, fileName);
    reader.ReadZString();
    reader.Read<int32_t>();
}

void cLevelServer::WriteLevelDescriptor(int level) const
{
    cByteWriter writer;
    writer.WriteZString(DESCRIPTOR_MARK);
    writer.Write<int32_t>(DESCRIPTOR_VERSION);
    const CString fileName = GetDescriptorFileName(GetLevelName(level));
    try
    {
        CreateDirectoryPath(StringGetPath(fileName));
        cFile::SaveWhole(fileName, writer.TakeBytes());
    }
    catch (const std::exception& error)
    {
        // The descriptor is a cache: a program directory that cannot be written to goes without.
        WarningLog.Write("%s", error.what());
    }
}
