#pragma once

#include "game/Entities/Core/SpaceEntity.h"

/// The type of a space object: the space entity's keys and "Destructor".
class cBaseSpaceObject : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseSpaceObject, cBaseSpaceEntity);

    void ReadParameters(const cIASection& section) override;

    bool m_Destructor = false; ///< Kept for data; no rule of the game reads it.
};

/// A passive object in space with a model and no behaviour of its own. Those whose type is an obstacle are listed
/// for the paths of groups. The machines of a network game leave space objects out of the state that they compare.
class cSpaceObject : public cSpaceEntity
{
    DECLARE_PRODUCT(cSpaceObject, cSpaceEntity, 35);
    using cDefinition = cBaseSpaceObject;

    /// Loads the type's model before the space entity's binding.
    void InitFromBase(const cBaseProduct& base) override;

    bool IsDestructor() const { return GetBase() && GetBase()->m_Destructor; }

    const cBaseSpaceObject* GetBase() const { return static_cast<const cBaseSpaceObject*>(m_Base); }
};
