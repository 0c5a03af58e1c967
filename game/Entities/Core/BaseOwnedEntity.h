#pragma once

#include "game/Entities/Core/BaseEntity.h"

/// The type definition of an entity that belongs to an empire. It adds no keys.
class cBaseOwnedEntity : public cBaseEntity
{
public:
    DECLARE_KIND(cBaseOwnedEntity, cBaseEntity);
};
