#pragma once

#include "tools/Lathewise/Exporter/Lod/LodMesh.h"

#include <climits>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>

/// What meets at one host vertex.
struct cLodPosition
{
    std::vector<int> m_Faces{};
    std::vector<int> m_Vertices{};
    std::vector<int> m_Edges{};
    int m_CollapseStamp = INT_MAX; ///< The number of the collapse that removed it.
};

struct cLodEdge
{
    static constexpr int NONE = -1;
    static constexpr float NEVER_COLLAPSE = -1.0f;

    std::array<int, 2> m_Positions{NONE, NONE};                   ///< The lower first; none once the edge is dead.
    std::array<int, 2> m_Faces{NONE, NONE};                       ///< A border edge has no second one.
    std::array<float, 2> m_Costs{NEVER_COLLAPSE, NEVER_COLLAPSE}; ///< Of removing that end into the other.

    bool Touches(int position) const { return m_Positions[0] == position || m_Positions[1] == position; }
};

/// A possible collapse. They order by cost, then by edge, then by end.
struct cLodCollapse
{
    float m_Cost = 0.0f;
    int m_Edge = 0;
    int m_RemovedEnd = 0;

    auto operator<=>(const cLodCollapse&) const = default;
};

/// Which positions, edges and faces of a working mesh touch, and what each collapse would cost.
/// Dead edges keep their places, so an edge's index lasts.
class cEdgeGraph
{
public:
    /// The edges have no costs until `SetCosts` gives them.
    explicit cEdgeGraph(const cLodMesh& mesh);

    std::span<const cLodPosition> GetPositions() const { return m_Positions; }
    std::span<const cLodEdge> GetEdges() const { return m_Edges; }
    int GetLiveEdgeCount() const { return static_cast<int>(m_LiveEdges.size()); }

    /// A cost that is negative or not a number rules its collapse out.
    void SetCosts(int edge, const std::array<float, 2>& costs);
    std::optional<cLodCollapse> FindCheapest() const;

    /// Mends the graph once a position's faces have given way to the mesh's faces from `firstNewFace` on.
    /// Returns the edges that it made anew, which need their costs.
    std::vector<int> UpdateEdgeGraph(int removedPosition, int collapseStamp, int firstNewFace);

private:
    void FindRim(int centre, std::vector<int>& rimEdges, std::vector<int>& facesBeyond) const;
    std::vector<int> AddFaceEdges(std::span<const int> faces);
    std::optional<int> FindOrAddEdge(int a, int b, int face);

    /// The lower position first. Returns the new edge's index.
    int AddEdge(const std::array<int, 2>& positions, int face);
    void KillEdge(int index);
    void LinkFace(int face);
    void UnlinkFace(int face);

    const cLodMesh& m_Mesh;
    std::vector<cLodPosition> m_Positions;
    std::vector<cLodEdge> m_Edges;
    std::unordered_map<uint64_t, int> m_LiveEdges; ///< By their two positions.
    std::set<cLodCollapse> m_Collapses;
};
