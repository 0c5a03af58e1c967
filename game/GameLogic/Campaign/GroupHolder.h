#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/GameDataHolder.h"

#include <functional>

class cByteReader;
class cByteWriter;
class cEmpire;
class cGroup;
class cSolarSystem;

/// A group as a later level rebuilds it: its name, owner, rank, experience, formation and place, how many ships it
/// had and the type of the first, and, for a deployed mining base, the asteroid it worked. It comes back as that many
/// ships of the first ship's type.
class cGameDataHolder::cGroupHolder
{
public:
    cGroupHolder() = default;
    /// Takes what the record keeps from a live group.
    explicit cGroupHolder(const cGroup& group);

    /// Rebuilds the group at a level start in the own empire, at the position: a live group of the new level with
    /// the same identifier takes the ships, else a new one is made. Null when the ships' type cannot be had.
    cGroup* CreateAtLevelStart(cSolarSystem& system, const tVec3<float>& position);

    /// Builds a new group of the owner empire from a slot, under a free identifier, which the record keeps. When
    /// `start`, the group and its ships start at once as a running level's do. Null without the owner empire, the
    /// solar system or the ships' type.
    cGroup* CreateGroup(cSolarSystem* system, bool start);

    /// The name of the ships' type definition: ShipType without directories and extension.
    CString GetShipTypeName() const;

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader, int version);

    bool m_Selected = false; ///< The transfer screen marks the groups that the player takes along.
    CString m_StringID;
    CString m_Name;
    CString m_Title; ///< The class and name, for display.
    CString m_ShipType;
    CString m_OwnerStringID;
    tVec3<float> m_Position{0, 0, 0};
    CString m_Formation;
    int m_ShipCount = 0;
    float m_XP = 0;
    int m_Rank = 0;
    bool m_MineBase = false;
    bool m_Deployed = false;
    CString m_MineID; ///< The asteroid that a deployed mining base works.
    float m_MineCapacity = 0;

private:
    /// The ships of the type, placed on the places of the carried-group formation around `around`, joined to the
    /// group. `idOf` names the ship of an index.
    void AddShips(cGroup& group, const tVec3<float>& around, cEmpire* owner, int solarSystemID, bool start,
                  const std::function<CString(int)>& idOf) const;
    void DeployMineBase(cGroup& group) const;
};
