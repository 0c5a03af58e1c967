#pragma once

#include "game/Entities/Core/BaseSpaceEntity.h"

/// The type definition of a space entity that takes orders.
class cBaseControllableEntity : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseControllableEntity, cBaseSpaceEntity);

    /// The space entity's keys, then "ForceVisible" and "Discoverable".
    void ReadParameters(const cIASection& section) override;

    bool m_ForceVisible = false; ///< Entities of the type are seen by every empire.
    bool m_Discoverable = false;
};
