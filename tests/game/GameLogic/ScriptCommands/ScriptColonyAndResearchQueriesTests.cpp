#include "COMMON/Expression/ScriptEvaluator.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

namespace
{
/// Azure, the player's, and Crimson, with planets in the solar systems "near" and "far".
class ColonyAndResearchQueries : public testing::Test
{
protected:
    ColonyAndResearchQueries() : m_Azure(m_Level.AddEmpire("Azure", 2)), m_Crimson(m_Level.AddEmpire("Crimson", 3))
    {
        m_Level.GetWorld().SetOwnEmpire(&m_Azure);
        m_Level.AddPlanetType("Terran", 100);
        m_Level.AddSolarSystem().SetStringID("near");
        m_Level.AddSolarSystem().SetStringID("far");
    }

    cPlanet& Colony(const CString& name, cEmpire* owner, float population, int system = 0)
    {
        cPlanet& planet = m_Level.AddPlanet(name, "Terran", system);
        planet.SetOwner(owner);
        planet.m_Population = population;
        return planet;
    }

    cScriptEvaluator& Evaluator() { return m_Level.GetWorld().GetMainScript()->GetEvaluator(); }
    float Number(const std::string& expression) { return Evaluator().EvalNumber(expression); }
    std::string Text(const std::string& expression) { return Evaluator().EvalString(expression).Str(); }

    Testing::cSpaceWorld m_Level;
    cEmpire& m_Azure;
    cEmpire& m_Crimson;
};
} // namespace

TEST_F(ColonyAndResearchQueries, TheLastAmongEqualsIsTheLargestAndTheSmallest)
{
    Colony("a", &m_Azure, 30);
    Colony("b", &m_Azure, 50);
    Colony("c", &m_Azure, 50);
    Colony("d", &m_Azure, 20, 1);
    Colony("e", &m_Crimson, 90);
    Colony("f", nullptr, 10);
    EXPECT_EQ(Text(R"(GETLARGESTCOLONY("AZURE", "near"))"), "c");
    EXPECT_EQ(Text(R"(GETSMALLESTCOLONY("azure", "Near"))"), "a");
    EXPECT_EQ(Number(R"(GETSYSTEMCOLONIES("Azure", "near"))"), 3);
    EXPECT_EQ(Number(R"(GETPOPSYSTEM("Azure", "near"))"), 130);
    EXPECT_EQ(Number(R"(GETALLCOLONIES("Azure"))"), 4);
    EXPECT_EQ(Text(R"(GETLARGESTCOLONY("Nobody", "near"))"), "");

    Colony("g", &m_Azure, 20);
    Colony("h", &m_Azure, 20);
    EXPECT_EQ(Text(R"(GETSMALLESTCOLONY("Azure", "near"))"), "h");

    // Only the owner learns a planet's people; anyone its morale.
    EXPECT_EQ(Number(R"(GETPOPPLANET("Azure", "e"))"), 0);
    EXPECT_EQ(Number(R"(GETPOPPLANET("Crimson", "e"))"), 90);
}

TEST_F(ColonyAndResearchQueries, ResearchIsCountedInWholePerCentAndByWhatEachEmpireHasResearched)
{
    m_Azure.m_ResearchCapacity = 1;
    cInvention& drive = m_Level.AddInvention("drive", m_Azure, false);
    drive.m_FullResearchCapacity = 300;
    drive.m_RemainingResearchCapacity = 100;
    EXPECT_EQ(Number(R"(GETINVENTIONPERCENTAGE("Azure", "Drive"))"), 66);
    drive.m_RemainingResearchCapacity = 0;
    EXPECT_EQ(Number(R"(GETINVENTIONPERCENTAGE("Azure", "drive"))"), 100);
    m_Azure.m_ResearchCapacity = 0;
    EXPECT_EQ(Number(R"(GETINVENTIONPERCENTAGE("Azure", "drive"))"), 0);

    // Crimson has researched the drive and the shield; Azure has the shield too, and studies the drive.
    m_Level.AddInvention("shield", m_Azure, true).m_FullResearchCapacity = 40;
    m_Level.AddInvention("shield", m_Crimson, true);
    m_Level.AddInvention("drive", m_Crimson, true);
    drive.m_State = INVENTION_UNDER_RESEARCH;
    EXPECT_EQ(Text(R"(GETACCESSIBLEINVENTION("Azure", "Crimson"))"), "drive");
    EXPECT_EQ(Text(R"(GETACCESSIBLEINVENTION("Crimson", "Azure"))"), "");
    EXPECT_EQ(Text(R"(GETACCESSIBLEINVENTION("Azure", "Azure"))"), "");
    EXPECT_EQ(Number(R"(GETINVENTIONSTATUS("Azure", "drive"))"), 4);
    EXPECT_EQ(Number(R"(GETSPENTRESEARCHPOINTS("Azure"))"), 40);
}
