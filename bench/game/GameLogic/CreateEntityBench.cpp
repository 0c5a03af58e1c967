#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <string>
#include <vector>

namespace
{
constexpr int FEW_SHIPS = 500;
constexpr int MANY_SHIPS = 1000;
constexpr int SHIPS_PER_GROUP = 7;
constexpr int RUNS = 9;
constexpr int CREATIONS = 20; ///< A run's groups, so that a run is long enough to time.

/// How long CREATEENTITY takes to make a group of seven at a free start in a solar system of that many ships, which
/// stand in groups of seven well away from it.
double SecondsToCreate(int ships)
{
    cSandbox sandbox;
    Testing::cGroupStage stage;
    stage.Red().SetStringID("earthlings");
    auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
    system->SetStringID("Vasal");
    system->m_SolarSystemID = 0;
    stage.GetWorld().m_SolarSystems.push_back(system);
    for (int i = 0; i * SHIPS_PER_GROUP < ships; ++i)
    {
        const tVec3<float> place{20000.0f + static_cast<float>(i % 20) * 1500.0f, static_cast<float>(i / 20) * 1500.0f,
                                 0};
        stage.MakeGroup(i % 2 ? stage.Blue() : stage.Red(), place, SHIPS_PER_GROUP);
    }
    cBaseScriptFunction& create = stage.GetWorld().GetMainScript()->GetRegistry().Find("CREATEENTITY");
    // Each group of a run has an identifier of its own, as a level's would.
    std::vector<cScriptParameters> creations(CREATIONS);
    for (int i = 0; i < CREATIONS; ++i)
        for (const std::string& text :
             {std::string("id"), "\"Raid" + std::to_string(i) + "\"", std::string("baseid"), std::string("\"Fighter\""),
              std::string("needednrofships"), std::string("7"), std::string("solarsystem"), std::string("\"Vasal\"")})
            creations[static_cast<size_t>(i)].Add(CString(text));
    return BestSeconds(
        [&] {
            for (const cScriptParameters& parameters : creations)
                create.Execute(parameters);
            for (int i = 0; i < CREATIONS; ++i)
                if (cGroup* group = ProductsNamed<cGroup>(CString("raid" + std::to_string(i))).First())
                {
                    const int id = group->GetID();
                    cGroup::DestroyAllShips(*group, false);
                    if (cGroup* left = FindProductByID<cGroup>(id))
                        left->DeleteSelf();
                }
        },
        RUNS);
}
} // namespace

FIGURE(CreateEntityScales, "CREATEENTITY of seven ships in a solar system of 1,000 ships and of 500: time ratio",
       AtMost(2.5))
{
    return SecondsToCreate(MANY_SHIPS) / SecondsToCreate(FEW_SHIPS);
}
