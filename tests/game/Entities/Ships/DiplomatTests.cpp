#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using Testing::cGroupStage;

namespace
{
/// Keeps the lines of the system messages.
class cRecordingUI : public cNullGameUI
{
public:
    void AddSystemMessage(const CString& text, uint32_t, const CString&) override { m_Lines.emplace_back(text.Str()); }

    std::vector<std::string> m_Lines;
};

/// Four missions: a gift to an enemy, a plain trip to an ally, a morale mission and an automatic default one.
constexpr const char* MISSIONS = R"([MISSIONS]
{
    DiplomatMissionsName = "Missions"
    [MODE]
    {
        Name = "Give ^0 for ^3"
        Money = 500
        Cost = 500
        TargetType = 1
        Message = "DIPLO_GIFT"
        MessageToTarget = "DIPLO_GIFT_TARGET"
    }
    [mode]
    {
        Name = "not a mission"
    }
    [MODE]
    {
        Name = "Visit"
        TargetType = 2.7
        Automatic = 0.5
        MoralePoint = 10
    }
    [MODE]
    {
        Name = "Cheer"
        TargetType = 3
        MoraleProcent = -50
    }
    [MODE]
    {
        Name = "Wander"
        TargetType = 1
        NextPlanet = 0
        Automatic = 1
        DefaultMission = 1
    }
}
)";

struct DiplomatTest : testing::Test
{
    DiplomatTest()
    {
        Testing::WriteFile(cBaseDiplomat::MISSIONS_FILE, MISSIONS);
        std::string type = Testing::ReadFile("game_inf/bases/Fighter.inf");
        type.replace(type.find("[Fighter]"), 9, "[Envoy]");
        type.replace(type.find("ClassID = 51"), 12, "ClassID = 54");
        Testing::WriteFile("game_inf/bases/Envoy.inf", type);
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetSolarSystemID(0);
        stage.GetWorld().m_SolarSystems.assign(1, system);
    }

    cDiplomat& MakeDiplomat()
    {
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Envoy");
        return *KindCast<cDiplomat>(group.GetFirstShip());
    }

    cPlanet& MakePlanet(const tVec3<float>& position, cEmpire& owner, float population = 10)
    {
        cPlanet& planet = stage.MakePlanet(position, 100);
        planet.SetOwner(&owner);
        planet.m_Population = population;
        return planet;
    }

    /// A poor enemy planet, to which the diplomat has flown the gift mission on an order and arrived.
    cPlanet& GiveOneGift(cDiplomat& diplomat)
    {
        cPlanet& enemy = MakePlanet({3000, 0, 0}, stage.Blue());
        stage.Red().m_Money = 5000;
        stage.Blue().m_Money = 0;
        diplomat.m_ActualDiplomatMission = 0;
        cGroupController& controller = diplomat.GetGroup()->GetController();
        EXPECT_TRUE(controller.CanExecuteEntityCommand(cGroupController::DIPLOMATIC_MISSION, &enemy, true));
        controller.ExecuteEntityCommand(cGroupController::DIPLOMATIC_MISSION, &enemy);
        stage.Advance(90);
        return enemy;
    }

    cGroupStage stage;
};
} // namespace

TEST_F(DiplomatTest, TheMissionsFileGivesOnlyModeSectionsWithTheirDefaultsAndTruncatedNumbers)
{
    const cDiplomat& diplomat = MakeDiplomat();
    const auto& missions = diplomat.DiplomatType().m_Missions;
    EXPECT_EQ(diplomat.DiplomatType().m_DiplomatMissionsName, "Missions");
    ASSERT_EQ(missions.size(), 4u) << "\"mode\" differs in case and is no mission";
    EXPECT_EQ(missions[1]->m_Name, "Visit");
    EXPECT_EQ(missions[1]->m_TargetType, 2) << "2.7 truncated";
    EXPECT_FALSE(missions[1]->m_Automatic) << "0.5 truncated to 0";
    EXPECT_FLOAT_EQ(missions[2]->m_SucceedXP, 1.0f);
    EXPECT_FLOAT_EQ(missions[2]->m_NextPlanet, 20000);
    EXPECT_FALSE(missions[2]->m_DefaultMission);
    EXPECT_TRUE(missions[3]->m_DefaultMission);
    EXPECT_EQ(missions[0]->FormatText(missions[0]->m_Name), "Give   500 for   500");
}

TEST_F(DiplomatTest, AMissionsFileWithoutAMissionIsRefusedByName)
{
    Testing::WriteFile(cBaseDiplomat::MISSIONS_FILE, "[MISSIONS]\n{\n    [mode]\n    {\n    }\n}\n");
    const cInfAnalyzer file(cBaseDiplomat::MISSIONS_FILE);
    cBaseDiplomat type;
    try
    {
        type.ReadMissions(file.GetRootSection());
        FAIL() << "an empty table was taken";
    }
    catch (const cFileException& error)
    {
        EXPECT_NE(error.GetFileName().Find("diplomatmissions.inf"), -1);
    }
}

TEST_F(DiplomatTest, AGiftAndItsCostAreBoundByTheSendersMoneyAndNeverByADebt)
{
    struct sCase
    {
        float senderMoney;
        float given;
        float paid;
    };
    for (const sCase& c : {sCase{300, 300, 300}, sCase{0, 0, 0}, sCase{-50, 0, 0}, sCase{900, 500, 500}})
    {
        SCOPED_TRACE(c.senderMoney);
        cDiplomat& diplomat = MakeDiplomat();
        cPlanet& planet = MakePlanet({5000, 0, 0}, stage.Blue());
        stage.Red().m_Money = c.senderMoney;
        stage.Blue().m_Money = 1000;
        diplomat.m_ActualDiplomatMission = 0;
        diplomat.m_Target.Set(&planet);
        diplomat.OnArrival();
        EXPECT_FLOAT_EQ(stage.Blue().m_Money, 1000 + c.given);
        EXPECT_FLOAT_EQ(stage.Red().m_Money, c.senderMoney - c.paid);
        EXPECT_EQ(diplomat.m_LastVisitedPlanet.Get(), &planet);
        EXPECT_FALSE(diplomat.CanTargetPlanet(&planet)) << "not the planet of the last mission";
    }
}

TEST_F(DiplomatTest, AnOutcomeMessageFillsItsMarkersInOrderAlsoOneThatTheInventionsNameBrings)
{
    Testing::WriteIndexedFile("game_inf/messages/messages.inf",
                              "[DIPLO_GIFT]\n{\n    Text = \"^2 for ^0\"\n    Model = \"\"\n}\n");
    Testing::WriteIndexedFile("game_inf/messageinitials.inf", "[Initials]\n{\n    ING = \"Adviser\"\n}\n");
    cMessages::Get().LoadDefinitions();
    auto* invention = KindCast<cInvention>(cFactory::Get().CreateProduct("Invention").release());
    invention->SetStringID("Deflector");
    invention->m_Name = "Deflector (^3)";
    cDiplomat& diplomat = MakeDiplomat();
    diplomat.m_MissionInvention = "deflector";
    cRecordingUI ui;
    SetGameUI(&ui);

    diplomat.ShowMissionMessage("DIPLO_GIFT", 500, 200, 0);
    SetGameUI(nullptr);
    EXPECT_EQ(ui.m_Lines, std::vector<std::string>{"Deflector (  200) for   500"});
}

TEST_F(DiplomatTest, AMoraleMissionScalesThePlanetsMoraleAndTheKillersPlanetsTakeTheMoralePoint)
{
    cDiplomat& diplomat = MakeDiplomat();
    cPlanet& own = MakePlanet({5000, 0, 0}, stage.Red());
    own.m_Morale = 60;
    diplomat.m_ActualDiplomatMission = 2;
    diplomat.m_Target.Set(&own);
    diplomat.OnArrival();
    EXPECT_FLOAT_EQ(own.m_Morale, 90) << "(-50 / 100 + 1) x 60 added";

    cPlanet& enemy = MakePlanet({-5000, 0, 0}, stage.Blue());
    enemy.m_Morale = 70;
    cGroup& killer = stage.MakeGroup(stage.Blue(), {300, 0, 0}, 1);
    diplomat.m_ActualDiplomatMission = 1;
    diplomat.SetLastAttacker(killer.GetFirstShip());
    diplomat.Death();
    EXPECT_FLOAT_EQ(enemy.m_Morale, 10);
    EXPECT_FLOAT_EQ(own.m_Morale, 90);
}

TEST_F(DiplomatTest, AnIdleDiplomatFallsBackToTheDefaultMissionOnTheThirtyFirstTickAndThenChoosesAnEnemyPlanet)
{
    cDiplomat& diplomat = MakeDiplomat();
    MakePlanet({4000, 0, 0}, stage.Red());
    cPlanet& enemy = MakePlanet({-4000, 0, 0}, stage.Blue());
    MakePlanet({0, 4000, 0}, stage.Blue(), 0); // nobody lives there
    diplomat.SetMission(1);
    // One tick a second, 100 from the timer each: below 0 only at the 31st.
    stage.Advance(29.6);
    EXPECT_EQ(diplomat.m_ActualDiplomatMission, 1);
    stage.Advance(2);
    EXPECT_EQ(diplomat.m_ActualDiplomatMission, 3) << "the last default mission";
    stage.Advance(3);
    EXPECT_EQ(diplomat.m_Target.Get(), &enemy);
    EXPECT_EQ(diplomat.m_State, 1);
    EXPECT_EQ(diplomat.GetGroup()->GetController().m_CommandMode, cGroupController::DIPLOMATIC_MISSION);
}

TEST_F(DiplomatTest, TheTargetTypeChoosesThePlanetsByTheirOwnersRelation)
{
    cDiplomat& diplomat = MakeDiplomat();
    cPlanet& own = MakePlanet({4000, 0, 0}, stage.Red());
    cPlanet& enemy = MakePlanet({-4000, 0, 0}, stage.Blue());
    cPlanet& free = MakePlanet({0, 4000, 0}, stage.Nobody());
    struct sCase
    {
        int targetType;
        bool own, enemy;
    };
    for (const sCase& c : {sCase{1, false, true}, sCase{2, true, false}, sCase{3, true, false}, sCase{4, false, false},
                           sCase{5, false, false}})
    {
        SCOPED_TRACE(c.targetType);
        auto& mission = const_cast<cDiplomatMissions&>(*diplomat.DiplomatType().m_Missions[3]);
        mission.m_TargetType = c.targetType;
        diplomat.m_ActualDiplomatMission = 3;
        EXPECT_EQ(diplomat.CanTargetPlanet(&own), c.own);
        EXPECT_EQ(diplomat.CanTargetPlanet(&enemy), c.enemy);
        EXPECT_FALSE(diplomat.CanTargetPlanet(&free));
        diplomat.m_Target.Clear();
        diplomat.ChooseTarget();
        EXPECT_EQ(diplomat.m_Target.Get(),
                  c.enemy ? static_cast<cSpaceEntity*>(&enemy) : (c.own ? static_cast<cSpaceEntity*>(&own) : nullptr));
    }
}

TEST_F(DiplomatTest, AnOrderedTripCarriesTheMissionOutOnceOnArrival)
{
    cDiplomat& diplomat = MakeDiplomat();
    cPlanet& enemy = GiveOneGift(diplomat);
    EXPECT_FLOAT_EQ(stage.Blue().m_Money, 500) << "one gift";
    EXPECT_EQ(diplomat.m_LastVisitedPlanet.Get(), &enemy);
}

TEST_F(DiplomatTest, ALoadedDiplomatStillShunsThePlanetItLastVisitedAndKeepsItsMissionsInvention)
{
    // Saved after a trip was cut short, the last visited planet is no longer the target; the running game refuses
    // a trip back to it, so the loaded one must too.
    cDiplomat& diplomat = MakeDiplomat();
    cPlanet& enemy = GiveOneGift(diplomat);
    ASSERT_EQ(diplomat.m_LastVisitedPlanet.Get(), &enemy);
    cPlanet& other = MakePlanet({-3000, 0, 0}, stage.Blue());
    diplomat.m_Target.Set(&other);
    diplomat.SetMission(0);
    diplomat.m_MissionInvention = "Deflector";
    // The load gives the planets the model of their type, and reads the saved state of that model.
    Testing::WriteBoxModel("gfx/spaceentity/planet/planet_norm.bmod");
    for (cPlanet* planet : {&enemy, &other})
        planet->BuildModel();
    const int diplomatID = diplomat.GetID();
    const int enemyID = enemy.GetID();

    stage.SaveAndLoad();

    auto* loaded = FindProductByID<cDiplomat>(diplomatID);
    ASSERT_NE(loaded, nullptr);
    auto* loadedEnemy = FindProductByID<cPlanet>(enemyID);
    EXPECT_EQ(loaded->m_LastVisitedPlanet.Get(), loadedEnemy);
    EXPECT_EQ(loaded->m_MissionInvention, "Deflector");
    const cEmpire& blue = *loadedEnemy->GetOwner();
    const float moneyAtLoad = blue.m_Money;
    loaded->GetGroup()->GetController().OrderEntityCommand(cGroupController::DIPLOMATIC_MISSION, loadedEnemy);
    stage.Advance(90);
    EXPECT_LT(blue.m_Money, moneyAtLoad + 100) << "the planets' taxes, and no second gift";
}

TEST_F(DiplomatTest, ADiplomatLetsGoOfItsTargetAndItsLastVisitedPlanetWhenTheyGoAlsoAfterALoad)
{
    cDiplomat& diplomat = MakeDiplomat();
    cPlanet& visited = GiveOneGift(diplomat);
    cPlanet& target = MakePlanet({-3000, 0, 0}, stage.Blue());
    diplomat.m_Target.Set(&target);
    Testing::WriteBoxModel("gfx/spaceentity/planet/planet_norm.bmod");
    for (cPlanet* planet : {&visited, &target})
        planet->BuildModel();
    const int diplomatID = diplomat.GetID();
    const int ids[] = {visited.GetID(), target.GetID()};

    stage.SaveAndLoad();

    auto* loaded = FindProductByID<cDiplomat>(diplomatID);
    auto* loadedVisited = FindProductByID<cPlanet>(ids[0]);
    auto* loadedTarget = FindProductByID<cPlanet>(ids[1]);
    ASSERT_TRUE(loaded && loadedVisited && loadedTarget);
    ASSERT_EQ(loaded->m_Target.Get(), loadedTarget);
    ASSERT_EQ(loaded->m_LastVisitedPlanet.Get(), loadedVisited);
    loadedTarget->DeleteSelf();
    EXPECT_EQ(loaded->m_Target.Get(), nullptr);
    loadedVisited->DeleteSelf();
    EXPECT_EQ(loaded->m_LastVisitedPlanet.Get(), nullptr);
    EXPECT_TRUE(loaded->CanTargetPlanet(&MakePlanet({0, 3000, 0}, stage.Blue())));
}
