#pragma once

#include "game/Effects/Drawing/EffectView.h"
#include "game/Effects/Kinds/FrameGrid.h"

#include <vector>

/// A rectangle in a plane of the world.
struct cSpriteQuad
{
    tVec3<float> m_Center;
    tVec2<float> m_Size;
    float m_Roll = 0; ///< Radians, from the plane's x towards its y.
    argb m_Color;
    cTextureCell m_Cell = {};
};

/// The rectangles that a sub-effect draws in one frame, as one pass.
class cSpriteQuads
{
public:
    static constexpr int MAX_COUNT = MAX_EFFECT_VERTICES / 4;

    /// The plane of quads that face the camera. The third axis is the way that it looks.
    static mat4x4 FacingAxes(const cCamera& camera);

    void Reserve(int count);
    void Clear() { m_Vertices.clear(); }

    /// In the plane of the first two axes. Quads beyond MAX_COUNT are dropped.
    void Add(const cSpriteQuad& quad, const mat4x4& axes);

    /// The quads must then stay as they are until the scene has drawn.
    void Queue(const cEffectView& view, const cMaterialPass& pass, float depth) const;

private:
    std::vector<cTexturedVertex> m_Vertices;
};
