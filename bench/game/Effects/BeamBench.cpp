#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "tests/game/Effects/Support/BeamSamples.h"

using namespace Testing;

FIGURE(BeamAllocations, "Allocations in 50 frames of each warmed-up beam, strand and field effect", AtMost(0))
{
    double allocations = 0;
    for (const cBeamSample& sample : GetBeamSamples())
    {
        cEffectStage stage;
        cDirectionalLight sun("Sun");
        sun.SetScene(&stage.m_Scene);
        cNullGraphics::Device().m_Recording = false;
        sample.PlayOn(stage, "Looped = 1");

        const auto playOneLoop = [&] {
            for (int frame = 0; frame < 50; ++frame)
            {
                stage.Advance(0.02);
                stage.DrawFrame();
            }
        };
        playOneLoop();

        const size_t drawsBefore = cNullGraphics::Device().m_DrawCount;
        allocations += CountAllocations(playOneLoop);
        if (cNullGraphics::Device().m_DrawCount == drawsBefore)
            throw std::runtime_error("The " + sample.m_Kind + " was not drawn.");
    }
    return allocations;
}
