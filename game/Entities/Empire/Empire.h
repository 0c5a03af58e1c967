#pragma once

#include "game/Entities/Core/Entity.h"

/// One side of the game: a player's or the computer's empire, or the ownerless one.
class cEmpire : public cEntity
{
    DECLARE_PRODUCT(cEmpire, cEntity, 11);

    /// The empire that owns what nobody else does; null before a level has one.
    static cEmpire* GetOwnerlessEmpire();
};
