#pragma once

#include "game/Entities/Space/Fields/StrategicEntity.h"

#include <vector>

/// The type of a micro-asteroid field: a strategic field's keys, and the particle effects among which a field
/// chooses by its size.
///
///     MinScale = 1
///     MaxScale = 3
///     FieldEffect = "asteroids_small"
///     FieldEffect = "asteroids_large", 1    ; 1: the effect also starts by itself
///
/// These keys stand in the type's own section and must be spelled exactly so.
class cBaseMicroAsteroids : public cBaseStrategicEntity
{
public:
    DECLARE_KIND(cBaseMicroAsteroids, cBaseStrategicEntity);

    void ReadParameters(const cIASection& section) override;

    float m_MinScale = 0;
    float m_MaxScale = 1;
    std::vector<int> m_FieldEffects; ///< Effect slots of the type's effect definitions, in file order.
};

/// A field of small asteroids: a strategic field whose particle effect is chosen by its size and does not grow with
/// it.
class cMicroAsteroids : public cStrategicEntity
{
    DECLARE_PRODUCT(cMicroAsteroids, cStrategicEntity, 38);
    using cDefinition = cBaseMicroAsteroids;

    /// The field effect plays again after a load.
    void Startup() override;

    /// Loads the type's model and spins its sprite groups before the field's binding.
    void InitFromBase(const cBaseProduct& base) override;

    /// Plays the field effect of the entity's size; a second start restarts it.
    void StartFieldEffect();

    /// The effect slot for a size: the first at MinScale or below, the last at MaxScale or above, and in between by
    /// the share of the way, never reaching the last. -1 without effects.
    static int ChooseFieldEffect(const cBaseMicroAsteroids& type, float scale);

    const cBaseMicroAsteroids* GetBase() const { return static_cast<const cBaseMicroAsteroids*>(m_Base); }

protected:
    void StartKind() override { StartFieldEffect(); }
};
