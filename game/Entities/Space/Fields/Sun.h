#pragma once

#include "game/Entities/Space/Fields/StrategicEntity.h"

/// The type of a sun: a strategic field's keys and nothing more.
class cBaseSun : public cBaseStrategicEntity
{
public:
    DECLARE_KIND(cBaseSun, cBaseStrategicEntity);
};

/// A sun: a strategic field with a model of its own. Every solar system has one; comets orbit it.
class cSun : public cStrategicEntity
{
    DECLARE_PRODUCT(cSun, cStrategicEntity, 98);
    using cDefinition = cBaseSun;

    /// Loads the type's model before the field's binding.
    void InitFromBase(const cBaseProduct& base) override;
};
