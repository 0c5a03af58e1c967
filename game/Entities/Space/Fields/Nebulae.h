#pragma once

#include "game/Entities/Space/Fields/StrategicEntity.h"

/// The type of a nebula: a strategic field's keys and nothing more.
class cBaseNebulae : public cBaseStrategicEntity
{
public:
    DECLARE_KIND(cBaseNebulae, cBaseStrategicEntity);
};

/// A nebula: a strategic field whose sprite clouds each turn at a speed of their own.
class cNebulae : public cStrategicEntity
{
    DECLARE_PRODUCT(cNebulae, cStrategicEntity, 91);
    using cDefinition = cBaseNebulae;

    /// Loads the type's model and spins its sprite groups before the field's binding.
    void InitFromBase(const cBaseProduct& base) override;
};
