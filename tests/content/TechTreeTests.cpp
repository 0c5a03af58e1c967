#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{
/// The category of the tree, in the order of its buttons, that shows the inventions of a research area.
const std::map<std::string, int> CATEGORY_OF_AREA = {{"IA_HULLANDSPY", 0}, {"IA_EQUIPMENT", 1}, {"IA_QUANTUM", 2},
                                                     {"IA_PROTON", 3},     {"IA_ION", 4},       {"IA_MISSILE", 5},
                                                     {"IA_PLANET", 6},     {"IA_SOCIOLOGY", 7}};

/// The races of the starter content, each a column of the tables.
constexpr const char* RACES[] = {"HUMAN", "QUELLAN", "MORVITH"};

struct cRow
{
    int m_Category = -1;
    std::string m_ShortName;
    bool m_NoRaceMayHaveIt = false; ///< A design that only levels place, which no tree shows.
};

bool NoRaceMayHave(const cExcelExportReader& table, int row)
{
    return std::ranges::all_of(RACES, [&](const char* race) { return table.GetString(row, race) == "NO"; });
}

void ReadTables(const cIASection& section, std::map<std::string, cRow>& rows)
{
    if (const cIAItem* file = section.GetItem("FileName"))
    {
        const cExcelExportReader table(file->GetString());
        const int category = CATEGORY_OF_AREA.at(section.GetString("AreaName1").Str());
        for (int row = 0; row < table.GetNumberOfRows(); ++row)
            rows[table.GetString(row, "ID").Str()] = {category, table.GetString(row, "Short_Name").Str(),
                                                      NoRaceMayHave(table, row)};
    }
    for (const cIASection& child : section.GetSections())
        ReadTables(child, rows);
}

/// Counts the nodes of each invention, and fails for a node whose invention is not in a table of its category.
void CountNodes(const cIASection& node, int category, const std::map<std::string, cRow>& rows,
                std::map<std::string, int>& counts)
{
    const std::string id = node.GetString("InventionID").Str();
    const auto row = rows.find(id);
    if (row == rows.end())
        ADD_FAILURE() << "The node " << node.GetName().Str() << " names no invention: " << id;
    else
        EXPECT_EQ(row->second.m_Category, category) << id;
    ++counts[id];
    for (const cIASection& child : node.GetSections())
        CountNodes(child, category, rows, counts);
}
/// The half-size of the tree's window on the virtual screen, from the interface.
tVec2<float> HalfWindow()
{
    const cInfAnalyzer interface("inf/velloc/velloc.in2");
    const cIAItem& area =
        interface.GetRootSection().RequireSection("TechTree").RequireSection("Window").RequireItem("TwoDArea");
    return {area.GetFloat(2) / 2, area.GetFloat(3) / 2};
}

/// Fails for a node whose label, centred on its icon, would reach past the window's edge at some turn of the
/// diagram. A radius breathes by one percent of the half-size beyond its value.
void CheckLabels(const cIASection& node, const std::map<std::string, cRow>& rows, tVec2<float> half)
{
    const auto row = rows.find(node.GetString("InventionID").Str());
    if (row != rows.end())
    {
        const float reach = (node.GetFloat("Radius") + 1) / 100;
        const tVec2<float> size = cText::Get().MeasureText(row->second.m_ShortName);
        EXPECT_LE(half.x * reach + size.x / 2, half.x) << row->second.m_ShortName << " sideways";
        EXPECT_LE(half.y * reach + size.y / 2 + 1, half.y) << row->second.m_ShortName << " up and down";
    }
    for (const cIASection& child : node.GetSections())
        CheckLabels(child, rows, half);
}
} // namespace

// Every invention of the starter content that a race may have stands once in the tree of its research area, under a
// short label; one that no race may have stands in none.
TEST(TechTreeContent, EveryInventionHasOneNodeInItsCategoryAndAShortName)
{
    Testing::CopyContent();
    std::map<std::string, cRow> rows;
    ReadTables(cInfAnalyzer("game_inf/InventionAreas.inf").GetRootSection(), rows);
    ASSERT_GE(rows.size(), 40u);

    const cInfAnalyzer file("game_inf/TechTree.inf");
    const cIASection& trees = file.GetRootSection().RequireSection("TechTree");
    ASSERT_EQ(trees.GetSectionCount(), 8);
    std::map<std::string, int> counts;
    for (int category = 0; category < trees.GetSectionCount(); ++category)
    {
        const cIASection& tree = trees.GetSectionAt(category);
        EXPECT_GE(tree.GetSectionOrEmpty("Orbit").GetSectionCount(), 1) << tree.GetName().Str();
        for (const cIASection& node : tree.GetSectionOrEmpty("Node").GetSections())
            CountNodes(node, category, rows, counts);
        if (!tree.HasSection("Node"))
        {
            EXPECT_GE(tree.GetSectionOrEmpty("Info").GetSectionCount(), 1) << "an empty tree says so";
        }
    }
    for (const auto& [id, row] : rows)
    {
        EXPECT_EQ(counts[id], row.m_NoRaceMayHaveIt ? 0 : 1) << id;
        EXPECT_FALSE(row.m_ShortName.empty()) << id;
        EXPECT_LE(row.m_ShortName.size(), 12u) << id << ": " << row.m_ShortName;
    }
}

// The diagram turns inside its window, which cuts what lies beyond: a label at the outer orbit must stay inside at
// every angle.
TEST(TechTreeContent, EveryLabelStaysInsideTheWindowAsTheDiagramTurns)
{
    Testing::CopyContent();
    const cNullGraphics graphics;
    cText::Get().LoadFonts();
    cText::Get().SelectFont("sima");
    std::map<std::string, cRow> rows;
    ReadTables(cInfAnalyzer("game_inf/InventionAreas.inf").GetRootSection(), rows);
    const tVec2<float> half = HalfWindow();
    const cInfAnalyzer file("game_inf/TechTree.inf");
    for (const cIASection& tree : file.GetRootSection().RequireSection("TechTree").GetSections())
        for (const cIASection& node : tree.GetSectionOrEmpty("Node").GetSections())
            CheckLabels(node, rows, half);
}
