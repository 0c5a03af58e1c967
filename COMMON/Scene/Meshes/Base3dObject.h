#pragma once

#include "COMMON/Graphics/Buffers/BaseIndexBuffer.h"
#include "COMMON/Graphics/Buffers/BaseVertexBuffer.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Scene/Areas/BaseBoundingHull.h"
#include "COMMON/Scene/Grids/CollisionGrid.h"
#include "COMMON/Scene/Meshes/FaceSection.h"
#include "COMMON/Scene/Meshes/LODInfo.h"
#include "COMMON/Scene/Nodes/Base3dNode.h"

class c3dObject;
class cCamera;

/// The definition of a mesh object: the geometry that all its instances share.
class cBase3dObject : public cBase3dNode, public cBaseBoundingHull, public cLODInfo
{
    DECLARE_KIND(cBase3dObject, cBase3dNode);

    /// Stream 0 has the positions. The others are extra buffers, which are made, empty, when first asked for, and of
    /// which each instance gets a copy.
    virtual cVertexBuffer& GetVertexBuffer(int stream = 0);

    /// Replaces stream 0, whatever the number.
    virtual void SetVertexBuffer(std::unique_ptr<cVertexBuffer> buffer, int stream);

    int GetExtraBufferCount() const { return m_ExtraBuffers.GetCount(); }
    cIndexBuffer& GetIndexBuffer() { return m_IndexBuffer; }

    /// Leaves only what drawing needs: from then on there are no positions, indices or triangles to be read.
    void DiscardSystemCopies();

    /// Nothing for what is not in the system copies.
    std::optional<tVec3<float>> GetVertexPosition(size_t vertex) const;
    std::optional<uint32_t> GetVertexIndex(size_t index) const;
    std::optional<tTriangle<float>> GetTriangle(size_t firstIndex) const;

    /// A mesh without levels has one, of all its sections.
    cLevel GetLevel(int level) const;
    std::span<const cFaceSection> GetLevelSections(int level) const;

    /// The sections with which the camera should show the instance; the finest level if either is null.
    std::span<const cFaceSection> GetLevelRange(const c3dObject* instance, const cCamera* camera) const;

    /// From the vertices; all zeros if there are none.
    void ComputeBounds() override;

    bool AccumulateBounds(const mat4x4& space, box3& bounds) override;

    /// Widens the bounds by the lowest and the highest corner of the mesh's box only, so a turned mesh may stick out.
    void AccumulateCorners(const mat4x4& toSpace, box3& bounds);

    /// Builds the grid of the finest level unless there is one. It does not follow later changes to the mesh.
    void EnsureCollisionGrid();

    /// In the mesh's space. Nothing is hit until the grid is built.
    std::optional<cMeshHit> IntersectGrid(const line3& ray) const { return m_Grid.IntersectRay(ray); }

    tArray<cFaceSection> m_Sections;
    tArray<argb> m_VertexColours; ///< As loaded; white where the vertices have none.

protected:
    explicit cBase3dObject(CString name) : cBase3dNode(std::move(name)) {}

private:
    void BuildCollisionGrid();

    std::unique_ptr<cVertexBuffer> m_VertexBuffer = std::make_unique<cVertexBuffer>();
    tArray<std::unique_ptr<cVertexBuffer>> m_ExtraBuffers;
    cIndexBuffer m_IndexBuffer;
    cCollisionGrid m_Grid;
};
