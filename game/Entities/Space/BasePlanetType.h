#pragma once

#include "game/Entities/Core/BaseEntity.h"

/// The type definition of planet types, which have all their values in their level section.
class cBasePlanetType : public cBaseEntity
{
public:
    DECLARE_KIND(cBasePlanetType, cBaseEntity);
};
