#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

#include <limits>

using Testing::cShipStage;
using Testing::IsFiled;

namespace
{
struct GroupCommands : testing::Test
{
    GroupCommands() { cShipStage::WriteType("Cruiser", cShipStage::ShipType(3)); }

    cShipStage m_Stage;
};

/// A peer that the session does not know leads no empire.
constexpr Network::cClientNumber STRANGER = 3;
} // namespace

TEST_F(GroupCommands, ScuttledGroupPaysItsWorthAndLeavesNoWreck)
{
    cGroup& group = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 3);
    tProductPtr<cInvention> design(new cInvention);
    design->m_FullProductionCost = 1000;
    for (cShip* ship : group.GetMembers())
        ship->m_Invention = design.get();
    const float multiplier = std::exchange(cGameParameters::Get().WreckageValueMultiplier, 0.5f);
    m_Stage.StartScenario();
    const int id = group.GetID();
    std::vector<int> ships;
    for (const cShip* ship : group.GetMembers())
        ships.push_back(ship->GetID());
    const float worth = group.GetValue();
    const float income = m_Stage.Red().m_NewIncome;
    ASSERT_GT(worth, 0);

    cGroupDestructMessage(&group, false).Use(STRANGER);
    EXPECT_TRUE(IsFiled(id)) << "a peer may not scuttle another's group";

    cGroupDestructMessage(&group, false).Use(Network::LOCAL_SENDER);
    EXPECT_NEAR(m_Stage.Red().m_NewIncome - income, worth * m_Stage.Red().m_DifficultyTAX, 0.01);
    for (const int id : ships)
    {
        const cShip* ship = FindProductByID<cShip>(id);
        EXPECT_TRUE(!ship || (!ship->IsAlive() && !ship->m_CanMakeWreck));
    }
    const cGroup* left = FindProductByID<cGroup>(id);
    EXPECT_EQ(left ? left->GetShipCount() : 0, 0);
    cGameParameters::Get().WreckageValueMultiplier = multiplier;
}

TEST_F(GroupCommands, AComputerPlayersGroupEndsAtAnyPeersMessageOnlyOnceItsComputerPlayerGaveItUp)
{
    cGroup& group = m_Stage.MakeFleet("Cruiser", m_Stage.Blue(), 1);
    m_Stage.Blue().SetEmpireState(EMPIRE_STATE_COMPUTER);
    m_Stage.StartScenario();
    const int id = group.GetID();

    cGroupDestructMessage(&group, false).Use(STRANGER);
    EXPECT_EQ(group.GetShipCount(), 1);

    group.GetAI()->m_ThisGroupMustDie = true;
    cGroupDestructMessage(&group, false).Use(STRANGER);
    const cGroup* left = FindProductByID<cGroup>(id);
    EXPECT_EQ(left ? left->GetShipCount() : 0, 0);
}

TEST_F(GroupCommands, OrdersFromOutsideKeepTheComputerPlayersRecordInStep)
{
    cGroup& group = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 2, {100, 0, 0});
    m_Stage.StartScenario();
    cAIGroup& ai = *group.GetAI();

    cCommandMessage(&group, cGroupController::STOP).Use(Network::LOCAL_SENDER);
    EXPECT_FALSE(ai.m_InStoryAIMode) << "guarding the place where it stopped ends the ordered move";
    EXPECT_EQ(ai.m_Mode, AI_MODE_GUARD_POSITION);
    EXPECT_EQ(ai.m_GuardedPos, group.GetPosition());

    // Queued only: the route grows and nothing moves.
    const cGroupController::eCommandMode before = group.GetController().m_CommandMode;
    cCommandWithPosMessage(&group, cGroupController::MOVE, 5000, 0, 0, {.m_QueueOnly = true})
        .Use(Network::LOCAL_SENDER);
    EXPECT_EQ(ai.m_Mode, AI_MODE_PATROL);
    ASSERT_EQ(ai.m_PatrolPositions.size(), 1u);
    EXPECT_EQ(ai.m_PatrolPositions[0].m_Position, (tVec3<float>{5000, 0, 0}));
    EXPECT_EQ(group.GetController().m_CommandMode, before);

    // A move at once replaces the route by its one position, and the controller carries it out.
    cCommandWithPosMessage(&group, cGroupController::MOVE, 0, 7000, 0, {}).Use(Network::LOCAL_SENDER);
    ASSERT_EQ(ai.m_PatrolPositions.size(), 1u);
    EXPECT_EQ(ai.m_PatrolPositions[0].m_Position, (tVec3<float>{0, 7000, 0}));
    EXPECT_EQ(group.GetController().m_CommandMode, cGroupController::MOVE);

    // A guard goes through the record alone.
    cGroup& other = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 1, {-3000, 0, 0});
    cCommandWithEntityMessage(&group, cGroupController::GUARD, &other).Use(Network::LOCAL_SENDER);
    EXPECT_EQ(ai.m_Mode, AI_MODE_GUARD_ENTITY);
    EXPECT_EQ(ai.GetGuardedEntity(), &other);
    EXPECT_EQ(ai.m_GuardedDistance, group.GetRadarRange());
}

// A move given at once is a route walked once: on arrival the group guards where it came to. Queued positions make a
// route walked in a loop, and positions passed go to the end of such a route when another is queued.
TEST(GroupRoutes, AMoveIsWalkedOnceAndEndsInAGuardWhileQueuedPositionsMakeALoop)
{
    Testing::cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGameDataHolder::Get().m_AIControllOff = false;
    cAIGroup& ai = *group.GetAI();
    const tVec3<float> there{1500, 0, 0};

    cCommandWithPosMessage(&group, cGroupController::MOVE, there.x, there.y, there.z, {}).Use(Network::LOCAL_SENDER);
    EXPECT_EQ(ai.m_PatrolMode, 2) << "once, then guard";
    stage.Advance(30);
    EXPECT_EQ(ai.m_Mode, AI_MODE_GUARD_POSITION);
    EXPECT_EQ(ai.m_GuardedPos, there);

    for (const float x : {3000.0f, 4500.0f})
        cCommandWithPosMessage(&group, cGroupController::MOVE, x, 0, 0, {.m_QueueOnly = true})
            .Use(Network::LOCAL_SENDER);
    EXPECT_EQ(ai.m_PatrolMode, 1) << "in a loop";
    EXPECT_EQ(ai.m_Mode, AI_MODE_PATROL);

    ai.m_PatrolPositions = {{{1, 0, 0}, -1, nullptr}, {{2, 0, 0}, -1, nullptr}, {{3, 0, 0}, -1, nullptr}};
    ai.m_PatrolNr = 2;
    cCommandWithPosMessage(&group, cGroupController::MOVE, 4, 0, 0, {.m_QueueOnly = true}).Use(Network::LOCAL_SENDER);
    std::vector<float> route;
    for (const cAIGroup::cPatrolPos& position : ai.m_PatrolPositions)
        route.push_back(position.m_Position.x);
    EXPECT_EQ(route, (std::vector<float>{3, 1, 2, 4})) << "the two positions passed go to the end";
}

TEST_F(GroupCommands, StoredSetsKeepTheirGroupsAndLoseThoseThatAreGone)
{
    cGroup& first = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 1);
    cGroup& second = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 1, {0, 500, 0});
    cStoredGroupSets& sets = cStoredGroupSets::Get();
    sets.GetSet(2).Add(&first);
    sets.GetSet(2).Add(&second);
    sets.m_ZoomedOut = true;
    cByteWriter writer;
    sets.Save(writer);
    EXPECT_EQ(writer.GetSize(), 4 + 10 * 4 + 2 * 4 + 1u);

    first.DeleteSelf();
    cByteReader reader(writer.GetBytes(), "sets");
    sets.Load(reader, cStoredGroupSets::VERSION_WITH_TOGGLE);
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_THAT(sets.GetSet(2).m_Groups, testing::ElementsAre(&second));
    EXPECT_TRUE(sets.m_ZoomedOut);

    // Files before the toggle end with the sets, and leave the toggle as it was.
    cByteReader older(writer.GetBytes().first(writer.GetSize() - 1), "sets");
    sets.Load(older, cStoredGroupSets::VERSION_WITH_TOGGLE - 1);
    EXPECT_TRUE(older.IsAtEnd());
    EXPECT_TRUE(sets.m_ZoomedOut);
    sets.Clear();
}

TEST_F(GroupCommands, StoredSetsBeyondTheTenAreReadAndDroppedAndAnImpossibleCountIsRefused)
{
    cGroup& group = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 1);
    cByteWriter writer;
    writer.Write<uint32_t>(11);
    for (int set = 0; set < 11; ++set)
    {
        writer.Write<uint32_t>(1);
        writer.Write<int32_t>(group.GetID());
    }
    writer.Write<uint8_t>(0);
    cStoredGroupSets& sets = cStoredGroupSets::Get();
    cByteReader reader(writer.GetBytes(), "sets");
    sets.Load(reader, cStoredGroupSets::VERSION_WITH_TOGGLE);
    EXPECT_TRUE(reader.IsAtEnd());
    for (int set = 0; set < cStoredGroupSets::SET_COUNT; ++set)
        EXPECT_THAT(sets.GetSet(set).m_Groups, testing::ElementsAre(&group)) << set;

    cByteWriter damaged;
    damaged.Write<uint32_t>(10);
    damaged.Write<uint32_t>(1000000);
    cByteReader damagedReader(damaged.GetBytes(), "sets");
    EXPECT_THROW(sets.Load(damagedReader, cStoredGroupSets::VERSION_WITH_TOGGLE), cFileException);
    sets.Clear();
}

TEST_F(GroupCommands, ProductionEntryAsksForAtMostWhatItsGroupTakes)
{
    cShipStage::WriteType("Frigate", cShipStage::ShipType(2, {{"MaxGroupSize", "5"}}));
    tProductPtr<cInvention> design(new cInvention);
    design->m_Owner = &m_Stage.Red();
    tProductPtr<cProductionItem> entry(new cProductionItem);
    entry->AssignNewID();
    entry->m_Invention = design.get();
    entry->m_ProductedNumber = 1;
    const auto ask = [&](int32_t number) {
        cSetProductedNumber(entry.get(), number).Use(Network::LOCAL_SENDER);
        return entry->m_ProductedNumber;
    };
    EXPECT_EQ(ask(2), 1) << "an invention that makes nothing gives one unit";

    design->m_ProductBase = &GetBaseByName<cBaseShip>("Frigate");
    EXPECT_EQ(entry->GetMaxProductedNumber(), 5);
    EXPECT_EQ(ask(5), 5);
    EXPECT_EQ(ask(6), 5);
    EXPECT_EQ(ask(0), 5);
    cSetProductedNumber(entry.get(), 3).Use(STRANGER);
    EXPECT_EQ(entry->m_ProductedNumber, 5);

    // Reinforcements fill the target group's free places, and none while it moves.
    cGroup& group = m_Stage.MakeFleet("Frigate", m_Stage.Red(), 2);
    entry->m_TargetGroup = &group;
    EXPECT_EQ(entry->GetMaxProductedNumber(), 3);
    EXPECT_EQ(ask(3), 3);
    group.GetController().m_CommandMode = cGroupController::MOVE;
    EXPECT_EQ(entry->GetMaxProductedNumber(), 0);
    EXPECT_EQ(ask(1), 3);
    group.GetController().m_CommandMode = cGroupController::STOP;
    entry->m_TargetGroup = nullptr;
}

TEST_F(GroupCommands, ANameChangesOnlyARenamableGroupAndFitsTheNameField)
{
    cGroup& group = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 1);
    m_Stage.StartScenario();
    const CString longest(std::string(cGroup::MAX_NAME_LENGTH, 'x').c_str());
    struct sCase
    {
        bool m_Renamable;
        CString m_Name;
        bool m_Changes;
    };
    const sCase cases[] = {
        {true, "Vanguard", true}, {true, longest, true}, {true, longest + "x", false}, {false, "Vanguard", false}};
    for (const sCase& test : cases)
    {
        group.m_Name = "Before";
        group.m_Renamable = test.m_Renamable;
        cChangeNameMessage(&group, test.m_Name).Use(Network::LOCAL_SENDER);
        EXPECT_EQ(group.m_Name, test.m_Changes ? test.m_Name : CString("Before")) << test.m_Name.Str();
    }
    group.m_Renamable = true;
    cChangeNameMessage(&group, "Stranger's").Use(STRANGER);
    EXPECT_EQ(group.m_Name, CString("Before"));

    // A name is what the player typed: markup in it is kept as characters, on every machine alike.
    cChangeNameMessage(&group, "#cred##iSHIP_01#").Use(Network::LOCAL_SENDER);
    EXPECT_EQ(group.m_Name, CString(LiteralText("#cred##iSHIP_01#")));
}

TEST_F(GroupCommands, APaceIsNeverAboveTheSquadsOwnSpeed)
{
    cGroup& group = m_Stage.MakeFleet("Cruiser", m_Stage.Red(), 2);
    m_Stage.StartScenario();
    const float own = group.GetFirstShip()->GetBaseSpeed();
    ASSERT_GT(own, 0.0F);
    struct sCase
    {
        float m_Sent;
        float m_Taken; ///< Negative: the pace stays as it was.
    };
    const sCase cases[] = {{own / 2, own / 2},
                           {0.0F, 0.0F},
                           {own * 1000, own},
                           {-5.0F, -1.0F},
                           {std::numeric_limits<float>::quiet_NaN(), -1.0F},
                           {std::numeric_limits<float>::infinity(), -1.0F}};
    for (const sCase& test : cases)
    {
        group.SetMaxSpeed(own / 4);
        cSetMaxSpeed(&group, test.m_Sent).Use(Network::LOCAL_SENDER);
        for (int i = 0; i < group.GetShipCount(); ++i)
            EXPECT_EQ(group.GetShip(i)->m_MaxSpeed, test.m_Taken < 0 ? own / 4 : test.m_Taken) << test.m_Sent;
    }
}

TEST_F(GroupCommands, AMixedGroupDevastatesWithEachProbeAndLosesEveryShip)
{
    cShipStage::WriteType("Devastator", cShipStage::ShipType(1, {{"MinDamage", "10"}, {"MaxDamage", "10"}}), 56);
    std::vector<cShip*> ships{&m_Stage.MakeShip("Devastator", m_Stage.Red()),
                              &m_Stage.MakeShip("Cruiser", m_Stage.Red()),
                              &m_Stage.MakeShip("Devastator", m_Stage.Red())};
    cGroup& mixed = m_Stage.MakeGroup(m_Stage.Red(), {ships[0], ships[1], ships[2]});
    cGroup& victims = m_Stage.MakeFleet("Cruiser", m_Stage.Blue(), 1, {500, 0, 0});
    m_Stage.StartScenario();
    std::vector<int> ids;
    for (const cShip* ship : ships)
        ids.push_back(ship->GetID());
    const float whole = victims.GetMaxHP();
    ASSERT_FLOAT_EQ(victims.GetHP(), whole);

    cGroupDestructMessage(&mixed, true).Use(Network::LOCAL_SENDER);
    for (const int id : ids)
    {
        const cShip* ship = FindProductByID<cShip>(id);
        EXPECT_TRUE(!ship || !ship->IsAlive()) << "every ship of the group dies, the cruiser too";
    }
    EXPECT_NEAR(victims.GetHP(), whole - 2 * whole / 10, 1) << "two probes, two strikes of 10 %";
}

TEST_F(GroupCommands, EachBlastRollsForTheGroupsOfTheSolarSystemsListFromItsLastToItsFirst)
{
    // Two solar systems, so that a group can leave the stage's and come back, as a jump takes it there and back.
    m_Stage.AddSolarSystems(2);
    cAIManager& lists = cAIManager::Get();
    cShipStage::WriteType("Devastator", cShipStage::ShipType(1, {{"MinDamage", "5"}, {"MaxDamage", "95"}}), 56);
    cGroup& probes = m_Stage.MakeFleet("Devastator", m_Stage.Red(), 1);
    cGroup& first = m_Stage.MakeFleet("Cruiser", m_Stage.Blue(), 1, {300, 0, 0});
    cGroup& second = m_Stage.MakeFleet("Cruiser", m_Stage.Blue(), 1, {600, 0, 0});
    cGroup& third = m_Stage.MakeFleet("Cruiser", m_Stage.Blue(), 1, {900, 0, 0});
    cGroup& unlisted = m_Stage.MakeFleet("Cruiser", m_Stage.Blue(), 1, {1200, 0, 0});
    cGroup& hidden = m_Stage.MakeFleet("Cruiser", m_Stage.Blue(), 1, {1500, 0, 0});
    m_Stage.StartScenario();
    cShipStage::JumpAwayAndBack(first, 1);
    lists.RemoveGroup(unlisted);
    hidden.SetHidden(true);
    ASSERT_EQ(lists.GetSystemGroups(0)->GetEntities(),
              (std::vector<cGroup*>{&probes, &second, &third, &hidden, &first}))
        << "the group back from the other system is listed last, the product holder has it before the others";

    // The rolls of channel 23 in the order in which they come.
    const std::vector<int> rolls = cShipStage::NextRolls(23, 3, 5, 95);
    ASSERT_NE(rolls[0], rolls[1]);
    ASSERT_NE(rolls[1], rolls[2]);
    ASSERT_NE(rolls[0], rolls[2]);

    struct sStruck
    {
        const char* m_Name;
        cGroup* m_Group;
        int m_Roll; ///< Of the rolls above, or -1 for none.
    };
    const std::vector<sStruck> cases = {
        {"back from the other system", &first, 0},
        {"third", &third, 1},
        {"second", &second, 2},
        {"unlisted", &unlisted, -1},
        {"hidden", &hidden, -1},
    };
    std::vector<float> whole;
    for (const sStruck& test : cases)
        whole.push_back(test.m_Group->GetMaxHP());

    cGroupDestructMessage(&probes, true).Use(Network::LOCAL_SENDER);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const sStruck& test = cases[i];
        const float lost = test.m_Roll < 0 ? 0 : whole[i] / 100 * static_cast<float>(rolls[test.m_Roll]);
        EXPECT_NEAR(test.m_Group->GetHP(), whole[i] - lost, 0.01) << test.m_Name;
    }
}
