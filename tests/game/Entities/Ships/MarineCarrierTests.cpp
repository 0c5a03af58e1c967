#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/SMC.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using Testing::cGroupStage;

namespace
{
struct MarineCarrierTest : testing::Test
{
    MarineCarrierTest()
    {
        std::string type = Testing::ReadFile("game_inf/bases/Fighter.inf");
        type.replace(type.find("[Fighter]"), 9, "[Marines]");
        type.replace(type.find("ClassID = 51"), 12, "ClassID = 62");
        Testing::WriteFile("game_inf/bases/Marines.inf", type);
    }

    cGroupStage stage;
};
} // namespace

TEST_F(MarineCarrierTest, EachCarrierLandsOnThePlanetItAttacksAndFromRankTwoThrowsItsMoraleDown)
{
    cPlanet& planet = stage.MakePlanet({2000, 0, 0}, 100);
    planet.SetOwner(&stage.Blue());
    planet.m_Morale = 80;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2, "Marines");
    group.SetRank(2);
    std::vector<cShip*> carriers = group.GetMembers();

    KindCast<cSMC>(carriers[0])->OnArrival();
    EXPECT_TRUE(carriers[0]->IsAlive()) << "no planet to attack: nothing happens";

    group.GetController().SetTargetEntity(&planet);
    for (cShip* carrier : carriers)
    {
        KindCast<cSMC>(carrier)->OnArrival();
        EXPECT_FALSE(carrier->IsAlive()) << "it landed";
    }
    EXPECT_FLOAT_EQ(planet.m_Morale, 5) << "75 per rank above every roll: the type's morale";
}
