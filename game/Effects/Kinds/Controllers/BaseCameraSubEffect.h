#pragma once

#include "game/Effects/BaseSubEffect.h"

/// The kind "camera": shakes the camera while that is near. Each offset is the phase of a sine, in degrees.
class cBaseCameraSubEffect final : public cBaseSubEffect
{
public:
    /// The shake has its full strength within the smaller radius, and fades to none at the larger.
    Effect::cVarKeyFloat& m_InnerRadius = m_anim.AddKeyFloat("InnerRadius");
    Effect::cVarKeyFloat& m_OuterRadius = m_anim.AddKeyFloat("OuterRadius");

    Effect::cVarKeyVec3& m_PosAmplitude = m_anim.AddKeyVec3("VibrantPosAmplitude");
    Effect::cVarKeyVec3& m_PosOffset = m_anim.AddKeyVec3("VibrantPosOffset");
    Effect::cVarKeyVec3& m_TargetAmplitude = m_anim.AddKeyVec3("VibrantTargetAmplitude");
    Effect::cVarKeyVec3& m_TargetOffset = m_anim.AddKeyVec3("VibrantTargetOffset");
    Effect::cVarKeyFloat& m_RollAmplitude = m_anim.AddKeyFloat("VibrantRollAmplitude"); ///< Degrees.
    Effect::cVarKeyFloat& m_RollOffset = m_anim.AddKeyFloat("VibrantRollOffset");
};
