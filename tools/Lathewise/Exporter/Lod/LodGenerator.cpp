#include "tools/Lathewise/Exporter/Lod/LodGenerator.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Lathewise/Exporter/BmodExportState.h"
#include "tools/Lathewise/Exporter/Lod/PhaseBuilder.h"
#include "tools/Lathewise/Exporter/Lod/SelectionOrder.h"
#include "tools/Lathewise/Exporter/Lod/Simplifier.h"

#include <algorithm>

namespace
{
constexpr size_t MOST_VERTICES = 65536;

void CheckLimits(const cLodMesh& mesh, const std::string& nodeName)
{
    if (mesh.m_Vertices.size() > MOST_VERTICES)
        throw cException("Object '" + nodeName + "' has more than 65536 vertices !");
    if (std::ranges::any_of(mesh.m_Faces, [](const cLodFace& face) { return face.m_MaterialIndex > UINT8_MAX; }))
        throw cException("The model has more than 256 materials !");
}

/// Returns the positions, stamped with the order of their removal.
std::vector<cLodPosition> Simplify(cLodMesh& mesh, cBmodExportState& state)
{
    cSimplifier simplifier(mesh, [&] { state.LogAboutOutput(": Valami bugos ! Szoljal a plugin keszitojenek !"); });
    const cEdgeGraph& graph = simplifier.GetGraph();
    const int64_t edgeCount = graph.GetLiveEdgeCount();
    while (!simplifier.CollapseCheapestEdge())
        state.SetProgressPercent(100 - static_cast<int>(graph.GetLiveEdgeCount() * int64_t{100} / edgeCount));
    return {graph.GetPositions().begin(), graph.GetPositions().end()};
}

/// Puts the elements in the order given by their old places, and returns the new place of each old one.
template <typename T> std::vector<int> Reorder(std::vector<T>& elements, std::span<const int> order)
{
    std::vector<T> sorted;
    std::vector<int> newIndex(elements.size());
    for (const int old : order)
    {
        newIndex[old] = static_cast<int>(sorted.size());
        sorted.push_back(std::move(elements[old]));
    }
    elements = std::move(sorted);
    return newIndex;
}

/// Vertices that survive longest come first, so that a coarse level uses a short range of them.
void SortVerticesByCollapse(cLodMesh& mesh, std::span<const cLodPosition> positions)
{
    if (positions.empty())
        return;

    std::vector<int> latestFirst;
    for (const cLodPosition& position : positions)
        latestFirst.push_back(-position.m_CollapseStamp);
    std::vector<int> order;
    for (const int position : GetSelectionOrder(latestFirst))
        order.insert(order.end(), positions[position].m_Vertices.begin(), positions[position].m_Vertices.end());

    const std::vector<int> newIndex = Reorder(mesh.m_Vertices, order);
    for (cLodFace& face : mesh.m_Faces)
        for (int& vertex : face.m_Vertices)
            vertex = newIndex[vertex];
}

void SortFacesByMaterial(cLodMesh& mesh)
{
    std::vector<int> materials;
    for (const cLodFace& face : mesh.m_Faces)
        materials.push_back(face.m_MaterialIndex);

    const std::vector<int> newIndex = Reorder(mesh.m_Faces, GetSelectionOrder(materials));
    for (cLodStep& step : mesh.m_Steps)
        for (int& face : step.m_FlippedFaces)
            face = newIndex[face];
}

std::vector<cLodMaterialRun> FindMaterialRuns(std::span<const cLodFace> faces)
{
    std::vector<cLodMaterialRun> runs;
    for (int face = 0; face < std::ssize(faces); ++face)
    {
        if (runs.empty() || runs.back().m_MaterialIndex != faces[face].m_MaterialIndex)
            runs.push_back({face, face, faces[face].m_MaterialIndex});
        ++runs.back().m_EndFace;
    }
    return runs;
}

void BuildPhases(cLodMesh& mesh, cMaterialList& materials)
{
    std::vector<cLodMaterialRun> runs;
    if (!materials.GetMaterials().empty())
        runs = FindMaterialRuns(mesh.m_Faces);
    if (runs.empty())
        materials.AddDefault();
    cPhaseBuilder(mesh).BuildPhases(runs);
}
} // namespace

cLodMesh GenerateLod(const cLodSource& source, const std::string& nodeName, cBmodExportState& state)
{
    if (!CheckWelded(source.m_Mesh))
        state.LogAboutOutput(CStringFormat(": Object '%s' is not welded !", nodeName));
    cLodMesh mesh = PrepareMesh(source, state.GetMaterials());
    CheckLimits(mesh, nodeName);

    std::vector<cLodPosition> positions;
    if (!state.SkipsLevelOfDetail() && !source.m_MorphPoints)
    {
        state.SetProgress(CStringFormat("Generating LOD list of mesh: %s", nodeName), 0);
        positions = Simplify(mesh, state);
    }

    state.SetProgress(CStringFormat("Sorting faces of mesh: %s", nodeName), 0);
    SortVerticesByCollapse(mesh, positions);
    for (const cLodStep& step : mesh.m_Steps)
        mesh.Flip(step);
    SortFacesByMaterial(mesh);
    BuildPhases(mesh, state.GetMaterials());
    state.SetProgress(CStringFormat("Overlaying LOD phases of mesh: %s", nodeName), 0);
    return mesh;
}
