#pragma once

#include "game/Entities/Ships/Ship.h"

#include <memory>
#include <vector>

class cPlanet;

/// One mission of the diplomats' table in Game_Inf/diplomatmissions.inf.
class cDiplomatMissions
{
public:
    virtual ~cDiplomatMissions() = default;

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

    /// The ship's keys, then "ArrivingDistance".
    void ReadParameters(const cIASection& section) override;

    int m_ArrivingDistance = 5000;
    CString m_DiplomatMissionsName;
    std::vector<std::unique_ptr<cDiplomatMissions>> m_Missions; ///< In file order; a mission is its index.
};

/// A diplomat flies to planets on orders or by itself and carries out its current mission there.
class cDiplomat : public cShip
{
    DECLARE_PRODUCT(cDiplomat, cShip, 54);
    using cDefinition = cBaseDiplomat;

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    uint32_t ControllerRefreshRare() override;

    /// Whether the current mission may aim at the entity.
    virtual bool CanTargetPlanet(cSpaceEntity* entity) const;

    void OnArrival();

    float m_Time = 0;                ///< Hundredths of a second to the next automatic choice.
    float m_DefaultMissionTimer = 0; ///< Hundredths of a second to the fall-back to the default mission.
    int m_State = 0;                 ///< 0 waiting, 1 on a trip it chose itself.
    int m_ActualDiplomatMission = 0; ///< Index into the type's missions.
    bool m_EnableJump = false;       ///< The automatic choice may pick jump nodes.
    cSpaceEntity* m_Target = nullptr;
    int m_ArrivingDistance = 5000;

    const cPlanet* m_LastVisitedPlanet = nullptr; ///< Compared, never followed.
    CString m_MissionInvention;                   ///< The invention chosen for the current mission.

    const cBaseDiplomat& DiplomatType() const { return *static_cast<const cBaseDiplomat*>(m_Base); }

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
