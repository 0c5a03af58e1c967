#pragma once

#include "tools/Lathewise/Exporter/Lod/EdgeGraph.h"

#include <functional>

/// Coarsens a working mesh by merging one position after another into a neighbour, the least visible change first.
/// Each collapse hides faces, appends moved copies of them and is recorded as a step of the mesh.
class cSimplifier
{
public:
    /// `onAbsurdCost` is called for each edge whose cost comes out huge or as no number.
    cSimplifier(cLodMesh& mesh, std::function<void()> onAbsurdCost);

    /// Returns true when there is nothing more to collapse.
    bool CollapseCheapestEdge();

    /// Grows with the change in area, the turn of the faces and the slip of their texture and shading. Negative for
    /// a collapse that would take too long to weigh.
    float CollapseCost(int from, int to) const;

    const cEdgeGraph& GetGraph() const { return m_Graph; }

private:
    struct cVertexMatch
    {
        int m_Vertex;
        float m_Score;
    };

    void CollapseEdge(const cLodCollapse& collapse);
    cLodFace MoveFace(const cLodFace& face, int from, int to) const;
    void ComputeAllEdgeCosts();
    void ComputeEdgeCosts(int edge);
    bool TearsBorder(int from, int to) const;
    float FaceArea(const CornerIndices& positions) const;

    /// The vertex on position `to` that best continues the face's texture and shading.
    cVertexMatch MatchVertex(const cLodFace& face, int to) const;

    /// The first map coordinates; in a mesh without any, the position stands in.
    const Point3& GetMapCoord(int vertex) const;

    cLodMesh& m_Mesh;
    cEdgeGraph m_Graph;
    std::function<void()> m_OnAbsurdCost;
    size_t m_StepLimit;
};
