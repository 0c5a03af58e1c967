#pragma once

#include "game/Entities/Core/BaseEntity.h"

/// The type definition of solar systems; a system's values are all in its level section.
class cBaseSolarSystem : public cBaseEntity
{
public:
    DECLARE_KIND(cBaseSolarSystem, cBaseEntity);
};
