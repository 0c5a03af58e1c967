#pragma once

#include "game/Entities/Core/SpaceEntity.h"

/// The type of a background sphere: the space entity's keys and nothing more.
class cBaseBackgroundSphere : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseBackgroundSphere, cBaseSpaceEntity);
};

/// The sky of a solar system: a sky-box model that is never culled, with no part in the game. The machines of a
/// network game compare only its saved members.
class cBackgroundSphere : public cSpaceEntity
{
    DECLARE_PRODUCT(cBackgroundSphere, cSpaceEntity, 30);
    using cDefinition = cBaseBackgroundSphere;

    /// Loads the type's model as a sky box before the space entity's binding.
    void InitFromBase(const cBaseProduct& base) override;
};
