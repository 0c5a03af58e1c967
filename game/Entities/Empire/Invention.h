#pragma once

#include "game/Entities/Core/OwnedEntity.h"

/// An invention that an empire has, or researches.
class cInvention : public cOwnedEntity
{
    DECLARE_PRODUCT(cInvention, cOwnedEntity, 21);
};
