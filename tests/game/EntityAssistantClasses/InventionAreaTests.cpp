#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/InventionAreaCache.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
/// A table of the columns that these tests read; each row gives ID, Req1, Base Req and the HUMAN column.
void WriteTable(const char* name, const std::vector<std::string>& rows)
{
    std::string text = "Technologies\nexported\nID\tRES_CAP\tReq1\tBase Req\tHUMAN\n";
    for (const std::string& row : rows)
        text += row + "\n";
    Testing::WriteFile(name, text);
}

const char* const AREAS = R"(
[Weapons]
{
    [Lasers]
    {
        FileName = "tables/lasers.txt"
        AreaName1 = "IA_ION"
        AreaName2 = "IA_RIGHT"
    }
    [Hulls]
    {
        FileName = "tables/hulls.txt"
        AreaName1 = "IA_HULLANDSPY"
        AreaName2 = "IA_LEFT"
    }
}
[Planets]
{
}
)";

class InventionAreas : public testing::Test
{
protected:
    InventionAreas()
    {
        Testing::WriteFile("game_inf/bases/Invention.inf", "[Invention]\n{\n    ClassID = 21\n}\n");
        m_World.AddRace("HUMAN");
        m_Blue = &m_World.AddEmpire("blue", EMPIRE_STATE_COMPUTER);
        m_Red = &m_World.AddEmpire("red", EMPIRE_STATE_COMPUTER);
        Testing::WriteFile("level.inf", "[Blue]\n{\n    [Invention states]\n    {\n        HULL = 5\n    }\n}\n");
        m_Level.Load("level.inf");
    }

    static void WriteAreas(const char* areas)
    {
        Testing::WriteFile("game_inf/InventionAreas.inf", areas);
        cInfAnalyzerServer::Get().Remove(cInventionAreaCache::AREAS_FILE, "InventionAreas");
    }

    /// Reads the empire's inventions with the level section of its name, which may be missing.
    void Read(cEmpire& empire)
    {
        const cIASection& section = m_Level.GetRootSection().GetSectionOrEmpty(empire.GetStringID());
        empire.GetResearch()->ReadInventionAreas(empire, section);
        cNeededInventions::ReadAll(empire);
    }

    static std::vector<cInvention*> InventionsOf(const cEmpire& empire)
    {
        std::vector<cInvention*> found;
        for (cInvention& invention : AllProducts<cInvention>())
        {
            if (invention.GetOwner() == &empire)
                found.push_back(&invention);
        }
        return found;
    }

    cEmpireWorld m_World;
    cEmpire* m_Blue;
    cEmpire* m_Red;
    cInfAnalyzer m_Level;
};
} // namespace

TEST_F(InventionAreas, EveryRowWithAnIdentifierMakesOneInventionPerEmpireWithItsArea)
{
    WriteAreas(AREAS);
    WriteTable("tables/lasers.txt", {"laser\t100\t\t\tYES", "\t100\t\t\tYES", "beam\t100\tlaser\t\tYES"});
    WriteTable("tables/hulls.txt", {"hull\t100\t\t\tAUTO"});
    {
        const cInventionAreaCache cache;
        Read(*m_Blue);
        Read(*m_Red);
    }
    ASSERT_EQ(InventionsOf(*m_Blue).size(), 3U);
    ASSERT_EQ(InventionsOf(*m_Red).size(), 3U);
    const cInvention& beam = *m_Blue->FindInventionOfEmpire("beam");
    EXPECT_EQ(beam.m_Area1, 1);
    EXPECT_EQ(beam.m_Area2, 9);
    EXPECT_EQ(m_Blue->FindInventionOfEmpire("hull")->m_Area1, 0);
    EXPECT_EQ(m_Blue->FindInventionOfEmpire("hull")->m_Area2, 8);

    const cResearch& research = *m_Blue->GetResearch();
    EXPECT_EQ(research.m_AreaCount, 2);
    ASSERT_EQ(research.m_Areas.size(), 2U);
    EXPECT_EQ(research.m_Areas[0].m_Name, "Weapons");
    EXPECT_THAT(research.m_Areas[0].m_SubAreaNames, ElementsAre("Lasers", "Hulls"));
    EXPECT_TRUE(research.m_Areas[1].m_SubAreaNames.empty());

    // Each empire's requirement points at its own invention of the name.
    ASSERT_EQ(beam.GetNeededInventionSets().size(), 1U);
    EXPECT_EQ(beam.GetNeededInventionSets()[0]->m_Invention1, m_Blue->FindInventionOfEmpire("laser"));
    const cInvention& redBeam = *m_Red->FindInventionOfEmpire("beam");
    EXPECT_EQ(redBeam.GetNeededInventionSets()[0]->m_Invention1, m_Red->FindInventionOfEmpire("laser"));
    EXPECT_EQ(beam.m_State, INVENTION_LOCKED) << "its requirement is not researched";
    EXPECT_EQ(m_Blue->FindInventionOfEmpire("laser")->m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(m_Red->FindInventionOfEmpire("hull")->m_State, INVENTION_RESEARCHED) << "researched automatically";
}

TEST_F(InventionAreas, RequirementTextsGiveOneSetEachWithTheirAlternatives)
{
    WriteAreas(AREAS);
    WriteTable("tables/hulls.txt", {
                                       "a\t100\t\t\tYES",
                                       "b\t100\t\t\tYES",
                                       "c\t100\t\t\tYES",
                                       "two\t100\ta;B\t\tYES",
                                       "gap\t100\ta;none;c\t\tYES",
                                       "noneFirst\t100\tnone;b\t\tYES",
                                       "basic\t100\t\tBasic Systems\tYES",
                                       "nothing\t100\t\tNONE\tYES",
                                       "based\t100\t\tC\tYES",
                                       "unknown\t100\tnowhere\t\tYES",
                                   });
    WriteTable("tables/lasers.txt", {});
    Read(*m_Blue);

    const auto sets = [this](const char* id) -> const auto& {
        return m_Blue->FindInventionOfEmpire(id)->GetNeededInventionSets();
    };
    cInvention* a = m_Blue->FindInventionOfEmpire("a");
    cInvention* b = m_Blue->FindInventionOfEmpire("b");
    cInvention* c = m_Blue->FindInventionOfEmpire("c");
    ASSERT_EQ(sets("two").size(), 1U);
    EXPECT_EQ(sets("two")[0]->m_Invention1, a);
    EXPECT_EQ(sets("two")[0]->m_Invention2, b);
    EXPECT_EQ(sets("two")[0]->m_Invention3, nullptr);
    ASSERT_EQ(sets("gap").size(), 1U);
    EXPECT_EQ(sets("gap")[0]->m_Invention2, nullptr);
    EXPECT_EQ(sets("gap")[0]->m_Invention3, c);
    EXPECT_TRUE(sets("noneFirst").empty());
    EXPECT_TRUE(sets("basic").empty());
    EXPECT_TRUE(sets("nothing").empty());
    EXPECT_TRUE(sets("a").empty());
    ASSERT_EQ(sets("based").size(), 1U);
    EXPECT_EQ(sets("based")[0]->m_Invention1, c);
    ASSERT_EQ(sets("unknown").size(), 1U);
    EXPECT_EQ(sets("unknown")[0]->m_Invention1, nullptr);
    EXPECT_EQ(m_Blue->FindInventionOfEmpire("unknown")->m_State, INVENTION_LOCKED)
        << "a requirement that names nothing is never met";
    EXPECT_EQ(m_Blue->FindInventionOfEmpire("basic")->m_State, INVENTION_RESEARCHABLE);
}

TEST_F(InventionAreas, TheEmpiresInventionStatesSetTheFirstStates)
{
    WriteAreas(AREAS);
    WriteTable("tables/hulls.txt", {"hull\t100\t\t\tYES", "armour\t100\thull\t\tYES"});
    WriteTable("tables/lasers.txt", {});
    Read(*m_Blue);
    Read(*m_Red);
    EXPECT_EQ(m_Blue->FindInventionOfEmpire("hull")->m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(m_Blue->FindInventionOfEmpire("armour")->m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(m_Red->FindInventionOfEmpire("hull")->m_State, INVENTION_RESEARCHABLE) << "red's section has no states";
    EXPECT_EQ(m_Red->FindInventionOfEmpire("armour")->m_State, INVENTION_LOCKED);
    m_Blue->GetResearch()->ReadInventionAreas(*m_Blue, cIASection());
    EXPECT_EQ(InventionsOf(*m_Blue).size(), 4U) << "each read makes the inventions again";
}

TEST_F(InventionAreas, DamagedAreaFilesAreRefused)
{
    const struct
    {
        const char* m_Areas;
        const char* m_Fault;
    } cases[] = {
        {"[A]\n{\n    [B]\n    {\n        AreaName1 = \"IA_ION\"\n        AreaName2 = \"IA_LEFT\"\n    }\n}\n",
         "Can't find FILENAME entry in InventionAreas.inf"},
        {"[A]\n{\n    [B]\n    {\n        FileName = \"t.txt\"\n        AreaName1 = \"IA_ION\"\n"
         "        AreaName2 = \"ia_right\"\n    }\n}\n",
         "AreaName2"},
        {"[A]\n{\n    [B]\n    {\n        FileName = \"t.txt\"\n        AreaName2 = \"IA_LEFT\"\n    }\n}\n",
         "AreaName1"},
    };
    Testing::WriteFile("t.txt", "a\nb\nID\n");
    for (const auto& fault : cases)
    {
        WriteAreas(fault.m_Areas);
        try
        {
            Read(*m_Blue);
            ADD_FAILURE() << fault.m_Fault;
        }
        catch (const cException& error)
        {
            EXPECT_THAT(error.GetText().Str(), HasSubstr(fault.m_Fault));
        }
    }
}

TEST_F(InventionAreas, TheCacheReadsEachNamedTableAndRefusesNamesOutsideTheProgramDirectory)
{
    WriteAreas(AREAS);
    WriteTable("tables/lasers.txt", {"laser\t100\t\t\tYES"});
    WriteTable("tables/hulls.txt", {});
    {
        const cInventionAreaCache cache;
        EXPECT_EQ(cInventionAreaCache::GetCurrent(), &cache);
        ASSERT_NE(cache.FindReader("tables/lasers.txt"), nullptr);
        EXPECT_EQ(cache.FindReader("tables/lasers.txt")->GetNumberOfRows(), 1);
        EXPECT_EQ(cache.FindReader("Tables/Lasers.txt"), nullptr) << "names are compared exactly";
    }
    EXPECT_EQ(cInventionAreaCache::GetCurrent(), nullptr);

    WriteAreas("[A]\n{\n    [B]\n    {\n        FileName = \"../secret.txt\"\n    }\n}\n");
    EXPECT_THROW(cInventionAreaCache(), cFileException);
    EXPECT_EQ(cInventionAreaCache::GetCurrent(), nullptr);
}
