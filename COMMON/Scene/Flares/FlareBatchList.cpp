#include "COMMON/Scene/Flares/FlareBatchList.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/MagnifiedSampling.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Scene/Sprites/QuadCorners.h"

#include <algorithm>

namespace
{
constexpr uint32_t QUAD_CORNER_COUNT = std::size(QUAD_CORNERS);

bool IsTextureTimesVertexColor(const cGpuState& state)
{
    const auto op = state.Get<eTextureOp>(0, eStageState::ColorOp);
    const auto first = state.Get<eTextureArg>(0, eStageState::ColorArg1);
    const auto second = state.Get<eTextureArg>(0, eStageState::ColorArg2);
    const auto isVertexColor = [](eTextureArg argument) {
        return argument == eTextureArg::Diffuse || argument == eTextureArg::Current;
    };
    const bool isProduct = op == eTextureOp::Modulate || op == eTextureOp::Modulate2x || op == eTextureOp::Modulate4x;
    return isProduct && ((first == eTextureArg::Texture && isVertexColor(second)) ||
                         (second == eTextureArg::Texture && isVertexColor(first)));
}

/// Whether a pixel to which the texture gives no colour is left as it was: the texture's colour times the vertex
/// colour is added to what is there, and the pixel has nothing else that it could change.
bool AddsOnlyTexturedLight(const cGpuState& state)
{
    using enum eRenderState;
    return state.Get<bool>(AlphaBlendEnable) && state.Get<eBlend>(SrcBlend) == eBlend::One &&
           state.Get<eBlend>(DestBlend) == eBlend::One && state.Get<eBlendOp>(BlendOp) == eBlendOp::Add &&
           !state.Get<bool>(ZWriteEnable) && !state.Get<bool>(StencilEnable) && !state.Get<bool>(FogEnable) &&
           IsTextureTimesVertexColor(state) && state.Get<eTextureOp>(1, eStageState::ColorOp) == eTextureOp::Disable;
}

/// Whether the first stage reads its level through no more than a bilinear filter, with the quad's own coordinates,
/// which run from 0 to 1 over it and stop at the texture's edges.
bool ReadsWithinBilinearReach(const cGpuState& state)
{
    using enum eStageState;
    const auto filter = [&](eStageState which) { return state.Get<eTextureFilter>(0, which); };
    const auto address = [&](eStageState which) { return state.Get<eTextureAddress>(0, which); };
    return filter(MinFilter) <= eTextureFilter::Linear && filter(MagFilter) <= eTextureFilter::Linear &&
           address(AddressU) == eTextureAddress::Clamp && address(AddressV) == eTextureAddress::Clamp &&
           state.Get(0, TexCoordIndex) == 0 && state.Get(0, TextureTransformFlags) == 0;
}
} // namespace

cFlareBatchList::cFlareBatchList(eDepth depth) : m_Depth(depth) {}
cFlareBatchList::~cFlareBatchList() = default;

void cFlareBatchList::AddQuad(cMaterial& material, const tVec4& center, float halfSize, argb color)
{
    auto batch = std::ranges::find_if(m_Batches, [&](const cBatch& other) { return other.m_Material == &material; });
    if (batch == m_Batches.end())
        batch = m_Batches.insert(batch, {&material, {}});
    batch->m_SmallestHalfSize = batch->m_Vertices.empty() ? halfSize : std::min(batch->m_SmallestHalfSize, halfSize);

    for (const tVec2<float>& corner : QUAD_CORNERS)
    {
        batch->m_Vertices.push_back({center.x + (2 * corner.x - 1) * halfSize, center.y + (2 * corner.y - 1) * halfSize,
                                     center.z, center.w, color, corner.x, corner.y});
    }
}

void cFlareBatchList::Draw()
{
    for (cBatch& batch : m_Batches)
    {
        const auto triangleCount = static_cast<uint32_t>(batch.m_Vertices.size() / 3);
        const std::span passes = batch.m_Material->GetPasses();
        batch.m_Lit.resize(passes.size());
        for (size_t i = 0; i < passes.size(); ++i)
        {
            const cMaterialPass& pass = passes[i];
            if (triangleCount == 0 || !pass.IsDrawable())
                continue;
            pass.Apply();

            // Or a quad would hide the next one, and its own flare's marker.
            cGfxApi::SetRenderState(eRenderState::ZWriteEnable, false);
            // Nothing that the scene drew can be nearer than the near plane, where the quads on top lie: the test
            // would pass, and without it the device need not work out the depth of each pixel.
            const auto compare = cGfxApi::Device->State().Get<eCompare>(eRenderState::ZFunc);
            if (m_Depth == eDepth::Ignored)
                cGfxApi::SetRenderState(eRenderState::ZFunc, eCompare::Always);
            DrawMagnified(pass, batch, batch.m_Lit[i], triangleCount);
            cGfxApi::SetRenderState(eRenderState::ZFunc, compare);
        }
    }
    Clear();
}

/// A quad that is at least as large on the screen as its picture is only ever magnified.
void cFlareBatchList::DrawMagnified(const cMaterialPass& pass, const cBatch& batch, cLitTexels& lit,
                                    uint32_t triangleCount)
{
    const cMagnifiedSampling sampling([&] {
        const cTexture* texture = pass.GetLayerCount() > 0 ? pass.GetLayer(0).GetTexture() : nullptr;
        return texture && 2 * batch.m_SmallestHalfSize >= std::max(texture->GetWidth(), texture->GetHeight());
    });
    if (cMagnifiedSampling::ReadsFirstLevelOnly())
        DrawLitPieces(batch, lit);
    else
        cGfxApi::DrawVertices(ePrimitive::TriangleList, triangleCount, batch.m_Vertices.data());
}

/// Where the texture has no colour, an additive quad adds nothing: each quad is drawn as the rectangles of it that
/// may take light, each through a scissor, so that every pixel drawn is drawn exactly as the whole quad would draw it.
void cFlareBatchList::DrawLitPieces(const cBatch& batch, cLitTexels& lit)
{
    const cGpuState& state = cGfxApi::Device->State();
    const std::vector<cTexturedScreenVertex>& vertices = batch.m_Vertices;
    if (!AddsOnlyTexturedLight(state) || !ReadsWithinBilinearReach(state) || !lit.Update(state.m_Textures[0]))
        return cGfxApi::DrawVertices(ePrimitive::TriangleList, static_cast<uint32_t>(vertices.size() / 3),
                                     vertices.data());

    const cPixelRect found = state.m_Scissor;
    const cPixelRect clip = cGfxApi::Device->ClipRect();
    for (size_t first = 0; first + QUAD_CORNER_COUNT <= vertices.size(); first += QUAD_CORNER_COUNT)
    {
        const cTexturedScreenVertex& topLeft = vertices[first];
        const cTexturedScreenVertex& bottomRight = vertices[first + QUAD_CORNER_COUNT - 1];
        for (const cPixelRect& piece : lit.Cut({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, clip))
        {
            cGfxApi::SetScissor(piece);
            cGfxApi::DrawVertices(ePrimitive::TriangleList, QUAD_CORNER_COUNT / 3, &vertices[first]);
        }
    }
    cGfxApi::SetScissor(found);
}

void cFlareBatchList::Clear()
{
    for (cBatch& batch : m_Batches)
        batch.m_Vertices.clear();
}
