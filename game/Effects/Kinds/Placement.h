#pragma once

#include "COMMON/Math/Mat4x4.h"

class cEffect;

/// Two unit vectors at right angles to a direction and to each other. Both are zero for a direction along z.
struct cCrossAxes
{
    static cCrossAxes Around(const tVec3<float>& direction);

    /// The unit vector at an angle from m_Side towards m_Down.
    tVec3<float> At(float radians) const;

    tVec3<float> m_Side; ///< Level: z times the direction.
    tVec3<float> m_Down; ///< m_Side times the direction.
};

/// The unit axes whose z is the direction, and whose x and y are the m_Down and m_Side around it.
mat4x4 AxesAlong(const tVec3<float>& direction);

/// An offset in the effect's own axes, turned and scaled into those of the world. Zero without an attach node.
tVec3<float> TurnWithEffect(const cEffect& effect, const tVec3<float>& offset);
