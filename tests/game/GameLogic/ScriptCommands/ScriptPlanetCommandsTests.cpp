#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
/// Terra, a planet of "Earthlings", and Rock, a planet of nobody, of the types "Terran" and "Barren"; two empires with
/// their own copies of the invention "lasers".
class PlanetCommands : public testing::Test
{
protected:
    PlanetCommands()
    {
        m_Earth = &m_Level.AddEmpire("Earthlings", 2);
        m_Mars = &m_Level.AddEmpire("Martians", 3);
        m_Level.AddPlanetType("Terran", 100);
        m_Level.AddPlanetType("Barren", 20);
        m_Level.AddSolarSystem();
        m_Terra = &m_Level.AddPlanet("Terra", "Terran");
        m_Terra->SetOwner(m_Earth);
        m_Rock = &m_Level.AddPlanet("Rock", "Barren");
        m_MarsLasers = &m_Level.AddInvention("lasers", *m_Mars, false);
        m_EarthLasers = &m_Level.AddInvention("lasers", *m_Earth, false);
    }

    Testing::cSpaceWorld m_Level;
    Testing::cScriptCommandStage m_Script{m_Level.GetWorld()};
    cEmpire* m_Earth = nullptr;
    cEmpire* m_Mars = nullptr;
    cPlanet* m_Terra = nullptr;
    cPlanet* m_Rock = nullptr;
    cInvention* m_MarsLasers = nullptr;
    cInvention* m_EarthLasers = nullptr;
};

TEST_F(PlanetCommands, NumbersAreStoredAsGivenAndPopulationOnlyForTheOwner)
{
    m_Script.Call("SETMORAL('terra', 150)");
    m_Script.Statement("SETPOPGROWTHPLANET", {"planetid", "'TERRA'", "value", "2.5"});
    m_Script.Call("SETPRODBONUSPLANET('Terra', 50)");
    m_Script.Statement("SETPOPULATION", {"empireid", "'earthlings'", "planetid", "'terra'", "value", "99999"});
    EXPECT_EQ(m_Terra->m_Morale, 150);
    EXPECT_EQ(m_Terra->m_PopulationGrowthBonus, 2.5F);
    EXPECT_EQ(m_Terra->m_ProductionCapacityBonus, 50);
    EXPECT_EQ(m_Terra->m_Population, 99999);

    // Another owner's planet, or nobody's, is told where the form writes, and keeps its people.
    const float before = m_Rock->m_Population;
    cLogCapture trace(ScriptRunLog);
    cLogCapture log(ScriptLog);
    m_Script.Statement("SETPOPULATION", {"empireid", "'earthlings'", "planetid", "'rock'", "value", "5"});
    m_Script.Call("SETPOPULATION('Earthlings', 'Rock', 5)");
    EXPECT_EQ(m_Rock->m_Population, before);
    EXPECT_EQ(trace.GetLines(), std::vector<std::string>{"A rock Planet nem a earthlings Empire-e"});
    EXPECT_EQ(log.GetLines(), std::vector<std::string>{"A Rock Planet nem a Earthlings Empire-e"});
}

TEST_F(PlanetCommands, OwnerAndSurfaceChangeAndAnUnknownTypeStopsNoNetworkGame)
{
    m_Script.Call("SETPLANETOWNER('rock', 'Martians')");
    EXPECT_EQ(m_Rock->GetOwner(), m_Mars);
    m_Script.Statement("SETPLANETOWNER", {"empireid", "'nobody'", "planetid", "'rock'"});
    EXPECT_EQ(m_Rock->GetOwner(), m_Mars);
    m_Script.Statement("SETPLANETSURFACE", {"surface", "'terran'", "planetid", "'rock'"});
    EXPECT_EQ(m_Rock->m_PlanetType->GetStringID(), "terran");

    cGame::Get().m_SinglePlayer = 0;
    cLogCapture warnings(WarningLog);
    cLogCapture log(ScriptLog);
    m_Script.Statement("SETPLANETTYPE", {"planetid", "'rock'", "typeid", "'Lava'"});
    m_Script.Call("SETPLANETTYPE('rock', 'Barren', 'no such look')");
    cGame::Get().m_SinglePlayer = 1;
    EXPECT_THAT(warnings.GetLines(), IsEmpty());
    EXPECT_THAT(log.GetText(), HasSubstr("\"Lava\""));
    EXPECT_THAT(log.GetText(), HasSubstr("\"no such look\""));
    EXPECT_EQ(m_Rock->m_PlanetType->GetStringID(), "barren");
}

TEST_F(PlanetCommands, TerraformingStepsUpToTheResearchedLevelAndNotBelowTheFirstLevel)
{
    m_Rock->m_TerraformingGFXState = m_Terra->m_TerraformingGFXState = -1;
    m_Script.Call("TERRAFORM('rock')");
    m_Script.Statement("REVERSETERRAFORM", {"entityid", "'terra'"});
    EXPECT_EQ(m_Rock->m_TerraformNewPlanetType, "barren") << "the ownerless empire has researched no higher level";
    EXPECT_EQ(m_Rock->m_TerraformingGFXState, 0);
    EXPECT_EQ(m_Terra->m_TerraformingGFXState, -1) << "the first level has none below";
    m_Script.Statement("TERRAFORM", {"entityid", "'Terra'"});
    EXPECT_EQ(m_Terra->m_TerraformNewPlanetType, "terran") << "no research has reached a higher level";
    EXPECT_EQ(m_Terra->m_TerraformingGFXState, 0);
}

TEST_F(PlanetCommands, InventionCommandsChangeOnlyTheNamedEmpiresCopy)
{
    struct cCase
    {
        const char* m_Status;
        bool m_Function;
        int m_State;
    };
    const cCase cases[] = {{"3", true, 3}, {"4.7", false, 4}, {"6", true, 0}, {"2", false, 2}, {"-1", false, 2}};
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.m_Status);
        if (c.m_Function)
            m_Script.Call(std::string("SETINVENTIONSTATUS('earthlings', 'LASERS', ") + c.m_Status + ")");
        else
            m_Script.Statement("SETINVENTIONSTATUS",
                               {"empireid", "'earthlings'", "inventionid", "'lasers'", "status", c.m_Status});
        EXPECT_EQ(m_EarthLasers->m_State, c.m_State);
        EXPECT_EQ(m_MarsLasers->m_State, INVENTION_UNAVAILABLE);
    }

    m_EarthLasers->m_FullResearchCapacity = 200;
    m_EarthLasers->SetState(INVENTION_UNDER_RESEARCH, true, false);
    m_Script.Call("SETINVENTIONPERCENTAGE('earthlings', 'lasers', 50)");
    EXPECT_EQ(m_EarthLasers->m_RemainingResearchCapacity, 100);
    EXPECT_EQ(m_EarthLasers->m_State, INVENTION_UNDER_RESEARCH);
    m_Script.Statement("SETINVENTIONPERCENTAGE",
                       {"empireid", "'earthlings'", "inventionid", "'lasers'", "value", "-5"});
    EXPECT_EQ(m_EarthLasers->m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(m_EarthLasers->m_RemainingResearchCapacity, 200);
    // A share that is no number is not above 0: the research starts over, not left without a figure.
    m_EarthLasers->SetState(INVENTION_UNDER_RESEARCH, true, false);
    m_Script.Call("SETINVENTIONPERCENTAGE('earthlings', 'lasers', 0 / 0)");
    EXPECT_EQ(m_EarthLasers->m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(m_EarthLasers->m_RemainingResearchCapacity, 200);
    m_EarthLasers->SetState(INVENTION_UNDER_RESEARCH, true, false);
    m_Script.Call("SETINVENTIONPERCENTAGE('earthlings', 'lasers', 130)");
    EXPECT_EQ(m_EarthLasers->m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(m_EarthLasers->m_RemainingResearchCapacity, 0);
}
} // namespace

namespace
{
TEST(ShownSystemCommands, TheShownSystemIsSwitchedNotedAndShownAgain)
{
    Testing::cSpaceWorld level;
    Testing::cScriptCommandStage script(level.GetWorld());
    level.AddSolarSystem().SetStringID("first");
    level.AddSolarSystem().SetStringID("second");
    cWorld& world = level.GetWorld();
    script.Call("LOADACTSOLARSYSTEM()");
    EXPECT_EQ(world.m_ActSolarSystemID, 0) << "nothing noted yet";
    script.Statement("SETACTSOLARSYSTEM", {"systemid", "'SECOND'"});
    EXPECT_EQ(world.m_ActSolarSystemID, 1);
    script.Call("SAVEACTSOLARSYSTEM()");
    script.Call("SETACTSOLARSYSTEM('first')");
    script.Call("SETACTSOLARSYSTEM('no such system')");
    EXPECT_EQ(world.m_ActSolarSystemID, 0);
    script.Statement("LOADACTSOLARSYSTEM", {});
    EXPECT_EQ(world.m_ActSolarSystemID, 1);
}
TEST(ShownSystemCommands, RadarRangesOfANamedSystemAndAnAsteroidsOreAreSet)
{
    Testing::cSpaceWorld level;
    Testing::cScriptCommandStage script(level.GetWorld());
    cSolarSystem& first = level.AddSolarSystem();
    first.SetStringID("first");
    cSolarSystem& second = level.AddSolarSystem();
    second.SetStringID("second");
    script.Statement("SETRADARRANGESOFF", {"systemid", "'Second'"});
    script.Statement("SETRADARRANGESOFF", {}); // "0", which names no system here
    EXPECT_TRUE(second.m_HideRadarRange);
    EXPECT_FALSE(second.m_VisibleRadarRange);
    EXPECT_FALSE(first.m_HideRadarRange);
    EXPECT_TRUE(first.m_VisibleRadarRange);
    script.Call("SETRADARRANGESON('second')");
    EXPECT_FALSE(second.m_HideRadarRange);
    EXPECT_TRUE(second.m_VisibleRadarRange);

    // Only an asteroid takes an amount of ore, stored as given.
    tProductPtr<cMineableAsteroid> ore(KindCast<cMineableAsteroid>(cFactory::Get().NewProduct(36).release()));
    ASSERT_TRUE(ore);
    ore->SetStringID("ore");
    level.AddPlanetType("Barren", 20);
    level.AddPlanet("Rock", "Barren").SetStringID("ore2");
    script.Statement("SETMINEABUNDANCE", {"entityid", "'ORE'", "value", "-5"});
    EXPECT_EQ(ore->m_Capacity, -5);
    script.Call("SETMINEABUNDANCE('ore2', 7)");
    EXPECT_EQ(ore->m_Capacity, -5);
    script.Statement("SETMINEABUNDANCE", {"entityid", "'ore'"});
    EXPECT_EQ(ore->m_Capacity, 0);
}
} // namespace
