#pragma once

#include "game/Entities/Ships/Ship.h"

#include <vector>

class cSpyMission;

/// The type of a spy; it adds no keys, since the missions come from the economy's table.
class cBaseSpy : public cBaseShip
{
public:
    DECLARE_KIND(cBaseSpy, cBaseShip);
};

/// A spy runs missions against planets and groups, with their chances, clocks and counter-intelligence, and stays
/// revealed for a while to the empires that caught sight of it.
class cSpy : public cShip
{
    DECLARE_PRODUCT(cSpy, cShip, 61);
    using cDefinition = cBaseSpy;

    /// What MissionStatus holds.
    enum eMissionStatus : int
    {
        MISSION_IDLE = 0,
        MISSION_RUNNING = 1,
        MISSION_RECOVERING = 2,
    };

    /// One revelation time for every empire that the world has now.
    cSpy();

    void Startup() override;
    void SetSolarSystem(int solarSystemID) override;
    void Death() override;
    uint32_t ControllerRefresh() override;

    /// Also while the spy is revealed to that empire.
    bool IsForcedVisibleTo(const cEmpire* empire) const override;

    /// Idle, or in training, which another mission may replace.
    bool IsIdleOrTraining() const;

    /// Whether some empire still sees the spy because it caught sight of it.
    bool IsForceVisible() const;

    /// Whether the spy's rank allows the mission; a spy in no group may run any.
    bool CanDoMission(const cSpyMission& mission) const;

    /// Percent, 0 to 100: the chance of the mission for this spy, from the mission's lowest chance at its lowest rank
    /// to its highest at its highest rank, by the rank of the spy's group. 0 for a spy in no group, or one whose rank
    /// does not allow the mission.
    int GetMissionChance(const cSpyMission& mission) const;

    /// Percent, 0 to 100, of the running mission's time that has passed; 0 while idle or recovering, and for a
    /// mission that takes no time.
    int GetMissionProgress() const;

    /// Whether the mission may aim at the entity, by its kind and its owner.
    bool CanTarget(const cSpyMission& mission, const cSpaceEntity* target) const;

    /// Sets the mission going against the target, which may be null, for as long as the mission takes, and listens to
    /// the target's changes, which end it. Nothing happens while the spy recovers; a target that the mission may not
    /// aim at leaves the spy idle.
    void StartMission(const cSpyMission* mission, cSpaceEntity* target);

    /// The target's change event; ends the mission.
    void StopMission();

    int m_MissionStatus = MISSION_IDLE;
    cSpaceEntity* m_TargetSpaceEntity = nullptr;
    cEmpire* m_TargetEmpire = nullptr; ///< The target's owner when the mission started.
    float m_RemainingTime = 0;         ///< Seconds of the mission or of the recovery.
    float m_CounterIntCheckTime = 0;   ///< Seconds to the counter-intelligence check.
    bool m_Success4AI = true;
    std::vector<float> m_ForceVisibleTimeArray; ///< Seconds of revelation, by empire index.
    bool m_NoDeathMessage = false;

    const cSpyMission* m_CurrentMission = nullptr; ///< Saved by name.
    const cSpyMission* m_DefaultMission = nullptr; ///< Saved by name.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// Each mission as a flag byte and, when set, its name; a name that the table lacks loads as none.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;
};
