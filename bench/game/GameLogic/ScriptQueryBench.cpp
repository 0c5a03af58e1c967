#include "COMMON/Expression/ScriptEvaluator.h"
#include "bench/Support/Figure.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <string>
#include <vector>

using Testing::cShipStage;

namespace
{
constexpr int SHIPS_PER_GROUP = 7;
constexpr int RUNS = 7;

/// How long one tick of a script takes that asks, for every squad of a solar system of so many ships, half of them
/// Red's and half Blue's, whether an enemy is near it and whether Red owns something near its place.
double SecondsOfDetectionTick(int ships)
{
    cSandbox sandbox;
    cShipStage::WriteType("Corvette", cShipStage::ShipType(2));
    cShipStage stage;
    stage.Red().SetStringID("Red");
    std::vector<std::string> questions;
    for (int i = 0; i * SHIPS_PER_GROUP < ships; ++i)
    {
        cEmpire& owner = i % 2 ? stage.Blue() : stage.Red();
        const tVec3<float> place{static_cast<float>(i % 12) * 800.0f, static_cast<float>(i / 12) * 800.0f, 0};
        cGroup& group = stage.MakeFleet("Corvette", owner, SHIPS_PER_GROUP, place);
        const std::string id = "squad" + std::to_string(i);
        group.SetStringID(CString(id));
        if (!cAIManager::Get().IsGroupListed(group))
            cAIManager::Get().AddGroup(group);
        const std::string at = "[" + std::to_string(place.x) + ", " + std::to_string(place.y) + ", 0]";
        questions.push_back("ISENEMYDETECTEDIN(\"" + id + "\", 500) OR ISENTITYDETECTEDIN(" + at +
                            ", 500, \"red\", \"nowhere\")");
    }
    cScriptEvaluator& evaluator = stage.World().GetMainScript()->GetEvaluator();
    int found = 0;
    const double seconds = BestSeconds(
        [&] {
            for (const std::string& question : questions)
                found += evaluator.EvalBool(question) ? 1 : 0;
        },
        RUNS);
    return found >= 0 ? seconds : 0;
}
} // namespace

FIGURE(ScriptDetectionScales,
       "A script tick asking ISENEMYDETECTEDIN and ISENTITYDETECTEDIN of every squad, 1000 ships and 500: time ratio",
       AtMost(4.5))
{
    return SecondsOfDetectionTick(1000) / SecondsOfDetectionTick(500);
}
