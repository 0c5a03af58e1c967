#pragma once

#include "game/Effects/Kinds/Particles/BaseEmitterSubEffect.h"

struct cSprayFrameValues : cEmitterFrameValues
{
    float MinLength = 0;
    float MaxLength = 0;
};

/// The definition of the kind "spray": particles in a cone along the z axis, whose ends have the two radii.
class cBaseSpraySubEffect final : public cBaseEmitterSubEffect
{
public:
    cBaseSpraySubEffect();

    cSprayFrameValues SampleFrame(float t) const;

    Effect::cVarBool& m_EnableDirected = m_params.AddBool("EnableDirected");

    Effect::cVarKeyFloat& m_MinLength = m_anim.AddKeyFloat("MinLength");
    Effect::cVarKeyFloat& m_MaxLength = m_anim.AddKeyFloat("MaxLength");
};
