#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/Entities/Special/EMPProbe.h"
#include "game/Entities/Special/Infector.h"
#include "game/Entities/Special/ResBase.h"
#include "game/Entities/Special/SSProbe.h"
#include "game/Entities/Special/SpaceMonster.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cShipStage;

namespace
{
struct SpecialKindTest : testing::Test
{
    SpecialKindTest()
    {
        cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
        cShipStage::WriteType("Mint", cShipStage::ShipType(3, {{"Money", "50"}, {"LevelMultiplier2", "2.5"}}), 55);
        cShipStage::WriteType("Pulser", cShipStage::ShipType(1, {{"MinDamage", "30"}, {"MaxDamage", "30"}}), 58);
        cShipStage::WriteType("Devastator", cShipStage::ShipType(1), 56);
    }

    cShipStage stage;
};
} // namespace

TEST_F(SpecialKindTest, AResourceBasePaysByItsGroupsRankEverySecondTickWhileDeployed)
{
    cGroup& bases = stage.MakeFleet("Mint", stage.Red(), 1);
    bases.SetRank(2);
    auto& base = *KindCast<cResBase>(bases.GetFirstShip());
    stage.StartScenario();
    const float before = stage.Red().m_Money;
    stage.Advance(4);
    EXPECT_FLOAT_EQ(stage.Red().m_Money, before) << "not deployed: the countdown runs, nothing is paid";
    base.SetDeployed(true);
    stage.Advance(4);
    EXPECT_FLOAT_EQ(stage.Red().m_Money, before + 2 * 50 * 2.5f) << "two payments of Money times the rank's factor";
}

TEST_F(SpecialKindTest, ADeployedEMPProbeStrikesEveryEnemyGroupInItsRadarEachSecond)
{
    cGroup& probe = stage.MakeFleet("Pulser", stage.Red(), 1);
    cGroup& near = stage.MakeFleet("Cruiser", stage.Blue(), 2, {1000, 0, 0});
    cGroup& friendly = stage.MakeFleet("Cruiser", stage.Green(), 1, {500, 0, 0});
    cGroup& far = stage.MakeFleet("Cruiser", stage.Blue(), 1, {9000, 0, 0});
    cGameParameters::Get().SpyShipSabotagePodMin = 0;
    cGameParameters::Get().SpyShipSabotagePodMax = 0;
    stage.StartScenario();
    probe.GetFirstShip()->SetDeployed(true);
    // The rank skill's hit points are in the maximum from the start, so that only the pulse changes them.
    for (cGroup* group : {&probe, &near, &friendly, &far})
        group->RecalculateModifiers();
    const float whole = near.GetMaxHP();
    for (int step = 0; step < 40 && near.GetHP() >= whole; ++step)
        stage.Advance(0.05);
    EXPECT_FLOAT_EQ(near.GetHP(), whole - FloatToInt(whole * 0.3f)) << "30 % of its hit points, shared by its ships";
    EXPECT_TRUE(near.IsInBattle());
    EXPECT_FLOAT_EQ(friendly.GetHP(), friendly.GetMaxHP()) << "an ally is spared";
    EXPECT_FLOAT_EQ(far.GetHP(), far.GetMaxHP()) << "beyond the radar";
}

TEST_F(SpecialKindTest, AnEMPPulseRollsForTheGroupsOfTheSolarSystemsListFromItsLastToItsFirst)
{
    stage.AddSolarSystems(2);
    cShipStage::WriteType("Pulser", cShipStage::ShipType(1, {{"MinDamage", "5"}, {"MaxDamage", "95"}}), 58);
    cGroup& probe = stage.MakeFleet("Pulser", stage.Red(), 1);
    cGroup& first = stage.MakeFleet("Cruiser", stage.Blue(), 1, {300, 0, 0});
    cGroup& second = stage.MakeFleet("Cruiser", stage.Blue(), 1, {600, 0, 0});
    cGroup& third = stage.MakeFleet("Cruiser", stage.Blue(), 1, {900, 0, 0});
    cGameParameters::Get().SpyShipSabotagePodMin = 0;
    cGameParameters::Get().SpyShipSabotagePodMax = 0;
    stage.StartScenario();
    cShipStage::JumpAwayAndBack(first, 1);
    ASSERT_EQ(cAIManager::Get().GetListedGroupsOfSystem(0), (std::vector<cGroup*>{&probe, &second, &third, &first}))
        << "the group back from the other system is listed last, the product holder has it before the others";

    const std::vector<int> rolls = cShipStage::NextRolls(23, 3, 5, 95);
    ASSERT_NE(rolls[0], rolls[1]);
    ASSERT_NE(rolls[1], rolls[2]);
    ASSERT_NE(rolls[0], rolls[2]);

    const std::pair<cGroup*, int> struck[] = {{&first, 0}, {&third, 1}, {&second, 2}};
    std::vector<float> whole;
    for (const auto& [group, roll] : struck)
        whole.push_back(group->GetMaxHP());
    KindCast<cEMPProbe>(probe.GetFirstShip())->Pulse();
    for (size_t i = 0; i < std::size(struck); ++i)
    {
        const float lost = FloatToInt(whole[i] / 100 * static_cast<float>(rolls[struck[i].second]));
        EXPECT_FLOAT_EQ(struck[i].first->GetHP(), whole[i] - lost) << "roll " << struck[i].second;
    }
}

TEST_F(SpecialKindTest, ASolarSystemProbeShowsItsAlliesTheOwnersOfTheGroupsThatItsSystemsListHolds)
{
    stage.AddSolarSystems(1);
    cShipStage::WriteType("Seer", cShipStage::ShipType(1), 57);
    cGroup& probe = stage.MakeFleet("Seer", stage.Red(), 1);
    cGroup& stranger = stage.MakeFleet("Cruiser", stage.Blue(), 1, {5000, 0, 0});
    stage.StartScenario();
    probe.GetFirstShip()->SetDeployed(true);
    cSolarSystem& system = *stage.World().m_SolarSystems[0];
    const float& seen = system.m_EmpireSeesEmpireTime.at(stage.Green().m_EmpireID).at(stage.Blue().m_EmpireID);

    cAIManager::Get().RemoveGroup(stranger);
    probe.GetFirstShip()->ControllerRefreshRare();
    EXPECT_EQ(seen, 0) << "a group that the list does not hold is not shown";
    cAIManager::Get().AddGroup(stranger);
    probe.GetFirstShip()->ControllerRefreshRare();
    EXPECT_EQ(seen, 5) << "the ally sees its owner for five seconds";
}

TEST_F(SpecialKindTest, AHiddenOrLandingDevastationProbeDoesNothingOnItsTick)
{
    // A wrecked probe of a penniless owner is scrapped by the ship's tick, which shows whether the tick ran.
    struct cCase
    {
        const char* m_Name;
        bool m_Hidden;
        bool m_Landing;
        bool m_Runs;
    };
    const cCase cases[] = {
        {"visible", false, false, true},
        {"hidden", true, false, false},
        {"landing", false, true, false},
    };
    stage.StartScenario();
    stage.Red().m_Money = 0;
    for (const cCase& c : cases)
    {
        cGroup& group = stage.MakeFleet("Devastator", stage.Red(), 1);
        auto& probe = *KindCast<cDevProbe>(group.GetFirstShip());
        probe.m_HP = 0.5f;
        probe.m_Hidden = c.m_Hidden;
        probe.m_SelfDestroyAndLanding = c.m_Landing;
        probe.ControllerRefreshRare();
        EXPECT_EQ(probe.m_Status != cSpaceEntity::STATUS_ALIVE, c.m_Runs) << c.m_Name;
    }
}

TEST_F(SpecialKindTest, AnInfectorsHitCapturesItsAttackTargetBelowTheLimitAndDestroysItAtTheLimit)
{
    struct sCase
    {
        const char* type;
        bool belowLimit;
        bool captured;
        bool destroyed;
    };
    cShipStage::WriteType("Plague", cShipStage::ShipType(1, {{"OwnerChangeChanche", "1000"}}), 63);
    cShipStage::WriteType("Blank", cShipStage::ShipType(1, {{"OwnerChangeChanche", "0"}}), 63);
    float x = 0;
    for (const sCase& c :
         {sCase{"Plague", true, true, false}, sCase{"Plague", false, false, true}, sCase{"Blank", true, false, false}})
    {
        SCOPED_TRACE(std::string(c.type) + (c.belowLimit ? " below the limit" : " at the limit"));
        x += 5000;
        cGroup& infectors = stage.MakeFleet(c.type, stage.Red(), 1, {x, 0, 0});
        cGroup& victims = stage.MakeFleet("Cruiser", stage.Blue(), 2, {x + 800, 0, 0});
        stage.StartScenario();
        int led = 0;
        for (const cGroup& group : AllProducts<cGroup>())
            led += group.GetOwner() == &stage.Red() && group.GetShipCount() > 0 && group.m_FastSelectionGroup == 1;
        stage.Red().m_MaxShipGroupNr = c.belowLimit ? led + 1 : led;
        infectors.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &victims);
        const int victimsID = victims.GetID();

        KindCast<cInfector>(infectors.GetFirstShip())->Infect();
        auto* after = FindProductByID<cGroup>(victimsID);
        EXPECT_EQ(after && after->GetOwner() == &stage.Red(), c.captured);
        EXPECT_EQ(!after || after->GetShipCount() == 0 || !after->IsAlive(), c.destroyed);
        if (after && !c.destroyed)
        {
            EXPECT_EQ(after->IsInBattle(), c.captured) << "a successful roll marks the target first";
        }
    }
}

TEST_F(SpecialKindTest, ASpaceMonsterLoopsItsFirstAnimation)
{
    cShipStage::WriteType("Beast", cShipStage::ShipType(3), 60);
    cGroup& beasts = stage.MakeFleet("Beast", stage.Red(), 1);
    auto& beast = *KindCast<cSpaceMonster>(beasts.GetFirstShip());
    stage.StartScenario();
    EXPECT_FLOAT_EQ(beast.m_Time, 0);
    stage.Advance(0.1);
    EXPECT_FLOAT_EQ(beast.m_Time, 0) << "a model without animations keeps its pose";

    beast.GetModel()->GetBaseModel()->AddAnimationSection({1000, "swim"});
    stage.Advance(0.1);
    EXPECT_NEAR(beast.m_Time, 300, 0.01) << "3000 units a second";
    stage.Advance(1.25);
    EXPECT_NEAR(beast.m_Time, 50, 0.1) << "300 + 3750 wraps past the length of 1000 four times";
}
