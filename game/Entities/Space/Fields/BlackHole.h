#pragma once

#include "game/Entities/Space/Fields/StrategicEntity.h"

/// The type of a black hole: a strategic field's keys and nothing more.
class cBaseBlackHole : public cBaseStrategicEntity
{
public:
    DECLARE_KIND(cBaseBlackHole, cBaseStrategicEntity);
};

/// A black hole: a strategic field with a model of its own.
class cBlackHole : public cStrategicEntity
{
    DECLARE_PRODUCT(cBlackHole, cStrategicEntity, 93);
    using cDefinition = cBaseBlackHole;

    /// Loads the type's model before the field's binding.
    void InitFromBase(const cBaseProduct& base) override;
};
