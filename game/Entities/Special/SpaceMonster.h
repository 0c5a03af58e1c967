#pragma once

#include "game/Entities/Ships/Ship.h"

/// The type of a space monster; it adds no keys.
class cBaseSpaceMonster : public cBaseShip
{
public:
    DECLARE_KIND(cBaseSpaceMonster, cBaseShip);
};

/// A creature of space that plays its model's first animation in place of a movement controller.
class cSpaceMonster : public cShip
{
    DECLARE_PRODUCT(cSpaceMonster, cShip, 60);
    using cDefinition = cBaseSpaceMonster;

    uint32_t ControllerRefresh() override;

    float m_Time = 0; ///< The time in the model's first animation.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
