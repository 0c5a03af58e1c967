#include "COMMON/Factory/Factory.h"
#include "game/Entities/Core/BaseEntity.h"
#include "game/GameLogic/Simulation.h"
#include "tests/COMMON/System/Support/LogCapture.h"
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
