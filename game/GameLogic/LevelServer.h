#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

#include <vector>

/// The catalogue of the game's levels from game_inf/levels.inf: a section "Main" names the default level, and every
/// other section is one level, numbered in file order, with its "name" and its "infofile". It answers a level's
/// background, title and description, and reads and writes the level's small descriptor file inf/<name>.level.
///
/// A list without exactly one "Main", a level without its items, and a level number outside the list are refused
/// with a cFileException that names the file.
class cLevelServer : public tSingleton<cLevelServer>
{
public:
    static constexpr const char* LEVEL_LIST = "game_inf/levels.inf";

    cLevelServer();

    int GetLevelCount() const { return static_cast<int>(m_Levels.size()); }
    /// -1 when "defaultlevel" names no level.
    int GetDefaultLevel() const { return m_DefaultLevel; }

    CString GetLevelName(int level) const;
    CString GetLevelInfoFile(int level) const;
    /// "background" of the section "Main" of the level's information file.
    CString GetLevelBackground(int level) const;
    /// From game_inf/Description/<language>.inf, the section named as the level.
    CString GetLevelTitle(int level) const;
    /// All values of "Description", joined with ", ".
    CString GetLevelDescription(int level) const;

    /// Reads inf/<name>.level when it exists; what it holds is not used.
    void ReadLevelDescriptor(int level) const;
    /// A program directory that cannot be written to goes without, with a warning.
    void WriteLevelDescriptor(int level) const;

    static CString GetDescriptorFileName(const CString& levelName) { return "inf/" + levelName + ".level"; }

private:
    const cIASection& GetLevel(int level) const;
    CString RequireValue(int level, std::string_view key) const;
    static CString GetDescriptionFileName();

    cInfAnalyzer m_List;
    std::vector<const cIASection*> m_Levels;
    int m_DefaultLevel = -1;
};
