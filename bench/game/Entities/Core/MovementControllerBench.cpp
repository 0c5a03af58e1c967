#include "bench/Support/Figure.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/EntityStage.h"

#include <vector>

using namespace Testing;

namespace
{
constexpr int UNITS = 1000;
constexpr int RUNS = 9;
} // namespace

FIGURE(MovementControllerPass, "One movement controller step of 1,000 turning and accelerating units: milliseconds",
       AtMost(2))
{
    cEntityStage stage;
    cEntityStage::WriteType("Scout", "ClassID = 41\n" + MOBILE_KEYS);
    cGameParameters::Get().SpeedSlowDownMultiplier = 2;
    std::vector<tProductPtr<cTestMobile>> units;
    for (int i = 0; i < UNITS; ++i)
    {
        units.push_back(stage.CreateMobile("Scout"));
        cTestMobile& unit = *units.back();
        unit.SetPosition({static_cast<float>(i % 40) * 50, static_cast<float>(i / 40) * 50, 0});
        unit.StartScenario();
        // Each turns towards a target behind it, so that every step of the controller has work.
        unit.SetTargetPosition({-100000, static_cast<float>(i), 0});
    }
    return 1000 * BestSeconds([&] { stage.Step(std::chrono::milliseconds(50)); }, RUNS);
}
