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
    /// Stops the mission, so that the target's change event no longer names the spy.
    ~cSpy() override;

    void Startup() override;
    /// A jump ends every revelation.
    void SetSolarSystem(int solarSystemID) override;
    /// The ship's death, then "SPY_SHOTDOWN" for its own player unless NoDeathMessage is set.
    void Death() override;
    /// Movement, then the mission's clocks while the target is within reach, the recovery and the revelations.
    uint32_t ControllerRefresh() override;

    /// Also while the spy is revealed to that empire.
    bool IsForcedVisibleTo(const cEmpire* empire) const override;

    /// Idle, or in training, which another mission may replace.
    bool IsIdleOrTraining() const;
    /// Whether the spy's work is over while its group still stands at spying: no mission runs (the target was lost,
    /// or refused it), or a mission that ends has run its course, whatever its roll gave.
    bool HasFinishedMission() const;

    /// Whether some empire still sees the spy because it caught sight of it.
    bool IsForceVisible() const;
    /// Whether the local player's empire sees it so.
    bool IsForceVisibleToOwnEmpire() const;

    /// Whether the spy's rank allows the mission; a spy in no group may run any.
    bool CanDoMission(const cSpyMission& mission) const;
    /// The same by the mission's name; true in no group, false for a name that the table lacks.
    bool CanDoMissionByName(const CString& name) const;

    /// Percent: the chance of the mission for this spy, from the mission's lowest chance at its lowest rank to its
    /// highest at its highest rank, by the rank of the spy's group; 100 for a mission without a roll. 0 for a spy in
    /// no group, or one whose rank does not allow the mission.
    float GetChance(const cSpyMission& mission) const;
    float GetCurrentChance() const { return m_CurrentMission ? GetChance(*m_CurrentMission) : 0; }
    int GetMissionChance(const cSpyMission& mission) const { return static_cast<int>(GetChance(mission)); }
    /// Draws 0 to 99 on the spy's channel and shows the draw with the chance: true when the chance is above it.
    bool RollChance();

    /// Percent, 0 to 100, of the running mission's time or of the recovery that has passed; 0 while idle.
    int GetProgressPercent() const;
    int GetMissionProgress() const { return GetProgressPercent(); }

    /// The end of a mission's period: the roll, the outcome, the experience.
    void CompleteMission();
    /// Whether the target empire's counter-intelligence caught the spy and it is to die; an escape reveals it and
    /// restarts the mission.
    bool CounterIntelligenceCheck();
    /// The strength of counter-intelligence from its spies' ranks in the product holder's order: 1, then each rank
    /// from the highest down divided by 1, 2, 4 and so on.
    static int DefenceStrength(std::vector<int> ranks);
    /// The mission again from its full clock, or the group stops when there is nothing to restart.
    void RestartMission();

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

    /// The outcomes by the mission's place in the table; each says whether the mission succeeded.
    bool OutcomeEmpireInfo();
    bool OutcomeSystemInfo();
    bool OutcomeStealMoney();
    bool OutcomeStealInvention();
    bool OutcomeSabotageRadar();
    bool OutcomeSabotageBuildings();
    bool OutcomeSabotageShips();
    bool OutcomeHuntSpy();
    bool OutcomeAssassinate();
    bool OutcomeDisease();
    bool OutcomePropaganda();
    bool OutcomeEcoCatastrophe();

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// Each mission as a flag byte and, when set, its name; a name that the table lacks loads as none.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    bool RunOutcome(int index);
    /// ^0 the target empire, ^1 the value, ^2 the target, ^3 its solar system.
    std::vector<CString> StandardArguments(const CString& value = CString()) const;
    void TellAttacker(const std::vector<CString>& arguments) const;
    void TellDefender(const std::vector<CString>& arguments) const;
    void TellBoth(const std::vector<CString>& arguments) const;
    /// The failure line for the spy's own player, with "_SPECIAL" where nothing could be acted on.
    void TellFailure(bool special) const;
    /// A roll of the spy's rank against another's within the current mission's chance bounds.
    bool RankRoll(int opponentRank) const;
    int OwnRank() const;
    void RefreshRevelation(float dt);
};
