#include "COMMON/Factory/Factory.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/SMC.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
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
        Testing::WriteFile("game_inf/bases/Invention.inf", "[Invention]\n{\n    ClassID = 21\n}\n");
    }

    /// A planet of Blue's with that many buildings.
    cPlanet& MakeColony(const tVec3<float>& position, int buildings, float defense = 0)
    {
        cPlanet& planet = stage.MakePlanet(position, 100);
        planet.SetOwner(&stage.Blue());
        for (int i = 0; i < buildings; ++i)
        {
            auto* invention = KindCast<cInvention>(cFactory::Get().CreateProduct("Invention").release());
            invention->SetStringID(CStringFormat("works%d", i));
            invention->m_Owner = &stage.Blue();
            if (i == 0 && defense > 0)
                invention->AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("MARINE_DEFENSE", defense)));
            planet.AddBuilding(invention);
        }
        return planet;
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

TEST_F(MarineCarrierTest, MarinesDemolishAtMostOneBuildingAWaveUnlessThePlanetDefendsInFull)
{
    cPlanet& open = MakeColony({2000, 0, 0}, 6);
    cPlanet& guarded = MakeColony({-2000, 0, 0}, 6, 100);
    ASSERT_GE(guarded.GetModifierEntry(MODIFIER_MARINE_DEFENSE).m_Local, 100);
    for (cPlanet* planet : {&open, &guarded})
    {
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Marines");
        group.SetRank(9);
        group.GetController().SetTargetEntity(planet);
        KindCast<cSMC>(group.GetFirstShip())->OnArrival();
    }
    // At rank 9 the fourth wave is certain unless every one of six rolls is exactly 100.
    EXPECT_LE(open.GetBuildingCount(), 5);
    EXPECT_GE(open.GetBuildingCount(), 2) << "one building a wave, four waves";
    EXPECT_EQ(guarded.GetBuildingCount(), 6);
}
