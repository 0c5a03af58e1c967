#pragma once

#include "game/Effects/Kinds/Particles/BaseEmitterSubEffect.h"

struct cCylinderFrameValues : cEmitterFrameValues
{
    float MinHeigth = 0;
    float MaxHeigth = 0;
    float MinTwist = 0; ///< Radians a second.
    float MaxTwist = 0;
    bool TwistByRadius = false;
};

/// The definition of the kind "cylinder": particles that circle the z axis.
class cBaseCylinderSubEffect final : public cBaseEmitterSubEffect
{
public:
    /// The values of `Twist`: what places a particle's speed between the two bounds.
    enum eTwist
    {
        TWIST_RANDOM,
        TWIST_RADIUS
    };

    cBaseCylinderSubEffect();

    cCylinderFrameValues SampleFrame(float t) const;

    Effect::cVarEnum& m_Twist = m_params.AddEnum("Twist", {"Random", "Radius"});

    /// Files spell these two so.
    Effect::cVarKeyFloat& m_MinHeigth = m_anim.AddKeyFloat("MinHeigth");
    Effect::cVarKeyFloat& m_MaxHeigth = m_anim.AddKeyFloat("MaxHeigth");
    Effect::cVarKeyFloat& m_MinTwist = m_anim.AddKeyFloat("MinTwist");
    Effect::cVarKeyFloat& m_MaxTwist = m_anim.AddKeyFloat("MaxTwist");
};
