#pragma once

#include "game/Entities/Ships/Ship.h"

/// The type of a solar-system probe; it adds no keys.
class cBaseSSProbe : public cBaseShip
{
public:
    DECLARE_KIND(cBaseSSProbe, cBaseShip);
};

/// A solar-system probe, once deployed, shows its system to its owner's allies.
class cSSProbe : public cShip
{
    DECLARE_PRODUCT(cSSProbe, cShip, 57);
    using cDefinition = cBaseSSProbe;

    uint32_t ControllerRefreshRare() override;

    /// Does nothing; the subscription keeps the probe's saved form.
    void OnArrival() {}

    float m_Time = 0; ///< Runs from 1000 down by 100 a second and starts again; nothing else reads it.
    float m_DistanceMultiplier = 0;
    int m_State = 0;
    cSpaceEntity* m_Target = nullptr;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
