#pragma once

#include "game/Entities/Core/BaseMobileEntity.h"

#include <vector>

class cFormation;

/// The type of a ship, read once from game_inf/bases/<type>.inf and shared by every ship of that type. It says what
/// the ship can do (27 capability flags), its size class, how many of it a group takes, which formations its groups
/// may fly, and the effects and work rates of the bases among ships. The special kinds' types derive from it.
class cBaseShip : public cBaseMobileEntity
{
public:
    /// The mobile entity's keys, then the ship's. A missing required key is a cException naming the file and the key.
    void ReadParameters(const cIASection& section) override;

    bool m_AttackCapable = false;
    bool m_MoveCapable = false;
    bool m_ReloadBase = false;
    bool m_RepairBase = false;
    bool m_JumpBase = false;
    bool m_MineBase = false;
    bool m_WreckageBase = false;
    bool m_MilitaryBase = false;
    bool m_Probe = false;
    bool m_SupplyShip = false;
    bool m_RadarRangeForceVisible = false;
    bool m_Reloadable = false;
    bool m_Repairable = false;
    bool m_JumpCapable = false;
    bool m_SelfDeployable = false;
    bool m_MineDeployer = false;
    bool m_Colonization = false;
    bool m_PopulationTransporter = false;
    bool m_JumpNodeInhibitor = false;
    bool m_JumpNodeSignaller = false;
    bool m_AttackableByAI = false;
    bool m_Sneak = false;
    bool m_PlayerCanCommand = false;
    bool m_VarekShip = false;
    bool m_VarekCommCenter = false;
    bool m_SpecialMove = false;
    bool m_SelectionSound = false;

    int m_ClassSize = 0;
    /// 0 to FAST_SELECTION_GROUPS - 1: the kind under which statistics, production limits and the computer player
    /// count the ship.
    int m_FastSelectionGroup = 0;
    static constexpr int FAST_SELECTION_GROUPS = 5;
    int m_MaxGroupSize = 0;

    /// Records of the formation table, which outlives every type. A name that the table lacks stands as its first.
    std::vector<const cFormation*> m_Formations;

    float m_RepairRate = 0;         ///< A share of the repaired ship's maximum hit points per second.
    float m_RepairDistance = 0;     ///< Read and kept; repair reaches as far as the group's radar.
    float m_ResCollectRate = 0;     ///< Money per second taken from wreckage.
    float m_ResCollectDistance = 0; ///< How far a wreckage base reaches.
    float m_RadarRange = 0;
    float m_MineDeployRange = 0; ///< The largest offset on each axis of a mine laid by the ship's drones.

    // Slots in the type's effect server, -1 for none.
    int m_MiningEffect = -1;
    int m_TractorEffect = -1;
    int m_ProductionBeginEffect = -1;
    int m_ProductionEndEffect = -1;
    int m_TeleportInEffect = -1;
    int m_TeleportOutEffect = -1;

private:
    void ReadCapabilities(const cIASection& section);
    void ReadFormations(const cIASection& section);
    void ReadEffects(const cIASection& section);
    void ReadBaseRates(const cIASection& section);
};
