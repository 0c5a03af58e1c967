#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/EntityAssistantClasses/SpyMission.h"

#include <vector>

/// The spy missions of game_inf/SpyMissions.inf, in file order, read once and kept unchanged, so that records may be
/// held by pointer.
class cSpyMissionServer : public tSingleton<cSpyMissionServer>
{
public:
    static constexpr const char* FILE_NAME = "game_inf/SpyMissions.inf";

    /// Reads FILE_NAME; a game without the file has no missions.
    cSpyMissionServer();

    int GetCount() const { return static_cast<int>(m_Missions.size()); }

    /// Null outside the table.
    const cSpyMission* GetAt(int index) const;

    /// The first record of that name in any case; null for none.
    const cSpyMission* FindMission(const CString& name) const;

private:
    std::vector<cSpyMission> m_Missions;
};
