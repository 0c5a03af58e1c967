#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Core/SolarSystemObstacles.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Testing;

TEST(ObstacleLists, ALoadedGameListsTheObstaclesOfEachSolarSystemAsTheSavedOneDid)
{
    cSpaceWorld world;
    world.AddSolarSystem();
    WriteBoxModel("gfx/boulder.bmod", {60, 60, 60});
    WriteFile("game_inf/bases/Boulder.inf", "[Boulder]\n{\n    ClassID = 36\n    Selectable = 1\n    Obstacle = 1\n"
                                            "    MaxHP = 1000\n    XPAmount = 0\n    Attackable = 0\n"
                                            "    Class = \"Asteroid\"\n    ExploitRate = 5\n"
                                            "    Model = \"gfx/boulder.bmod\"\n}\n");
    auto* boulder = KindCast<cSpaceEntity>(cFactory::Get().CreateProduct("Boulder").release());
    ASSERT_NE(boulder, nullptr);
    boulder->FinishCreation();
    boulder->SetSolarSystem(0);
    boulder->SetPosition({500, 0, 0});
    world.StartScenario();
    boulder->StartScenario();
    const int id = boulder->GetID();
    const auto listed = [id] {
        const auto& entities = cSolarSystemObstacles::Of(0).GetEntities();
        return std::ranges::count_if(entities, [id](const cSpaceEntity* entity) { return entity->GetID() == id; });
    };
    ASSERT_EQ(listed(), 1);

    // Shots keep out of the loaded boulder as they did of the saved one.
    world.SaveAndLoad();
    ASSERT_NE(FindProductByID<cMineableAsteroid>(id), nullptr);
    EXPECT_EQ(listed(), 1);

    FindProductByID<cMineableAsteroid>(id)->DeleteSelf();
    EXPECT_EQ(listed(), 0);
}
