#pragma once

#include "COMMON/Scene/Models/StaticModel.h"
#include "COMMON/Scene/Passes/RenderPass.h"

#include <cstddef>
#include <span>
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

    /// Whether the passes at the start of a scene's first pass group, all of one sky box, give every pixel that a draw
    /// can reach a colour that owes nothing to what was there: opaque passes that write every channel and neither
    /// test, cull nor discard, of faces that close around the eye, each turned to it the same way, all of them beyond
    /// the near plane's corners and within the far plane. A clear of colour before them would show nowhere.
    static bool CoversView(std::span<const tPassHandle<>> group);

private:
    /// Where a face section lies around the eye. The eye stands at the sky's origin, so none of it changes as the
    /// camera turns or moves; a sky's mesh is not written after it is loaded.
    struct cPlacement
    {
        const cBase3dObject* m_Mesh = nullptr;
        const std::byte* m_Vertices = nullptr; ///< The copies in memory that the corners are read from.
        size_t m_VertexBytes = 0;
        const std::byte* m_Indices = nullptr;
        size_t m_IndexBytes = 0;
        uint32_t m_FirstIndex = 0;
        uint32_t m_TriangleCount = 0;
        mat4x4 m_ToEye; ///< From the mesh to the eye, along the world's axes.

        bool operator==(const cPlacement&) const = default;
    };

    /// What the texel density of a face section is worked out from.
    struct cDensityInputs
    {
        cPlacement m_Placement;
        int m_CoordinatesOffset = 0;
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

    /// The faces of the sections that cover the view, as far as the eye's place matters to them.
    struct cEnclosure
    {
        std::vector<cPlacement> m_Sections;
        bool m_IsClosed = false;   ///< Every edge is met by its reverse, and every face is turned to the eye one way.
        double m_NearestPlane = 0; ///< The least distance from the eye to the plane of a face.
        double m_FarthestCorner = 0;
    };

    static cPlacement PlacementOf(const cRenderPassObj& pass);

    /// Worked out again only where its inputs have changed since the last frame.
    double TexelDensity(const cRenderPassObj& pass, const cTexture& texture, int coordinatesOffset);
    const cEnclosure& EnclosureOf(std::span<const tPassHandle<>> passes);

    std::vector<cDensity> m_Densities;
    cEnclosure m_Enclosure;
    std::vector<cPlacement> m_Placements; ///< Of this frame's covering passes; kept, so that a frame allocates nothing.
};
