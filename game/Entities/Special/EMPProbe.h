#pragma once

#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/BaseDamageShip.h"

class cBaseEMPProbe : public cBaseDamageShip
{
public:
    DECLARE_KIND(cBaseEMPProbe, cBaseDamageShip);
};

/// An EMP probe, once deployed, sends pulses that damage the enemy groups around it.
class cEMPProbe : public cShip
{
    DECLARE_PRODUCT(cEMPProbe, cShip, 58);
    using cDefinition = cBaseEMPProbe;

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    /// Once a second while deployed: a pulse on every enemy group within its group's radar range.
    uint32_t ControllerRefreshRare() override;
    void Pulse();

    float m_Time = 0;                 ///< Saved; nothing sets it.
    cSpaceEntity* m_Target = nullptr; ///< Saved; nothing sets it.
    cDamageKeys m_Keys;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
