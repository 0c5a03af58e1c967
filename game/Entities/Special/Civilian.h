#pragma once

#include "game/Entities/Ships/Ship.h"

/// The type of a civilian ship; it adds no keys.
class cBaseCivilian : public cBaseShip
{
public:
    DECLARE_KIND(cBaseCivilian, cBaseShip);
};

/// Civilian traffic: wanders between the planets, natural objects, battles and jump nodes of its solar system.
class cCivilian : public cShip
{
    DECLARE_PRODUCT(cCivilian, cShip, 53);
    using cDefinition = cBaseCivilian;

    /// What it visits is drawn here, once for its life (random channel 7).
    cCivilian();

    void StartScenario() override;
    uint32_t ControllerRefreshRare() override;

    /// The group's arrival event.
    void OnArrival();

    /// The target's change event: it is gone or changed for the owner.
    void TargetEntityDead();

    float m_Time = 0; ///< Hundredths of a second of waiting left.
    int m_State = 0;  ///< 0 waiting, 1 under way to Target.
    cSpaceEntity* m_Target = nullptr;
    int m_Kind = 0; ///< 0, 1 or 2: what it visits.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
