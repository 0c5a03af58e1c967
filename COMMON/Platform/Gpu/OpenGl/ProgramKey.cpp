#include "COMMON/Platform/Gpu/OpenGl/ProgramKey.h"

#include "COMMON/Math/ViewMatrices.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr uint32_t ARG_SOURCE_MASK = 0x0F;
constexpr uint32_t ARG_MODIFIER_MASK = 0x30;
constexpr uint32_t COORDINATE_SET_MASK = 0xFFFF;
constexpr uint32_t TRANSFORMED_FLOATS_MASK = 0xFF;
constexpr uint32_t MAX_FLOATS = 4;

template <class T> constexpr uint8_t Byte(T value)
{
    return static_cast<uint8_t>(value);
}

constexpr cCombinerKey PASS_ON{Byte(eTextureOp::SelectArg1), {0, Byte(eTextureArg::Current), 0}};

/// The states of a combiner: its operation, then arguments 0, 1 and 2.
using cCombinerStates = std::array<eStageState, 4>;
constexpr cCombinerStates COLOR_STATES{eStageState::ColorOp, eStageState::ColorArg0, eStageState::ColorArg1,
                                       eStageState::ColorArg2};
constexpr cCombinerStates ALPHA_STATES{eStageState::AlphaOp, eStageState::AlphaArg0, eStageState::AlphaArg1,
                                       eStageState::AlphaArg2};

bool IsOperation(eTextureOp op)
{
    return op > eTextureOp::Disable && op <= eTextureOp::Lerp;
}

bool IsBump(eTextureOp op)
{
    return op == eTextureOp::BumpEnvMap || op == eTextureOp::BumpEnvMapLuminance;
}

bool TakesArgument(eTextureOp op, size_t argument)
{
    using enum eTextureOp;
    if (argument == 0)
        return op == MultiplyAdd || op == Lerp;
    return !IsBump(op) && (argument == 1 ? op != SelectArg2 : op != SelectArg1 && op != Premodulate);
}

bool ReadsTexture(const cCombinerKey& combiner)
{
    const eTextureOp op{combiner.m_Op};
    return IsBump(op) || op == eTextureOp::BlendTextureAlpha || op == eTextureOp::BlendTextureAlphaPremultiplied ||
           std::ranges::any_of(combiner.m_Args, [](uint8_t argument) {
               return (argument & ARG_SOURCE_MASK) == Byte(eTextureArg::Texture);
           });
}

/// One that is switched off, or wants a texture that is not there, passes on what it is given.
cCombinerKey MakeCombiner(const cGpuState& state, uint32_t stage, const cCombinerStates& states)
{
    const auto op = state.Get<eTextureOp>(stage, states[0]);
    if (!IsOperation(op))
        return PASS_ON;

    cCombinerKey combiner{Byte(op)};
    for (size_t i = 0; i < combiner.m_Args.size(); ++i)
        if (TakesArgument(op, i))
        {
            const uint32_t argument = state.Get(stage, states[i + 1]);
            const bool isKnown = eTextureArg{argument & ARG_SOURCE_MASK} <= eTextureArg::Temp;
            combiner.m_Args[i] =
                isKnown ? Byte(argument & (ARG_SOURCE_MASK | ARG_MODIFIER_MASK)) : Byte(eTextureArg::Current);
        }
    return ReadsTexture(combiner) && !state.m_Textures[stage] ? PASS_ON : combiner;
}

eCoordinates GeneratedCoordinates(uint32_t index)
{
    switch (eTexCoordSource{index & ~COORDINATE_SET_MASK})
    {
    case eTexCoordSource::Normal:
        return eCoordinates::Normal;
    case eTexCoordSource::Position:
        return eCoordinates::Position;
    case eTexCoordSource::Reflection:
        return eCoordinates::Reflection;
    default:
        return eCoordinates::Zero;
    }
}

void TakeCoordinates(cStageKey& key, const cGpuState& state, uint32_t stage, const cVertexLayout& layout)
{
    const uint32_t index = state.Get(stage, eStageState::TexCoordIndex);
    const uint32_t set = index & COORDINATE_SET_MASK;
    const uint32_t setCount = state.m_Program == eVertexProgram::Morph
                                  ? FIRST_MORPH_ATTRIBUTE - static_cast<uint32_t>(eVertexRegister::TexCoord0)
                                  : TEXCOORD_SET_COUNT;

    if (!layout.m_Projected)
        key.m_Coordinates = state.m_Program == eVertexProgram::Reflection && index == 1 ? eCoordinates::FlatReflection
                                                                                        : GeneratedCoordinates(index);
    if (key.m_Coordinates == eCoordinates::Zero && set < setCount && layout[TexCoordRegister(set)].m_Present)
    {
        key.m_Coordinates = eCoordinates::Vertex;
        key.m_Set = Byte(set);
        key.m_SetFloats = Byte(ComponentCount(layout[TexCoordRegister(set)].m_Type));
    }

    const uint32_t flags = state.Get(stage, eStageState::TextureTransformFlags);
    if (const uint32_t floats = flags & TRANSFORMED_FLOATS_MASK; !layout.m_Projected && floats <= MAX_FLOATS)
    {
        key.m_TransformedFloats = Byte(floats);
        key.m_Divides = flags & TEXTURE_TRANSFORM_PROJECTED && floats > 1;
    }
}
} // namespace

cProgramKey::cProgramKey(const cGpuState& state, const cVertexLayout& layout)
    : m_Projected(layout.m_Projected),
      m_HasNormal(layout[eVertexRegister::Normal].m_Present),
      m_HasDiffuse(layout[eVertexRegister::Diffuse].m_Present),
      m_HasSpecular(layout[eVertexRegister::Specular].m_Present),
      m_FlatShading(state.Get<eShadeMode>(eRenderState::ShadeMode) == eShadeMode::Flat),
      m_AddsSpecular(state.Get<bool>(eRenderState::SpecularEnable))
{
    if (!m_Projected)
    {
        m_Morphs = state.m_Program == eVertexProgram::Morph;
        m_Normalizes = m_HasNormal && (m_Morphs || state.Get<bool>(eRenderState::NormalizeNormals));
        m_LocalViewer = state.Get<bool>(eRenderState::LocalViewer);
        TakeBlending(state, layout);
        TakeLighting(state);
    }
    TakeFog(state);
    TakeTests(state);
    TakeStages(state, layout);
}

void cProgramKey::TakeBlending(const cGpuState& state, const cVertexLayout& layout)
{
    const cVertexElement& weights = layout[eVertexRegister::BlendWeights];
    const uint32_t weightCount = weights.m_Present ? std::min(ComponentCount(weights.m_Type), MAX_FLOATS - 1) : 0;
    const bool hasIndices = layout[eVertexRegister::BlendIndices].m_Present;
    const auto mode = state.Get<eVertexBlend>(eRenderState::VertexBlend);

    if (state.m_Program == eVertexProgram::Skin)
    {
        m_BlendedMatrices = hasIndices || weightCount > 0 ? Byte(weightCount + 1) : 0;
        m_IndexedBlend = hasIndices;
    }
    else if (state.m_Program == eVertexProgram::FixedFunction && mode != eVertexBlend::Disable)
    {
        const uint32_t used = mode == eVertexBlend::NoWeights ? 0 : std::min(static_cast<uint32_t>(mode), weightCount);
        m_IndexedBlend = hasIndices && state.Get<bool>(eRenderState::IndexedVertexBlendEnable);
        m_BlendedMatrices = m_IndexedBlend || used > 0 ? Byte(used + 1) : 0;
    }
}

void cProgramKey::TakeLighting(const cGpuState& state)
{
    m_Lit = state.Get<bool>(eRenderState::Lighting);
    if (!m_Lit)
        return;

    for (uint32_t light = 0; light < LIGHT_COUNT; ++light)
        if (IsShining(state, light))
        {
            const bool isDirectional = state.m_Lights[light].Type == eLightType::Directional;
            m_DirectionalLights += isDirectional;
            m_ReadsPlacedLights |= !isDirectional;
        }
    for (uint32_t i = 0; i < m_MaterialSources.size() && state.Get<bool>(eRenderState::ColorVertex); ++i)
    {
        const auto source =
            state.Get<eMaterialSource>(eRenderState{static_cast<uint32_t>(eRenderState::DiffuseMaterialSource) + i});
        if ((source == eMaterialSource::VertexDiffuse && m_HasDiffuse) ||
            (source == eMaterialSource::VertexSpecular && m_HasSpecular))
            m_MaterialSources[i] = Byte(source);
    }
}

void cProgramKey::TakeFog(const cGpuState& state)
{
    if (!state.Get<bool>(eRenderState::FogEnable))
        return;

    // Without a formula, a vertex brings its own fog factor as its specular alpha.
    const auto mode = state.Get<eFogMode>(eRenderState::FogVertexMode);
    const bool hasFormula = !m_Projected && mode != eFogMode::None && mode <= eFogMode::Linear;
    m_Fogged = hasFormula || m_HasSpecular;
    m_FogMode = hasFormula ? Byte(mode) : 0;
    m_RangeFog = hasFormula && state.Get<bool>(eRenderState::RangeFogEnable);
}

void cProgramKey::TakeTests(const cGpuState& state)
{
    const auto alphaFunc = state.Get<eCompare>(eRenderState::AlphaFunc);
    if (state.Get<bool>(eRenderState::AlphaTestEnable) && alphaFunc < eCompare::Always)
        m_AlphaTest = Byte(alphaFunc);

    // Without perspective w is the same everywhere, and only z tells near from far.
    const bool depthMatters =
        state.Get<bool>(eRenderState::ZWriteEnable) || state.Get<eCompare>(eRenderState::ZFunc) != eCompare::Always;
    m_DepthByW = depthMatters && state.Get<eDepthMode>(eRenderState::ZEnable) == eDepthMode::UseW &&
                 (m_Projected || IsPerspective(state.Get(eTransform::Projection)));
}

void cProgramKey::TakeStages(const cGpuState& state, const cVertexLayout& layout)
{
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
    {
        if (!IsOperation(state.Get<eTextureOp>(stage, eStageState::ColorOp)))
            return;

        cStageKey& key = m_Stages[m_StageCount++];
        key.m_Color = MakeCombiner(state, stage, COLOR_STATES);
        key.m_Alpha = MakeCombiner(state, stage, ALPHA_STATES);
        key.m_WritesTemp = state.Get<eTextureArg>(stage, eStageState::ResultArg) == eTextureArg::Temp;

        const bool isPremodulated = stage > 0 && m_Stages[stage - 1].m_Color.m_Op == Byte(eTextureOp::Premodulate);
        key.m_HasTexture =
            state.m_Textures[stage] && (isPremodulated || ReadsTexture(key.m_Color) || ReadsTexture(key.m_Alpha));
        if (key.m_HasTexture)
        {
            key.m_MirrorsOnceU =
                state.Get<eTextureAddress>(stage, eStageState::AddressU) == eTextureAddress::MirrorOnce;
            key.m_MirrorsOnceV =
                state.Get<eTextureAddress>(stage, eStageState::AddressV) == eTextureAddress::MirrorOnce;
            TakeCoordinates(key, state, stage, layout);
        }
    }
}

size_t cProgramKeyHash::operator()(const cProgramKey& key) const
{
    static_assert(alignof(cProgramKey) == 1, "Padding would be hashed too.");
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(&key), sizeof(key)});
}

bool IsShining(const cGpuState& state, uint32_t light)
{
    const eLightType type = state.m_Lights[light].Type;
    return state.m_LightEnabled[light] && type >= eLightType::Point && type <= eLightType::Directional;
}

cProgramKey WithOtherPlacedLights(cProgramKey key)
{
    key.m_ReadsPlacedLights = !key.m_ReadsPlacedLights;
    return key;
}
