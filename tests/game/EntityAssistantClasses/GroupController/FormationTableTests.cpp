#include "game/EntityAssistantClasses/GroupController/FormationTable.h"

#include "COMMON/Datatypes/Exception.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{
// Seven positions, with any keys.
constexpr const char* SEVEN_POSITIONS = R"(
        P = 0, 0, 0
        P = 10, 0, -20
        P = 0, 30, 0
        Q = 0, -30, 0
        P = -40, 0, 0
        P = -40, 40, 0
        P = -40, -40, 0
)";

std::string Formation(const std::string& name, const std::string& body)
{
    return "[" + name + "]\n{\n" + body + "\n" + SEVEN_POSITIONS + "}\n";
}

std::string ThreeFormations()
{
    return Formation("Wedge", R"([Name] { english = "Wedge" }
                                 [AIMode] { Mode = 2.7
                                            GuardDistance = 1500.9 })") +
           Formation("Line", R"([Name] { english = 12 })") + Formation("Wall", R"([Name] { german = "Mauer" }
                                [AIMode] { Mode = 3 })");
}

const cFormationTable& LoadTable(const std::string& text)
{
    Testing::WriteFile(cFormationTable::FILE_NAME, text);
    return cFormationTable::Get();
}
} // namespace

TEST(FormationTable, ReadsRecordsInFileOrder)
{
    const cFormationTable& table = LoadTable(ThreeFormations());

    ASSERT_EQ(table.GetCount(), 3);
    const cFormation& wedge = table.GetAt(0);
    EXPECT_EQ(wedge.m_Key, "Wedge");
    EXPECT_EQ(wedge.m_Name, "Wedge");
    EXPECT_EQ(wedge.m_Index, 0);
    EXPECT_EQ(wedge.m_Mode, 2);
    EXPECT_EQ(wedge.m_GuardDistance, 1500.0f);
    ASSERT_EQ(wedge.m_Positions.GetCount(), 7);
    EXPECT_EQ(wedge.m_Positions[1], tVec3<float>(10, 0, -20));

    EXPECT_EQ(table.GetAt(1).m_Name, "") << "a number is no display name";
    EXPECT_EQ(table.GetAt(2).m_Name, "") << "only the english name is read";
    EXPECT_EQ(table.GetAt(2).m_Index, 2);
}

TEST(FormationTable, FindsByNameInAnyCaseAndFallsBackToTheFirst)
{
    const cFormationTable& table = LoadTable(ThreeFormations() + Formation("wall", ""));

    EXPECT_EQ(table.FindByName("LINE"), &table.GetAt(1));
    EXPECT_EQ(table.FindByName("Wall"), &table.GetAt(2)) << "of two equal keys the first is found";
    EXPECT_EQ(table.FindByName("Nowhere"), &table.GetAt(0));
    EXPECT_EQ(table.GetAt(3).m_Index, 3);
}

TEST(FormationTable, AttackModeFollowsTheFormationMode)
{
    const cFormationTable& table = LoadTable(ThreeFormations());
    cFormation formation = table.GetAt(0);
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 2}, {4, 2}};
    for (const auto& [mode, attackMode] : cases)
    {
        formation.m_Mode = mode;
        EXPECT_EQ(formation.GetAIAttackMode(), attackMode) << "Mode " << mode;
    }
}

TEST(FormationTable, OffsetsScaleByClassSizeAndStayInsideTheTable)
{
    Testing::WriteFile("game_inf/GameParameters.inf", "ShipFormationMultipliers = 1, 2, 4\n");
    const cLogCapture missingKeys(WarningLog);
    cGameParameters::Get().Load();
    const cFormation& formation = LoadTable(ThreeFormations()).GetAt(0);

    struct cCase
    {
        int slot;
        int classSize;
        tVec3<float> offset;
    };
    const cCase cases[] = {
        {1, 1, {20, 0, -40}},  {1, 2, {40, 0, -80}},  {1, 7, {10, 0, -20}}, // no factor for the class: 1
        {1, -1, {10, 0, -20}}, {9, 1, {-80, -80, 0}},                       // past the last position: the last
        {-3, 1, {0, 0, 0}},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(formation.GetShipOffset(c.slot, c.classSize), c.offset) << c.slot << ", " << c.classSize;
}

TEST(FormationTable, RefusesATableThatCannotPlaceAGroup)
{
    const std::pair<const char*, std::string> cases[] = {
        {"two formations", Formation("A", "") + Formation("B", "")},
        {"five positions", ThreeFormations() + "[Short] { P = 0, 0, 0\n P = 1, 0, 0\n P = 2, 0, 0\n P = 3, 0, 0\n"
                                               " P = 4, 0, 0 }\n"},
        {"a position of two numbers", ThreeFormations() + "[Flat] { P = 0, 0\n" + SEVEN_POSITIONS + "}\n"},
    };
    for (const auto& [what, text] : cases)
    {
        Testing::WriteFile(cFormationTable::FILE_NAME, text);
        try
        {
            cFormationTable table;
            ADD_FAILURE() << what << " was accepted";
        }
        catch (const cFileException& error)
        {
            EXPECT_THAT(error.GetFileName().c_str(), HasSubstr("Formations.inf")) << what;
        }
    }
}

TEST(FormationTable, AMissingFileIsAnErrorThatNamesIt)
{
    try
    {
        cFormationTable table;
        ADD_FAILURE() << "no file was accepted";
    }
    catch (const cException& error)
    {
        EXPECT_THAT(error.GetText().c_str(), HasSubstr("Formations.inf"));
    }
}
