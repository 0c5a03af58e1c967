#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
class InventionTest : public testing::Test
{
protected:
    InventionTest()
    {
        m_Human = &m_World.AddRace("HUMAN");
        m_World.AddRace("QUELLAN");
        m_Empire = &m_World.AddEmpire("red", EMPIRE_STATE_COMPUTER, 1000);
        m_Empire->m_ResearchPoints = 100;
        m_Empire->m_ResearchCapacity = 10;
    }

    cInvention& Make(const char* stringID, float work = 100, int price = 50, int points = 20)
    {
        m_Inventions.emplace_back(new cInvention);
        cInvention& invention = *m_Inventions.back();
        invention.AssignNewID();
        invention.SetStringID(stringID);
        invention.SetOwner(m_Empire);
        invention.m_FullResearchCapacity = invention.m_RemainingResearchCapacity = work;
        invention.m_ResearchPrice = price;
        invention.m_ResearchPoint = points;
        invention.m_State = INVENTION_RESEARCHABLE;
        invention.m_ResearchAutomaticallyArray.assign(2, 0);
        return invention;
    }

    void Require(cInvention& invention, std::initializer_list<cInvention*> alternatives)
    {
        tProductPtr<cNeededInventions> set(new cNeededInventions);
        set->AssignNewID();
        cInvention** slots[] = {&set->m_Invention1, &set->m_Invention2, &set->m_Invention3, &set->m_Invention4};
        size_t i = 0;
        for (cInvention* alternative : alternatives)
            *slots[i++] = alternative;
        invention.AddNeededInventionSet(std::move(set));
    }

    cEmpireWorld m_World;
    cRace* m_Human;
    cEmpire* m_Empire;
    std::vector<tProductPtr<cInvention>> m_Inventions;
};
} // namespace

TEST_F(InventionTest, ResearchSpendsMoneyAndPointsAndCompletes)
{
    cInvention& lasers = Make("lasers");
    ASSERT_TRUE(lasers.CanStartResearch());
    lasers.StartResearch();
    EXPECT_EQ(lasers.m_State, INVENTION_UNDER_RESEARCH);
    EXPECT_EQ(m_Empire->GetResearch()->m_CurrentInvention, &lasers);
    m_World.Play(20);
    EXPECT_EQ(lasers.m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(lasers.m_RemainingResearchCapacity, 0);
    EXPECT_EQ(m_Empire->m_Money, 950);
    EXPECT_EQ(m_Empire->m_NewMoneyCategoryArray[MONEY_RESEARCH], -50);
    EXPECT_EQ(m_Empire->m_ResearchPoints, 80);
    EXPECT_EQ(m_Empire->m_SpentResearchPoints, 20);
    EXPECT_EQ(m_Empire->GetStatistics().m_InventionsResearched, 1);
    EXPECT_EQ(m_Empire->GetResearch()->m_CurrentInvention, nullptr);
}

TEST_F(InventionTest, AFasterPaceCostsAQuarterOfThePrice)
{
    cGameDataHolder::Get().m_ResearchSpeed = 0;
    cInvention& lasers = Make("lasers", 160);
    lasers.StartResearch();
    m_World.Play(5);
    EXPECT_EQ(lasers.m_State, INVENTION_RESEARCHED);
    EXPECT_FLOAT_EQ(m_Empire->m_Money, 1000 - 50.0F / 4);
}

TEST_F(InventionTest, WithoutMoneyResearchWaitsAndWithoutPointsItFallsBackToListed)
{
    cInvention& lasers = Make("lasers", 100, 50, 200);
    m_Empire->m_ResearchPoints = 250;
    lasers.StartResearch();
    m_Empire->m_Money = 34;
    m_World.Play(3);
    EXPECT_TRUE(m_Empire->m_NoMoneyForResearch);
    EXPECT_EQ(lasers.m_RemainingResearchCapacity, 100);
    EXPECT_GT(m_Empire->m_NewNeededResearchMoney, 0);

    m_Empire->m_Money = 1000;
    m_Empire->m_ResearchPoints = 10;
    m_World.Play(20);
    EXPECT_FALSE(m_Empire->m_NoMoneyForResearch);
    // The work is done but not paid for: the invention waits, researchable again, until the points suffice.
    EXPECT_EQ(lasers.m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(lasers.m_RemainingResearchCapacity, 0);
    EXPECT_FALSE(lasers.CanStartResearch());

    m_Empire->m_ResearchPoints = 500;
    ASSERT_TRUE(lasers.CanStartResearch());
    lasers.StartResearch();
    m_World.Play(1);
    EXPECT_EQ(lasers.m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(m_Empire->m_ResearchPoints, 300);
}

TEST_F(InventionTest, StartingAnotherResearchReturnsTheFirstWithItsProgress)
{
    cInvention& lasers = Make("lasers");
    cInvention& shields = Make("shields");
    lasers.StartResearch();
    m_World.Play(3);
    const float left = lasers.m_RemainingResearchCapacity;
    ASSERT_LT(left, 100);
    shields.StartResearch();
    EXPECT_EQ(lasers.m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(lasers.m_RemainingResearchCapacity, left);
    EXPECT_EQ(m_Empire->GetResearch()->m_CurrentInvention, &shields);
}

TEST_F(InventionTest, TheQueueStartsTheNextResearchableInvention)
{
    cInvention& done = Make("done");
    done.m_State = INVENTION_RESEARCHED;
    cInvention& locked = Make("locked");
    locked.m_State = INVENTION_LOCKED;
    cInvention& next = Make("next");
    m_World.GetWorld().SetOwnEmpire(m_Empire);
    m_Empire->GetResearch()->m_Queue = {&done, &locked, &next};
    m_Empire->AddResearchPoints(5);
    EXPECT_EQ(next.m_State, INVENTION_UNDER_RESEARCH);
    EXPECT_TRUE(m_Empire->GetResearch()->m_Queue.empty());
    EXPECT_THAT(NullGameUI().GetGeneralMessages(), ElementsAre("#iGAMESTUFF_012a#"));
}

TEST_F(InventionTest, AnOrderedStartKeepsTheQueueUntilItIsCarriedOut)
{
    cInvention& first = Make("first");
    cInvention& second = Make("second");
    cResearch& research = *m_Empire->GetResearch();
    research.m_Queue = {&second};
    // The order for the first travels to every machine; research points that arrive meanwhile start nothing.
    research.m_PendingStart = &first;
    m_Empire->AddResearchPoints(5);
    EXPECT_EQ(research.m_Queue.size(), 1U);
    EXPECT_EQ(second.m_State, INVENTION_RESEARCHABLE);
    research.OnStartOrderUsed(&first);
    m_Empire->AddResearchPoints(5);
    EXPECT_EQ(second.m_State, INVENTION_UNDER_RESEARCH);
    EXPECT_EQ(research.m_PendingStart, nullptr);
}

TEST_F(InventionTest, PrerequisitesAndAutomaticResearchDecideTheState)
{
    cInvention& hull = Make("hull");
    cInvention& armour = Make("armour");
    cInvention& plating = Make("plating");
    plating.m_State = INVENTION_LOCKED;
    Require(plating, {&hull, &armour});
    Require(plating, {&armour});
    EXPECT_TRUE(plating.MissingPrerequisites());
    hull.SetState(INVENTION_RESEARCHED, false, false);
    EXPECT_TRUE(plating.MissingPrerequisites());
    armour.SetPrototype();
    EXPECT_TRUE(armour.IsResearched());
    EXPECT_TRUE(plating.MissingPrerequisites()) << "a prototype counts only for a race that researches by itself";
    plating.m_ResearchAutomaticallyArray[0] = 1;
    EXPECT_FALSE(plating.MissingPrerequisites());
    EXPECT_EQ(plating.UpdateAvailability(), INVENTION_RESEARCHED);
    EXPECT_EQ(m_Empire->m_ResearchPoints, 100) << "automatic research spends nothing";
}

TEST_F(InventionTest, APrototypeCostsHalfThePointsAndATenthOfTheWork)
{
    cInvention& lasers = Make("lasers", 100, 50, 21);
    EXPECT_EQ(lasers.GetResearchPrice(), 21);
    lasers.m_State = INVENTION_LOCKED;
    lasers.SetPrototype();
    EXPECT_EQ(lasers.m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(lasers.GetResearchPrice(), 10);
    EXPECT_EQ(lasers.m_RemainingResearchCapacity, 10);
    m_Empire->m_ResearchCapacity = 0;
    EXPECT_EQ(lasers.GetFullResearchTime(), 0);
}

TEST_F(InventionTest, AnUnlimitedStoreFinishesEveryResearchAndStaysUnlimited)
{
    m_Empire->m_ResearchPoints = -1;
    cInvention& lasers = Make("lasers", 100, 50, 5000);
    ASSERT_TRUE(lasers.CanStartResearch());
    lasers.StartResearch();
    m_World.Play(20);
    EXPECT_EQ(lasers.m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(m_Empire->m_ResearchPoints, -1);
}

TEST_F(InventionTest, GlobalTechnologiesMakeTheEmpiresModifiers)
{
    cInvention& low = Make("tax1");
    cInvention& high = Make("tax2");
    cInvention& other = Make("tax3");
    for (cInvention* invention : {&low, &high, &other})
    {
        invention->m_PodTypeNames[0] = "global_tax";
        invention->Startup();
        invention->m_State = INVENTION_RESEARCHED;
    }
    low.m_Priority = 1;
    high.m_Priority = 2;
    other.m_Priority = 2;
    high.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("TAX", 15)));
    other.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("TAX", 99)));
    low.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("TAX", 5)));
    m_Empire->RebuildBestInventions();
    EXPECT_EQ(m_Empire->GetModifier(MODIFIER_TAX), 15);
    EXPECT_EQ(std::count(m_Empire->m_BestInventions.begin(), m_Empire->m_BestInventions.end(), &high), 1);
    // Thresholds 100, 300, 600 and researched work of 300: only the first threshold is passed.
    EXPECT_EQ(m_Empire->GetTechLevel(), 1);
    low.m_FullResearchCapacity = 101;
    EXPECT_EQ(m_Empire->GetTechLevel(), 2);
}

TEST_F(InventionTest, AnEmpireStartingBeforeItsLoadedTechnologiesStillGetsTheirModifiers)
{
    cInvention& tax = Make("tax");
    tax.m_PodTypeNames[0] = "global_tax";
    tax.m_State = INVENTION_RESEARCHED;
    tax.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("TAX", 15)));
    cMemberNames names;
    const auto block = names.Save(tax);
    tax.m_State = INVENTION_RESEARCHABLE;

    // A load starts the empires before their inventions.
    tProductPtr<cInvention> loaded(new cInvention);
    cByteReader reader(block, "invention");
    loaded->LoadMembers(reader);
    loaded->ResolvePointerMembers();
    m_Empire->RebuildBestInventions();
    EXPECT_EQ(m_Empire->GetModifier(MODIFIER_TAX), 15);
}

TEST_F(InventionTest, ALoadedInventionResumesItsResearchWithItsPairsAndSets)
{
    cInvention& hull = Make("hull");
    cInvention& lasers = Make("lasers");
    lasers.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("shield_absorb", 4)));
    Require(lasers, {&hull});
    lasers.StartResearch();
    cMemberNames names;
    const auto block = names.Save(lasers);
    lasers.SetState(INVENTION_RESEARCHABLE, false, false);

    tProductPtr<cInvention> loaded(new cInvention);
    cByteReader reader(block, "invention");
    loaded->LoadMembers(reader);
    loaded->ResolvePointerMembers();
    loaded->Startup();
    ASSERT_EQ(loaded->GetModifierPairs().size(), 1U);
    EXPECT_EQ(loaded->GetModifierPairs()[0]->GetModifierType(), MODIFIER_SHIELD_ABSORB);
    ASSERT_EQ(loaded->GetNeededInventionSets().size(), 1U);
    EXPECT_EQ(loaded->GetNeededInventionSets()[0]->m_Invention1, &hull);
    const float before = loaded->m_RemainingResearchCapacity;
    m_World.Play(1);
    EXPECT_LT(loaded->m_RemainingResearchCapacity, before);
}

namespace
{
/// A table of two title lines, the column names and rows; each row ends in a line end.
void WriteTable(const char* name, const std::vector<std::string>& rows)
{
    std::string text = "Inventions\nexported\n";
    const char* columns[] = {
        "ID",        "Name",          "Production Status", "Pod Type 1",     "RES_CAP",    "RP",
        "RES_PRICE", "PlayerCanView", "MODIFIER_VALUE",    "PROD COST",      "Prod point", "W_DAMAGE",
        "HUMAN",     "QUELLAN",       "ProdBaseName",      "W_WEAPON_BULLET"};
    for (const char* column : columns)
        text += std::string(column) + "\t";
    text += "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    Testing::WriteFile(name, text);
}
} // namespace

TEST_F(InventionTest, ATableRowGivesTheFieldsAndTheFirstState)
{
    WriteTable("table.txt", {
                                "lasers\tLasers\tship weapon type\tn.a.\t500\t20\t100\tstory3\tPRODUCTION=10; "
                                "research_point = 5\t10;20;30;40\t0\t8\tauto\tNO",
                                "hull\tHull\tNot Productable\tlocal_shield\t300\t10\t50\tno\tnone\t100\t0\t0\tYES\tYES",
                            });
    Testing::WriteFile("states.inf", "[Invention states]\n{\n    HULL = 5\n}\n");
    cInfAnalyzer states("states.inf");
    const cIASection* section = states.GetRootSection().GetSection("Invention states");
    const cExcelExportReader table("table.txt");
    m_World.GetWorld().m_LevelNr = 2;
    m_Empire->m_DifficultyDamage = 1.5F;

    cInvention& lasers = Make("lasers");
    lasers.ReadFromTable(table, 0, section);
    EXPECT_EQ(lasers.m_Name, "Lasers");
    EXPECT_EQ(lasers.m_ProductionState, PRODUCTION_SHIP_WEAPON_TYPE);
    EXPECT_EQ(lasers.m_PodTypeNames[0], "");
    EXPECT_EQ(lasers.m_FullResearchCapacity, 500);
    EXPECT_EQ(lasers.m_PlayerViewState, PLAYER_VIEW_STORY_LOCKED);
    ASSERT_EQ(lasers.GetModifierPairs().size(), 2U);
    EXPECT_EQ(lasers.GetModifierPairs()[1]->GetModifierType(), MODIFIER_RESEARCH_POINT);
    EXPECT_EQ(lasers.GetModifierPairs()[1]->GetValue(), 5);
    EXPECT_THAT(lasers.m_ProductionCostArray, ElementsAre(0, 10, 20, 30, 40));
    EXPECT_EQ(lasers.m_FullProductionCost, 10);
    EXPECT_EQ(lasers.m_State, INVENTION_LOCKED);
    EXPECT_EQ(lasers.m_ResearchAutomaticallyArray[0], 1);
    EXPECT_EQ(lasers.m_wDamage, 12);

    cInvention& hull = Make("hull");
    hull.ReadFromTable(table, 1, section);
    EXPECT_EQ(hull.m_ProductionState, PRODUCTION_NONE);
    EXPECT_EQ(hull.m_PlayerViewState, PLAYER_VIEW_HIDDEN);
    EXPECT_TRUE(hull.GetModifierPairs().empty());
    EXPECT_THAT(hull.m_ProductionCostArray, ElementsAre(100, 100, 100, 100, 100));
    EXPECT_EQ(hull.m_State, INVENTION_RESEARCHED);
    EXPECT_NE(hull.GetPodType(0), nullptr);

    m_World.GetWorld().m_LevelNr = 3;
    cInvention& later = Make("lasers");
    later.ReadFromTable(table, 0, section);
    EXPECT_EQ(later.m_PlayerViewState, PLAYER_VIEW_SHOWN);
}

TEST_F(InventionTest, ARaceWithoutTheTechnologyCannotHaveIt)
{
    WriteTable("table.txt", {"hull\tHull\tnot productable\tn.a.\t300\t10\t50\t\t\t0\t0\t0\tYES\tno"});
    m_Empire->m_RaceID = 1;
    cInvention& hull = Make("hull");
    hull.ReadFromTable(cExcelExportReader("table.txt"), 0, nullptr);
    EXPECT_EQ(hull.m_State, INVENTION_UNAVAILABLE);
    EXPECT_EQ(hull.m_PlayerViewState, PLAYER_VIEW_SHOWN);
}

TEST_F(InventionTest, DamagedRowsAreRefusedWithTheTablesName)
{
    const struct
    {
        const char* m_Row;
        const char* m_Fault;
    } cases[] = {
        {"a\tA\tnot productable\tn.a.\t300\t10\t50\t\tPRODUCTON=10\t0\t0\t0\tYES\tYES", "PRODUCTON"},
        {"b\tB\tnot productable\tn.a.\t0\t10\t50\t\t\t0\t0\t0\tYES\tYES", "RES_CAP"},
        {"c\tC\tplanet installation\tn.a.\t300\t10\t50\t\t\t0\t0\t0\tYES\tYES", "Prod point"},
        // What a design builds and fires is made only in play: a type that cannot be had built nothing, unheard of.
        {"d\tD\tship productable\tn.a.\t300\t10\t50\t\t\t0\t10\t0\tYES\tYES", "makes ships of no type"},
        {"e\tE\tship productable\tn.a.\t300\t10\t50\t\t\t0\t10\t0\tYES\tYES\tFighZer",
         "type 'FighZer', which cannot be had"},
        {"f\tF\tship weapon type\tn.a.\t300\t10\t50\t\t\t0\t0\t0\tYES\tYES\t\tLaserBeaZ",
         "projectiles of the type 'LaserBeaZ', which cannot be had"},
        // The model is read by the first shot, or the first ship.
        {"g\tG\tship weapon type\tn.a.\t300\t10\t50\t\t\t0\t0\t0\tYES\tYES\t\tGhostShot",
         "type 'GhostShot', which cannot be had: game_inf/bases/GhostShot.inf: its model gfx/nowhere.bmod cannot be "
         "read"},
    };
    Testing::WriteFile("game_inf/bases/GhostShot.inf",
                       "[Shot] { ClassID = 82\n Type = \"Laser\"\n Model = \"gfx/nowhere.bmod\" }\n");
    for (const auto& entry : cases)
    {
        WriteTable("broken.txt", {entry.m_Row});
        cInvention& invention = Make("x");
        try
        {
            invention.ReadFromTable(cExcelExportReader("broken.txt"), 0, nullptr);
            ADD_FAILURE() << "no error for " << entry.m_Fault;
        }
        catch (const cFileException& error)
        {
            EXPECT_EQ(error.GetFileName(), "broken.txt");
            EXPECT_THAT(error.GetText().c_str(), HasSubstr(entry.m_Fault));
        }
    }
}
