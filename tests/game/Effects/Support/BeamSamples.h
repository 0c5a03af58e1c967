#pragma once

#include "tests/game/Effects/Support/EffectStage.h"

namespace Testing
{
/// For a stage that exists: the lightning's texture and material; the sequence gfx/frames/, of four textures that are
/// 1, 2, 4 and 8 wide; and models/bubble.bmod, a ball of radius 1 that shows its texture factor through a grid.
void WriteBeamResources();

/// An effect of a beam, strand or field kind that changes as it plays, and shows well on a stage.
struct cBeamSample
{
    /// Writes its resources, and starts it with two anchors and the vector (0, -0.6, 0.8).
    cEffect& PlayOn(cEffectStage& stage, const std::string& firstParameters = {}) const;

    std::string m_Kind;
    std::string m_Parameters;
    std::string m_Tracks;
    std::vector<tVec3<float>> m_Anchors = {{-55, 0, -15}, {55, 20, 20}};
    tVec3<float> m_Eye = {0, -100, 0};
};

/// One of each kind.
std::vector<cBeamSample> GetBeamSamples();
} // namespace Testing
