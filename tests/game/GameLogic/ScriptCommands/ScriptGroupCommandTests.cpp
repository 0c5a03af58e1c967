#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Reflection/Events/Event.h"
#include "COMMON/System/Root.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
/// Counts the destroyed events of each product that it listens to.
class cDeathCounter : public cRoot
{
public:
    void Listen(cEntity& entity)
    {
        entity.GetEvents().Add(cEvent::Make<&cDeathCounter::OnDestroyed>(ENTITY_EVENT_DESTROYED, this, &entity));
    }
    void OnDestroyed(cRoot* entity) { ++m_Deaths[entity]; }

    std::map<cRoot*, int> m_Deaths;
};

/// Red's group "wing" and Blue's "raiders" in solar system "Vasal", which the computer player's lists hold.
class ScriptGroupOrders : public testing::Test
{
protected:
    ScriptGroupOrders()
    {
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetStringID("Vasal");
        system->m_SolarSystemID = 0;
        m_Stage.GetWorld().m_SolarSystems.push_back(system);
        m_Wing = &MakeGroup(m_Stage.Red(), "wing", {0, 0, 0}, 3);
        m_Raiders = &MakeGroup(m_Stage.Blue(), "raiders", {2000, 0, 0}, 1);
        cAIManager::Get().Rebuild();
    }

    cGroup& MakeGroup(cEmpire& owner, const char* name, const tVec3<float>& position, int ships)
    {
        cGroup& group = m_Stage.MakeGroup(owner, position, ships);
        group.SetStringID(name);
        return group;
    }

    /// The group in a fleet of its own, which the test keeps.
    void PutInFleet(cGroup& group)
    {
        m_Fleets.emplace_back(new cAIFleet);
        m_Fleets.back()->AddGroup(group.GetAI());
    }

    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script{m_Stage.GetWorld()};
    cGroup* m_Wing = nullptr;
    cGroup* m_Raiders = nullptr;
    std::vector<tProductPtr<cAIFleet>> m_Fleets;
};

TEST_F(ScriptGroupOrders, SetModeOnAGroupLeavesTheFleetForEveryTaskButAttackAndEndsItsScriptedOrder)
{
    struct cCase
    {
        int m_Mode;
        const char* m_Target;
        bool m_StaysInFleet;
    };
    const cCase cases[] = {{0, "", false}, {1, "", false}, {2, "'raiders'", false}, {2, "'nothing'", true},
                           {3, "", false}, {4, "", true},  {5, "", true},           {6, "", true},
                           {7, "", false}, {9, "", true}};
    for (const char* form : {"statement", "function"})
        for (const cCase& c : cases)
        {
            SCOPED_TRACE(std::string(form) + " mode " + std::to_string(c.m_Mode) + " target " + c.m_Target);
            cAIGroup& ai = *m_Wing->GetAI();
            PutInFleet(*m_Wing);
            ai.m_InStoryAIMode = true;
            m_Wing->m_New4AI = true;
            const std::string mode = std::to_string(c.m_Mode);
            const std::string target = *c.m_Target ? c.m_Target : "''";
            if (std::string(form) == "statement")
                m_Script.Statement("AISETMODE",
                                   {"entityid", "'Wing'", "mode", mode.c_str(), "targetentityid", target.c_str()});
            else
                m_Script.Call("AISETMODE('wing', " + mode + ".9, " + target + ")");
            EXPECT_EQ(ai.m_Fleet != nullptr, c.m_StaysInFleet);
            EXPECT_FALSE(ai.m_InStoryAIMode);
            EXPECT_EQ(m_Wing->m_New4AI, std::string(form) == "function") << "only the statement clears it";
            if (ai.m_Fleet)
                static_cast<cAIFleet*>(ai.m_Fleet)->RemoveGroup(&ai);
            ai.m_Fleet = nullptr;
        }
}

TEST_F(ScriptGroupOrders, AttackEnemyInTakesTheLastEnemyInRangeInTheSystemsListAndOrdersItDirectly)
{
    cGroup& nearer = MakeGroup(m_Stage.Blue(), "nearer", {500, 0, 0}, 1);
    MakeGroup(m_Stage.Blue(), "far", {9000, 0, 0}, 1);
    cAIManager::Get().Rebuild();
    PutInFleet(*m_Wing);
    const cLogCapture run(ScriptRunLog);

    m_Script.Statement("ATTACKENEMYIN", {"entityid", "'wing'", "distance", "3000"});

    EXPECT_EQ(m_Wing->GetController().m_TargetEntity, &nearer) << "listed after the raiders, whatever the distance";
    EXPECT_EQ(m_Wing->GetController().m_CommandMode, cGroupController::ATTACK);
    EXPECT_EQ(m_Wing->GetAI()->m_Fleet, nullptr);
    EXPECT_TRUE(m_Wing->GetAI()->m_InStoryAIMode);
    EXPECT_FALSE(m_Wing->m_New4AI);
    EXPECT_THAT(run.GetLines(), testing::ElementsAre("Ellenseg ok ATTACK Kiadva nearer"));

    // Out of reach of everything, nothing changes and nothing is logged.
    PutInFleet(*m_Wing);
    m_Script.Call("ATTACKENEMYIN('wing', 100)");
    EXPECT_NE(m_Wing->GetAI()->m_Fleet, nullptr);
}

TEST_F(ScriptGroupOrders, AttackEnemyInChoosesAlikeAfterASave)
{
    MakeGroup(m_Stage.Blue(), "nearer", {500, 0, 0}, 1);
    cAIManager::Get().Rebuild();
    m_Stage.SaveAndLoad();

    // The world and its objects are new ones now.
    Testing::cScriptCommandStage(m_Stage.GetWorld())
        .Statement("ATTACKENEMYIN", {"entityid", "'wing'", "distance", "3000"});
    const cGroup* wing = ProductsNamed<cGroup>("wing").First();
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->GetController().m_TargetEntity, ProductsNamed<cGroup>("nearer").First());
}

TEST_F(ScriptGroupOrders, OrdersLogWhatTheyDoNotFindTargetFirstAndOnlyColoniseAlsoAsAFunction)
{
    const cLogCapture log(ScriptLog);
    m_Script.Statement("ATTACKENTITY", {"entityid", "'ghost'", "targetentityid", "'nothing'"});
    m_Script.Statement("FOLLOW", {"entityid", "'wing'", "targetentityid", "'nothing'"});
    m_Script.Call("FOLLOW('wing', 'nothing')");
    m_Script.Call("COLONIZE('wing', 'nothing')");
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(R"(Entity Not Found: "nothing" Script/ScriptAttackEntity)",
                                                     R"(Entity Not Found: "nothing" Script/ScriptFollow)",
                                                     R"(Entity Not Found: "nothing" Script/ScriptColonize)"));
}

TEST_F(ScriptGroupOrders, AttackEntitysWeaponTargetAimsOnlyForOneTwoOrThree)
{
    for (const auto& [value, aim] : std::vector<std::pair<const char*, int>>{{"2", 1}, {"2.5", 1}, {"3", 2}, {"0", 2}})
    {
        SCOPED_TRACE(value);
        m_Script.Statement("ATTACKENTITY",
                           {"entityid", "'wing'", "targetentityid", "'raiders'", "weapontarget", value});
        EXPECT_EQ(m_Wing->m_AttackTargetType, aim);
    }
}

TEST_F(ScriptGroupOrders, DamageIsAWholeClampedPercentOfTheMaximumAndTargetThreeSparesOnlyGroups)
{
    cShip& lead = *m_Raiders->GetShip(0);
    lead.SetStringID("lead");
    const float maxHP = lead.GetMaxHP();
    struct cCase
    {
        const char* m_Percent;
        float m_Share;
    };
    // 150 last, since it kills the ship.
    for (const cCase& c : {cCase{"-20", 0}, cCase{"50.9", 0.5F}, cCase{"150", 1}})
    {
        SCOPED_TRACE(c.m_Percent);
        lead.m_HP = maxHP;
        if (c.m_Share == 1)
        {
            m_Script.Statement("DAMAGEENTITY", {"entityid", "'raiders'", "percent", "50", "target", "3"});
            EXPECT_FLOAT_EQ(lead.m_HP, maxHP) << "target 3 spares a group";
            m_Script.Call("DAMAGEENTITY('raiders', 50, -1, FALSE, 0)");
            EXPECT_FLOAT_EQ(lead.m_HP, maxHP / 2) << "the function names the ship, counted from the end for -1";
            lead.m_HP = maxHP;
        }
        m_Script.Statement("DAMAGEENTITY", {"entityid", "'lead'", "percent", c.m_Percent, "target", "3"});
        EXPECT_FLOAT_EQ(lead.m_HP, maxHP - maxHP * c.m_Share) << "a ship is damaged whatever the target";
    }
}

TEST_F(ScriptGroupOrders, DestructAsAFunctionKillsEveryShipOfTheGroupOnceAndTheGroupWithTheLast)
{
    cDeathCounter deaths;
    std::vector<int> ids;
    for (cShip* ship : m_Wing->GetMembers())
    {
        deaths.Listen(*ship);
        ids.push_back(ship->GetID());
    }
    deaths.Listen(*m_Wing);
    const int groupID = m_Wing->GetID();

    m_Script.Call("DESTRUCT('wing', TRUE, FALSE)");
    m_Stage.Advance(30);

    EXPECT_EQ(deaths.m_Deaths.size(), 4U) << "three ships and the group";
    for (const auto& [entity, count] : deaths.m_Deaths)
        EXPECT_EQ(count, 1);
    EXPECT_EQ(FindProductByID<cGroup>(groupID), nullptr);
    for (const int id : ids)
        EXPECT_EQ(FindProductByID<cShip>(id), nullptr);

    const cLogCapture log(ScriptLog);
    m_Script.Call("DESTRUCT('wing%s', TRUE, FALSE)");
    m_Script.Statement("DESTRUCT", {"entityid", "'wing'"});
    EXPECT_THAT(log.GetLines(), testing::ElementsAre("Nem talalt wing%s Entitast!"));
}

TEST_F(ScriptGroupOrders, ControlOffAndOnPauseAComputerPlayerAndTheEmpireFormsChangeWhoPlays)
{
    cAIGroup& ai = *m_Wing->GetAI();
    m_Script.Call("AICONTROLOFF('wing')");
    EXPECT_TRUE(m_Wing->m_DisableAIControl);
    ai.m_InStoryAIMode = true;
    m_Script.Call("AICONTROLON('wing')");
    EXPECT_FALSE(m_Wing->m_DisableAIControl);
    EXPECT_TRUE(ai.m_InStoryAIMode) << "only the statement ends the scripted order";
    m_Script.Statement("AICONTROLON", {"entityid", "'wing'"});
    EXPECT_FALSE(ai.m_InStoryAIMode);

    cEmpire& blue = m_Stage.Blue();
    m_Script.Statement("AICONTROLOFF", {"entityid", "'Blue'"});
    EXPECT_FALSE(blue.m_AIControlOn);
    EXPECT_TRUE(blue.IsComputerPlayer()) << "who plays it stays";
    m_Script.Call("EMPIREAICONTROLOFF('blue')");
    EXPECT_TRUE(blue.IsHumanPlayer());
    m_Script.Statement("EMPIREAICONTROLON", {"empireid", "'Blue'"});
    EXPECT_TRUE(blue.IsComputerPlayer());
    EXPECT_TRUE(blue.m_AIControlOn);
}

TEST_F(ScriptGroupOrders, AbsentStatementParametersTakeTheirDefaults)
{
    cAIGroup& ai = *m_Wing->GetAI();
    ai.m_GuardedDistance = 500;
    m_Script.Statement("AISETDISTANCE", {"entityid", "'wing'"});
    EXPECT_FLOAT_EQ(ai.m_GuardedDistance, 2000);

    // Without "shipnr" the whole group shares the damage.
    std::vector<float> before;
    for (const cShip* ship : m_Wing->GetMembers())
        before.push_back(ship->m_HP);
    m_Script.Statement("DAMAGEENTITY", {"entityid", "'wing'", "percent", "30"});
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(m_Wing->GetShip(static_cast<int>(i))->m_HP, before[i]) << "ship " << i;
}

TEST_F(ScriptGroupOrders, DeploymentWritesItsOwnLinesForWhatItMisses)
{
    const cLogCapture log(ScriptLog);
    const cLogCapture run(ScriptRunLog);
    m_Script.Call("DEPLOYENTITY('wing', 'nothing')");
    m_Script.Call("DEPLOYENTITY('ghost', 'raiders')");
    m_Script.Call("DEPLOYENTITY('wing', 'raiders')");
    m_Script.Statement("DEPLOYENTITY", {"entityid", "'ghost'"});
    m_Script.Statement("DEPLOYENTITY", {"entityid", "'wing'", "targetentityid", "'nothing'"});
    m_Script.Statement("DEPLOYMINE", {"entityid", "'ghost'"});
    m_Script.Call("DEPLOYMINE('ghost', [0, 0, 0])");
    EXPECT_THAT(run.GetLines(), testing::ElementsAre("Deploy Nincs cel nothing ", "Deploy Nincs Base ghost ",
                                                     "Deploy Base nem Deployolhato wing "));
    EXPECT_THAT(log.GetLines(), testing::ElementsAre("Deploy Nincs kit deployolni! ghost ",
                                                     R"(Entity Not Found: "ghost" Script/ScriptDeployMine)"))
        << "a group that is no base is left alone";

    m_Script.Statement("DEPLOYENTITYINSTANT", {"entityid", "'wing'"});
    for (const cShip* ship : m_Wing->GetMembers())
        EXPECT_TRUE(ship->m_Deployed);
}

TEST_F(ScriptGroupOrders, DestructWithoutDetonationDeletesTheGroupAtOnce)
{
    const int groupID = m_Raiders->GetID();
    m_Script.Statement("DESTRUCT", {"entityid", "'raiders'", "detonation", "FALSE"});
    EXPECT_EQ(FindProductByID<cGroup>(groupID), nullptr);
}
} // namespace
