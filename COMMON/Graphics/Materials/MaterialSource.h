#pragma once

#include "COMMON/Platform/Gpu/Records.h"
#include "COMMON/Platform/Gpu/RenderStates.h"
#include "COMMON/Platform/Gpu/StageStates.h"

#include <vector>

/// A texture layer as a model file stores it.
struct cMaterialSourceLayer
{
    int32_t TextureNumber = 0; ///< In the list of textures that the material is loaded with.
    int32_t SourceNumber = 0;  ///< The `TextureSource` by which a layer of the material file asks for that texture.
    int32_t TexCoordIndex = 0;
    eTextureAddress TextureAddressU = eTextureAddress::Wrap;
    eTextureAddress TextureAddressV = eTextureAddress::Wrap;
};

/// What a model file says about one of its materials. Every pass starts from it; the material file's keys win.
struct cMaterialSource
{
    std::vector<cMaterialSourceLayer> Layers;
    eBlend SrcBlend = eBlend::One;
    eBlend DestBlend = eBlend::Zero;
    eCompare ZFunc = eCompare::Less;
    eCull Cull = eCull::None;
    int32_t ZWriteEnable = 1;
    int32_t AlphaBlendEnable = 0;
    int32_t LightingEnable = 1;
    cMaterialRecord Colors;
};
