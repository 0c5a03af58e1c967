#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace
{
/// The ordinary ship and the special kinds that stand in groups; drones and mines have no design.
constexpr int FIRST_SHIP_CLASS = 51;
constexpr int LAST_SHIP_CLASS = 63;

class SpecialKinds : public testing::Test
{
protected:
    SpecialKinds()
    {
        Testing::CopyContent();
        StartSimulation();
        cGame::Get();
        RandomSeed(1);
        cGame::Get().StartLevel("game_inf/Levels/TestSpecials/level.inf", cWorld::GAME_MODE_MULTI, 0, 0, "");
        cGame::Get().StartWorld();
        cGame::Get().StartPlay();
    }

    ~SpecialKinds() override { cGame::Get().ExitGameStart(); }

    cNullGraphics m_Graphics;
};
} // namespace

// A group of ships placed by a level is called as the design that builds their type is, whether the ships take that
// design (as the kamikaze does) or keep their type's own numbers (as the probes do); a kind that borrowed another
// type's design was named after that design on the star map, and the others showed their type's bare identifier.
TEST_F(SpecialKinds, PlacedShipsAreCalledAsTheirDesign)
{
    std::map<std::string, int> seen;
    for (cGroup& group : AllProducts<cGroup>())
    {
        const cShip* first = group.GetFirstShip();
        if (!first || group.m_Name.IsEmpty())
            continue;
        const std::string type = std::filesystem::path(first->GetBase()->GetName().Str()).stem().string();
        const cInvention* design = nullptr;
        for (const cInvention& invention : AllProducts<cInvention>())
            if (invention.GetOwner() == first->GetOwner() && invention.m_ProductBase == first->GetBase())
                design = &invention;
        if (!design)
            continue;
        ++seen[type];
        if (first->m_Invention)
        {
            EXPECT_EQ(first->m_Invention, design) << type << " has the design of another type";
        }
        EXPECT_EQ(group.GetFullName().Str(), design->m_Name.Str() + " - " + group.m_Name.Str()) << type;
    }
    for (const char* type : {"Kamikaze", "Infector", "SpaceMonster", "EMPProbe", "MarineCarrier", "MineLayer"})
        EXPECT_EQ(seen[type], 2) << "one group of each empire: " << type;
}

// Every ship type that names a design names one made of itself: a borrowed design gives the ship another's name in
// the panels, and its pods the numbers of another type's pods by their place.
TEST(SpecialKindDesigns, EveryShipTypeWithADesignTakesItsOwn)
{
    Testing::CopyContent();
    std::map<std::string, std::string> baseOfDesign;
    const cExcelExportReader ships("game_inf/Inventions/ships.txt");
    for (int row = 0; row < ships.GetNumberOfRows(); ++row)
        baseOfDesign[StringToLower(ships.GetString(row, "ID")).Str()] = ships.GetString(row, "ProdBaseName").Str();
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator("game_inf/bases"))
    {
        const cInfAnalyzer type(file.path().string());
        if (type.GetRootSection().GetSectionCount() == 0)
            continue;
        const cIASection& section = type.GetRootSection().GetSectionAt(0);
        const int classID = section.GetInt("ClassID");
        const std::string design = StringToLower(section.GetString("Invention")).Str();
        if (classID < FIRST_SHIP_CLASS || classID > LAST_SHIP_CLASS || design.empty() || design == "none")
            continue;
        ++checked;
        SCOPED_TRACE(file.path().filename().string());
        ASSERT_TRUE(baseOfDesign.contains(design)) << design << " is no ship design";
        EXPECT_EQ(StringToLower(baseOfDesign[design].c_str()), StringToLower(file.path().stem().string().c_str()));
    }
    EXPECT_GE(checked, 10);
}

// A ship without a design of its own is called by its type's class word: the name of the design that builds the type,
// so that a ship that a level places and one that a planet builds are called alike.
TEST(SpecialKindDesigns, AShipTypeIsCalledAsTheDesignThatBuildsIt)
{
    Testing::CopyContent();
    const cExcelExportReader ships("game_inf/Inventions/ships.txt");
    for (int row = 0; row < ships.GetNumberOfRows(); ++row)
    {
        const CString base = ships.GetString(row, "ProdBaseName");
        SCOPED_TRACE(base.Str());
        const cInfAnalyzer type(("game_inf/bases/" + base + ".inf").Str());
        ASSERT_EQ(type.GetRootSection().GetSectionCount(), 1);
        EXPECT_EQ(type.GetRootSection().GetSectionAt(0).GetString("Class"), ships.GetString(row, "Name"));
    }
}
