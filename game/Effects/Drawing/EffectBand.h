#pragma once

#include "game/Effects/Drawing/EffectShape.h"
#include "game/Effects/Drawing/EffectView.h"

#include <array>
#include <optional>
#include <vector>

/// A place along a band, and how the band looks there.
struct cEffectStripPoint
{
    argb color;
    tVec3<float> pos;
    float width = 0; ///< From edge to edge.
    float u = 0;
};

/// The base of the shapes that run from point to point in the world and face the camera. The scene draws from their
/// memory, so each is rendered at most once a frame, and then left alone until the scene has drawn.
class cEffectBand : public cEffectShape
{
public:
    /// A vertex gets a point's u * m_uScale + m_uOffset. v is m_vOffset on one edge and m_vSize more on the other.
    float m_uOffset = 0;
    float m_vOffset = 0;
    float m_uScale = 1;
    float m_vSize = 1;

protected:
    /// The part of a stretch that lies beyond the near plane, in the camera's space.
    struct cVisibleStretch
    {
        cEffectStripPoint m_Start;
        cEffectStripPoint m_End;
        tVec2<float> m_OnScreen; ///< From the start to the end, on the virtual screen.
        bool m_EndWasCut = false;
    };

    cEffectBand() = default;

    /// Nothing if all of it lies behind the near plane.
    static std::optional<cVisibleStretch> See(const cCamera& camera, cEffectStripPoint start, cEffectStripPoint end);

    /// The unit vector of the camera's space that lies across a direction on the screen; nothing for a mere dot.
    static std::optional<tVec3<float>> Across(const tVec2<float>& onScreen);

    /// The vertices at the point plus and minus the offset.
    std::array<cTexturedVertex, 2> MakeEdges(const cEffectStripPoint& point, const tVec3<float>& offset) const;

    std::vector<cTexturedVertex> m_vertices;
};
