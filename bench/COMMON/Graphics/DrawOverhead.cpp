#include "COMMON/Graphics/Buffers/BaseIndexBuffer.h"
#include "COMMON/Graphics/Buffers/BaseVertexBuffer.h"
#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "bench/Support/Figure.h"
#include "tests/COMMON/Graphics/Support/BareDrawLoop.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"

#include <epoxy/gl.h>

namespace
{
/// Draws the ball field as a scene would: for each ball its lights, its pass, its matrix and its buffers.
class cEngineDrawLoop
{
public:
    cEngineDrawLoop()
    {
        m_Vertices.Create(STORAGE_DEVICE, 0, ePool::Managed, cBallField::cVertex::FVF, m_Field.m_Vertices.size());
        m_Vertices.Fill(std::as_bytes(std::span(m_Field.m_Vertices)));
        m_Indices.Create(STORAGE_DEVICE, 0, ePool::Managed, eIndexFormat::Index16, m_Field.m_Indices.size());
        m_Indices.Fill(std::as_bytes(std::span(m_Field.m_Indices)));

        const tRef<cTexture> texture = cTexture::New();
        texture->Create(cBallField::TEXTURE_EDGE, cBallField::TEXTURE_EDGE, 1, 0, ePixelFormat::A8R8G8B8,
                        ePool::Managed, STORAGE_SYSTEM);
        std::ranges::copy(std::as_bytes(std::span(m_Field.m_Texels)), texture->GetLevelCopy(0).begin());
        texture->CreateDeviceTextureDefault();

        cMaterialLayer& layer = m_Pass.GetLayer(0);
        layer.SetTexture(texture);
        layer.ColorOp = eTextureOp::Modulate;
        layer.ColorArg1 = eTextureArg::Texture;
        layer.ColorArg2 = eTextureArg::Diffuse;
        layer.Filter = eLayerFilter::Linear;
        m_Pass.Cull = eCull::CounterClockwise;
    }

    void DrawFrame() const
    {
        cGfxApi::BeginRender();
        cGfxApi::ClearBuffers();
        cGfxApi::SetTransform(eTransform::Projection, m_Field.m_Projection);
        for (const mat4x4& world : m_Field.m_Worlds)
            DrawBall(world);
        cGfxApi::EndRender();
        glFinish();
    }

private:
    void DrawBall(const mat4x4& world) const
    {
        cGfxApi::SetLight(0, {.Direction = cBallField::LIGHT_DIRECTION});
        for (uint32_t light = 0; light < LIGHT_COUNT; ++light)
            cGfxApi::LightEnable(light, light == 0);

        cGfxApi::ApplyPass(&m_Pass);
        cGfxApi::SetTransform(eTransform::World, world);
        cGfxApi::SetVertexShader(cBallField::cVertex::FVF);
        cGfxApi::SetStreamSource(0, &m_Vertices);
        cGfxApi::SetIndices(&m_Indices, 0);
        cGfxApi::DrawIndexedPrimitive(ePrimitive::TriangleList, 0, m_Vertices.GetCount(), 0, m_Indices.GetCount() / 3);
    }

    cBallField m_Field;
    cBaseVertexBuffer m_Vertices;
    cBaseIndexBuffer m_Indices;
    cMaterialPass m_Pass;
};

/// Rounding may move a few pixels of the outlines, and no more.
void RequireSamePicture(const cPicture& ours, const cPicture& bare)
{
    ours.Save("Graphics.BallField");
    size_t different = 0;
    for (size_t i = 0; i < ours.m_Pixels.size(); ++i)
        different += !IsColor(ours.m_Pixels[i], bare.m_Pixels[i], 2);
    if (different > ours.m_Pixels.size() / 1000 || ours.Count(0) > ours.m_Pixels.size() * 3 / 4)
        throw std::runtime_error("The two loops do not draw the same balls.");
}
} // namespace

FIGURE(DrawOverhead, "1,000 lit, textured draws of 500 triangles: time against a bare OpenGL loop", AtMost(1.25))
{
    const cRealGraphics graphics;
    const cEngineDrawLoop ours;
    cBareDrawLoop bare;

    const double ratio = TimeRatio([&] { ours.DrawFrame(); }, [&] { bare.DrawFrame(); }, 25);
    RequireSamePicture(cPicture::Of(cRealGraphics::Device()), bare.TakePicture());
    return ratio;
}
