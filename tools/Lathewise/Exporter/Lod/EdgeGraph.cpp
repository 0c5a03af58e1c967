#include "tools/Lathewise/Exporter/Lod/EdgeGraph.h"

#include <algorithm>
#include <numeric>

namespace
{
constexpr std::array<float, 2> NO_COLLAPSE = {cLodEdge::NEVER_COLLAPSE, cLodEdge::NEVER_COLLAPSE};

uint64_t GetKey(const std::array<int, 2>& positions)
{
    return static_cast<uint64_t>(positions[0]) << 32 | static_cast<uint64_t>(positions[1]);
}

/// Appends the value unless the list holds it already; the list's end is searched first.
void AddUniqueBack(std::vector<int>& list, int value)
{
    if (std::ranges::find(list.rbegin(), list.rend(), value) == list.rend())
        list.push_back(value);
}

/// The last element fills the gap. The order that results decides how costs are summed and ties are broken.
void RemoveSwap(std::vector<int>& list, int value)
{
    if (const auto found = std::ranges::find(list, value); found != list.end())
    {
        *found = list.back();
        list.pop_back();
    }
}
} // namespace

cEdgeGraph::cEdgeGraph(const cLodMesh& mesh) : m_Mesh(mesh), m_Positions(mesh.m_CostPositions.size())
{
    for (size_t vertex = 0; vertex < mesh.m_Vertices.size(); ++vertex)
        m_Positions[mesh.m_Vertices[vertex].m_Position].m_Vertices.push_back(static_cast<int>(vertex));

    std::vector<int> visibleFaces;
    for (size_t face = 0; face < mesh.m_Faces.size(); ++face)
    {
        if (mesh.m_Faces[face].m_Visible)
            visibleFaces.push_back(static_cast<int>(face));
    }
    for (const int face : visibleFaces)
        LinkFace(face);
    AddFaceEdges(visibleFaces);
}

void cEdgeGraph::SetCosts(int edge, const std::array<float, 2>& costs)
{
    for (const int end : {0, 1})
    {
        float& cost = m_Edges[edge].m_Costs[end];
        if (cost >= 0.0f)
            m_Collapses.erase({cost, edge, end});
        cost = costs[end];
        if (cost >= 0.0f)
            m_Collapses.insert({cost, edge, end});
    }
}

std::optional<cLodCollapse> cEdgeGraph::FindCheapest() const
{
    if (m_Collapses.empty())
        return std::nullopt;
    return *m_Collapses.begin();
}

std::vector<int> cEdgeGraph::UpdateEdgeGraph(int removedPosition, int collapseStamp, int firstNewFace)
{
    cLodPosition& removed = m_Positions[removedPosition];
    removed.m_CollapseStamp = collapseStamp;

    std::vector<int> newFaces(m_Mesh.m_Faces.size() - static_cast<size_t>(firstNewFace));
    std::iota(newFaces.begin(), newFaces.end(), firstNewFace);

    std::vector<int> doomedEdges;
    std::vector<int> facesToRejoin = newFaces;
    FindRim(removedPosition, doomedEdges, facesToRejoin);
    doomedEdges.insert(doomedEdges.end(), removed.m_Edges.begin(), removed.m_Edges.end());
    for (const int edge : doomedEdges)
        KillEdge(edge);

    // Rejoining a face beyond the rim claims its other edges a third time, which bars them until they are next
    // made anew. That spreads the collapses out, and fewer faces flip for it.
    const std::vector<int> newEdges = AddFaceEdges(facesToRejoin);

    for (const int face : std::vector<int>(removed.m_Faces))
        UnlinkFace(face);
    for (const int face : newFaces)
        LinkFace(face);
    return newEdges;
}

/// The rim is made of the edges across from the centre in its faces. Each is met from both its ends, so the
/// faces beyond it are listed twice. A face's rim edge is the one live edge between its other two corners, and it
/// counts only while the face is still one of its two.
void cEdgeGraph::FindRim(int centre, std::vector<int>& rimEdges, std::vector<int>& facesBeyond) const
{
    for (const int face : m_Positions[centre].m_Faces)
    {
        CornerIndices corners = m_Mesh.m_Faces[face].m_Positions;
        const auto others = std::ranges::remove(corners, centre);
        if (others.begin() != corners.begin() + 2)
            continue;
        const auto rim = m_LiveEdges.find(GetKey({std::min(corners[0], corners[1]), std::max(corners[0], corners[1])}));
        if (rim == m_LiveEdges.end())
            continue;

        const cLodEdge& edge = m_Edges[rim->second];
        for (const int side : {0, 1})
        {
            if (edge.m_Faces[side] != face)
                continue;
            AddUniqueBack(rimEdges, rim->second);
            if (edge.m_Faces[1 - side] != cLodEdge::NONE)
                facesBeyond.insert(facesBeyond.end(), 2, edge.m_Faces[1 - side]);
        }
    }
}

std::vector<int> cEdgeGraph::AddFaceEdges(std::span<const int> faces)
{
    std::vector<int> newEdges;
    for (const int face : faces)
    {
        const CornerIndices& positions = m_Mesh.m_Faces[face].m_Positions;
        for (size_t corner = 0; corner < positions.size(); ++corner)
        {
            if (const auto edge = FindOrAddEdge(positions[corner], positions[(corner + 1) % 3], face))
                newEdges.push_back(*edge);
        }
    }
    return newEdges;
}

/// Returns the edge only when it is new.
std::optional<int> cEdgeGraph::FindOrAddEdge(int a, int b, int face)
{
    const std::array<int, 2> positions = {std::min(a, b), std::max(a, b)};
    const auto [entry, isNew] = m_LiveEdges.try_emplace(GetKey(positions), static_cast<int>(m_Edges.size()));
    const int index = entry->second;
    if (isNew)
        return AddEdge(positions, face);

    if (m_Edges[index].m_Faces[1] == cLodEdge::NONE)
        m_Edges[index].m_Faces[1] = face;
    else
        SetCosts(index, NO_COLLAPSE);
    return std::nullopt;
}

int cEdgeGraph::AddEdge(const std::array<int, 2>& positions, int face)
{
    const int index = static_cast<int>(m_Edges.size());
    m_Edges.push_back({.m_Positions = positions, .m_Faces = {face, cLodEdge::NONE}});
    for (const int position : positions)
        m_Positions[position].m_Edges.push_back(index);
    return index;
}

void cEdgeGraph::KillEdge(int index)
{
    for (const int position : m_Edges[index].m_Positions)
        RemoveSwap(m_Positions[position].m_Edges, index);
    m_LiveEdges.erase(GetKey(m_Edges[index].m_Positions));
    SetCosts(index, NO_COLLAPSE);
    m_Edges[index] = {};
}

void cEdgeGraph::LinkFace(int face)
{
    for (const int position : m_Mesh.m_Faces[face].m_Positions)
        m_Positions[position].m_Faces.push_back(face);
}

void cEdgeGraph::UnlinkFace(int face)
{
    for (const int position : m_Mesh.m_Faces[face].m_Positions)
        RemoveSwap(m_Positions[position].m_Faces, face);
}
