#include "game/AI/AIFleet.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Testing;

namespace
{
struct FleetComputerPlayer : testing::Test
{
    FleetComputerPlayer()
    {
        m_Empire.reset(new cAIEmpire);
        m_Empire->SetOwnerEmpire(&stage.Blue());
        m_Empire->AssignNewID();
    }

    tProductPtr<cAIFleet> MakeFleet() const { return tProductPtr<cAIFleet>(new cAIFleet(m_Empire.get())); }
    /// A started fleet of a computer player that runs, on the hard difficulty.
    tProductPtr<cAIFleet> MakeRunningFleet() const
    {
        cGameDataHolder::Get().m_AIControllOff = false;
        cGameDataHolder::Get().m_Difficulty = 2;
        tProductPtr<cAIFleet> fleet = MakeFleet();
        fleet->Start();
        return fleet;
    }

    /// The stage's system 0 and a system 2, joined by a pair of jump nodes, and the hyperspace between them.
    std::pair<cJumpNode*, cJumpNode*> MakeTwoSystems(const tVec3<float>& node = {4000, 0, 0})
    {
        const auto nodes = stage.MakeJumpNodes(node, 2, {0, 0, 0});
        std::vector<cSolarSystem*>& systems = stage.GetWorld().m_SolarSystems;
        systems.assign(cGroupStage::HYPERSPACE + 1, nullptr);
        for (const int id : {0, 2})
        {
            systems[id] = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
            systems[id]->SetSolarSystemID(id);
        }
        systems[cGroupStage::HYPERSPACE] = ProductsNamed<cSolarSystem>("HyperSpace").First();
        return nodes;
    }

    /// A group whose ships have identifiers, as a jump node tells the groups that it carries by them.
    cGroup& MakeNamedGroup(const CString& name, int ships)
    {
        cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, ships);
        group.SetStringID(name);
        for (int i = 0; i < group.GetShipCount(); ++i)
            group.GetShip(i)->SetStringID(name + "_" + ToString(i));
        return group;
    }

    /// The spy missions' file with the one mission, for one target kind (1 an enemy planet, 3 an enemy group).
    static void WriteSpyMission(const std::string& id, const std::string& name, int targetType)
    {
        Testing::WriteFile(cSpyMissionServer::FILE_NAME,
                           "[" + id + "]\n{\n    [Name] { english = \"" + name +
                               "\" }\n    TargetType = " + std::to_string(targetType) +
                               "\n    SucceedXP = 5\n    FailedXP = 1\n    Time = 90\n    MissionTime = 60\n"
                               "    MinRank = 1\n    MaxRank = 5\n    MinChancePercentage = 30\n"
                               "    MaxChancePercentage = 80\n    Infinite = 0\n    SpecialCheck = 0\n"
                               "    CounterInfGet = 0\n}\n");
        cSpyMissionServer::Destroy();
    }

    /// Lists the group again, as an owner change does: its solar system's list then holds it last, while the product
    /// holder keeps its place.
    static void Relist(cGroup& group)
    {
        cAIManager::Get().RemoveGroup(group);
        cAIManager::Get().AddGroup(group);
    }

    cGroupStage stage;
    tProductPtr<cAIEmpire> m_Empire;
};
} // namespace

TEST_F(FleetComputerPlayer, ModesAreKeptAsTheMachineAllows)
{
    tProductPtr<cAIFleet> fleet = MakeFleet();
    const std::pair<int, int> cases[] = {
        {1, cAIFleet::MODE_ATTACK}, {2, cAIFleet::MODE_ATTACK}, {cAIFleet::MODE_SCOUT, cAIFleet::MODE_SCOUT},
        {9, cAIFleet::MODE_SCOUT},  {-1, cAIFleet::MODE_SCOUT}, {cAIFleet::MODE_HOLD, cAIFleet::MODE_HOLD}};
    for (const auto& [asked, kept] : cases)
    {
        fleet->SetMode(asked);
        EXPECT_EQ(fleet->m_Mode, kept) << asked;
    }
    EXPECT_TRUE(fleet->m_Scout) << "the scout mode marks the fleet";

    fleet->SetAttackMode(cAIFleet::ATTACK_RAID);
    EXPECT_TRUE(fleet->m_Diverzans);
    fleet->SetAttackMode(7);
    EXPECT_EQ(fleet->m_AttackMode, cAIFleet::ATTACK_RAID);
}

TEST_F(FleetComputerPlayer, TheWaitBeforeTheFirstAttackIsCountedInTheTicksOfTheDifficulty)
{
    const std::pair<int, int> cases[] = {{0, 2}, {1, 12}, {2, 25}};
    for (const auto& [difficulty, ticks] : cases)
    {
        cGameDataHolder::Get().m_Difficulty = difficulty;
        tProductPtr<cAIFleet> fleet = MakeFleet();
        fleet->m_AIWaitTimeBeforeFirstAttack = 25;
        fleet->Start();
        EXPECT_EQ(fleet->m_AIWaitTimeBeforeFirstAttack, ticks) << difficulty;
        EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_ATTACK);
        fleet->Startup();
        EXPECT_EQ(fleet->m_AIWaitTimeBeforeFirstAttack, ticks) << "a load does not divide again";
    }
}

TEST_F(FleetComputerPlayer, MembersSetTheRadiusAndTheFlagshipAndLeaveInPlace)
{
    tProductPtr<cAIFleet> fleet = MakeFleet();
    cGroup& small = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& large = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1);
    cGroup& middle = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1);
    small.m_ClassSize = 1;
    large.m_ClassSize = 3;
    middle.m_ClassSize = 3;
    large.GetFirstShip()->m_MaxWeaponReachSq = 9000000;
    for (cGroup* group : {&small, &large, &middle})
        fleet->AddGroup(group->GetAI());
    EXPECT_EQ(fleet->m_GuardedDistance, 3000);
    EXPECT_EQ(fleet->m_ScoutDistance, 1500);
    EXPECT_EQ(fleet->m_FlagShip, &large) << "an equal class size keeps the flagship it has";
    EXPECT_EQ(middle.GetAI()->m_Fleet, fleet.get());

    fleet->RemoveGroup(small.GetAI());
    ASSERT_EQ(fleet->m_AIGroupsArray.size(), 2u);
    EXPECT_EQ(fleet->m_AIGroupsArray[0], middle.GetAI()) << "the last member moves into the gap";
    fleet->RemoveGroup(large.GetAI());
    EXPECT_EQ(fleet->m_FlagShip, &middle);
    EXPECT_EQ(fleet->m_GuardedDistance, 2000);

    const int id = middle.GetID();
    middle.DeleteSelf();
    ASSERT_EQ(FindProductByID<cGroup>(id), nullptr);
    EXPECT_TRUE(fleet->m_AIGroupsArray.empty()) << "a member that dies leaves the fleet";
}

TEST_F(FleetComputerPlayer, AFleetAttacksAtOnceWhenOneOfItsGroupsIsAttacked)
{
    tProductPtr<cAIFleet> fleet = MakeRunningFleet();
    cGroup& own = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& enemy = stage.MakeGroup(stage.Red(), {800, 0, 0}, 1);
    fleet->AddGroup(own.GetAI());
    fleet->m_AIWaitTimeBeforeFirstAttack = 500;

    fleet->Refresh();
    EXPECT_EQ(fleet->m_AIWaitTimeBeforeFirstAttack, 499);
    EXPECT_EQ(fleet->m_SeenEnemy, &enemy) << "an enemy near is seen";

    enemy.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &own);
    ASSERT_EQ(enemy.GetController().m_CommandMode, cGroupController::ATTACK);
    fleet->Refresh();
    EXPECT_EQ(fleet->m_AIWaitTimeBeforeFirstAttack, 0) << "an attack ends the wait";
    EXPECT_TRUE(fleet->m_FormationComplet);
}

TEST_F(FleetComputerPlayer, TheEnemySeenIsTheLastThatTheSolarSystemsListHolds)
{
    tProductPtr<cAIFleet> fleet = MakeRunningFleet();
    cGroup& own = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& first = stage.MakeGroup(stage.Red(), {800, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(stage.Red(), {1600, 0, 0}, 1);
    fleet->AddGroup(own.GetAI());
    Relist(first);
    ASSERT_EQ(cAIManager::Get().GetListedGroupsOfSystem(0), (std::vector<cGroup*>{&own, &second, &first}));

    fleet->Refresh();
    EXPECT_EQ(fleet->m_SeenEnemy, &first) << "the list is walked from its first entry, and the last enemy stays";
}

TEST_F(FleetComputerPlayer, ARaidOffersItsTargetsFromTheLastGroupOfTheSolarSystemsListToTheFirst)
{
    tProductPtr<cAIFleet> fleet = MakeRunningFleet();
    fleet->SetAttackMode(cAIFleet::ATTACK_RAID);
    cGroup& raider = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& first = stage.MakeGroup(stage.Red(), {3000, 0, 0}, 1, "Transport");
    cGroup& second = stage.MakeGroup(stage.Red(), {6000, 0, 0}, 1, "Transport");
    fleet->AddGroup(raider.GetAI());
    Relist(first);
    ASSERT_EQ(cAIManager::Get().GetListedGroupsOfSystem(0), (std::vector<cGroup*>{&raider, &second, &first}));

    // Offered first, the group back in the list is taken at once; the other replaces it when its draw is at most its
    // weight, 60 of the 120 offered.
    constexpr int CHANNEL = 21;
    RandomSeedChannel(CHANNEL, 4711);
    const int32_t state = RandomGetState(CHANNEL);
    Random(CHANNEL, 1, 60);
    cGroup* const taken = Random(CHANNEL, 1, 120) <= 60 ? &second : &first;
    RandomSetState(CHANNEL, state);

    fleet->DiverzansAttackMode();
    EXPECT_EQ(fleet->m_GuardedEntity, taken);
}

TEST_F(FleetComputerPlayer, AMineLayerTakesTheOwnResourceBaseNearestTheFrontOfTheSolarSystemsList)
{
    std::string base = ReadFile("game_inf/bases/Fighter.inf");
    base.replace(base.find("[Fighter]"), 9, "[Mint]");
    base.replace(base.find("ClassID = 51"), 12, "ClassID = 55");
    WriteFile("game_inf/bases/Mint.inf", base);
    tProductPtr<cAIFleet> fleet = MakeFleet();
    cGroup& layer = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    fleet->AddGroup(layer.GetAI());
    cGroup& first = stage.MakeGroup(stage.Blue(), {20000, 0, 0}, 1, "Mint");
    cGroup& second = stage.MakeGroup(stage.Blue(), {30000, 0, 0}, 1, "Mint");
    Relist(first);
    ASSERT_EQ(cAIManager::Get().GetListedGroupsOfSystem(0), (std::vector<cGroup*>{&layer, &second, &first}));

    fleet->DeployMine();
    EXPECT_EQ(fleet->m_GuardedEntity, &second);
}

TEST_F(FleetComputerPlayer, AMineLayerMinesAnOwnPlanetUnderAttackAndWithdrawsUnderFire)
{
    tProductPtr<cAIFleet> fleet = MakeFleet();
    cGroup& layer = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    fleet->AddGroup(layer.GetAI());
    cPlanet& calm = stage.MakePlanet({30000, 0, 0}, 1000);
    cPlanet& attacked = stage.MakePlanet({20000, 0, 0}, 1000);
    for (cPlanet* planet : {&calm, &attacked})
        planet->SetOwner(&stage.Blue());
    attacked.m_InBattleTime = 10;
    // A formation's pace, as the fleet's other modes leave it, does not hold on the way to the mines.
    const float ownSpeed = layer.GetMaxSpeed();
    ASSERT_GT(ownSpeed, 0);
    layer.SetMaxSpeed(ownSpeed / 2);
    fleet->DeployMine();
    EXPECT_EQ(fleet->m_GuardedEntity, &attacked) << "an own planet is mined only while it is attacked";
    EXPECT_EQ(fleet->m_GuardedPos, (tVec3<float>{20000, 0, -500}));
    EXPECT_EQ(layer.GetController().m_CommandMode, cGroupController::MOVE);
    EXPECT_EQ(layer.GetMaxSpeed(), ownSpeed);

    layer.m_InBattleTime = 10;
    layer.SetMaxSpeed(ownSpeed / 2);
    fleet->DeployMine();
    EXPECT_EQ(layer.GetMaxSpeed(), ownSpeed) << "nor on the withdrawal";
    EXPECT_EQ(fleet->m_GuardedEntity, nullptr);
    EXPECT_EQ(fleet->m_GuardedPos, (tVec3<float>{0, 0, -20000}));
    EXPECT_TRUE(layer.m_DeployMinesMode) << "the mines stay where the group stood";
    layer.GetController().ExecuteCommand(cGroupController::STOP);
    fleet->DeployMine();
    EXPECT_EQ(layer.GetController().m_CommandMode, cGroupController::STOP) << "one withdrawal while the fire lasts";
}

TEST_F(FleetComputerPlayer, ASpyFleetWithoutAMissionItMayTakeMovesOn)
{
    tProductPtr<cAIFleet> fleet = MakeFleet();
    cGroup& spies = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Spy");
    fleet->AddGroup(spies.GetAI());
    fleet->SetMode(cAIFleet::MODE_ATTACK);
    EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_SPY) << "a fleet led by a spy spies";
    cGameDataHolder::Get().m_Difficulty = 0;
    m_Empire->m_SpyMissionSuggestions.push_back({.m_Name = "unknown mission"});
    fleet->InSpyMode();
    EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_JUMP);
}

// A spy whose mission is over, with nothing that marks it free: the roll of a mission that ends failed, or the target
// changed hands and ended the mission while the group still stands at spying.
TEST_F(FleetComputerPlayer, ASpyWhoseMissionIsOverIsGivenTheNextOne)
{
    WriteSpyMission("ACQUIRE_EMPIRE_INFORMATION", "Empire information", 1);
    cGameDataHolder::Get().m_Difficulty = 0;
    m_Empire->m_SpyMissionSuggestions.push_back({.m_Name = "ACQUIRE_EMPIRE_INFORMATION", .m_Priority = 1});
    const std::pair<const char*, std::function<void(cSpy&)>> cases[] = {
        {"the roll failed", [](cSpy& spy) { spy.m_RemainingTime = 0; }},
        {"the target was lost", [](cSpy& spy) { spy.StopMission(); }},
    };
    cPlanet& enemy = stage.MakePlanet({3000, 0, 0}, 1000);
    enemy.SetOwner(&stage.Red());
    for (const auto& [name, end] : cases)
    {
        SCOPED_TRACE(name);
        tProductPtr<cAIFleet> fleet = MakeFleet();
        cGroup& spies = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Spy");
        fleet->AddGroup(spies.GetAI());
        fleet->SetMode(cAIFleet::MODE_ATTACK);
        auto* spy = KindCast<cSpy>(spies.GetFirstShip());
        ASSERT_NE(spy, nullptr);

        fleet->InSpyMode();
        ASSERT_EQ(spies.GetController().m_CommandMode, cGroupController::SPYING);
        ASSERT_EQ(spy->m_TargetSpaceEntity, &enemy);
        ASSERT_FALSE(spy->m_Success4AI);
        end(*spy);
        fleet->InSpyMode();
        EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_JUMP) << "the system offers no mission of another kind";
        EXPECT_EQ(spies.GetController().m_CommandMode, cGroupController::STOP);
    }
}

TEST_F(FleetComputerPlayer, ASpyTakesThePrizedEnemyGroupNearestTheFrontOfTheSolarSystemsList)
{
    WriteSpyMission("SABOTAGE_GROUP", "Sabotage", 3);
    cGameDataHolder::Get().m_Difficulty = 0;
    m_Empire->m_SpyMissionSuggestions.push_back({.m_Name = "SABOTAGE_GROUP", .m_Priority = 1});
    tProductPtr<cAIFleet> fleet = MakeFleet();
    cGroup& spies = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Spy");
    fleet->AddGroup(spies.GetAI());
    fleet->SetMode(cAIFleet::MODE_ATTACK);
    // Military bases are taken without a draw; of two, the one that the walk from the list's end reaches last.
    cGroup& first = stage.MakeGroup(stage.Red(), {3000, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(stage.Red(), {6000, 0, 0}, 1);
    for (cGroup* base : {&first, &second})
    {
        base->m_MilitaryBase = true;
        base->m_VisibleArray.assign(3, 1); // Seen by the three empires of the stage.
    }
    Relist(first);
    ASSERT_EQ(cAIManager::Get().GetListedGroupsOfSystem(0), (std::vector<cGroup*>{&spies, &second, &first}));
    spies.GetController().ExecuteCommand(cGroupController::STOP);

    fleet->InSpyMode();
    EXPECT_EQ(KindCast<cSpy>(spies.GetFirstShip())->m_TargetSpaceEntity, &second);
}

TEST_F(FleetComputerPlayer, AnExposedSpyFleesToTheFarthestRefugeAndNoSpyIsGivenAMissionMeanwhile)
{
    tProductPtr<cAIFleet> fleet = MakeFleet();
    const cJumpNode* exit = MakeTwoSystems({12000, 0, 0}).first;
    cPlanet& own = stage.MakePlanet({8000, 0, 0}, 1000);
    own.SetOwner(&stage.Blue());
    cGroup& exposed = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Spy");
    cGroup& waiting = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Spy");
    for (cGroup* spies : {&exposed, &waiting})
        fleet->AddGroup(spies->GetAI());
    fleet->SetMode(cAIFleet::MODE_ATTACK);
    ASSERT_EQ(fleet->m_Mode, cAIFleet::MODE_SPY);
    auto* spy = KindCast<cSpy>(exposed.GetFirstShip());
    ASSERT_NE(spy, nullptr);
    spy->m_ForceVisibleTimeArray.assign(3, 0.0f);
    spy->m_ForceVisibleTimeArray[stage.Red().m_EmpireID] = 5;
    spy->m_Success4AI = false;

    fleet->InSpyMode();
    EXPECT_EQ(exposed.GetController().m_CommandMode, cGroupController::JUMP)
        << "the unguarded exit lies farther than the own planet";
    EXPECT_EQ(exposed.GetController().m_TargetEntity, exit);
    EXPECT_TRUE(spy->m_Success4AI) << "free for a mission once it is safe";
    EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_SPY) << "no mission is looked for, so none is missed, while a spy flees";
}

TEST_F(FleetComputerPlayer, WithoutAnExitAFleetOfTheAttackModeFliesOntoAnEnemyPlanet)
{
    m_Empire->m_Mode = cAIEmpire::MODE_ATTACK;
    m_Empire->m_KillEmpire = &stage.Red();
    tProductPtr<cAIFleet> fleet = MakeFleet();
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    fleet->AddGroup(group.GetAI());
    cPlanet& own = stage.MakePlanet({10000, 0, 0}, 1000);
    own.SetOwner(&stage.Blue());
    cPlanet& enemy = stage.MakePlanet({30000, 0, 0}, 1000);
    enemy.SetOwner(&stage.Red());
    fleet->SetMode(cAIFleet::MODE_JUMP);
    fleet->JumpMode();
    EXPECT_EQ(group.GetController().m_CommandMode, cGroupController::MOVE);
    EXPECT_EQ(group.GetController().GetMoveTargetPos(), enemy.GetPosition() + tVec3<float>(0, 0, 2000));
    EXPECT_TRUE(fleet->m_Mennek);
    EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_ATTACK) << "it leaves the jump mode in the same call";
}

TEST_F(FleetComputerPlayer, AJumpEndsOnlyWhenTheGroupsHaveComeOutOfHyperspace)
{
    m_Empire->m_Mode = cAIEmpire::MODE_ATTACK;
    tProductPtr<cAIFleet> fleet = MakeFleet();
    const cJumpNode* near = MakeTwoSystems().first;
    cGroup& group = MakeNamedGroup("Vanguard", 2);
    fleet->AddGroup(group.GetAI());
    fleet->SetMode(cAIFleet::MODE_JUMP);

    fleet->JumpMode();
    ASSERT_EQ(fleet->m_TargetJumpNode, near) << "the only exit of the system";
    fleet->JumpMode();
    ASSERT_EQ(group.GetController().m_CommandMode, cGroupController::JUMP);

    ASSERT_TRUE(stage.AdvanceUntil(60, [&] { return group.GetSolarSystemID() == cGroupStage::HYPERSPACE; }));
    fleet->JumpMode();
    EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_JUMP) << "a group in transit holds the fleet in the jump";
    EXPECT_EQ(fleet->m_TargetJumpNode, near);

    ASSERT_TRUE(stage.AdvanceUntil(10, [&] { return !group.FindJumpNodeFor(); }));
    fleet->JumpMode();
    EXPECT_EQ(group.GetSolarSystemID(), 2);
    EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_ATTACK) << "out on the far side, the fleet takes up its mission";
    EXPECT_EQ(fleet->m_TargetJumpNode, nullptr);
}

TEST_F(FleetComputerPlayer, AScoutFleetThatJumpsIntoAnEnemySystemPatrolsThere)
{
    cGameDataHolder::Get().m_AIControllOff = false;
    cGameDataHolder::Get().m_Difficulty = 2;
    const cJumpNode* near = MakeTwoSystems().first;
    cGroup& scout = MakeNamedGroup("Lookout", 1);
    tProductPtr<cAIFleet> fleet = MakeFleet();
    fleet->AddGroup(scout.GetAI());
    fleet->SetMode(cAIFleet::MODE_SCOUT);
    scout.GetController().ExecuteEntityCommand(cGroupController::JUMP, const_cast<cJumpNode*>(near));
    ASSERT_TRUE(stage.AdvanceUntil(60, [&] { return scout.GetSolarSystemID() == 2 && !scout.FindJumpNodeFor(); }));
    cAIGroup& ai = *scout.GetAI();
    ASSERT_EQ(ai.m_Mode, AI_MODE_GUARD_POSITION) << "the exit holds the group where it came out";
    ASSERT_TRUE(ai.m_InStoryAIMode);

    cGroup& enemy = stage.MakeGroup(stage.Red(), {3000, 0, 0}, 1);
    // Moved as a jump moves a group, out of one system's list and into the other's.
    cAIManager::Get().RemoveGroup(enemy);
    enemy.SetSolarSystem(2);
    cAIManager::Get().AddGroup(enemy);
    cPlanet& planet = stage.MakePlanet({20000, 0, 0}, 1000);
    planet.SetSolarSystem(2);
    fleet->Refresh();
    ASSERT_EQ(fleet->m_SeenEnemy, &enemy);
    fleet->InScoutMode();
    EXPECT_EQ(ai.m_Mode, AI_MODE_PATROL) << "the scout takes up a patrol around the system's planet";
    EXPECT_FALSE(ai.m_InStoryAIMode);
    EXPECT_EQ(ai.m_PatrolPositions.size(), 3u);
    EXPECT_EQ(fleet->m_Mode, cAIFleet::MODE_SCOUT);
}

TEST_F(FleetComputerPlayer, ARaidUnderFireBreaksOffInsteadOfTurningOnItsAttacker)
{
    tProductPtr<cAIFleet> fleet = MakeRunningFleet();
    fleet->SetAttackMode(cAIFleet::ATTACK_RAID);
    cGroup& raider = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& enemy = stage.MakeGroup(stage.Red(), {800, 0, 0}, 1);
    fleet->AddGroup(raider.GetAI());
    fleet->m_AIWaitTimeBeforeFirstAttack = 500;
    enemy.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &raider);
    raider.m_InBattleTimeWithoutFieldDamage = 5;

    fleet->Refresh();
    EXPECT_EQ(fleet->m_AIWaitTimeBeforeFirstAttack, 0) << "being attacked ends the wait";
    EXPECT_NE(raider.GetController().m_CommandMode, cGroupController::ATTACK) << "no order back into the fight";
    fleet->RareRefresh();
    EXPECT_EQ(raider.GetController().m_CommandMode, cGroupController::MOVE);
    EXPECT_EQ(raider.GetController().GetMoveTargetPos().z, 20000) << "it climbs away";
}

TEST_F(FleetComputerPlayer, ALoadGivesBackTheSystemsThatTheSearchesLeftFrom)
{
    const auto [here, there] = MakeTwoSystems();
    cSolarSystem* system = stage.GetWorld().m_SolarSystems[0];
    tProductPtr<cAIFleet> fleet = MakeFleet();
    ASSERT_EQ(fleet->SeekSolarSystem(nullptr, system, nullptr), here);
    ASSERT_EQ(fleet->SeekSolarSystem(nullptr, system, nullptr), nullptr) << "never twice from the same system";
    cAIManager& manager = cAIManager::Get();
    manager.Rebuild();
    cByteWriter writer;
    manager.SaveView(writer);
    const int id = fleet->GetID();
    fleet.reset();

    // The fleet's record does not hold the search: the fleet made again from it would leave from there again.
    tProductPtr<cAIFleet> loaded = MakeFleet();
    loaded->SetID(id);
    const std::vector<std::byte> view = writer.TakeBytes();
    cByteReader reader(view, "view");
    manager.LoadView(reader);
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_EQ(loaded->SeekSolarSystem(nullptr, system, nullptr), nullptr);
}

TEST_F(FleetComputerPlayer, AFormationGivesTheSlotsInTurnAndSendsTheRestToTheFallBackPlace)
{
    tProductPtr<cAIFleet> fleet = MakeFleet();
    cGroup& flagship = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    flagship.m_ClassSize = 4;
    fleet->AddGroup(flagship.GetAI());
    ASSERT_EQ(fleet->m_FlagShip, &flagship);
    const std::vector<tVec3<float>>& slots = fleet->GetFormationOffsets(stage.Blue().m_RaceID, 1);
    ASSERT_EQ(slots.size(), 7u);
    std::vector<cGroup*> wings;
    for (int i = 0; i < 6; ++i)
    {
        // The second already stands within 300 units of its slot.
        const tVec3<float> at = i == 1 ? slots[2] + tVec3<float>{0, 150, 0} : tVec3<float>{-20000.0f - 500 * i, 0, 0};
        wings.push_back(&stage.MakeGroup(stage.Blue(), at, 1));
        wings.back()->m_ClassSize = 1;
        fleet->AddGroup(wings.back()->GetAI());
    }
    const tVec3<float> base = flagship.GetPosition();
    fleet->MoveToFormation();

    EXPECT_TRUE(fleet->m_FlagshipInFormation);
    const auto order = [](const cGroup& group) {
        return group.GetController().m_CommandMode == cGroupController::MOVE ? group.GetController().GetMoveTargetPos()
                                                                             : tVec3<float>{-1, -1, -1};
    };
    EXPECT_EQ(order(*wings[0]), base + slots[1]);
    EXPECT_EQ(wings[1]->GetController().m_CommandMode, cGroupController::STOP) << "near its slot, which it takes";
    EXPECT_EQ(order(*wings[2]), base + slots[3]);
    EXPECT_EQ(order(*wings[3]), base + slots[4]);
    EXPECT_EQ(order(*wings[4]), base + slots[5]);
    EXPECT_EQ(order(*wings[5]), base + slots[0]) << "the last entry is no slot: the sixth goes to the fall-back place";

    // Race 0 forms up as race 1, whose lists another race's differ from.
    EXPECT_EQ(fleet->GetFormationOffsets(0, 2), fleet->GetFormationOffsets(1, 2));
    EXPECT_NE(fleet->GetFormationOffsets(2, 2), fleet->GetFormationOffsets(1, 2));
    EXPECT_TRUE(fleet->GetFormationOffsets(1, 5).empty());
}

TEST_F(FleetComputerPlayer, OfTwoGroupsFarApartTheFlagshipJoinsTheOtherWhichTakesItsSlotByTheFlagship)
{
    for (const float apart : {1500.0f, 900.0f})
    {
        SCOPED_TRACE(apart);
        tProductPtr<cAIFleet> fleet = MakeFleet();
        cGroup& flagship = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
        cGroup& wing = stage.MakeGroup(stage.Blue(), {apart, 0, 0}, 1);
        flagship.m_ClassSize = 4;
        wing.m_ClassSize = 1;
        fleet->AddGroup(flagship.GetAI());
        fleet->AddGroup(wing.GetAI());
        const tVec3<float> slot = flagship.GetPosition() + fleet->GetFormationOffsets(stage.Blue().m_RaceID, 1)[1];
        fleet->MoveToFormation();
        EXPECT_EQ(wing.GetController().GetMoveTargetPos(), slot) << "beside where the flagship stood";
        if (apart > 1000)
        {
            EXPECT_EQ(flagship.GetController().GetMoveTargetPos(), wing.GetPosition());
        }
        else
        {
            EXPECT_NE(flagship.GetController().GetMoveTargetPos(), wing.GetPosition()) << "within 1000 it stays";
        }
        flagship.DeleteSelf();
        wing.DeleteSelf();
    }
}
