#include "game/GameLogic/LevelValues.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
/// The refusal of a level whose solar-system file, included by its level.inf, holds that body from its third line on,
/// and whose level.inf begins with that root line; empty when it is taken.
std::string RefusalOf(const std::string& system, const std::string& root)
{
    Testing::WriteFile("level/system.inf", "[Home]\n{\n" + system + "\n}\n");
    Testing::WriteFile("level/level.inf", root + "\n[Solar systems]\n{\n    #include \"system.inf\"\n}\n");
    try
    {
        LevelValues::Check(cInfAnalyzer("level/level.inf").GetRootSection());
    }
    catch (const cFileException& error)
    {
        return (error.GetFileName() + ": " + error.GetDetail()).Str();
    }
    return {};
}
} // namespace

TEST(LevelValues, EveryNumberIsFiniteAndEveryPlaceAndDiameterWithinTheGamesSpace)
{
    const std::string huge(50, '9');
    const struct
    {
        const char* m_Case;
        std::string m_System;
        std::string m_Root;
        const char* m_Refusal; ///< Empty: taken.
    } cases[] = {
        {"the space's edge", "[PointLight] { Position = 0, 0, 300000 }\n[Entities] { [A] { Pos = 0, -300000, 0 } }",
         "PlayerStartPos = 300000, 0, 0", ""},
        {"a diameter of the whole space", "[Entities] { [A] { Diameter = 600000 } }", "", ""},
        {"a diameter beyond it", "[Entities]\n{\n    [A] { Diameter = 600001 }\n}", "",
         "level/system.inf: line 5: [A] has a Diameter of 600001, more than the game's space, which is 600000 across"},
        {"a diameter turned inside out", "[Entities]\n{\n    [A] { Diameter = -1000000000000 }\n}", "",
         "level/system.inf: line 5: [A] has a Diameter of -1e+12, where a body's is above 0"},
        {"a diameter of no body", "[Entities] { [A] { Diameter = 0 } }", "",
         "level/system.inf: line 3: [A] has a Diameter of 0, where a body's is above 0"},
        {"a place beyond it", "[Entities] { [A] { Pos = 200000, 200000, 200000 } }", "",
         "level/system.inf: line 3: [A] stands at 200000, 200000, 200000, beyond the game's space, which reaches "
         "300000 from the centre of a solar system"},
        {"a start beyond it", "[Entities] { }", "PlayerStartPos = 0, 0, -300001",
         "level/level.inf: line 1: The level's PlayerStartPos stands at 0, 0, -300001, beyond"},
        {"a sun beyond it", "[PointLight] { Position = 0, 0, 300001 }\n[Entities] { }", "",
         "level/system.inf: line 3: The sun light of [Home] stands at 0, 0, 300001, beyond"},
        {"a number too large for a float", "[Entities] { [A] { Population = " + huge + " } }", "",
         "level/system.inf: line 3: Population of [A] is no finite number"},
        {"an infinite root setting", "[Entities] { }", "LevelNr = -" + huge,
         "level/level.inf: line 1: LevelNr of the level is no finite number"},
    };
    for (const auto& [name, system, root, refusal] : cases)
    {
        SCOPED_TRACE(name);
        const std::string found = RefusalOf(system, root);
        if (*refusal)
            EXPECT_THAT(found, testing::StartsWith(refusal));
        else
            EXPECT_EQ(found, "");
    }
}
