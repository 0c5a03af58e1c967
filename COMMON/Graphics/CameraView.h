#pragma once

#include "COMMON/Math/Mat4x4.h"

/// What the graphics layer needs to know of a camera.
struct cCameraView
{
    mat4x4 m_View = IdentityMat4x4; ///< From world to camera space.
    mat4x4 m_Projection = IdentityMat4x4;

    /// The camera's rectangle in the back buffer, in pixels.
    tVec2<float> m_ScreenCenter{};
    tVec2<float> m_ScreenHalfSize{};
};
