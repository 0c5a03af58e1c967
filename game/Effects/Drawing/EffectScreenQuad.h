#pragma once

#include "COMMON/Math/Vec2.h"
#include "game/Effects/Drawing/EffectShape.h"

#include <array>

/// The base of the shapes that lie on the 800 x 600 virtual screen and are drawn at once.
class cEffectScreenQuad : public cEffectShape
{
public:
    argb m_color = ArgbWhite;

    /// The part of the texture that is shown.
    tVec2<float> m_uv;
    tVec2<float> m_uvSize = Vec2One;

protected:
    struct cCorner
    {
        tVec2<float> m_Pixel;
        tVec2<float> m_InWindow; ///< From 0 to 1 across the part of the texture.
    };

    cEffectScreenQuad() = default;

    /// Pixels for each virtual unit.
    static tVec2<float> GetScreenScale();

    void DrawFan(const std::array<cCorner, 4>& corners) const;
};
