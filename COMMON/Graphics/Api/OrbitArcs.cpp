#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Materials/Material.h"

#include <algorithm>

namespace cGfxApi
{
namespace
{
using namespace Internal;

/// A piece of the unit circle that fades from its start to its end.
class cFadingArc
{
public:
    /// Only the points beyond the former length are made anew; the others keep their alpha.
    void SetLength(float length)
    {
        constexpr float SAME_LENGTH = 0.0001f;
        constexpr argb GREEN{0x0000FF00};

        if (m_SegmentCount > 0 && std::abs(m_Length - length) <= SAME_LENGTH)
            return;

        m_SegmentCount = WholeSegmentsIn(length) + 1;
        for (int i = WholeSegmentsIn(m_Length); i < m_SegmentCount; ++i)
            m_Points[i] = {UnitCircle()[i], GREEN.WithAlpha(FloatToInt((1 - UnitCircleAngle(i) / length) * 255))};
        m_Points[m_SegmentCount] = {UnitCirclePoint(length), GREEN};
        m_Length = length;
    }

    void Draw() const { DrawVertices(ePrimitive::LineStrip, m_SegmentCount, m_Points.data()); }

private:
    static int WholeSegmentsIn(float length)
    {
        return std::min(FloatToInt(CIRCLE_SEGMENTS * length / Pi / 2), CIRCLE_SEGMENTS - 1);
    }

    std::array<cColorVertex, CIRCLE_SEGMENTS + 1> m_Points{};
    int m_SegmentCount = 0;
    float m_Length = 0;
};

constinit cFadingArc OrbitArc;
constinit std::unique_ptr<cMaterial> OrbitMaterial;

cMaterialPass* OrbitPass()
{
    if (!OrbitMaterial)
    {
        auto material = std::make_unique<cMaterial>();
        material->Load("shaders/materials/PlanetOrbit.mat", tRef<cTexture>());
        OrbitMaterial = std::move(material);
    }
    return OrbitMaterial->GetPass(0);
}

mat4x4 ArcMatrix(const tVec3<float>& center, const tVec3<float>& normal, float radius, float angle)
{
    return CircleMatrix(center, normal, radius, {Cos(angle), Sin(angle), 0});
}
} // namespace

void DrawPlanetOrbit(const cCameraView& camera, const tVec3<float>& center, tVec3<float>& normal, float radius,
                     argb color, const tVec3<float>& planet, float arcLength, float planetSize, int arcs,
                     bool modulateAlpha)
{
    const tVec3<float> toPlanet = (planet - center).Normalized();
    const float angle = Acos(std::clamp(-toPlanet.x, -1.0f, 1.0f));
    const float gap = radius == 0 ? 0 : planetSize / radius * Pi / 4;
    DrawOrbitArcs(camera, center, normal, radius, color, toPlanet.y > 0 ? -angle : angle, arcLength, gap, arcs,
                  modulateAlpha);
}

void DrawOrbitArcs(const cCameraView& camera, const tVec3<float>& center, tVec3<float>& normal, float radius,
                   argb color, float planetAngle, float arcLength, float gap, int arcs, bool modulateAlpha)
{
    OrbitArc.SetLength(arcLength > 0 ? arcLength : 0);
    normal = normal.Normalized();

    cMaterialPass* pass = OrbitPass();
    if (!pass)
        return;
    if (pass->GetLayerCount() > 0)
        pass->GetLayer(0).AlphaOp = modulateAlpha ? eTextureOp::Modulate : eTextureOp::SelectArg1;
    pass->TextureFactor = color;

    SetCameraTransforms(camera, ArcMatrix(center, normal, radius, planetAngle - gap));
    ApplyPass(pass);
    SetRenderState(eRenderState::ZWriteEnable, false);
    if (arcs & ORBIT_ARC_FIRST)
        OrbitArc.Draw();
    if (arcs & ORBIT_ARC_SECOND)
    {
        mat4x4 mirrored = ArcMatrix(center, normal, radius, planetAngle + gap);
        mirrored.SetRow(1, -mirrored.Row(1));
        SetTransform(eTransform::World, mirrored);
        OrbitArc.Draw();
    }
}

void Internal::ResetOrbitArcs()
{
    OrbitArc = {};
    OrbitMaterial.reset();
}
} // namespace cGfxApi
