#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

class cEmpire;
class cRace;

/// The level being played: its empires, races and solar systems, the clock of the level and the local player's
/// empire. There is at most one world; it is reached through GetIfExists while it lives.
class cWorld : public cProduct
{
    DECLARE_PRODUCT(cWorld, cProduct, 140);

    cWorld();
    ~cWorld() override;

    /// The world of the running game, or null.
    static cWorld* GetIfExists();

    /// The local player's empire, or null.
    cEmpire* GetOwnEmpire() const;
    void SetOwnEmpire(const cEmpire* empire);

    /// Appends the race and gives it its index.
    void AddRace(cRace& race);

    /// Appends the empire and gives it its index.
    void AddEmpire(cEmpire& empire);

    float m_LevelNr = 1.0F;
    float m_MainHeroRank = 10.0F;
    int m_GameMode = 0; ///< 0 demo or transfer, 2 campaign, 3 multiplayer.
    int m_OwnEmpireID = -1;
    CString m_OwnEmpireName;
    bool m_Destroying = false; ///< While the destructor runs.
    std::vector<cEmpire*> m_Empires;
    std::vector<cRace*> m_Races;
    float m_TimePassed = 0.0F; ///< Seconds of game time played in this level.
    bool m_DiplomacyDisabled = false;
    bool m_DebugAllView = false; ///< The developer's view of everything, toggled by a hot key.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
