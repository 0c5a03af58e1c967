#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Platform/Gpu/RenderStates.h"

/// A camera's fog. Whether something is fogged at all is up to its material.
class cFog
{
public:
    void Apply() const;

    eFogMode m_FogMode = eFogMode::Linear;
    float m_FogStart = 100; ///< Start and end are for linear fog, the density for the other kinds.
    float m_FogEnd = 1000;
    float m_FogDensity = 0.0001f;
    argb m_FogColor{255, 128, 64, 32};
};
