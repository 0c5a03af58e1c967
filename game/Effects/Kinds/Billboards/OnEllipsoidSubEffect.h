#pragma once

#include "game/Effects/Kinds/Billboards/BaseOnEllipsoidSubEffect.h"
#include "game/Effects/Kinds/Billboards/Ellipsoid.h"
#include "game/Effects/SubEffect.h"

#include <vector>

/// A grid that is laid across the direction of a hit and pulled onto an ellipsoid. It is finer near the camera.
///
/// Anchor 0 is the hit and anchor 1 the centre. Vector 0 is the direction, 1 to 3 are the axes and 4 is the radii.
class cOnEllipsoidSubEffect final : public tSubEffect<cBaseOnEllipsoidSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Activate(bool start) override;
    void Render(float t) override;

private:
    /// The effect's inputs.
    struct cHit
    {
        cEllipsoid m_ellipsoid;
        tVec3<float> m_centre;
        tVec3<float> m_hitOffset;
        tVec3<float> m_direction;
    };

    /// Counts of cells.
    struct cGrid
    {
        size_t GetPointCount() const { return (m_Columns + 1) * (m_Rows + 1); }
        bool operator==(const cGrid&) const = default;

        size_t m_Columns = 0;
        size_t m_Rows = 0;
    };

    void PrepareEllipsoid();

    /// From 0 far away to 1 close by.
    float GetDetail(const cEffectView& view) const;

    /// Never more than 16-bit indices reach.
    cGrid GetGrid(float detail) const;

    /// Puts the frame's texture on the pass, and tells which part of it to show; nothing for an atlas without one.
    std::optional<cTextureCell> SelectTexture(float position);

    void BuildVertices(const cGrid& grid, const cOnEllipsoidFrameValues& values, const cTextureCell& cell);
    void BuildIndices(const cGrid& grid);

    std::optional<cHit> m_Hit; ///< Nothing until the first frame after a start.
    std::optional<cMaterialPass> m_Pass;
    std::vector<cTexturedVertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
    cGrid m_IndexedGrid;
};
