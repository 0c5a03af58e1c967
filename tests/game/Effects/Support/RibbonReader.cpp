#include "tests/game/Effects/Support/RibbonReader.h"

#include "COMMON/Scene/Cameras/Camera.h"

std::vector<cEffectStripPoint> Testing::ReadRibbon(const cRecordedDraw& draw, const cCamera& camera)
{
    const mat4x4 toWorld = mat4x4(camera.GetWorldMatrix()).Invert();
    const auto vertices = draw.Vertices<cTexturedVertex>();

    std::vector<cEffectStripPoint> points;
    const auto addBetween = [&](size_t first) {
        const cTexturedVertex& one = vertices.at(first);
        const cTexturedVertex& other = vertices.at(first + 1);
        points.push_back({one.color, toWorld.TransformPoint((one.position + other.position) * 0.5f),
                          Distance(one.position, other.position), one.tu});
    };

    // The two triangles of a quad have its start in their first two corners, and its end in their last two.
    const bool isStrip = draw.m_Primitive == ePrimitive::TriangleStrip;
    for (size_t first = 0; first < vertices.size(); first += isStrip ? 2 : 6)
    {
        addBetween(first);
        if (!isStrip)
            addBetween(first + 4);
    }
    return points;
}
