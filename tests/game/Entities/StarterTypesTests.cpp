#include "COMMON/Factory/Factory.h"
#include "game/Entities/Core/BaseEntity.h"
#include "game/GameLogic/Simulation.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

#include <filesystem>

// Every type of the starter data, the special kinds' among them, reads through the factory as a level would make it,
// without a warning.
TEST(StarterTypes, EveryTypeReadsWithoutAWarning)
{
    Testing::UseStarterContent();
    StartSimulation();
    int types = 0;
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator("game_inf/bases"))
    {
        if (file.path().extension() != ".inf")
            continue;
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        const cLogCapture warnings(WarningLog);
        const cLogCapture notes(DebugLog);
        EXPECT_NO_THROW(cFactory::Get().GetBaseByName(CString(name.c_str())));
        EXPECT_EQ(warnings.GetText() + notes.GetText(), "");
        ++types;
    }
    EXPECT_GE(types, 50);
}

// A type whose model does not read makes nothing in play: the half-made ship, which had no type yet, ended the game as
// it was taken down.
TEST(StarterTypes, AShipWhoseModelDoesNotReadIsNotMadeInPlay)
{
    Testing::UseStarterContent();
    StartSimulation();
    std::string fighter = Testing::ReadFile("game_inf/bases/Fighter.inf");
    const std::string model = "gfx/spaceentity/ship/fighter.bmod";
    ASSERT_NE(fighter.find(model), std::string::npos);
    fighter.replace(fighter.find(model), model.size(), "game_inf/cut.bmod");
    Testing::WriteFile("game_inf/bases/CutFighter.inf", fighter);
    Testing::WriteFile("game_inf/cut.bmod", Testing::ReadFile(model).substr(0, 300));

    const cLogCapture notes(DebugLog);
    EXPECT_EQ(cFactory::Get().CreateProductInPlay("CutFighter"), nullptr);
    EXPECT_NE(notes.GetText().find("Nothing is made of the type 'CutFighter'"), std::string::npos) << notes.GetText();
}
