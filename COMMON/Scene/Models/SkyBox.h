#pragma once

#include "COMMON/Scene/Models/StaticModel.h"

#include <cstddef>
#include <vector>

class c3dObject;
class cBase3dObject;
class cRenderPassObj;
class cTexture;
struct cFaceSection;

/// The background of a scene. It is never culled, and drawing moves it to the camera's eye and scales it by 100, so
/// the simulation must not read its placement.
class cSkyBox final : public cStaticModel
{
    DECLARE_KIND(cSkyBox, cStaticModel);

    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cSkyBox>(); }
    bool CanBeCulled() const override { return false; }
    void Draw(cCamera& camera, eVisibility parentVisibility) override;

    /// Whether every pixel that a pass of a sky box draws, with the device's states as the pass has set them, shows
    /// the texture of stage 0 magnified: a step of one pixel, in any direction, crosses at most one texel of its first
    /// level. The bound holds wherever the camera looks, so it is found from the mesh, its scale, the texture's size,
    /// the projection and the size of the picture alone. False wherever it cannot be shown, and for the passes of other
    /// models.
    static bool IsSeenMagnified(const cRenderPassObj& pass);

private:
    /// What the texel density of a face section is worked out from. The eye stands at the sky's origin, so none of it
    /// changes as the camera turns or moves; a sky's mesh is not written after it is loaded.
    struct cDensityInputs
    {
        const cBase3dObject* m_Mesh = nullptr;
        const std::byte* m_Vertices = nullptr; ///< The copies in memory that the corners are read from.
        size_t m_VertexBytes = 0;
        const std::byte* m_Indices = nullptr;
        size_t m_IndexBytes = 0;
        uint32_t m_FirstIndex = 0;
        uint32_t m_TriangleCount = 0;
        int m_CoordinatesOffset = 0;
        mat4x4 m_ToEye; ///< From the mesh to the eye, along the world's axes.
        uint32_t m_TextureWidth = 0;
        uint32_t m_TextureHeight = 0;

        bool operator==(const cDensityInputs&) const = default;
    };

    /// The most texels of the first level that the ray from the eye crosses while it turns by a radian, anywhere on
    /// a face section of one of the sky's objects.
    struct cDensity
    {
        const c3dObject* m_Object;
        const cFaceSection* m_Section;
        cDensityInputs m_Inputs;
        double m_MostTexelsPerRadian;
    };

    /// Worked out again only where its inputs have changed since the last frame.
    double TexelDensity(const cRenderPassObj& pass, const cTexture& texture, int coordinatesOffset);

    std::vector<cDensity> m_Densities;
};
