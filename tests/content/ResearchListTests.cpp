#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr const char* RACES[] = {"HUMAN", "QUELLAN", "MORVITH"};

/// An invention as the computer player's lists need it: which races may research it, and whether a queue builds it.
struct cTreeRow
{
    std::map<std::string, std::string> m_RaceColumns;
    bool m_Producible = false;
    std::string m_Status; ///< What a queue makes of it, as the "Production Status" column names it.
    int m_ResearchWork = 0;
    bool m_PlayerCanView = false;
    std::string m_Description;
    std::vector<std::string> m_Needs; ///< The inventions that must be researched before it.
};

void ReadTables(const cIASection& section, std::map<std::string, cTreeRow>& tree)
{
    if (const cIAItem* file = section.GetItem("FileName"))
    {
        const cExcelExportReader table(file->GetString());
        for (int row = 0; row < table.GetNumberOfRows(); ++row)
        {
            cTreeRow& entry = tree[table.GetString(row, "ID").Str()];
            for (const char* race : RACES)
                entry.m_RaceColumns[race] = table.GetString(row, race).Str();
            const CString status = table.GetString(row, "Production Status");
            entry.m_Producible = status == "ship productable" || status == "planet installation";
            entry.m_Status = status.Str();
            entry.m_ResearchWork = table.GetInt(row, "RES_CAP");
            entry.m_PlayerCanView = table.GetString(row, "PlayerCanView") == "YES";
            entry.m_Description = table.GetString(row, "Description").Str();
            for (const char* column : {"Req1", "Req2"})
                if (const std::string need = table.GetString(row, column).Str(); !need.empty() && need != "none")
                    entry.m_Needs.push_back(need);
        }
    }
    for (const cIASection& child : section.GetSections())
        ReadTables(child, tree);
}

bool MayResearch(const cTreeRow& row, const char* race)
{
    const std::string& column = row.m_RaceColumns.at(race);
    return !column.empty() && column != "NO";
}
} // namespace

TEST(ResearchLists, EachRaceWorksThroughItsWholeTreeAndBuildsOnlyWhatItMay)
{
    Testing::CopyContent();
    std::map<std::string, cTreeRow> tree;
    ReadTables(cInfAnalyzer("game_inf/InventionAreas.inf").GetRootSection(), tree);
    ASSERT_FALSE(tree.empty());

    for (const char* race : RACES)
    {
        std::size_t standardCount = 0;
        // The order of an empire that builds up, one that arms first, and one that spreads or took over another.
        for (const char* kind : {"standard", "agressive", "occupancy"})
        {
            const CString name = CString("game_inf/ResearchLists/") + race + kind + ".inf";
            SCOPED_TRACE(name.Str());
            const cInfAnalyzer list(name);
            const cIASection* research = list.GetRootSection().GetSection("RESEARCHLIST");
            const cIASection* produce = list.GetRootSection().GetSection("AI_PRODUCE");
            ASSERT_NE(research, nullptr);
            ASSERT_NE(produce, nullptr);

            std::set<std::string> listed;
            for (const cIAItem& item : research->GetItems())
            {
                const std::string id = item.GetName().Str();
                ASSERT_TRUE(tree.contains(id)) << id << " is no invention";
                EXPECT_TRUE(MayResearch(tree.at(id), race)) << id << " is out of the race's reach";
                // The computer passes over what it cannot research yet, so a need listed later holds it back.
                for (const std::string& need : tree.at(id).m_Needs)
                    EXPECT_TRUE(listed.contains(need) || tree.at(need).m_RaceColumns.at(race) == "AUTO")
                        << id << " comes before " << need << ", which it needs";
                EXPECT_TRUE(listed.insert(id).second) << id << " is listed twice";
            }
            // What the race researches by itself needs no entry; everything else it can have should come in turn.
            for (const auto& [id, row] : tree)
            {
                if (row.m_RaceColumns.at(race) == "YES")
                {
                    EXPECT_TRUE(listed.contains(id)) << id << " is never researched";
                }
            }

            // Production keeps to the lowest order whose wishes it can meet: a wish without a most to have would keep
            // every later order from being built.
            int lastOrder = 0;
            for (const cIAItem& item : produce->GetItems())
                lastOrder = std::max(lastOrder, item.GetInt(0));
            for (const cIAItem& item : produce->GetItems())
                EXPECT_TRUE(item.GetInt(0) == lastOrder || item.GetInt(4) != -1)
                    << item.GetName().Str() << " would be built for ever before order " << lastOrder;

            for (const cIAItem& item : produce->GetItems())
            {
                const std::string id = item.GetName().Str();
                ASSERT_TRUE(tree.contains(id)) << id << " is no invention";
                EXPECT_TRUE(tree.at(id).m_Producible) << id;
                EXPECT_TRUE(MayResearch(tree.at(id), race)) << id;
                EXPECT_EQ(item.GetValueCount(), 6) << id;
            }

            if (std::string_view(kind) == "standard")
                standardCount = research->GetItemCount();
            if (std::string_view(kind) == "occupancy")
            {
                const cIAItem* mode = list.GetRootSection().GetItem("Mode");
                ASSERT_NE(mode, nullptr);
                EXPECT_EQ(mode->GetString(), CString("occupancy"));
                EXPECT_EQ(research->GetItemCount(), standardCount) << "a taken-over empire researches alike";
            }
        }
    }
}

// The research screen shows the chosen invention's description under its lists: a player who chooses what to
// research next reads there what it does, and what those that the empire knows from the start ("AUTO") do.
TEST(ResearchLists, EveryInventionThatAPlayerResearchesSaysWhatItDoes)
{
    Testing::CopyContent();
    std::map<std::string, cTreeRow> tree;
    ReadTables(cInfAnalyzer("game_inf/InventionAreas.inf").GetRootSection(), tree);
    ASSERT_FALSE(tree.empty());
    int researched = 0;
    for (const auto& [id, row] : tree)
    {
        const bool anyRace = std::any_of(std::begin(RACES), std::end(RACES), [&row](const char* race) {
            const std::string& column = row.m_RaceColumns.at(race);
            return column == "YES" || column == "AUTO";
        });
        if (!anyRace || !row.m_PlayerCanView)
            continue;
        ++researched;
        EXPECT_FALSE(row.m_Description.empty()) << id << " has no description";
    }
    EXPECT_GT(researched, 0);
}

// A computer player's planet short of money runs the taxation campaign, and one with nothing to build the housing,
// training or production-support campaign: each must be a campaign that every race knows from the start, or the
// planet idles with a queue that it cannot use.
TEST(ResearchLists, TheCampaignsThatTheComputerFallsBackOnAreKnownToEveryRace)
{
    Testing::CopyContent();
    std::map<std::string, cTreeRow> tree;
    ReadTables(cInfAnalyzer("game_inf/InventionAreas.inf").GetRootSection(), tree);
    for (const char* id : {"soc_bas06", "soc_bas07", "soc_bas08", "soc_adv08"})
    {
        SCOPED_TRACE(id);
        ASSERT_TRUE(tree.contains(id));
        EXPECT_EQ(tree.at(id).m_Status, "planet campaign");
        for (const char* race : RACES)
            EXPECT_EQ(tree.at(id).m_RaceColumns.at(race), "AUTO") << race;
    }
}

// Production keeps to the lowest order whose wishes it can meet, and every order but the last has a most to have: an
// empire that holds its most of every earlier hull builds more squads only of the last order's. The research must
// reach that hull while a game lasts: behind three fifths of the list's work, where the occupying lists had the
// battleship, no computer player of forty games of eight on Eightfold came to it.
TEST(ResearchLists, TheHullBuiltWithoutAMostToHaveComesEarlyInTheResearch)
{
    Testing::CopyContent();
    std::map<std::string, cTreeRow> tree;
    ReadTables(cInfAnalyzer("game_inf/InventionAreas.inf").GetRootSection(), tree);
    int checked = 0;
    for (const char* race : RACES)
        for (const char* kind : {"standard", "agressive", "occupancy"})
        {
            const CString name = CString("game_inf/ResearchLists/") + race + kind + ".inf";
            SCOPED_TRACE(name.Str());
            const cInfAnalyzer list(name);
            std::string unlimited;
            for (const cIAItem& item : list.GetRootSection().GetSectionOrEmpty("AI_PRODUCE").GetItems())
                if (item.GetInt(4) == -1 && tree.at(item.GetName().Str()).m_Status == "ship productable")
                    unlimited = item.GetName().Str();
            // A list whose every hull has a most to have keeps its fleet at those numbers by design.
            if (unlimited.empty())
                continue;
            ++checked;
            int before = 0;
            int whole = 0;
            for (const cIAItem& item : list.GetRootSection().GetSectionOrEmpty("RESEARCHLIST").GetItems())
            {
                whole += tree.at(item.GetName().Str()).m_ResearchWork;
                if (item.GetName().Str() == unlimited)
                    before = whole;
            }
            EXPECT_GT(before, 0) << unlimited << " is researched";
            EXPECT_LE(before * 5, whole) << unlimited << " comes after " << before << " of " << whole;
        }
    EXPECT_GE(checked, 6) << "the standard and occupying lists of every race";
}
