#include "COMMON/Graphics/Materials/BuiltInPasses.h"

namespace
{
using enum eTextureArg;
using enum eTextureOp;

/// An unlit pass, described one trait after another.
class cRecipe
{
public:
    cRecipe()
    {
        m_Pass.LightingEnable = 0;
        m_Pass.NormalizeNormals = 0;
    }

    cRecipe& Color(eTextureOp operation, std::optional<eTextureArg> arg1, std::optional<eTextureArg> arg2 = {})
    {
        Layer().ColorOp = operation;
        Layer().ColorArg1 = arg1;
        Layer().ColorArg2 = arg2;
        return *this;
    }

    cRecipe& Alpha(eTextureOp operation, eTextureArg arg1, std::optional<eTextureArg> arg2 = {})
    {
        Layer().AlphaOp = operation;
        Layer().AlphaArg1 = arg1;
        Layer().AlphaArg2 = arg2;
        return *this;
    }

    cRecipe& Clamped()
    {
        Layer().TextureAddressU = eTextureAddress::Clamp;
        Layer().TextureAddressV = eTextureAddress::Clamp;
        return *this;
    }

    cRecipe& FilteredFromFirstSet()
    {
        Layer().Filter = eLayerFilter::Linear;
        Layer().TexCoordIndex = 0;
        return *this;
    }

    cRecipe& NextLayer()
    {
        m_Pass.Layers.emplace_back().AlphaOp = Disable;
        return *this;
    }

    cRecipe& Blend(eBlend source = eBlend::SrcAlpha, eBlend destination = eBlend::InvSrcAlpha)
    {
        m_Pass.AlphaBlendEnable = 1;
        m_Pass.SrcBlend = source;
        m_Pass.DestBlend = destination;
        return *this;
    }

    cRecipe& AlphaAbove(int32_t reference)
    {
        m_Pass.AlphaTestEnable = 1;
        m_Pass.AlphaFunc = eCompare::Greater;
        return Set(&cMaterialPass::AlphaRef, reference);
    }

    cRecipe& Depth(eCompare test) { return Set(&cMaterialPass::ZFunc, test); }
    cRecipe& Off(int32_t cMaterialPass::*state) { return Set(state, 0); }
    cRecipe& On(int32_t cMaterialPass::*state) { return Set(state, 1); }
    cRecipe& NoDepthWrite() { return Off(&cMaterialPass::ZWriteEnable); }
    cRecipe& NoColorVertex() { return Off(&cMaterialPass::ColorVertexEnable); }
    cRecipe& OnTop() { return Depth(eCompare::Always).NoDepthWrite(); }

    template <class T> cRecipe& Set(T cMaterialPass::*state, T value)
    {
        m_Pass.*state = value;
        return *this;
    }

    operator cMaterialPass() const { return m_Pass; }

private:
    cMaterialLayer& Layer() { return m_Pass.Layers.back(); }

    cMaterialPass m_Pass;
};

cMaterialPass Solid(argb color)
{
    return cRecipe().Color(SelectArg1, Factor).NoColorVertex().Set(&cMaterialPass::TextureFactor, color);
}

cRecipe BlendedByFactor()
{
    return cRecipe().Alpha(SelectArg1, Factor).Blend().NoColorVertex();
}

cRecipe BlendedByVertex()
{
    return cRecipe().Color(SelectArg1, Diffuse).Alpha(SelectArg1, Diffuse).Blend();
}

cRecipe Sprite()
{
    constexpr int32_t FAINTEST_SKIPPED_ALPHA = 4;
    return cRecipe().Color(Modulate, Texture, Diffuse).Clamped().AlphaAbove(FAINTEST_SKIPPED_ALPHA).NoDepthWrite();
}

cRecipe WholeScreen()
{
    return cRecipe().Color(SelectArg1, Texture).Clamped().OnTop();
}

const cMaterialPass SOLID_WHITE = Solid(0xFFFFFFFF);
const cMaterialPass SOLID_RED = Solid(0xFFFF0000);
const cMaterialPass SOLID_GREEN = Solid(0xFF00FF00);
const cMaterialPass SOLID_BLUE = Solid(0xFF0000FF);
const cMaterialPass SOLID_YELLOW = Solid(0xFFFFFF00);
const cMaterialPass SOLID_MAGENTA = Solid(0xFFFF00FF);

const cMaterialPass UNTEXTURED = cRecipe()
                                     .Color(Disable, std::nullopt)
                                     .On(&cMaterialPass::NormalizeNormals)
                                     .On(&cMaterialPass::LocalViewer)
                                     .Depth(eCompare::LessEqual);

const cMaterialPass FACTOR_BLEND = BlendedByFactor().Color(SelectArg1, Factor);
const cMaterialPass TEXTURE_FACTOR_BLEND = BlendedByFactor().Color(Modulate, Texture, Factor);

const cMaterialPass VERTEX_COLOR_OVERLAY = BlendedByVertex().NoColorVertex().OnTop();
const cMaterialPass VERTEX_COLOR_ALPHA_TEST = BlendedByVertex().AlphaAbove(0).OnTop();
const cMaterialPass VERTEX_COLOR = cRecipe().Color(SelectArg1, Diffuse).NoColorVertex().Depth(eCompare::LessEqual);
const cMaterialPass VERTEX_COLOR_BLEND = BlendedByVertex().NoColorVertex().Depth(eCompare::LessEqual).NoDepthWrite();
const cMaterialPass VERTEX_COLOR_ADD = cRecipe()
                                           .Color(SelectArg1, Diffuse)
                                           .NoColorVertex()
                                           .Depth(eCompare::LessEqual)
                                           .NoDepthWrite()
                                           .Blend(eBlend::One, eBlend::One);

const cMaterialPass DEPTH_ONLY = cRecipe()
                                     .Color(Disable, Diffuse)
                                     .NoColorVertex()
                                     .Depth(eCompare::Always)
                                     .Off(&cMaterialPass::DitherEnable)
                                     .Blend(eBlend::Zero, eBlend::One);

const cMaterialPass PREMULTIPLIED_TEXTURE = Sprite()
                                                .Alpha(Modulate, Texture, Diffuse)
                                                .NextLayer()
                                                .Color(Modulate, Current, Diffuse | AlphaReplicate)
                                                .Blend(eBlend::One, eBlend::InvSrcAlpha);
const cMaterialPass ADDITIVE_TEXTURE = Sprite().Alpha(SelectArg1, Texture).Blend(eBlend::One, eBlend::One);

const cMaterialPass MODULATE_SCREEN = WholeScreen().Blend(eBlend::Zero, eBlend::SrcColor);
const cMaterialPass ADD_SCREEN = WholeScreen().Blend(eBlend::One, eBlend::One);
const cMaterialPass SCREEN_TEXTURE = WholeScreen().Color(Modulate, Texture, Factor).FilteredFromFirstSet();
} // namespace

namespace cGfxApi
{
const cMaterialPass* const SolidWhitePass = &SOLID_WHITE;
const cMaterialPass* const SolidRedPass = &SOLID_RED;
const cMaterialPass* const SolidGreenPass = &SOLID_GREEN;
const cMaterialPass* const SolidBluePass = &SOLID_BLUE;
const cMaterialPass* const SolidYellowPass = &SOLID_YELLOW;
const cMaterialPass* const SolidMagentaPass = &SOLID_MAGENTA;
const cMaterialPass* const UntexturedPass = &UNTEXTURED;
const cMaterialPass* const FactorBlendPass = &FACTOR_BLEND;
const cMaterialPass* const TextureFactorBlendPass = &TEXTURE_FACTOR_BLEND;
const cMaterialPass* const VertexColorOverlayPass = &VERTEX_COLOR_OVERLAY;
const cMaterialPass* const VertexColorAlphaTestPass = &VERTEX_COLOR_ALPHA_TEST;
const cMaterialPass* const VertexColorPass = &VERTEX_COLOR;
const cMaterialPass* const VertexColorBlendPass = &VERTEX_COLOR_BLEND;
const cMaterialPass* const VertexColorAddPass = &VERTEX_COLOR_ADD;
const cMaterialPass* const DepthOnlyPass = &DEPTH_ONLY;
const cMaterialPass* const PremultipliedTexturePass = &PREMULTIPLIED_TEXTURE;
const cMaterialPass* const AdditiveTexturePass = &ADDITIVE_TEXTURE;
const cMaterialPass* const ModulateScreenPass = &MODULATE_SCREEN;
const cMaterialPass* const AddScreenPass = &ADD_SCREEN;
const cMaterialPass* const ScreenTexturePass = &SCREEN_TEXTURE;
} // namespace cGfxApi
