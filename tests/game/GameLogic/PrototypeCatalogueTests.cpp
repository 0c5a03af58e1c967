#include "game/GameLogic/PrototypeCatalogue.h"

#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

TEST(PrototypeCatalogue, FirstPrototypeOfEachTypeIsFoundByFileName)
{
    Testing::WriteFile("game_inf/bases/Ferry.inf", "[Type] { ClassID = 51 }\n");
    Testing::WriteFile("game_inf/bases/Buoy.inf", "[Type] { ClassID = 35 }\n");
    Testing::WriteFile("game_inf/bases/Rock.inf", "[Type] { ClassID = 35 }\n");
    Testing::WriteFile("game_inf/prototypes/a_ferry.inf",
                       "[Proto] { Base = \"FERRY\"\n Crew = 3 [Cargo] { Mass = 2 } }\n");
    Testing::WriteFile("game_inf/prototypes/b_ferry.inf", "[Proto] { Base = \"ferry\"\n Crew = 9 }\n");
    Testing::WriteFile("game_inf/prototypes/c_buoy.inf", "[Proto] { Base = \"Buoy\" }\n");

    cPrototypeCatalogue catalogue;
    catalogue.Rebuild();
    EXPECT_EQ(catalogue.GetCount(), 2); // no prototype is based on Rock

    for (const char* name : {"game_inf/bases/Ferry.inf", "FERRY.INF", "some\\where\\ferry.inf"})
    {
        const std::unique_ptr<cInfAnalyzer> found = catalogue.Find(name);
        ASSERT_NE(found, nullptr) << name;
        const cIASection& prototype = found->GetRootSection().GetSectionAt(0);
        EXPECT_EQ(prototype.GetInt("Crew"), 3) << name;
        EXPECT_EQ(prototype.RequireSection("Cargo").GetInt("Mass"), 2) << name;
    }
    EXPECT_EQ(catalogue.Find("Ferry"), nullptr);
    EXPECT_EQ(catalogue.Find("Rock.inf"), nullptr);

    catalogue.Clear();
    EXPECT_EQ(catalogue.Find("Buoy.inf"), nullptr);
}
