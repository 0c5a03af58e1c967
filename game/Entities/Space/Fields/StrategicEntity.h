#pragma once

#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Fields/BaseStrategicEntity.h"

#include <vector>

class cHeroSkill;

/// A space phenomenon that changes the modifiers of the groups inside it: it grants the modifier pairs of a hero
/// skill, scaled by its strength where the group stands and lessened by the group's protection. Suns, nebulae,
/// black holes and micro-asteroid fields are its kinds. Its state is the space entity's; the machines of a network
/// game leave fields out of the state that they compare.
class cStrategicEntity : public cSpaceEntity
{
    DECLARE_PRODUCT(cStrategicEntity, cSpaceEntity, 90);
    using cDefinition = cBaseStrategicEntity;

    /// Also finds the hero skill that the type names, anew at every binding.
    void InitFromBase(const cBaseProduct& base) override;

    /// After a load: the type's skill again, from the server that the level before may have emptied meanwhile.
    void Startup() override;

    void StartScenario() override;

    /// At developer display level 9, the developer information as well.
    void RefreshGfx() override;

    /// The spheres are the developer information of a field; the screens draw them from the type when asked.
    void GetDebugInfo() override;

    /// The strongest sphere's value at a world point; 0 outside. The spheres follow the model's place, rotation and
    /// scale, and do not add up.
    float GetFieldStrength(const tVec3<float>& point) const;

    /// Adds to a modifier table of MODIFIER_TYPE_COUNT values what the alive fields of one kind (a class identifier
    /// and its subclasses) in that solar system grant at the point: the strongest field counts once.
    static void ApplyStrategicFields(int classID, const cSolarSystem* solarSystem, const tVec3<float>& point,
                                     std::vector<float>& modifiers);

    /// How far paths keep away from it: the largest outer radius, scaled by the size's x.
    float GetFieldRadius() const;

    const cBaseStrategicEntity* GetBase() const { return static_cast<const cBaseStrategicEntity*>(m_Base); }
    const cHeroSkill* GetHeroSkill() const { return m_HeroSkill; }

protected:
    /// What a kind does at the start of its scenario, after the space entity's start; nothing here.
    virtual void StartKind() {}

private:
    const cHeroSkill* m_HeroSkill = nullptr; ///< Owned by the hero skill server; null when the type's skill is unknown.
};
