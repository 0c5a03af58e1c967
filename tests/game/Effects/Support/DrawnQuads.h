#pragma once

#include "tests/game/Effects/Support/EffectStage.h"

namespace Testing
{
/// A sprite or a particle as the device got it.
struct cDrawnQuad
{
    tVec3<float> Center() const { return (m_Corners[0].position + m_Corners[2].position) / 2; }

    /// The top edge from left to right, and the left edge from the bottom up.
    tVec3<float> Across() const { return m_Corners[1].position - m_Corners[0].position; }
    tVec3<float> Up() const { return m_Corners[0].position - m_Corners[3].position; }
    tVec2<float> Size() const { return {Across().Length(), Up().Length()}; }

    /// Left, top, right and bottom in the texture.
    tVec4 Cell() const { return {m_Corners[0].tu, m_Corners[0].tv, m_Corners[2].tu, m_Corners[2].tv}; }
    argb Color() const { return m_Corners[0].color; }

    std::array<cTexturedVertex, 4> m_Corners;
};

/// Draws a frame on the null device, and gives the quads of all indexed draws from memory, in order.
std::vector<cDrawnQuad> DrawQuads(cEffectStage& stage);

/// Lines for tracks that hold one value from the start to the end: {"Size = 2, 1"} gives two keys of `Size`.
std::string Constant(std::initializer_list<std::string> tracks);
} // namespace Testing
