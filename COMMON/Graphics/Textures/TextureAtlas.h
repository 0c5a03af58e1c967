#pragma once

#include "COMMON/Graphics/Textures/Texture.h"

#include <optional>

/// Where a picture lies on a larger one, in the larger one's texture coordinates.
struct cAtlasPlace
{
    tVec2<float> m_Corner{0, 0};
    tVec2<float> m_Size{1, 1};

    /// From the picture's own texture coordinates.
    tVec2<float> Map(float u, float v) const { return {m_Corner.x + u * m_Size.x, m_Corner.y + v * m_Size.y}; }
};

/// Several textures side by side on one, so that draws from all of them can go to the device together. Each has a rim
/// of its own outermost pixels, and so is filtered as if it were clamped. Mip levels are left behind.
struct cTextureAtlas
{
    /// Takes textures that are on the device. Nothing if their formats differ, or if they are too large together.
    static std::optional<cTextureAtlas> Pack(std::span<const tRef<cTexture>> textures);

    tRef<cTexture> m_Texture;
    std::vector<cAtlasPlace> m_Places; ///< In the order of the textures.
};
