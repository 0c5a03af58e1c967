#pragma once

#include "COMMON/Graphics/Materials/MaterialLayer.h"
#include "COMMON/Graphics/Materials/VertexShader.h"

/// The device state of one draw: texture stages, render states, material colours and perhaps a vertex shader.
/// The fields have the names of their keys in a material file, and a change shows at the next Apply.
/// A copy has layers of its own, and shares the textures and the shader.
class cMaterialPass
{
public:
    // The bits of FallbackFlags.
    static constexpr uint32_t USES_SPECULAR = 1;
    static constexpr uint32_t UNSUPPORTED = 2;

    /// Has one layer, which shows the diffuse colour.
    cMaterialPass();

    /// Sets the device up for a draw. The object supplies texture matrices and the shader's inputs.
    /// Without a shader, the vertex format is left to the caller.
    void Apply(cDrawnObject* object = nullptr) const;

    /// Whether the device can draw it and the player's material level includes it.
    bool IsDrawable() const;

    /// Layer i drives texture stage i.
    int GetLayerCount() const { return static_cast<int>(Layers.size()); }
    cMaterialLayer& GetLayer(int index) { return Layers.at(index); }
    const cMaterialLayer& GetLayer(int index) const { return Layers.at(index); }
    void RemoveLayers() { Layers.clear(); }

    cVertexShader* GetVertexShader() const { return m_VertexShader.Get(); }
    void SetVertexShader(tRef<cVertexShader> shader) { m_VertexShader = std::move(shader); }

    /// Lets go of the layers and the shader.
    void Clear();

    /// A pass that its owner has made to draw nothing that shows, such as one that only adds a colour of alpha 0.
    /// A model leaves it out and keeps the places of its other passes in the order.
    bool IsIdle() const { return m_Idle; }
    void SetIdle(bool idle) { m_Idle = idle; }

    std::vector<cMaterialLayer> Layers;
    cMaterialRecord Colors;

    uint32_t FallbackFlags = 0;
    uint32_t Detail = 0;
    int32_t AlphaSort = 0;
    int32_t RenderEffect = 1; ///< The number of the scene's render list that takes the pass.

    eFillMode FillMode = eFillMode::Solid;
    eShadeMode ShadeMode = eShadeMode::Gouraud;
    eCull Cull = eCull::None;
    int32_t DitherEnable = 1;
    int32_t SpecularEnable = 0;
    int32_t LightingEnable = 1;
    int32_t NormalizeNormals = 1;
    int32_t LocalViewer = 0;
    int32_t ColorVertexEnable = 1;
    int32_t FogEnable = 0;

    int32_t AlphaBlendEnable = 0;
    eBlend SrcBlend = eBlend::One;
    eBlend DestBlend = eBlend::Zero;
    uint32_t ColorWrite = COLOR_WRITE_ALL;
    eBlendOp BlendOp = eBlendOp::Add;

    int32_t ZWriteEnable = 1;
    eCompare ZFunc = eCompare::Less;

    int32_t AlphaTestEnable = 0; ///< The next two are applied only while this is 1.
    int32_t AlphaRef = 128;
    std::optional<eCompare> AlphaFunc;

    int32_t StencilEnable = 0; ///< The other stencil states are applied only while this is 1.
    std::optional<eStencilOp> StencilFail, StencilZFail, StencilPass;
    std::optional<eCompare> StencilFunc;
    uint32_t StencilRef = 0;
    uint32_t StencilMask = 255;
    uint32_t StencilWriteMask = 255;

    argb TextureFactor;
    eMaterialSource DiffuseMaterialSource = eMaterialSource::Material;
    eMaterialSource SpecularMaterialSource = eMaterialSource::Material;
    eMaterialSource AmbientMaterialSource = eMaterialSource::Material;
    eMaterialSource EmissiveMaterialSource = eMaterialSource::Material;

private:
    void ApplyLayers(cDrawnObject* object) const;
    void ApplyShading() const;
    void ApplyBlending() const;
    void ApplyTests() const;
    void ApplyColorSources() const;
    void ApplyShader(cDrawnObject* object) const;

    tRef<cVertexShader> m_VertexShader;
    bool m_Idle = false;
};
