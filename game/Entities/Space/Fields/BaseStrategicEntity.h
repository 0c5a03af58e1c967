#pragma once

#include "COMMON/Math/Vec3.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

#include <vector>

/// One sphere of a field's area, in the space of the field's model: full strength inside the inner radius, falling
/// off linearly to nothing at the outer one.
struct cFieldSphere
{
    tVec3<float> m_RelPos{0, 0, 0};
    float m_InnerRadius = 0; ///< Never above the outer radius.
    float m_OuterRadius = 0;
    float m_Value = 0; ///< Never negative.
};

/// The type definition of a strategic field: the spheres of its area, the hero skill whose modifiers it grants, and
/// the group modifier that protects against it.
///
///     Field
///     {
///         Skill = "SUN_HEAT"
///         Modifier = "SUN_PROTECTION"
///         Sphere { RelPos = 0, 0, 0  InnerRadius = 800  OuterRadius = 2500  Value = 1 }
///     }
///
/// "Field" and "Sphere" and the sphere's keys must be spelled exactly so; "Skill" and "Modifier" may take any case.
class cBaseStrategicEntity : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseStrategicEntity, cBaseSpaceEntity);

    /// A type without a "Field" section makes a field that never applies. An unknown modifier name protects against
    /// nothing.
    void ReadParameters(const cIASection& section) override;

    /// The keys of one "Sphere" section; an inner radius above the outer one swaps the two.
    static cFieldSphere ReadSphere(const cIASection& section);

    int m_Modifier =
        MODIFIER_DUMMY_MODIFIER; ///< The protecting group modifier, in percent; MODIFIER_DUMMY_MODIFIER for none.
    CString m_Skill;             ///< The hero skill whose modifier pairs the field grants.
    std::vector<cFieldSphere> m_Spheres;
    float m_BoundingRadius = 0; ///< The farthest reach of any sphere from the model's origin.
};
