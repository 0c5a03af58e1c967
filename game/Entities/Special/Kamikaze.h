#pragma once

#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/BaseDamageShip.h"

class cBaseKamikaze : public cBaseDamageShip
{
public:
    DECLARE_KIND(cBaseKamikaze, cBaseDamageShip);
};

/// A kamikaze flies into an enemy group and explodes, striking the groups around it.
class cKamikaze : public cShip
{
    DECLARE_PRODUCT(cKamikaze, cShip, 59);
    using cDefinition = cBaseKamikaze;

    cKamikaze();

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    uint32_t ControllerRefreshRare() override;

    /// Strikes the group that its own group attacks, by a share of that group's hit points that grows with its
    /// group's rank (random channel 23), and dies. Called once its group controller finds the target in reach.
    void Explode();

    /// Not saved: a loaded kamikaze takes its type's values again.
    cDamageKeys m_Keys;
};
