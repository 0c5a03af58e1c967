#include "tools/Lathewise/Exporter/Lod/PhaseBuilder.h"

#include <algorithm>

namespace
{
constexpr float FIRST_THRESHOLD = 0.1f;
constexpr float THRESHOLD_GROWTH = 1.3f;
} // namespace

void cPhaseBuilder::BuildPhases(std::span<const cLodMaterialRun> runs)
{
    if (runs.empty())
    {
        cLodLevel level = AddLevel({.m_EndFace = static_cast<int>(m_Mesh.m_Faces.size())});
        level.m_FirstVertex = 0;
        level.m_EndVertex = static_cast<int>(m_Mesh.m_Vertices.size());
        m_Mesh.m_Phases.push_back({0.0f, {level}});
        return;
    }

    SetThreshold(0.0f);
    bool showsFaces = AddPhase(0.0f, runs);
    for (float threshold = FIRST_THRESHOLD; showsFaces && HasStepsLeft(); threshold *= THRESHOLD_GROWTH)
    {
        if (SetThreshold(threshold))
            showsFaces = AddPhase(threshold, runs);
    }
}

bool cPhaseBuilder::SetThreshold(float threshold)
{
    bool flipped = false;
    while (HasStepsLeft() && m_Mesh.m_Steps[m_AppliedSteps + 1].m_Threshold <= threshold)
    {
        const cLodStep& step = m_Mesh.m_Steps[m_AppliedSteps++];
        m_Mesh.Flip(step);
        flipped = flipped || !step.m_FlippedFaces.empty();
    }
    return flipped;
}

bool cPhaseBuilder::AddPhase(float threshold, std::span<const cLodMaterialRun> runs)
{
    const size_t indicesBefore = m_Mesh.m_Indices.size();
    cLodPhase phase{threshold};
    for (const cLodMaterialRun& run : runs)
        phase.m_Levels.push_back(AddLevel(run));
    m_Mesh.m_Phases.push_back(std::move(phase));
    return m_Mesh.m_Indices.size() > indicesBefore;
}

cLodLevel cPhaseBuilder::AddLevel(const cLodMaterialRun& run)
{
    cLodLevel level{.m_FirstVertex = static_cast<int>(m_Mesh.m_Vertices.size()),
                    .m_EndVertex = 1,
                    .m_MaterialIndex = run.m_MaterialIndex,
                    .m_FirstIndex = static_cast<int>(m_Mesh.m_Indices.size())};
    for (int face = run.m_FirstFace; face < run.m_EndFace; ++face)
    {
        if (!m_Mesh.m_Faces[face].m_Visible)
            continue;
        for (const int vertex : m_Mesh.m_Faces[face].m_Vertices)
        {
            m_Mesh.m_Indices.push_back(static_cast<uint16_t>(vertex));
            level.m_FirstVertex = std::min(level.m_FirstVertex, vertex);
            level.m_EndVertex = std::max(level.m_EndVertex, vertex + 1);
        }
    }
    level.m_EndIndex = static_cast<int>(m_Mesh.m_Indices.size());
    return level;
}
