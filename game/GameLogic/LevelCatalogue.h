#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GameLogic/MPLevelInfo.h"

#include <string_view>
#include <vector>

class cIASection;

/// The levels that can be played as a network game and as a skirmish, from the two level lists, with what each
/// level's level.inf tells of itself before it is played. One catalogue is shared by the screens and the session
/// start; it is built under the loading screen when it is first needed and does not change afterwards.
///
/// A list names one level directory per line, relative to the program directory; a line that begins with "#" puts
/// a separator after the level before it, and the first empty line ends the list. A last line without a line end,
/// a listed directory without its level.inf and a level.inf that cannot be read (it does not parse, or names a file
/// to include that is not there) are passed over, with a line in DebugLog; a list that is missing throws a
/// cFileException that names the file.
class cLevelCatalogue : public tSingleton<cLevelCatalogue>
{
public:
    static constexpr const char* MULTIPLAYER_LIST = "Game_Inf\\Levels\\multi_levels.lst";
    static constexpr const char* SKIRMISH_LIST = "Game_Inf\\Levels\\skirmish_levels.lst";
    /// Where a client writes the level that it receives from the host, as data names it: the level's own names of
    /// the files beside its folder ("../../Races.inf") find the program's. Its files are the user session's own
    /// (Os::ServeFromRuntimeDirectory), so that copies of the game that share the program directory, each in its
    /// session, never meet there; each empties its own when it builds the catalogue.
    static CString GetReceivedLevelDirectory();

    cLevelCatalogue();

    /// The first level of that list whose name is exactly the text, case counting; else a fallback record with an
    /// empty name and one empire, "Empire1". Never null.
    const cMPLevelInfo& FindMultiplayerLevel(std::string_view name) const;
    const cMPLevelInfo& FindSkirmishLevel(std::string_view name) const;

    /// In list order; levels whose level.inf has no MultiPlayerName are not listed.
    const std::vector<cMPLevelInfo>& GetMultiplayerLevels() const { return m_MultiplayerLevels; }
    const std::vector<cMPLevelInfo>& GetSkirmishLevels() const { return m_SkirmishLevels; }

    /// Why each level.inf of that list that could not be read is not listed, on one line each: the level's folder as
    /// the list names it, then the fault with the file that holds it.
    const std::vector<CString>& GetUnreadableMultiplayerLevels() const { return m_UnreadableMultiplayer; }
    const std::vector<CString>& GetUnreadableSkirmishLevels() const { return m_UnreadableSkirmish; }

    /// Whether the file exists and its text holds "MultiPlayerName" anywhere.
    static bool IsMultiplayerLevelFile(const CString& path);

    /// A record from the root of a parsed level.inf.
    static cMPLevelInfo ReadLevel(const cIASection& root, const CString& path);

private:
    struct cLevelListEntry
    {
        CString m_Path;
        CString m_Name; ///< The level's folder, as the list writes it.
        bool m_SeparatorAfter = false;
    };

    static std::vector<cLevelListEntry> ReadList(const CString& listFile);
    static int32_t ReadPresetInt(const cIASection& root, std::string_view key);
    static const cMPLevelInfo& Find(const std::vector<cMPLevelInfo>& levels, std::string_view name,
                                    const cMPLevelInfo& fallback);

    void Build();

    std::vector<cMPLevelInfo> m_MultiplayerLevels;
    std::vector<cMPLevelInfo> m_SkirmishLevels;
    cMPLevelInfo m_Fallback;
    std::vector<CString> m_UnreadableMultiplayer;
    std::vector<CString> m_UnreadableSkirmish;
};
