#pragma once

#include "COMMON/Math/Scalar.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Parameters/VarValues.h"

/// How a particle turns in its plane.
struct cParticleRoll
{
    /// A random angle or speed between two parameters in degrees, in radians.
    static float Draw(const Effect::cVarFloat& low, const Effect::cVarFloat& high)
    {
        return DegToRad(Lerp(low.Get(), high.Get(), RandomFraction()));
    }

    float GetAngle(float seconds) const { return m_Start + m_Speed * seconds; }

    float m_Start = 0;
    float m_Speed = 0;
};
