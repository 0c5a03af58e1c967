#include "tools/Lathewise/Exporter/Lod/Simplifier.h"

#include "tools/Lathewise/Exporter/Lod/TriangleGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int FEWEST_EDGES = 12;

/// Edges of removed positions can come back, so the edge count alone does not prove that the collapses end.
constexpr size_t MOST_STEPS_PER_FACE = 6;

/// The faces of the removed position times the vertices that the kept one offers them. Beyond it a single cost would
/// take as long as a whole ordinary mesh, so a scene that piles faces onto one point cannot stall the export.
constexpr size_t MOST_COLLAPSE_WORK = 4096;

constexpr float LARGEST_SANE_COST = 1e11f;
constexpr float WORST_SCORE = 1000000.0f;
constexpr float LARGEST_MAP_SLIP = 0.5f;
constexpr float MAP_SLIP_WEIGHT = 1.6f;
constexpr float SHADING_SLIP_WEIGHT = 0.4f;
constexpr float TURN_WEIGHT = 0.8f;
constexpr float SCORE_SCALE = 5.0f / 12.0f;
constexpr float BORDER_PENALTY = 2.0f;

bool Uses(const cLodFace& face, int position)
{
    return std::ranges::find(face.m_Positions, position) != face.m_Positions.end();
}
} // namespace

cSimplifier::cSimplifier(cLodMesh& mesh, std::function<void()> onAbsurdCost)
    : m_Mesh(mesh),
      m_Graph(mesh),
      m_OnAbsurdCost(std::move(onAbsurdCost)),
      m_StepLimit(MOST_STEPS_PER_FACE * mesh.m_Faces.size())
{
    ComputeAllEdgeCosts();
}

void cSimplifier::ComputeAllEdgeCosts()
{
    for (int edge = 0; edge < std::ssize(m_Graph.GetEdges()); ++edge)
        ComputeEdgeCosts(edge);
}

bool cSimplifier::CollapseCheapestEdge()
{
    const std::optional<cLodCollapse> cheapest = m_Graph.FindCheapest();
    if (!cheapest || m_Graph.GetLiveEdgeCount() <= FEWEST_EDGES || m_Mesh.m_Steps.size() >= m_StepLimit)
        return true;
    CollapseEdge(*cheapest);
    return false;
}

void cSimplifier::CollapseEdge(const cLodCollapse& collapse)
{
    const auto& ends = m_Graph.GetEdges()[collapse.m_Edge].m_Positions;
    const int from = ends[collapse.m_RemovedEnd];
    const int to = ends[1 - collapse.m_RemovedEnd];
    const int firstNewFace = static_cast<int>(m_Mesh.m_Faces.size());

    cLodStep step{m_Mesh.m_Steps.empty() ? collapse.m_Cost
                                         : std::max(collapse.m_Cost, m_Mesh.m_Steps.back().m_Threshold)};
    for (const int face : m_Graph.GetPositions()[from].m_Faces)
    {
        if (!Uses(m_Mesh.m_Faces[face], to))
        {
            step.m_FlippedFaces.push_back(static_cast<int>(m_Mesh.m_Faces.size()));
            m_Mesh.m_Faces.push_back(MoveFace(m_Mesh.m_Faces[face], from, to));
        }
        m_Mesh.m_Faces[face].m_Visible = false;
        step.m_FlippedFaces.push_back(face);
    }

    for (const int edge : m_Graph.UpdateEdgeGraph(from, static_cast<int>(m_Mesh.m_Steps.size()), firstNewFace))
        ComputeEdgeCosts(edge);
    m_Mesh.m_Steps.push_back(std::move(step));
}

cLodFace cSimplifier::MoveFace(const cLodFace& face, int from, int to) const
{
    const auto corner = static_cast<size_t>(std::ranges::find(face.m_Positions, from) - face.m_Positions.begin());
    cLodFace moved = face;
    moved.m_Vertices[corner] = MatchVertex(face, to).m_Vertex;
    moved.m_Positions[corner] = to;
    moved.m_Normal = m_Mesh.GetFaceNormal(moved.m_Positions);
    return moved;
}

void cSimplifier::ComputeEdgeCosts(int edge)
{
    const auto [a, b] = m_Graph.GetEdges()[edge].m_Positions;
    const std::array<float, 2> costs = {CollapseCost(a, b), CollapseCost(b, a)};
    m_Graph.SetCosts(edge, costs);
    if (!std::ranges::all_of(costs, [](float cost) { return std::abs(cost) <= LARGEST_SANE_COST; }))
        m_OnAbsurdCost();
}

float cSimplifier::CollapseCost(int from, int to) const
{
    const std::span<const cLodPosition> positions = m_Graph.GetPositions();
    if (positions[from].m_Faces.size() * positions[to].m_Vertices.size() > MOST_COLLAPSE_WORK)
        return cLodEdge::NEVER_COLLAPSE;

    float areaBefore = 0.0f;
    float areaAfter = 0.0f;
    float weightedScore = 0.0f;
    for (const int index : positions[from].m_Faces)
    {
        const cLodFace& face = m_Mesh.m_Faces[index];
        const float oldArea = FaceArea(face.m_Positions);
        areaBefore += oldArea;
        if (Uses(face, to))
            continue;

        CornerIndices moved = face.m_Positions;
        std::ranges::replace(moved, from, to);
        const Point3 newNormal =
            TriangleNormal(MakeTriangle(moved, [this](int p) { return m_Mesh.OutputPosition(p); }));
        const float score = MatchVertex(face, to).m_Score + (1.0f - Dot(newNormal, face.m_Normal)) * 0.5f * TURN_WEIGHT;
        const float newArea = FaceArea(moved);
        areaAfter += newArea;
        weightedScore += std::max(newArea, oldArea) * score * SCORE_SCALE;
    }

    // A normal that rounding has made a little too long can take the sum of a flat collapse just below zero.
    const float cost = std::sqrt(std::max(2.0f * (std::abs(areaBefore - areaAfter) + weightedScore), 0.0f));
    return TearsBorder(from, to) ? cost * BORDER_PENALTY : cost;
}

bool cSimplifier::TearsBorder(int from, int to) const
{
    const cLodPosition& position = m_Graph.GetPositions()[from];
    bool onBorder = false;
    bool alongBorder = false;
    for (const int index : position.m_Edges)
    {
        const cLodEdge& edge = m_Graph.GetEdges()[index];
        if (edge.m_Faces[1] == cLodEdge::NONE)
        {
            onBorder = true;
            alongBorder = alongBorder || edge.Touches(to);
        }
    }
    return onBorder && (!alongBorder || position.m_Faces.size() == 1);
}

float cSimplifier::FaceArea(const CornerIndices& positions) const
{
    return TriangleArea(MakeTriangle(positions, [this](int p) { return m_Mesh.CostPosition(p); }));
}

cSimplifier::cVertexMatch cSimplifier::MatchVertex(const cLodFace& face, int to) const
{
    const cTriangleInterpolator interpolator(
        MakeTriangle(face.m_Positions, [this](int p) { return m_Mesh.CostPosition(p); }), m_Mesh.CostPosition(to));
    const Point3 mapCoord =
        interpolator.Interpolate(MakeTriangle(face.m_Vertices, [this](int v) { return GetMapCoord(v); }));
    const Point3 normal =
        interpolator.Interpolate(MakeTriangle(face.m_Vertices, [this](int v) { return m_Mesh.m_Vertices[v].m_Normal; }))
            .Normalized();

    const std::vector<int>& candidates = m_Graph.GetPositions()[to].m_Vertices;
    cVertexMatch best{candidates.front(), WORST_SCORE};
    for (const int vertex : candidates)
    {
        const float mapSlip = std::min(Distance(GetMapCoord(vertex), mapCoord), LARGEST_MAP_SLIP);
        const float score =
            SHADING_SLIP_WEIGHT * Distance(m_Mesh.m_Vertices[vertex].m_Normal, normal) + MAP_SLIP_WEIGHT * mapSlip;
        if (score < best.m_Score)
            best = {vertex, score};
    }
    return best;
}

const Point3& cSimplifier::GetMapCoord(int vertex) const
{
    const cLodVertex& record = m_Mesh.m_Vertices[vertex];
    return m_Mesh.m_UsedChannels.empty() ? m_Mesh.CostPosition(record.m_Position) : record.m_MapCoords[0];
}
