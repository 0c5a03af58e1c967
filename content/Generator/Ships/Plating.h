#pragma once

#include "COMMON/Math/Vec3.h"
#include "content/Generator/Meshes/Finish.h"
#include "content/Generator/Pictures/Shape.h"

/// A pixel of a face that is laid out flat. All lengths are in pixels, so detail is as fine as the texture allows.
struct cFacePixel
{
    cSpot m_Spot;         ///< From a corner of the box around the face. On a wall, x runs level.
    cSpot m_Size;         ///< Of that box.
    tVec3<float> m_Place; ///< On the solid.
    float m_EdgeDistance = 0;
    uint32_t m_Seed = 0;    ///< The same throughout the face.
    bool m_IsRound = false; ///< Its edges are no real ones.
};

/// The colour of a finish there. Alpha tells how far it shines by itself.
frgba PaintFinish(const cFinish& finish, const cFacePixel& pixel);
