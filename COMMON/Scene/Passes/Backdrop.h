#pragma once

#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/Platform/Gpu/KeptPixels.h"
#include "COMMON/Platform/Gpu/StageStates.h"
#include "COMMON/Scene/Passes/RenderPass.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

/// The picture of the first pass group, which sky boxes fill and which lies under everything else. While the view
/// stands still and nothing of the sky changes, the picture is kept and written back in place of drawing the group
/// again: a sky covers every pixel of the view each frame, and a still one costs a copy instead.
///
/// A sky box's picture depends only on where and how it is seen and on its materials, so only a group of passes that
/// all draw sky boxes, unlit, unfogged, without a vertex shader or a texture matrix of the object, and leaving depth
/// and stencil alone, is kept. Kept pixels are written back over the whole viewport, as the sky would have been.
class cBackdrop
{
public:
    /// Before the group is drawn. True when the kept picture shows it as it would be drawn now and has been written
    /// back, so that the group must not be drawn.
    bool PutBack(std::span<const tPassHandle<>> group);

    /// After the group has been drawn: keeps its picture once the group has been the same for two frames.
    void Keep();

    /// Whether a picture is kept. It goes as soon as a frame draws the group otherwise than from it.
    bool IsKeeping() const { return !m_Pixels.IsEmpty(); }

private:
    /// What one pass draws with.
    struct cPassLook
    {
        const cMaterialPass* m_MaterialPass;
        const void* m_Mesh;
        const void* m_Section;
        uint32_t m_Shader;
        mat4x4 m_ToCamera; ///< As the device makes it from the world and view matrices.
        mat4x4 m_Projection;
        argb m_TextureFactor;
        std::vector<std::pair<const void*, uint32_t>> m_Textures; ///< Each layer's, with its revision.

        bool operator==(const cPassLook&) const = default;
    };

    struct cLook
    {
        cPixelRect m_Rect;
        eTextureFiltering m_Filtering;                           ///< The player's, which overrides the layers' own.
        std::array<uint32_t, TEXTURE_STAGE_COUNT> m_FirstLevels; ///< The player's texture size, stage by stage.
        std::vector<cPassLook> m_Passes;

        bool operator==(const cLook&) const = default;
    };

    /// None for a group that is empty or that may draw anything else than a still sky.
    static std::optional<cLook> LookOf(std::span<const tPassHandle<>> group);
    static std::optional<cPassLook> LookOf(const cRenderPass& pass);

    void Forget();

    cKeptPixels m_Pixels;
    std::optional<cLook> m_KeptLook; ///< What m_Pixels show.
    std::optional<cLook> m_Current;  ///< Of the group being drawn.
    std::optional<cLook> m_Last;     ///< Of the frame before.
};
