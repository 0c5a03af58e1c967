#include "COMMON/Factory/Products.h"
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

#include <map>
#include <string>

namespace
{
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

// A ship placed by a level takes the name and the pods of its owner's design of its type; a kind that borrowed another
// type's design was named after that design on the star map.
TEST_F(SpecialKinds, PlacedShipsAreNamedAfterTheirOwnDesign)
{
    const std::map<std::string, std::string> names = {{"Kamikaze", "Kamikaze"}, {"Infector", "Infector"}};
    std::map<std::string, int> seen;
    for (cGroup& group : AllProducts<cGroup>())
    {
        const cShip* first = group.GetFirstShip();
        const std::string type = first ? first->GetBase()->m_Class.Str() : std::string();
        const auto expected = names.find(type);
        if (expected == names.end())
            continue;
        ++seen[type];
        ASSERT_NE(first->m_Invention, nullptr) << type;
        EXPECT_EQ(first->m_Invention->m_ProductBase, first->GetBase()) << type << " has the design of another type";
        EXPECT_EQ(group.GetFullName().Str(), expected->second + " - " + group.m_Name.Str()) << type;
    }
    for (const auto& [type, name] : names)
        EXPECT_EQ(seen[type], 2) << "one group of each empire: " << type;
}
