#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Platform/Os/Directories.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using testing::ElementsAre;

/// Notes the general messages that commands show, with their arguments.
class cMessageLog : public cNullGameUI
{
public:
    cMessageLog() { SetGameUI(this); }
    ~cMessageLog() override { SetGameUI(nullptr); }

    void ShowPrefixedMessage(const CString& messageId, const std::vector<CString>& arguments) override
    {
        m_Lines.push_back(messageId + " " + arguments[0] + " " + arguments[1]);
    }

    std::vector<CString> m_Lines;
};

/// A level of Red, the local player's, and Blue, a computer's, with a group of each; Red's planet "Home".
class GrantsAndTests : public testing::Test
{
protected:
    GrantsAndTests()
    {
        // The fighter under a type name of its own, which COUNTTYPE reads.
        std::string raider = Testing::ReadFile("game_inf/bases/Fighter.inf");
        raider.insert(raider.find('{') + 1, "\n    TypeName = \"Raider\"");
        Testing::WriteFile("game_inf/bases/Raider.inf", raider);
        // The stage's groups stand in solar system 0 by number; the level's end takes this one down with them.
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetStringID("Vasal");
        system->m_SolarSystemID = 0;
        m_Stage.GetWorld().m_SolarSystems.push_back(system);
        m_Red = &m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 2, "Raider");
        m_Red->SetStringID("RedWing");
        m_Red->m_Name = "Red Wing";
        m_Blue = &m_Stage.MakeGroup(m_Stage.Blue(), {5000, 0, 0}, 1);
        m_Blue->SetStringID("BlueWing");
        m_Home = &m_Stage.MakePlanet({-5000, 0, 0}, 300);
        m_Home->SetStringID("Home");
        m_Home->SetOwner(&m_Stage.Red());
        m_Home->m_MaxPopulation = 1000;
        m_Home->m_Population = 100;
        cAIManager::Get().Rebuild();
    }

    cMessageLog m_UI;
    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script{m_Stage.GetWorld()};
    cGroup* m_Red = nullptr;
    cGroup* m_Blue = nullptr;
    cPlanet* m_Home = nullptr;
};

TEST_F(GrantsAndTests, EachGrantLogsWhatItDoesNotFindInTheStatementAndMostAreQuietAsFunctions)
{
    struct cCase
    {
        const char* m_Statement;
        std::initializer_list<const char*> m_Pairs;
        const char* m_Call;
        std::vector<std::string> m_Lines; ///< The statement's, then the call's.
    };
    const cCase cases[] = {
        {"ADDMONEY",
         {"empireid", "'GREEN'"},
         "ADDMONEY('Green', 1)",
         {R"(Entity Not Found: "green" Script/ScriptAddMoney)"}},
        {"ADDRESEARCHPOINTS",
         {"empireid", "'Green'"},
         "ADDRESEARCHPOINTS('Green', 1)",
         {R"(Entity Not Found: "green" Script/ScriptAddResearchPoints)"}},
        {"CHEATRESEARCHINVENTIONS",
         {"empireid", "'Green'"},
         "CHEATRESEARCHINVENTIONS('Green', 1)",
         {R"(Entity Not Found: "Green" Script/ScriptCheatResearchInventions)",
          R"(Empire Not Found: "Green" Script/ScriptCheatResearchInventions)"}},
        {"ADDPOPULATION",
         {"empireid", "'Green'", "planetid", "'Home'"},
         "ADDPOPULATION('Green', 'Home', 1)",
         {R"(Entity Not Found: "green" Script/ScriptAddPopulation)"}},
        {"ADDPOPULATION",
         {"empireid", "'Blue'", "planetid", "'Home'"},
         "ADDPOPULATION('Blue', 'Home', 1)",
         {"A home Planet nem a blue Empire-e", "A Home Planet nem a Blue Empire-e"}},
        {"ADDXP", {"entityid", "'Ghost'"}, "ADDXP('Ghost', 1)", {R"(Entity Not Found: "Ghost" Script/ScriptAddXp)"}},
        {"ADDHEROXP",
         {"heroid", "'Nobody'"},
         "ADDHEROXP('Nobody', 1)",
         {R"(Entity Not Found: "Nobody" Script/ScriptAddHeroXp)"}},
        {"ADDHEROSKILL",
         {"heroid", "'Nobody'"},
         "ADDHEROSKILL('Nobody', 1)",
         {R"(Entity Not Found: "Nobody" Script/ScriptAddHeroSkill)"}},
        {"ASSIGNHERO",
         {"heroid", "'Nobody'", "targetentityid", "'RedWing'"},
         "ASSIGNHERO('Nobody', 'RedWing')",
         {R"(Entity Not Found: "Nobody" Script/ScriptAssignHero)"}},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.m_Call);
        const cLogCapture log(ScriptLog);
        m_Script.Statement(c.m_Statement, c.m_Pairs);
        m_Script.Call(c.m_Call);
        EXPECT_EQ(log.GetLines(), c.m_Lines);
    }
}

TEST_F(GrantsAndTests, TheScriptLogOnTheDiskHoldsEachErrorWhileTheLevelRuns)
{
    const bool wasOn = ScriptLog.IsEnabled();
    ScriptLog.SetEnabled(true);
    const auto onDisk = [] { return Testing::ReadFile(Os::LogDirectory() / "ScriptLog.!"); };
    m_Script.Statement("ADDXP", {"entityid", "'Ghost'"});
    m_Stage.Advance(0.5);
    m_Script.Statement("ADDHEROXP", {"heroid", "'Nobody'"});
    EXPECT_EQ(onDisk(), "Entity Not Found: \"Ghost\" Script/ScriptAddXp\r\n"
                        "Entity Not Found: \"Nobody\" Script/ScriptAddHeroXp\r\n");
    m_Stage.Advance(0.5);
    m_Script.Statement("ADDXP", {"entityid", "'Shade'"});
    EXPECT_THAT(onDisk(), testing::EndsWith("\"Nobody\" Script/ScriptAddHeroXp\r\n"
                                            "Entity Not Found: \"Shade\" Script/ScriptAddXp\r\n"));
    ScriptLog.Flush();
    ScriptLog.SetEnabled(wasOn);
}

TEST_F(GrantsAndTests, ExperienceIsWholeAndOnlyTheLocalPlayerHearsOfIt)
{
    const float redBefore = m_Red->m_XP;
    m_Script.Statement("ADDXP", {"entityid", "'redwing'", "xp", "10.7"});
    m_Script.Call("ADDXP('BlueWing', 5)");

    EXPECT_FLOAT_EQ(m_Red->m_XP, redBefore + 10);
    EXPECT_THAT(m_UI.m_Lines, ElementsAre("UNIT_EXP Red Wing 10"));
}

TEST_F(GrantsAndTests, AHeroCreatedByTheScriptGainsExperienceAndTakesAPostOrGoesBackToNew)
{
    Testing::WriteFile("game_inf/bases/Hero.inf", "[Hero]\n{\n    ClassID = 20\n}\n");
    m_Script.Statement("CREATEENTITY", {"id", "'Tarn'", "baseid", "'Hero'", "ownerid", "'Red'", "name", "'Tarn'"});
    cHero* hero = ProductsNamed<cHero>("tarn").First();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetOwner(), &m_Stage.Red());

    const int before = hero->m_XP;
    m_Script.Call("ADDHEROXP('Tarn', 7.9)");
    EXPECT_EQ(hero->m_XP, before + 7);
    EXPECT_THAT(m_UI.m_Lines, ElementsAre("HERO_EXP Tarn 7"));

    m_Script.Statement("ASSIGNHERO", {"heroid", "'Tarn'", "targetentityid", "'_NEW'"});
    EXPECT_EQ(hero->m_AssignMode, HERO_POOL);
    hero->m_AssignMode = HERO_FREE;
    m_Script.Call("ASSIGNHERO('Tarn', '_new')");
    EXPECT_EQ(hero->m_AssignMode, HERO_FREE) << "the function form knows no _new";

    m_Script.Call("ASSIGNHERO('Tarn', 'home')");
    EXPECT_EQ(hero->m_AssignSpaceEntity.Get(), m_Home) << "a planet, quietly, at once";
}

TEST_F(GrantsAndTests, PopulationGoesOnlyToTheEmpiresOwnLivingPlanet)
{
    const float before = m_Home->m_Population;
    m_Script.Statement("ADDPOPULATION", {"empireid", "'Red'", "planetid", "'Home'", "value", "2"});
    EXPECT_FLOAT_EQ(m_Home->m_Population, before + 2);

    m_Home->SetHidden(true);
    m_Script.Call("ADDPOPULATION('Red', 'Home', 2)");
    EXPECT_FLOAT_EQ(m_Home->m_Population, before + 2) << "a hidden planet is not found alive";
}

TEST_F(GrantsAndTests, NumbersThatAreNotFiniteReachTheGameAsTheLargestWholeNumberOrAsNone)
{
    const std::string forty(40, '9');
    cEmpire& red = m_Stage.Red();
    cEmpire& blue = m_Stage.Blue();
    m_Script.Statement("ADDMONEY", {"empireid", "'Red'", "value", "1 / 0"});
    EXPECT_GE(red.m_Money, 2e9F) << "the largest whole number";
    m_Script.Call("ADDMONEY('Blue', " + forty + ")");
    m_Script.Call("ADDMONEY('Blue', -1 / 0)");
    m_Script.Statement("ADDMONEY", {"empireid", "'Blue'", "value", forty.c_str()});
    m_Script.Statement("SETMONEY", {"empireid", "'Red'", "value", "0 / 0"});
    EXPECT_EQ(red.m_Money, 0) << "none is 0";
    m_Script.Call("ADDPOPULATION('Red', 'Home', 1 / 0)");
    m_Script.Statement("ADDRESEARCHPOINTS", {"empireid", "'Red'", "points", "1 / 0"});
    m_Script.Call("SETRESEARCHPOINTS('Blue', 0 / 0)");
    EXPECT_EQ(blue.m_ResearchPoints, 0);

    for (const cEmpire* empire : {&red, &blue})
    {
        SCOPED_TRACE(empire->GetStringID().Str());
        for (const float figure : {empire->m_Money, empire->m_NewIncome, empire->m_NewIncome2, empire->m_NewExpenditure,
                                   empire->m_NewIncome + empire->m_NewIncome2, empire->m_ResearchPoints})
            EXPECT_TRUE(std::isfinite(figure)) << figure;
        for (const float total : empire->m_NewMoneyCategoryArray)
            EXPECT_TRUE(std::isfinite(total)) << total;
    }
    EXPECT_TRUE(std::isfinite(m_Home->m_Population)) << m_Home->m_Population;
    EXPECT_GT(m_Home->m_Population, 100);
}

TEST_F(GrantsAndTests, TheEmpireTestsCountFightersColonisersAndLivingPlanets)
{
    EXPECT_FALSE(m_Script.Bool("ALLDESTROYED('Red')"));
    EXPECT_FALSE(m_Script.Bool("ALLUNITDESTROYED('Red')"));
    EXPECT_TRUE(m_Script.Bool("ALLDESTROYED('Nobody') AND ALLUNITDESTROYED('Nobody')"));
    EXPECT_TRUE(m_Script.Bool("ALLDESTROYED('Green') AND ALLUNITDESTROYED('Green')")) << "no such empire";

    // Without its groups Red still holds its planet; a deployed military base keeps nobody alive.
    m_Blue->m_MilitaryBase = true;
    m_Blue->m_Deployed = true;
    EXPECT_TRUE(m_Script.Bool("ALLDESTROYED('Blue')"));
    EXPECT_FALSE(m_Script.Bool("ALLUNITDESTROYED('Blue')"));
    cGroup::DestroyAllShips(*m_Red, false);
    EXPECT_FALSE(m_Script.Bool("ALLDESTROYED('Red')"));
    EXPECT_TRUE(m_Script.Bool("ALLUNITDESTROYED('Red')"));
}

TEST_F(GrantsAndTests, DamagedAndDestroyedCompareTheHitPointsAndAnAbsentNameIsDestroyed)
{
    cShip& lead = *m_Red->GetShip(0);
    lead.SetStringID("Lead");
    lead.m_HP = lead.GetMaxHP() / 2;
    EXPECT_TRUE(m_Script.Bool("DAMAGED('Lead', 50)")) << "exactly at the percentage";
    EXPECT_FALSE(m_Script.Bool("DAMAGED('Lead', 49.5)"));
    EXPECT_TRUE(m_Script.Bool("DESTROYED('lead', 50)"));
    EXPECT_FALSE(m_Script.Bool("DESTROYED('Lead', 49.5)"));
    // A group answers for its ships, counted against a full group.
    EXPECT_EQ(m_Script.Bool("DAMAGED('RedWing', 20)"), m_Red->GetHPPercent() <= 20);
    EXPECT_TRUE(m_Script.Bool("DESTROYED('Ghost', 0) AND DAMAGED('Ghost', 0)"));
}

TEST_F(GrantsAndTests, DetectionAsksTheEmpiresViewAndAnyDetectedLogsWhatItFinds)
{
    m_Blue->SetVisibleTo(&m_Stage.Red(), true);
    EXPECT_TRUE(m_Script.Bool("DETECTED('BlueWing', 'Red')"));
    EXPECT_FALSE(m_Script.Bool("DETECTED('BlueWing', 'Green') OR DETECTED('Ghost', 'Red')"));
    EXPECT_TRUE(m_Script.Bool("DETECTED('Home', 'Blue')")) << "a planet that is not hidden is seen";

    const cLogCapture run(ScriptRunLog);
    EXPECT_TRUE(m_Script.Bool("ANYDETECTED('BLUE', 'Red', 'Vasal')"));
    EXPECT_FALSE(m_Script.Bool("ANYDETECTED('Blue', 'Green', 'Nowhere')"));
    EXPECT_THAT(run.GetLines(),
                ElementsAre("AnyDetected: talalt: bluewing", R"(Entity Not Found: "Nowhere" Script/ScriptAnyDetected)",
                            R"(Entity Not Found: "Green" Script/ScriptAnyDetected)", "AnyDetected: nem talalt"));
}

TEST_F(GrantsAndTests, CountTypeCountsGroupsByTheirFirstShip)
{
    const cLogCapture run(ScriptRunLog);
    EXPECT_EQ(m_Script.Number("COUNTTYPE('red', 'RAIDER')"), 1);
    EXPECT_EQ(m_Script.Number("COUNTTYPE('Blue', 'Raider')"), 0);
    EXPECT_EQ(m_Script.Number("COUNTTYPE('', 'WRECKAGE')"), 0);
    EXPECT_THAT(run.GetLines(),
                ElementsAre("CountType Wanted Type raider", "CountType raider 1.000000", "CountType Wanted Type raider",
                            "CountType raider 0.000000", "CountType wreckage 0.000000"));
}

// A type without a name of its own is no type that a script can ask for, and the script's reader is told so.
TEST_F(GrantsAndTests, ATypeWithoutTypeNameIsToldWhereAScriptAsksForTypes)
{
    std::string nameless = Testing::ReadFile("game_inf/bases/Raider.inf");
    for (size_t at; (at = nameless.find("TypeName")) != std::string::npos;)
        nameless.erase(at, nameless.find('\n', at) - at);
    Testing::WriteFile("game_inf/bases/Nameless.inf", nameless);
    // Blue's wing is of the stage's fighter, which has none either.
    m_Stage.MakeGroup(m_Stage.Blue(), {5000, 500, 0}, 1, "Nameless").SetStringID("Ghosts");
    cAIManager::Get().Rebuild();

    const cLogCapture log(ScriptLog);
    EXPECT_EQ(m_Script.String("GETENTITYTYPE('RedWing')"), "raider");
    EXPECT_EQ(m_Script.String("GETENTITYTYPE('Ghosts')"), "");
    EXPECT_EQ(m_Script.Number("COUNTTYPE('Blue', 'Raider')"), 0);
    EXPECT_THAT(log.GetLines(),
                ElementsAre(R"(The type nameless of "Ghosts" has no TypeName, so GETENTITYTYPE gives "")",
                            "The type nameless has no TypeName, so COUNTTYPE counts no group of it",
                            "The type fighter has no TypeName, so COUNTTYPE counts no group of it"));
}

TEST_F(GrantsAndTests, DistancesTakeOffTheSizesOfPlanetsAndGroupsAndCannotCrossSolarSystems)
{
    const float home = m_Home->GetRadius();
    const float blue = m_Blue->GetRadius();
    const float centres = (m_Blue->GetPosition() - m_Home->GetPosition()).Length();
    EXPECT_FLOAT_EQ(m_Script.Number("DISTANCE('Home', 'BlueWing')"), centres - blue - home);
    EXPECT_FLOAT_EQ(m_Script.Number("DISTANCE('BlueWing', 'BlueWing')"), -2 * blue);
    EXPECT_EQ(m_Script.Number("DISTANCE('camera', 'CAMERA')"), 0);
    EXPECT_EQ(m_Script.Number("DISTANCEPOS([0, 0, 0], [3, 4, 0])"), 5);

    const cLogCapture log(ScriptLog);
    EXPECT_EQ(m_Script.Number("DISTANCE('Ghost', 'Home')"), std::numeric_limits<float>::max());
    m_Blue->SetSolarSystemID(1);
    EXPECT_EQ(m_Script.Number("DISTANCE('Home', 'BlueWing')"), std::numeric_limits<float>::max());
    m_Script.Statement("DISTANCE", {"entityid", "'Ghost'"});
    EXPECT_THAT(log.GetLines(), ElementsAre(R"(Entity Not Found: "ghost" Script/ScriptDistance)"));
}
} // namespace
