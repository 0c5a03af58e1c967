#include "game/GameLogic/LevelCatalogue.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfParser.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/GameUI.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
constexpr const char* SKIPPED_SECTION = "Solar systems";
constexpr const char* LEVEL_FILE = "level.inf";
/// Below the session's runtime folder.
constexpr const char* RECEIVED_LEVEL_FOLDER = "ReceivedLevel";

/// A level's race words, by the race number that the setup screen and the records use.
constexpr std::string_view RACE_WORDS[] = {"HUMAN", "QUELLAN", "MORVITH", "RANDOM"};

int32_t RaceNumber(const cIASection* empire)
{
    const cIAItem* race = empire ? empire->GetItem("Race") : nullptr;
    if (!race)
        return -1;
    const CString word = StringToUpper(race->GetString());
    const auto* found = std::ranges::find(RACE_WORDS, word.Str());
    return found == std::end(RACE_WORDS) ? -1 : static_cast<int32_t>(found - std::begin(RACE_WORDS));
}

/// Only the last character counts: "Team3" and "3" are both the third team.
int32_t TeamNumber(const cIASection* empire)
{
    const cIAItem* team = empire ? empire->GetItem("Team") : nullptr;
    if (!team || team->GetString().IsEmpty())
        return -1;
    const char last = team->GetString().Str().back();
    return last >= '1' && last <= '8' ? last - '1' : -1;
}

/// The file's lines; a line ends at LF, with or without a CR before it, and a last line without one is not read.
std::vector<CString> ReadLines(const CString& listFile)
{
    cFile file(listFile, cFile::READ);
    const int64_t length = file.GetLength();
    std::string text(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(text.data(), text.size()) != text.size())
        throw cFileException(listFile, "The level list could not be read whole");
    std::vector<CString> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            DebugLog.Write("%s: the last line has no line end (CR LF) and is not read: %s", listFile,
                           CString(text.substr(start)));
            break;
        }
        const size_t cut = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(text.substr(start, cut - start));
        start = end + 1;
    }
    return lines;
}

/// The last folder of a list's line.
CString LevelName(const CString& line)
{
    std::string_view name = line.Str();
    while (!name.empty() && (name.back() == '\\' || name.back() == '/'))
        name.remove_suffix(1);
    return StringGetFileName(name);
}

CString LevelPath(CString line)
{
    line.Replace('\\', '/');
    line += line.Str().ends_with('/') ? CString(LEVEL_FILE) : CString("\\") + LEVEL_FILE;
    return StringToUpper(line);
}

/// The file as it is spelt on disk, for a modder to find: the catalogue's own paths are in capitals, the form that
/// peers compare.
CString AsOnDisk(const CString& path)
{
    if (Os::IsServedFromRuntimeDirectory(path.Str()))
        return path;
    return CString(Os::ResolvePath(path.Str()).generic_string());
}

/// Why a level cannot be read, on one line that names its file as spelt on disk. Of a parser's report the tokens
/// around the fault are left to the log, and the place comes first.
CString ReadingFault(const CString& path, const cException& error)
{
    const auto* fileError = dynamic_cast<const cFileException*>(&error);
    std::string text = (fileError ? fileError->GetDetail() : error.GetText()).Str();
    text.resize(std::min(text.size(), text.find("\n\n")));
    if (text.starts_with(cInfParser::ERROR_HEADING))
        if (const size_t fault = text.find('\n'), place = text.find('\n', fault + 1); place != std::string::npos)
            text = text.substr(place + 1) + ": " + text.substr(fault + 1, place - fault - 1);
    const CString named = fileError ? fileError->GetFileName() : path;
    const CString file = AsOnDisk(named);
    const size_t at = text.find(named.Str());
    if (at != std::string::npos)
        text.replace(at, named.Str().size(), file.Str());
    CString line(text);
    line.Replace('\n', ' ');
    return at != std::string::npos ? line : file + ": " + line;
}

cInfAnalyzer ParseLevel(const CString& path)
{
    cInfLoadOptions options;
    options.m_SkippedSections.emplace_back(SKIPPED_SECTION);
    options.m_ThrowErrors = true;
    try
    {
        return cInfAnalyzer(path, options);
    }
    catch (const cSyntaxError& error)
    {
        throw cFileException(path, error.GetText());
    }
}
} // namespace

cLevelCatalogue::cLevelCatalogue()
{
    cGameUI& ui = GameUI();
    ui.SetLoadingScreenKind(0);
    ui.BeginLoadingScreen();
    ui.DrawLoadingScreen(0);
    try
    {
        Build();
    }
    catch (...)
    {
        // The screen that shows the error, and the menu behind it, must not stay under the loading screen.
        ui.EndLoadingScreen();
        throw;
    }
    ui.DrawLoadingScreen(100);
    ui.EndLoadingScreen();
}

CString cLevelCatalogue::GetReceivedLevelDirectory()
{
    static constexpr const char* DIRECTORY = "Game_Inf\\Levels\\MPStart\\";
    Os::ServeFromRuntimeDirectory(DIRECTORY, RECEIVED_LEVEL_FOLDER);
    return DIRECTORY;
}

void cLevelCatalogue::Build()
{
    DeleteFilesOfDirectory(GetReceivedLevelDirectory());
    const std::vector<cLevelListEntry> multiplayer = ReadList(MULTIPLAYER_LIST);
    const std::vector<cLevelListEntry> skirmish = ReadList(SKIRMISH_LIST);

    // A level of both lists is parsed once; the paths are visited in the order in which the lists name them.
    std::vector<CString> paths;
    for (const auto* list : {&multiplayer, &skirmish})
        for (const cLevelListEntry& entry : *list)
            if (std::ranges::find(paths, entry.m_Path) == paths.end())
                paths.push_back(entry.m_Path);

    // One slot per list entry, filled as its level is parsed; a level without a MultiPlayerName leaves it empty.
    std::vector<std::optional<cMPLevelInfo>> multiplayerSlots(multiplayer.size());
    std::vector<std::optional<cMPLevelInfo>> skirmishSlots(skirmish.size());
    const auto fill = [](const std::vector<cLevelListEntry>& entries, std::vector<std::optional<cMPLevelInfo>>& slots,
                         const cIASection& root, const CString& path) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].m_Path == path)
            {
                slots[i] = ReadLevel(root, path);
                slots[i]->m_SeparatorAfter = entries[i].m_SeparatorAfter;
            }
    };
    const double step = paths.empty() ? 100.0 : 100.0 / static_cast<double>(paths.size());
    double progress = 0;
    for (const CString& path : paths)
    {
        try
        {
            const cInfAnalyzer level = ParseLevel(path);
            const cIASection& root = level.GetRootSection();
            if (root.HasItem("MultiPlayerName"))
            {
                fill(multiplayer, multiplayerSlots, root, path);
                fill(skirmish, skirmishSlots, root, path);
            }
        }
        catch (const cException& error)
        {
            // The other levels stay playable, as when a listed level is not there; the screens tell why it is not.
            const CString fault = ReadingFault(path, error);
            for (auto [entries, faults] :
                 {std::pair{&multiplayer, &m_UnreadableMultiplayer}, {&skirmish, &m_UnreadableSkirmish}})
                if (const auto entry = std::ranges::find(*entries, path, &cLevelListEntry::m_Path);
                    entry != entries->end())
                    faults->push_back(entry->m_Name + ": " + fault);
            DebugLog.Write("%s cannot be read, and is not listed: %s", AsOnDisk(path), error.what());
        }
        progress = std::min(progress + step, 100.0);
        GameUI().DrawLoadingScreen(static_cast<int>(std::lround(progress)));
    }
    for (auto [slots, levels] :
         {std::pair{&multiplayerSlots, &m_MultiplayerLevels}, {&skirmishSlots, &m_SkirmishLevels}})
        for (std::optional<cMPLevelInfo>& slot : *slots)
            if (slot)
                levels->push_back(std::move(*slot));

    m_Fallback.m_Empires.push_back({.m_Name = "Empire1", .m_Team = -1, .m_Race = 0});
}

std::vector<cLevelCatalogue::cLevelListEntry> cLevelCatalogue::ReadList(const CString& listFile)
{
    std::vector<cLevelListEntry> entries;
    for (const CString& line : ReadLines(listFile))
    {
        if (line.IsEmpty())
            break;
        if (line.Str().front() == '#')
        {
            if (!entries.empty())
                entries.back().m_SeparatorAfter = true;
            continue;
        }
        CString path = LevelPath(line);
        if (std::ranges::find(entries, path, &cLevelListEntry::m_Path) != entries.end())
            continue;
        // The other levels stay playable; a separator that follows goes to the level before.
        if (!FileExists(path))
        {
            DebugLog.Write("%s names %s, which is not there: the level is not listed", listFile, line);
            continue;
        }
        entries.push_back({.m_Path = std::move(path), .m_Name = LevelName(line), .m_SeparatorAfter = false});
    }
    return entries;
}

int32_t cLevelCatalogue::ReadPresetInt(const cIASection& root, std::string_view key)
{
    const cIAItem* item = root.GetItem(key);
    return item && item->HasValue(0) ? item->GetValue(0).GetInt() : -1;
}

cMPLevelInfo cLevelCatalogue::ReadLevel(const cIASection& root, const CString& path)
{
    cMPLevelInfo record;
    const cIASection* empires = root.GetSection("Empires");
    if (const cIAItem* names = root.GetItem("PlayerEmpireName"))
        for (const cIAValue& name : *names)
        {
            const cIASection* section = empires ? empires->GetSection(name.GetString().Str()) : nullptr;
            record.m_Empires.push_back(
                {.m_Name = name.GetString(), .m_Team = TeamNumber(section), .m_Race = RaceNumber(section)});
        }
    record.m_MultiPlayerName = root.GetString("MultiPlayerName");
    record.m_Description = root.GetString("MultiPlayerDesc");
    record.m_Path = path;
    record.m_EmpireCount = record.m_TeamCount = static_cast<int32_t>(record.m_Empires.size());
    const cIAItem* skirmish = root.GetItem("Skirmish");
    record.m_Skirmish = skirmish && skirmish->HasValue(0) && skirmish->GetValue(0).GetInt() != 0;
    record.m_StartingMoney = ReadPresetInt(root, "StartingMoney");
    record.m_RandomEvents = ReadPresetInt(root, "RandomEvents");
    record.m_ResearchPointLimit = ReadPresetInt(root, "ResearchPointLimit");
    record.m_MineralAbundance = ReadPresetInt(root, "MineralAbundance");
    record.m_TechnicalLevel = ReadPresetInt(root, "TechnicalLevel");
    record.m_AIDifficultyLevel = ReadPresetInt(root, "AIDifficultyLevel");
    record.m_ResearchTime = ReadPresetInt(root, "ResearchTime");
    record.m_RandomHeroes = ReadPresetInt(root, "RandomHeroes");
    record.m_AINumber = ReadPresetInt(root, "AINumber");
    const cIAItem* aiEnabled = root.GetItem("AIEnabled");
    record.m_AIEnabled = !aiEnabled || aiEnabled->GetFloat() == 1.0F;
    const cIAItem* optionsDisabled = root.GetItem("PlayerOptionsDisabled");
    record.m_PlayerOptionsDisabled = optionsDisabled && optionsDisabled->GetFloat() == 1.0F;
    return record;
}

const cMPLevelInfo& cLevelCatalogue::Find(const std::vector<cMPLevelInfo>& levels, std::string_view name,
                                          const cMPLevelInfo& fallback)
{
    const auto found = std::ranges::find(
        levels, name, [](const cMPLevelInfo& level) -> std::string_view { return level.m_MultiPlayerName.Str(); });
    return found == levels.end() ? fallback : *found;
}

const cMPLevelInfo& cLevelCatalogue::FindMultiplayerLevel(std::string_view name) const
{
    return Find(m_MultiplayerLevels, name, m_Fallback);
}

const cMPLevelInfo& cLevelCatalogue::FindSkirmishLevel(std::string_view name) const
{
    return Find(m_SkirmishLevels, name, m_Fallback);
}

bool cLevelCatalogue::IsMultiplayerLevelFile(const CString& path)
{
    if (!FileExists(path) || GetFileSize(path) == 0)
        return false;
    const cByteBuffer bytes = cFile::LoadWhole(path);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.find("MultiPlayerName") != std::string_view::npos;
}
