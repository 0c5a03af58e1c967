#pragma once

#include "tools/Lathewise/Exporter/Lod/LodMesh.h"

#include <span>

/// Cuts a mesh's history of collapses into levels of detail, at thresholds 0, 0.1 and then 1.3 times the last.
class cPhaseBuilder
{
public:
    /// The mesh must stand with all its steps undone.
    explicit cPhaseBuilder(cLodMesh& mesh) : m_Mesh(mesh) {}

    /// Fills the mesh's phases and its index list. Without runs there is one phase, of material 0.
    void BuildPhases(std::span<const cLodMaterialRun> runs);

private:
    /// Applies every step up to the threshold but the last of them. Returns whether any face flipped.
    bool SetThreshold(float threshold);
    bool HasStepsLeft() const { return m_AppliedSteps + 1 < m_Mesh.m_Steps.size(); }

    /// Returns whether the phase shows any face.
    bool AddPhase(float threshold, std::span<const cLodMaterialRun> runs);
    cLodLevel AddLevel(const cLodMaterialRun& run);

    cLodMesh& m_Mesh;
    size_t m_AppliedSteps = 0;
};
