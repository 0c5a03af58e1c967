#pragma once

#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Ships/Ship.h"

#include <memory>
#include <vector>

class cGroup;
class cIASection;
class cInvention;
class cPlanet;

/// One mission of the diplomats' table in Game_Inf/diplomatmissions.inf.
class cDiplomatMissions
{
public:
    virtual ~cDiplomatMissions() = default;

    /// Every field to its default, then each key that the section holds.
    void ReadFromSection(const cIASection& section);

    /// The text translated, with ^0 Money, ^1 RP, ^3 Cost, ^4 MoraleProcent and ^5 MoralePoint filled in.
    CString FormatText(const CString& text) const;

    CString m_Name; ///< The description, a game text with markers.
    CString m_ShortName;
    CString m_Message;         ///< Advisor message to the diplomat's own player.
    CString m_MessageToTarget; ///< To the player whose planet was the target.
    CString m_MessageToOther;  ///< To every other player.
    float m_Money = 0;         ///< Given to the target planet's empire.
    float m_RP = 0;            ///< Research points moved to the target planet's empire.
    CString m_Inv;             ///< The invention handed over; "Selected" for the one the player chose.
    float m_Cost = 0;
    float m_SucceedXP = 1.0f;
    int m_TargetType = 0; ///< 1 enemy, 2 allied, 3 own, 4 allied other empires.
    float m_MoraleProcent = 0;
    float m_MoralePoint = 0;
    float m_NextPlanet = 20000; ///< The nearest that an automatic choice may pick; below 1 there is no limit.
    bool m_Selected = false;
    bool m_EnableJump = false;
    bool m_Automatic = false;
    bool m_DefaultMission = false;
};

/// The type of a diplomat, with the mission table.
class cBaseDiplomat : public cBaseShip
{
public:
    DECLARE_KIND(cBaseDiplomat, cBaseShip);

    static constexpr const char* MISSIONS_FILE = "game_inf/diplomatmissions.inf";

    /// The ship's keys, then "ArrivingDistance", then the mission table from MISSIONS_FILE. A table without a
    /// mission is a cFileException that names the file: a diplomat always has a current mission.
    void ReadParameters(const cIASection& section) override;

    /// The root section MISSIONS of a parsed missions file: its name and every child section called "MODE".
    void ReadMissions(const cIASection& root);

    int m_ArrivingDistance = 5000;
    CString m_DiplomatMissionsName;
    std::vector<std::unique_ptr<cDiplomatMissions>> m_Missions; ///< In file order; a mission is its index.
};

/// A diplomat flies to planets on orders or by itself and carries out its current mission there.
class cDiplomat : public cShip
{
    DECLARE_PRODUCT(cDiplomat, cShip, 54);
    using cDefinition = cBaseDiplomat;

    ~cDiplomat() override;

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    uint32_t ControllerRefreshRare() override;
    /// The current mission's death effect, then the ship's.
    void Death() override;

    /// Whether the current mission may aim at the entity: a planet other than the last one visited, whose owner
    /// fits the mission's TargetType.
    virtual bool CanTargetPlanet(cSpaceEntity* entity) const;

    /// Makes the mission current and stops the group; an index outside the table is ignored.
    void SetMission(int index);
    /// Turning jumps off while the diplomat flies to a jump node chooses a new target at once.
    void SetEnableJump(bool enable);
    /// The automatic choice of a planet, or of a jump node when jumps are enabled, with random channel 23.
    void ChooseTarget();
    /// The end of a trip: a jump through the node, or the mission carried out on the planet.
    void OnArrival();
    /// The current mission's outcome on the target planet and its empire.
    void ExecuteMission();

    const cDiplomatMissions& CurrentMission() const;
    /// The mission's description; the invention is the mission's own when the flag is set, else the empire's choice.
    CString GetMissionDescription(int index, bool missionInvention) const;
    CString GetCurrentMissionDescription() const { return GetMissionDescription(m_ActualDiplomatMission, true); }
    CString GetJumpModeText() const;
    /// The outcome line for the local player: the mission's Message, MessageToTarget or MessageToOther.
    void ShowOutcomeMessage(float given, float paid, float points);
    void ShowMissionMessage(const CString& identifier, float given, float paid, float points);

    /// After a load: the links to the target and the last visited planet, each watching its entity's end.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;
    /// Its links, which a save holds apart.
    cSavedLinks SavedLinks() const;

    void OnTargetDeath() { m_Target.Forget(); }
    void OnLastVisitedPlanetDeath() { m_LastVisitedPlanet.Forget(); }

    float m_Time = 0;                ///< Hundredths of a second to the next automatic choice.
    float m_DefaultMissionTimer = 0; ///< Hundredths of a second to the fall-back to the default mission.
    int m_State = 0;                 ///< 0 waiting, 1 on a trip it chose itself.
    int m_ActualDiplomatMission = 0; ///< Index into the type's missions.
    bool m_EnableJump = false;       ///< The automatic choice may pick jump nodes.
    tEntityLink<cSpaceEntity, &cDiplomat::OnTargetDeath> m_Target{this}; ///< A planet or a jump node.
    int m_ArrivingDistance = 5000;

    tEntityLink<cPlanet, &cDiplomat::OnLastVisitedPlanetDeath> m_LastVisitedPlanet{this}; ///< Saved; compared only.
    CString m_MissionInvention; ///< Saved: the invention chosen for the current mission.

    const cBaseDiplomat& DiplomatType() const { return *static_cast<const cBaseDiplomat*>(m_Base); }

protected:
    void RegisterMembers(cMemberTable& members) const override;
    /// A saved mission outside the table becomes the first.
    void ResolveReferences() override;

private:
    bool FitsTargetType(const cPlanet& planet) const;
    /// The own group's first ship's target gets the order on the spot, as on every machine.
    void OrderTrip(cGroup& group);
    /// ^2, ^6, ^7 and ^8 of a description.
    CString FillTargetMarkers(CString text, const cInvention* invention) const;
    static void FillInventionMarker(CString& text, const cInvention* invention);
    /// ^6, ^7 and ^8: the target planet and the two owners.
    CString FillPlaceMarkers(CString text) const;
};
