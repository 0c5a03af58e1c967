#include "game/AI/AIGroup.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Testing;

namespace
{
struct GroupComputerPlayer : testing::Test
{
    /// The stage's guns have no invention: each is given numbers of its own.
    static void Arm(const cGroup& group)
    {
        for (const cShip* ship : group.GetMembers())
        {
            cShotParameters& shot = KindCast<cWeaponPod>(ship->GetPods().at(0).get())->m_ShotParameters;
            shot.m_Unset = false;
            shot.m_Range = 1500;
            shot.m_Damage = 10;
            shot.m_Kill = 1;
            shot.m_ReloadTime = 0.5f;
        }
    }

    cGroupStage stage;
};

TEST_F(GroupComputerPlayer, ModesNeedTheirCapabilityAndKeepTheModeToReturnTo)
{
    cAIGroup& ai = *stage.MakeGroup(stage.Red(), {0, 0, 0}, 1).GetAI();
    EXPECT_EQ(ai.m_Mode, GroupModeGuardPos);
    ai.SetAttackMode(AttackModeAggressive);
    EXPECT_EQ(ai.GetModeHandler(), &cAIGroup::GuardPosStepAggressive);

    struct cCase
    {
        int m_From;
        int m_Asked;
        bool* m_Capability;
        int m_Mode;
        int m_OrigMode;
    };
    const cCase cases[] = {
        {GroupModePatrol, GroupModeRefill, nullptr, GroupModeRefill, GroupModePatrol},
        {GroupModePatrol, GroupModeGuardPos, nullptr, GroupModeGuardPos, GroupModeGuardPos},
        {GroupModePatrol, GroupModeAttack, &ai.m_Attack, GroupModePatrol, GroupModePatrol},
        {GroupModeGuardPos, 25, nullptr, GroupModeIdle, GroupModeGuardPos},
    };
    for (const cCase& c : cases)
    {
        ai.m_Attack = true;
        ai.SetMode(c.m_From);
        if (c.m_Capability)
            *c.m_Capability = false;
        ai.m_EscapeTimer = 7;
        ai.SetMode(c.m_Asked);
        EXPECT_EQ(ai.m_Mode, c.m_Mode) << c.m_Asked;
        EXPECT_EQ(ai.m_OrigMode, c.m_OrigMode) << c.m_Asked;
        EXPECT_EQ(ai.m_EscapeTimer, 0) << "any mode change ends an escape";
    }
}

TEST_F(GroupComputerPlayer, AnAttackModeFillsTheHandlersAndTheGuardDistance)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cAIGroup& ai = *group.GetAI();
    ai.SetMode(GroupModeAttack);
    ai.SetAttackMode(AttackModeNormal);
    EXPECT_EQ(ai.GetModeHandler(), &cAIGroup::AttackStepNormal);
    EXPECT_EQ(ai.m_GuardedDistance, group.GetRadarRange());

    ai.m_GuardedDistance = 750;
    ai.SetAttackMode(AttackModeWatchful);
    EXPECT_EQ(ai.GetAttackHandler(), &cAIGroup::AttackStepWatchful);
    EXPECT_EQ(ai.m_GuardedDistance, 750) << "a watchful group guards its weapons' reach, and this one has none";
    ai.SetAttackMode(9);
    EXPECT_EQ(ai.m_AttackMode, AttackModeWatchful);
}

TEST_F(GroupComputerPlayer, APatrolWalksItsRouteByItsModeAndNeverLeavesIt)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cAIGroup& ai = *group.GetAI();
    struct cCase
    {
        int m_PatrolMode;
        int m_Positions;
        bool m_CanGuard;
        std::vector<int> m_Visits;
    };
    const cCase cases[] = {
        {0, 3, true, {0, 1, 2, 1, 0, 1}}, {1, 3, true, {0, 1, 2, 0, 1, 2}}, {2, 3, true, {0, 1, 2}},
        {0, 1, true, {0, 0, 0}},          {2, 2, false, {0, 1, 1, 1}},
    };
    for (const cCase& c : cases)
    {
        ai.m_PatrolPositions.clear();
        for (int k = 0; k < c.m_Positions; ++k)
            ai.AddPatrolPos(0, static_cast<float>(k) * 100, 0, 0);
        ai.m_GuardPos = c.m_CanGuard;
        ai.m_PatrolMode = c.m_PatrolMode;
        ai.m_PatrolNr = 0;
        ai.m_PatrolIrany = false;
        ai.SetMode(GroupModePatrol);
        std::vector<int> visits;
        for (size_t k = 0; k < c.m_Visits.size() && ai.m_Mode == GroupModePatrol; ++k)
        {
            visits.push_back(ai.m_PatrolNr);
            // Every position lies within reach of the group, so each step counts it as reached.
            ai.PatrolStep();
        }
        EXPECT_EQ(visits, c.m_Visits) << c.m_PatrolMode << " " << c.m_Positions;
        if (c.m_PatrolMode == 2 && c.m_CanGuard)
        {
            EXPECT_EQ(ai.m_Mode, GroupModeGuardPos);
            EXPECT_EQ(ai.m_GuardedPos, (tVec3<float>{0, 200, 0}));
        }
    }
}

TEST_F(GroupComputerPlayer, ASavedGroupComesBackWithItsRouteModesAndEscape)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    const int id = group.GetID();
    cAIGroup& ai = *group.GetAI();
    ai.AddPatrolPos(1, 2, 3, 0);
    ai.AddPatrolPos(4, 5, 6, 0);
    ai.m_PatrolMode = 2;
    ai.SetAttackMode(AttackModeNormal);
    ai.SetMode(GroupModePatrol);
    ai.m_EscapeTimer = 7;
    ai.m_GuardedDistance = 1234;

    stage.SaveAndLoad();

    const cGroup* loaded = FindProductByID<cGroup>(id);
    ASSERT_TRUE(loaded && loaded->GetAI());
    const cAIGroup& copy = *loaded->GetAI();
    ASSERT_EQ(copy.m_PatrolPositions.size(), 2u);
    EXPECT_EQ(copy.m_PatrolPositions[1].m_Position, (tVec3<float>{4, 5, 6}));
    EXPECT_EQ(copy.m_PatrolMode, 2);
    EXPECT_EQ(copy.GetModeHandler(), &cAIGroup::PatrolStepNormal);
    EXPECT_EQ(copy.m_EscapeTimer, 7) << "the loaded game goes on as the saved one";
    EXPECT_EQ(copy.m_GuardedDistance, 1234);
}

TEST_F(GroupComputerPlayer, APlayersSpecialGroupKeepsTheHandlersItHadThroughASave)
{
    // A player's group that chose its handlers before a special ship joined it keeps them: only a computer player's
    // group takes its kind's. A new choice from the saved modes would take the kind's.
    struct cCase
    {
        const char* m_Type;
        int m_AttackMode;
        cAIGroup::cHandler m_Mode;
        cAIGroup::cHandler m_Attack;
    };
    const cCase cases[] = {
        {"Colonizer", AttackModeNormal, &cAIGroup::GuardPosStepNormal, &cAIGroup::AttackStepNormal},
        {"MiningBase", AttackModeWatchful, &cAIGroup::GuardPosStepWatchful, &cAIGroup::AttackStepWatchful},
    };
    std::vector<int> ids;
    for (const cCase& c : cases)
    {
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 0);
        group.GetAI()->SetAttackMode(c.m_AttackMode);
        cGroup& carrier = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, c.m_Type);
        cShip* ship = carrier.GetShip(0);
        carrier.RemoveShip(ship);
        group.AddShip(ship);
        ASSERT_EQ(group.GetAI()->GetModeHandler(), c.m_Mode) << c.m_Type;
        ASSERT_EQ(group.GetAI()->GetAttackHandler(), c.m_Attack) << c.m_Type;
        ids.push_back(group.GetID());
    }

    stage.SaveAndLoad();

    for (size_t i = 0; i < ids.size(); ++i)
    {
        const cGroup* loaded = FindProductByID<cGroup>(ids[i]);
        ASSERT_TRUE(loaded && loaded->GetAI() && loaded->GetShipCount() == 1) << cases[i].m_Type;
        EXPECT_EQ(loaded->GetAI()->m_Mode, GroupModeGuardPos) << cases[i].m_Type;
        EXPECT_EQ(loaded->GetAI()->GetModeHandler(), cases[i].m_Mode) << cases[i].m_Type;
        EXPECT_EQ(loaded->GetAI()->GetAttackHandler(), cases[i].m_Attack) << cases[i].m_Type;
    }
}

TEST_F(GroupComputerPlayer, APlayersGroupFightingFromItsPostFightsOnFromItAfterALoad)
{
    cGroup& red = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2, "Gunship");
    cGroup& blue = stage.MakeGroup(stage.Blue(), {2500, 0, 0}, 2, "Gunship");
    Arm(red);
    Arm(blue);
    // The player gave no order: the group's computer player attacks from the post, as its guard handler does.
    red.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &blue);
    const cAIGroup& ai = *red.GetAI();
    ASSERT_FALSE(ai.m_InStoryAIMode);
    const tVec3<float> post = ai.m_GuardedPos;
    const int redID = red.GetID();
    const int blueID = blue.GetID();

    stage.SaveAndLoad();

    const cGroup* loaded = FindProductByID<cGroup>(redID);
    ASSERT_TRUE(loaded && loaded->GetAI());
    EXPECT_EQ(loaded->GetController().m_CommandMode, cGroupController::ATTACK);
    EXPECT_EQ(loaded->GetController().GetAttackTarget(), FindProductByID<cGroup>(blueID));
    const cAIGroup& loadedAI = *loaded->GetAI();
    EXPECT_FALSE(loadedAI.m_InStoryAIMode) << "the attack is not taken for the player's order";
    EXPECT_EQ(loadedAI.m_Mode, GroupModeGuardPos);
    EXPECT_EQ(loadedAI.m_GuardedPos, post);
}

TEST_F(GroupComputerPlayer, TheDifficultyAndTheComputerPlayersSwitchComeBackWithASave)
{
    cGameDataHolder::Get().m_Difficulty = 2;
    cGameDataHolder::Get().m_ReservedTexts = {"kept"};
    ASSERT_TRUE(cGameDataHolder::Get().m_AIControllOff);
    std::filesystem::create_directories("Save/CampaignSave");
    cSaveGame::Get().SaveCampaignFile("Save/CampaignSave/holder.cdat");

    // A load starts from a fresh holder, as a saved game's load does.
    cGameDataHolder::Destroy();
    cSaveGame::Get().LoadCampaignFile("Save/CampaignSave/holder.cdat");

    EXPECT_EQ(cGameDataHolder::Get().m_Difficulty, 2);
    EXPECT_TRUE(cGameDataHolder::Get().m_AIControllOff);
    EXPECT_EQ(cGameDataHolder::Get().m_ReservedTexts, std::vector<CString>{"kept"});
}

// The player's attack order ends an escape. A cautious squad that has got out of the fight attacks; one that is still
// under fire and weak breaks off again at once, and the order comes to nothing.
TEST(GroupEscape, AnAttackOrderEndsAnEscapeAndASquadUnderFireBreaksOffAgain)
{
    for (const bool underFire : {false, true})
    {
        cGroupStage fight;
        cGroup& red = fight.MakeGroup(fight.Red(), {0, 0, 0}, 2, "Gunship");
        cGroup& blue = fight.MakeGroup(fight.Blue(), {1200, 0, 0}, 2, "Gunship");
        cAIGroup& ai = *red.GetAI();
        ai.SetAttackMode(AttackModeWatchful);
        cGameDataHolder::Get().m_AIControllOff = false;
        red.ScriptDamageHP(red.GetMaxHP() * 0.6f, 0, 0, true, nullptr);
        ai.m_EscapeTimer = 100;
        cCommandWithEntityMessage(&red, cGroupController::ATTACK, &blue).Use(Network::LOCAL_SENDER);
        for (int second = 0; second < 3; ++second)
        {
            if (underFire)
                red.NotifyShipAttack();
            fight.Advance(1);
        }
        EXPECT_EQ(red.IsEscaping(), underFire);
        EXPECT_EQ(red.GetController().GetAttackTarget() == &blue, !underFire);
    }
}

TEST_F(GroupComputerPlayer, TwoEmpiresAtWarFightOnTheirOwn)
{
    cGroup& red = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2, "Gunship");
    cGroup& blue = stage.MakeGroup(stage.Blue(), {2500, 0, 0}, 2, "Gunship");
    for (cGroup* group : {&red, &blue})
    {
        Arm(*group);
        cAIManager::Get().AddGroup(*group);
    }
    cGameDataHolder::Get().m_AIControllOff = false;
    ASSERT_EQ(red.GetController().m_CommandMode, cGroupController::STOP);

    stage.Advance(10);

    EXPECT_EQ(red.GetController().GetAttackTarget(), &blue);
    EXPECT_EQ(blue.GetController().GetAttackTarget(), &red);
    EXPECT_TRUE(red.GetController().m_TargetEntityCannonArray.Contains(&blue));
    EXPECT_EQ(red.GetAI()->m_Mode, GroupModeGuardPos) << "it fights from its post";
}
} // namespace

namespace
{
TEST_F(GroupComputerPlayer, SpecialShipsKeepTheirDutiesWhateverModeTheyAreGiven)
{
    struct cCase
    {
        const char* m_Type;
        bool m_Computer;
        int m_Asked;
        int m_Mode;
        cAIGroup::cHandler m_Handler;
    };
    const cCase cases[] = {
        {"Kamikaze", true, GroupModeGuardPos, GroupModeAttack, &cAIGroup::KamikazeAttack},
        {"Kamikaze", false, GroupModeGuardPos, GroupModeGuardPos, &cAIGroup::GuardPosStepAggressive},
        {"Colonizer", true, GroupModeSignalJumpNode, GroupModeIdle, &cAIGroup::IdleModeStep},
        {"Colonizer", true, GroupModeIdle, GroupModeColonize, &cAIGroup::Colonize},
        {"MiningBase", true, 25, 25, &cAIGroup::MineAsteroids},
    };
    for (const cCase& c : cases)
    {
        cGroup& group = stage.MakeGroup(c.m_Computer ? stage.Blue() : stage.Red(), {0, 0, 0}, 1, c.m_Type);
        cAIGroup& ai = *group.GetAI();
        ai.m_Attack = false;
        ai.SetAttackMode(AttackModeAggressive);
        ai.SetMode(c.m_Asked);
        EXPECT_EQ(ai.m_Mode, c.m_Mode) << c.m_Type << " " << c.m_Asked;
        EXPECT_EQ(ai.GetModeHandler(), c.m_Handler) << c.m_Type << " " << c.m_Asked;
        if (std::string_view(c.m_Type) == "Kamikaze")
        {
            EXPECT_EQ(ai.GetAttackHandler(), &cAIGroup::KamikazeAttack) << "whoever leads it";
        }
        group.DeleteSelf();
    }
}

TEST_F(GroupComputerPlayer, AKamikazeGoesForTheEnemyInSightAndAMiningBaseWithoutWorkIsGivenUp)
{
    cGroup& kamikaze = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Kamikaze");
    cGroup& miner = stage.MakeGroup(stage.Blue(), {0, 3000, 0}, 1, "MiningBase");
    cAIGroup& ai = *kamikaze.GetAI();
    cAIManager::Get().AddGroup(kamikaze);
    ai.KamikazeAttack();
    EXPECT_TRUE(ai.m_TargetSeek) << "nothing to hunt: the seek stays open";

    cGroup& enemy = stage.MakeGroup(stage.Red(), {2000, 0, 0}, 1);
    cAIManager::Get().AddGroup(enemy);
    enemy.SetVisibleTo(&stage.Blue(), true);
    ai.KamikazeAttack();
    EXPECT_EQ(kamikaze.GetController().m_CommandMode, cGroupController::ATTACK);
    EXPECT_EQ(kamikaze.GetController().m_TargetEntity, &enemy);
    EXPECT_FALSE(ai.m_TargetSeek);

    miner.GetAI()->MineAsteroids();
    EXPECT_TRUE(miner.GetAI()->m_ThisGroupMustDie) << "no asteroid here, and no jump node to one";
}

TEST_F(GroupComputerPlayer, AMiningBaseDeploysOnTheNearestFreeAsteroidAndLeavesItOnceItIsEmpty)
{
    cGroup& miner = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "MiningBase");
    auto& taken = *KindCast<cMineableAsteroid>(&stage.MakeAsteroid({1000, 0, 0}));
    auto& empty = *KindCast<cMineableAsteroid>(&stage.MakeAsteroid({1500, 0, 0}));
    auto& free = *KindCast<cMineableAsteroid>(&stage.MakeAsteroid({2500, 0, 0}));
    auto& farther = *KindCast<cMineableAsteroid>(&stage.MakeAsteroid({5000, 0, 0}));
    taken.m_Occupied = true;
    empty.m_Capacity = 0;
    cAIGroup& ai = *miner.GetAI();
    ai.MineAsteroids();
    EXPECT_EQ(miner.GetController().m_CommandMode, cGroupController::MINING_STATION_DEPLOY);
    EXPECT_EQ(miner.GetController().m_TargetEntity, &free) << "the nearest that is neither taken nor empty";
    EXPECT_FALSE(ai.m_ThisGroupMustDie);

    ASSERT_TRUE(stage.AdvanceUntil(120, [&] { return miner.m_Deployed; }));
    ASSERT_EQ(miner.GetDeployedTarget(), &free);
    free.m_Capacity = 1;
    ai.MineAsteroids();
    EXPECT_TRUE(miner.m_Deployed) << "while anything is left it stays";
    free.m_Capacity = 0;
    ai.MineAsteroids();
    EXPECT_FALSE(miner.m_Deployed);
    EXPECT_EQ(miner.GetController().m_CommandMode, cGroupController::STOP);
    ai.MineAsteroids();
    EXPECT_EQ(miner.GetController().m_TargetEntity, &farther) << "and goes on to the next";
}

TEST_F(GroupComputerPlayer, AnArrivalDeploysTheGroupAndEndsEveryArrivalSubscription)
{
    cGroup& base = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "MiningBase");
    cAIGroup& ai = *base.GetAI();
    const auto arrivals = [&] {
        int count = 0;
        for (const auto& event : base.GetEvents().GetEvents())
            count += !event->m_Removed && event->m_ID == ENTITY_EVENT_ARRIVED &&
                     event->Calls(&ai, cEventFunction::Of<&cAIGroup::OnTargetArrived>());
        return count;
    };
    ai.SSProbeMission();
    ai.SSProbeMission();
    EXPECT_EQ(arrivals(), 1) << "a second order to move adds no second subscription";
    EXPECT_EQ(base.GetController().GetMoveTargetPos(), (tVec3<float>{0, 0, 20000}));

    base.GetEvents().Fire(ENTITY_EVENT_ARRIVED);
    EXPECT_EQ(arrivals(), 0);
    EXPECT_TRUE(base.m_Deployed);
}

TEST_F(GroupComputerPlayer, AProbeKeepsToOneOfTwoEnemyPlanetsUntilItArrivesAndDeploys)
{
    // A devastation probe and a probe of no strike of its own, each a fighter of its class.
    std::string fighter = ReadFile("game_inf/bases/Fighter.inf");
    fighter.replace(fighter.find("[Fighter]"), 9, "[Devastator]");
    fighter.replace(fighter.find("ClassID = 51"), 12, "ClassID = 56");
    WriteFile("game_inf/bases/Devastator.inf", fighter);
    std::vector<cSolarSystem*>& systems = stage.GetWorld().m_SolarSystems;
    systems.assign(1, KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release()));
    systems[0]->SetSolarSystemID(0);
    for (const float x : {20000.0f, -20000.0f})
        stage.MakePlanet({x, 0, 0}, 1000).SetOwner(&stage.Red());
    cAIManager::Get().Rebuild();

    struct cCase
    {
        const char* m_Type;
        void (cAIGroup::*m_Mission)();
    };
    for (const cCase& c : {cCase{"Devastator", &cAIGroup::DevProbeMission}, cCase{"Fighter", &cAIGroup::ProbeMission}})
    {
        cGroup& probe = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, c.m_Type);
        cAIGroup& ai = *probe.GetAI();
        (ai.*c.m_Mission)();
        ASSERT_EQ(probe.GetController().m_CommandMode, cGroupController::MOVE) << c.m_Type;
        const tVec3<float> goal = probe.GetController().GetMoveTargetPos();
        // Each run would draw between the two planets again; on its way the probe keeps the first.
        for (int run = 0; run < 20; ++run)
            (ai.*c.m_Mission)();
        EXPECT_EQ(probe.GetController().GetMoveTargetPos(), goal) << c.m_Type;

        probe.GetEvents().Fire(ENTITY_EVENT_ARRIVED);
        EXPECT_TRUE(probe.m_Deployed) << c.m_Type;
        probe.DeleteSelf();
    }
}
} // namespace

namespace
{
TEST_F(GroupComputerPlayer, ADeployedDevastationProbeIsGivenUpWhenMoreThanTwoGroupsAreNearCountingItsOwn)
{
    std::string fighter = ReadFile("game_inf/bases/Fighter.inf");
    fighter.replace(fighter.find("[Fighter]"), 9, "[Devastator]");
    fighter.replace(fighter.find("ClassID = 51"), 12, "ClassID = 56");
    WriteFile("game_inf/bases/Devastator.inf", fighter);
    std::vector<cSolarSystem*>& systems = stage.GetWorld().m_SolarSystems;
    systems.assign(1, KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release()));
    systems[0]->SetSolarSystemID(0);

    struct cCase
    {
        int m_Near;  // other groups within the guarded distance, of either empire
        bool m_Dies; // the probe's own group is the third of the crowd
    };
    for (const cCase& c : {cCase{0, false}, cCase{1, false}, cCase{2, true}})
    {
        cGroup& probe = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Devastator");
        std::vector<cGroup*> others;
        for (int i = 0; i < c.m_Near; ++i)
            others.push_back(&stage.MakeGroup(i == 0 ? stage.Red() : stage.Blue(), {300.0f * (i + 1), 0, 0}, 1));
        others.push_back(&stage.MakeGroup(stage.Red(), {0, 5000, 0}, 1)); // beyond the distance
        cAIManager::Get().Rebuild();
        cAIGroup& ai = *probe.GetAI();
        ai.m_GuardedDistance = 1000;
        probe.m_Deployed = true;
        ai.DevProbeMission();
        EXPECT_EQ(ai.m_ThisGroupMustDie, c.m_Dies) << c.m_Near << " near";
        for (cGroup* other : others)
            other->DeleteSelf();
        probe.DeleteSelf();
    }
}

TEST_F(GroupComputerPlayer, AGroupThatMustDieIsScrappedForItsWorthWhereADevastationProbeGoesOff)
{
    std::string fighter = ReadFile("game_inf/bases/Fighter.inf");
    fighter.replace(fighter.find("[Fighter]"), 9, "[Devastator]");
    fighter.replace(fighter.find("ClassID = 51"), 12, "ClassID = 56");
    WriteFile("game_inf/bases/Devastator.inf", fighter);
    stage.Blue().SetEmpireState(EMPIRE_STATE_COMPUTER);

    for (const char* type : {"Fighter", "Devastator"})
    {
        const bool probe = std::string_view(type) == "Devastator";
        cGroup& doomed = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 2, type);
        stage.GiveWorth(doomed, 1000);
        const int id = doomed.GetID();
        const float worth = doomed.GetValue();
        const float income = stage.Blue().m_NewIncome;
        ASSERT_GT(worth, 0);
        doomed.GetAI()->m_ThisGroupMustDie = true;
        cLogCapture multiLog(MultiLog);
        doomed.GetAI()->RareRefresh();
        const std::string text = multiLog.GetText();
        EXPECT_EQ(text.find("AddMoney --- cAIGroup::RareRefresh\n") != std::string::npos, !probe) << type;
        // A probe that goes off is not scuttled for its worth either.
        EXPECT_FLOAT_EQ(stage.Blue().m_NewIncome, probe ? income : income + worth * stage.Blue().m_DifficultyTAX)
            << type;
        // The probe's end is an order to every machine, which a game of one player carries out at once.
        EXPECT_EQ(text.find("cGroupDestructMessage::Use\n") != std::string::npos, probe) << type;
        const cGroup* left = FindProductByID<cGroup>(id);
        EXPECT_EQ(left ? left->GetShipCount() : 0, 0) << type;
    }
}

TEST_F(GroupComputerPlayer, AnEscapeLeadsToTheLastListedOwnMilitaryBaseAndToTheNextOneWhenItDies)
{
    stage.Red().SetRelation(stage.Blue(), RELATION_ALLIANCE, true);
    stage.Blue().SetRelation(stage.Red(), RELATION_ALLIANCE, true);
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    const auto makeBase = [&](cEmpire& owner, float x) -> cGroup& {
        cGroup& base = stage.MakeGroup(owner, {x, 0, 0}, 1);
        base.m_MilitaryBase = true;
        return base;
    };
    cGroup& first = makeBase(stage.Red(), 1000);
    cGroup& second = makeBase(stage.Red(), 2000);
    makeBase(stage.Blue(), 3000);
    stage.MakeGroup(stage.Red(), {4000, 0, 0}, 1);
    cAIGroup& ai = *group.GetAI();

    ai.OnEscapeTargetGroupDeath();
    EXPECT_EQ(ai.m_EscapeTargetGroup, &second) << "an ally's base, listed later, is no refuge";
    second.DeleteSelf();
    EXPECT_EQ(ai.m_EscapeTargetGroup, &first) << "the base's death chooses the next one";
    first.DeleteSelf();
    EXPECT_EQ(ai.m_EscapeTargetGroup, nullptr);
}

TEST_F(GroupComputerPlayer, ADeployedMilitaryBaseSeeksANewPostOnlyWhileWholeAndOutOfCombat)
{
    for (const bool damaged : {false, true})
    {
        cGroup& base = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
        base.m_MilitaryBase = true;
        base.m_Deployed = true;
        if (damaged)
            base.GetShip(0)->m_HP = base.GetShip(0)->GetMaxHP() / 2;
        cAIGroup& ai = *base.GetAI();
        ai.m_TargetSeek = false;
        // One run in about ten starts a seek; with nowhere to go here, it stays open once started.
        for (int run = 0; run < 200 && !ai.m_TargetSeek; ++run)
            ai.MilitaryBaseMode();
        EXPECT_EQ(ai.m_TargetSeek, !damaged) << (damaged ? "damaged" : "whole");
        base.DeleteSelf();
    }
}

TEST_F(GroupComputerPlayer, AFightingGroupKeepsANewTargetOnlyWhereSortingGivesItRoomInItsList)
{
    struct cCase
    {
        int m_ClassSize;
        std::vector<int> m_Listed; ///< Class sizes of the enemies already in the cannon list, in its order.
        int m_New;                 ///< Class size of the enemy found.
        bool m_Story;
        std::vector<int> m_After; ///< The list after the attack handler: indices into m_Listed, -1 the new enemy.
    };
    const cCase cases[] = {
        {1, {2}, 2, false, {0}},           {2, {2}, 2, false, {0, -1}},   {2, {3, 3}, 1, false, {0, -1}},
        {2, {1, 1}, 3, false, {0, 1}},     {1, {2, 2}, 2, false, {0, 1}}, {2, {3, 3}, 1, true, {0, 1}},
        {3, {2, 2}, 2, false, {0, 1, -1}},
    };
    for (const cCase& c : cases)
    {
        cGroup& hunter = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
        Arm(hunter);
        hunter.m_ClassSize = c.m_ClassSize;
        std::vector<cGroup*> listed;
        for (size_t i = 0; i < c.m_Listed.size(); ++i)
            listed.push_back(&stage.MakeGroup(stage.Red(), {0, 300.0f * static_cast<float>(i + 1), 0}, 1));
        cGroup& found = stage.MakeGroup(stage.Red(), {0, -300, 0}, 1);
        std::vector<cGroup*> all = listed;
        all.push_back(&hunter);
        all.push_back(&found);
        for (cGroup* group : all)
            cAIManager::Get().AddGroup(*group);
        // The groups' slow tick fills their lists of enemies in sight; the computer player stays off meanwhile.
        stage.Advance(2.5);
        cGroupController& controller = hunter.GetController();
        for (size_t i = 0; i < listed.size(); ++i)
        {
            listed[i]->m_ClassSize = c.m_Listed[i];
            controller.AddTargetEntityCannon(listed[i]);
        }
        found.m_ClassSize = c.m_New;
        controller.m_CommandMode = cGroupController::ATTACK;
        hunter.GetAI()->m_InStoryAIMode = c.m_Story;

        hunter.GetAI()->AggressiveAttack();

        std::vector<cSpaceEntity*> expected;
        for (int index : c.m_After)
            expected.push_back(index < 0 ? &found : listed[index]);
        const tArray<cSpaceEntity*>& list = controller.m_TargetEntityCannonArray;
        EXPECT_EQ(std::vector<cSpaceEntity*>(list.begin(), list.end()), expected) << c.m_ClassSize << " " << c.m_New;
        int subscriptions = 0;
        for (const auto& event : found.GetEvents().GetEvents())
            subscriptions +=
                !event->m_Removed &&
                event->Calls(&controller, cEventFunction::Of<&cGroupController::OnRemoveTargetEntityCannon>());
        EXPECT_EQ(subscriptions, list.Contains(&found) ? 1 : 0) << c.m_ClassSize << " " << c.m_New;
        for (cGroup* group : all)
            group->DeleteSelf();
    }
}
} // namespace

// A colony ship takes a planet of its system, or goes through a jump node towards one; with no planet left to settle
// anywhere it is given up, where it had gone through the node and back for ever and kept its empire from defeat.
TEST_F(GroupComputerPlayer, AColonyShipWithNoPlanetLeftToSettleIsGivenUpInsteadOfJumpingForEver)
{
    const auto [here, there] = stage.MakeJumpNodes({4000, 0, 0}, 2, {0, 0, 0});
    std::vector<cSolarSystem*>& systems = stage.GetWorld().m_SolarSystems;
    systems.assign(cGroupStage::HYPERSPACE + 1, nullptr);
    for (const int id : {0, 2})
    {
        systems[id] = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        systems[id]->SetSolarSystemID(id);
    }
    systems[cGroupStage::HYPERSPACE] = ProductsNamed<cSolarSystem>("HyperSpace").First();
    stage.Red().SetEmpireState(EMPIRE_STATE_COMPUTER);
    cGroup& coloniser = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Colonizer");
    ASSERT_TRUE(coloniser.m_Colonization);
    cAIManager::Get().Rebuild();
    cAIGroup& ai = *coloniser.GetAI();

    ai.Colonize();
    EXPECT_NE(coloniser.GetController().m_CommandMode, cGroupController::JUMP);
    EXPECT_TRUE(ai.m_ThisGroupMustDie) << "nothing to settle here, beyond the node or anywhere";

    ai.m_ThisGroupMustDie = false;
    cPlanet& colony = stage.MakeColony({8000, 0, 0});
    colony.SetSolarSystem(2);
    cAIManager::Get().Rebuild();
    ai.Colonize();
    EXPECT_EQ(coloniser.GetController().m_CommandMode, cGroupController::JUMP);
    EXPECT_EQ(coloniser.GetController().m_TargetEntity, here) << "towards the planet beyond the node";
    EXPECT_FALSE(ai.m_ThisGroupMustDie);
}

// The threat that an escort's step finds to the entity it guards is the tick's threat: the step answers it, and the
// tick's last reaction answers it again, which takes in a second attacker at once.
TEST_F(GroupComputerPlayer, AThreatToTheGuardedGroupIsAnsweredByTheEscortsStepAndAgainAtTheEndOfTheTick)
{
    cGroup& guarded = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cGroup& escort = stage.MakeGroup(stage.Blue(), {0, 0, 500}, 1, "Gunship");
    cGroup& first = stage.MakeGroup(stage.Red(), {1500, 0, 0}, 1, "Gunship");
    cGroup& second = stage.MakeGroup(stage.Red(), {-1500, 0, 0}, 1, "Gunship");
    for (cGroup* group : {&guarded, &escort, &first, &second})
    {
        Arm(*group);
        cAIManager::Get().AddGroup(*group);
    }
    for (cGroup* attacker : {&first, &second})
        attacker->GetController().ExecuteEntityCommand(cGroupController::ATTACK, &guarded);
    stage.Advance(1); // the escort's sight finds the attackers
    cGameDataHolder::Get().m_AIControllOff = false;
    cAIGroup& ai = *escort.GetAI();
    ai.SetAttackMode(AttackModeAggressive);
    ai.SetGuardedEntity(&guarded);
    ai.SetMode(GroupModeGuardEntity);
    ai.m_InStoryAIMode = false;
    ai.m_GuardedEntityOffset = {0, 0, 500};
    const cGroupController& controller = escort.GetController();
    ASSERT_EQ(controller.m_CommandMode, cGroupController::STOP);

    ai.Refresh();

    EXPECT_EQ(controller.m_CommandMode, cGroupController::ATTACK);
    for (const cGroup* attacker : {&first, &second})
        EXPECT_TRUE(controller.m_TargetEntityCannonArray.Contains(attacker) ||
                    controller.m_TargetEntityTurretArray.Contains(attacker) ||
                    controller.m_TargetEntityBlasterArray.Contains(attacker))
            << (attacker == &first ? "the first attacker" : "the second");
}
