#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"

/// Morph targets take the attributes from this one on, two each, in place of the last coordinate sets.
constexpr uint32_t FIRST_MORPH_ATTRIBUTE = 10;

/// One half of a texture stage: its colour, or its alpha.
struct cCombinerKey
{
    uint8_t m_Op = 0;                ///< eTextureOp
    std::array<uint8_t, 3> m_Args{}; ///< eTextureArg; 0 where the operation has no use for it.

    bool operator==(const cCombinerKey&) const = default;
};

enum class eCoordinates : uint8_t
{
    Zero,
    Vertex,
    Normal,
    Position,
    Reflection,
    FlatReflection
};

struct cStageKey
{
    cCombinerKey m_Color;
    cCombinerKey m_Alpha;
    bool m_WritesTemp = false;

    bool m_HasTexture = false; ///< The rest is 0 without one.
    bool m_MirrorsOnceU = false;
    bool m_MirrorsOnceV = false;
    eCoordinates m_Coordinates = eCoordinates::Zero;
    uint8_t m_Set = 0;
    uint8_t m_SetFloats = 0;
    uint8_t m_TransformedFloats = 0; ///< 0 without a texture matrix.
    bool m_Divides = false;

    bool operator==(const cStageKey&) const = default;
};

/// All of the state that a program's text depends on. What has no effect on a draw is left 0, so that
/// states which draw alike share a program.
struct cProgramKey
{
    cProgramKey() = default;
    cProgramKey(const cGpuState& state, const cVertexLayout& layout);

    bool operator==(const cProgramKey&) const = default;

    bool m_Projected = false;
    bool m_HasNormal = false;
    bool m_HasDiffuse = false;
    bool m_HasSpecular = false;
    bool m_Morphs = false;
    uint8_t m_BlendedMatrices = 0;
    bool m_IndexedBlend = false;
    bool m_Normalizes = false;
    bool m_LocalViewer = false;
    bool m_FlatShading = false;
    bool m_AddsSpecular = false;

    /// A program is made for the number of directional lights, which shine on a model for as long as it is drawn. Point
    /// and spot lights come and go, as an explosion's do: a program that reads them reads how many shine as it goes,
    /// and one that shines with none leaves them out, for a software driver pays for every light that a program could
    /// read.
    bool m_Lit = false;
    uint8_t m_DirectionalLights = 0;
    bool m_ReadsPlacedLights = false;
    std::array<uint8_t, 4> m_MaterialSources{}; ///< For diffuse, specular, ambient and emissive.

    bool m_Fogged = false;
    uint8_t m_FogMode = 0;
    bool m_RangeFog = false;

    uint8_t m_AlphaTest = 0;      ///< eCompare, or 0.
    bool m_DepthByW = false;      ///< Depth is the distance along the view axis, in a perspective.
    bool m_ReversedDepth = false; ///< Depth falls from 1 at the near plane, as the device's float store keeps it.

    uint8_t m_StageCount = 0;
    std::array<cStageKey, TEXTURE_STAGE_COUNT> m_Stages{};

    /// With a reversed depth by w, which does not fall to 0 at the far plane.
    bool ClipsAtFarPlane() const { return m_DepthByW && m_ReversedDepth && !m_Projected; }

private:
    void TakeBlending(const cGpuState& state, const cVertexLayout& layout);
    void TakeLighting(const cGpuState& state);
    void TakeFog(const cGpuState& state);
    void TakeTests(const cGpuState& state);
    void TakeStages(const cGpuState& state, const cVertexLayout& layout);
};

struct cProgramKeyHash
{
    size_t operator()(const cProgramKey& key) const;
};

/// Whether the device lights with it.
bool IsShining(const cGpuState& state, uint32_t light);

/// The same program, but for point and spot lights shining or not: lights that come and go switch between the two.
cProgramKey WithOtherPlacedLights(cProgramKey key);
