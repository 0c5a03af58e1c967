#pragma once

#include "game/Entities/Ships/Ship.h"

#include <vector>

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
    /// Its target and its group no longer name it.
    ~cCivilian() override;

    enum eState
    {
        STATE_WAITING = 0,
        STATE_UNDER_WAY = 1,
    };
    enum eKind
    {
        KIND_PLANETS = 0,
        KIND_SIGHTS = 1,
        KIND_BATTLES = 2,
    };

    void StartScenario() override;
    uint32_t ControllerRefreshRare() override;

    /// The group's arrival event.
    void OnArrival();

    /// The target's change event: it is gone or changed for the owner.
    void TargetEntityDead();

    /// Picks the next place to visit (or none) and sets the group moving below it.
    void ChooseTarget();
    /// Moves the change subscription from the old target to the new one.
    void SetTarget(cSpaceEntity* target);

    float m_Time = 0; ///< Hundredths of a second of waiting left.
    int m_State = 0;  ///< 0 waiting, 1 under way to Target.
    cSpaceEntity* m_Target = nullptr;
    int m_Kind = 0; ///< 0, 1 or 2: what it visits.

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    std::vector<cSpaceEntity*> GatherCandidates() const;
};
