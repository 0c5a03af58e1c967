#include "COMMON/System/CommandLine.h"
#include "COMMON/System/Logs.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CommandLine, SwitchesAreSubstringsAndValuesEndAtASlash)
{
    const char* arguments[] = {"/opt/game", "/Server", "/Name= Bob", "Ross", "/Port=28x", "/Speed=1.5", "/LoadGame"};
    ErrorLog.SetEnabled(false); // A Debug build reports the missing values.
    cCommandLine line;
    line.SetArguments(std::size(arguments), arguments);

    EXPECT_TRUE(line.HasOption("SERVER"));
    EXPECT_TRUE(line.HasOption("load"));
    EXPECT_FALSE(line.HasOption("opt"));
    EXPECT_EQ(line.GetOptionText("name"), "Bob Ross");
    EXPECT_EQ(line.GetOptionText("name", true), "Bob Ross");
    EXPECT_EQ(line.GetOptionText("server"), "Bob Ross");
    EXPECT_EQ(line.GetOptionText("load"), "");
    EXPECT_EQ(line.GetOptionText("absent"), "");
    EXPECT_EQ(line.GetOptionInt("port"), 28);
    EXPECT_EQ(line.GetOptionFloat("speed"), 1.5f);

    line.SetText("/Load= \"Save/my game\" /Open=\"no end");
    EXPECT_FALSE(line.HasOption("server"));
    EXPECT_EQ(line.GetOptionText("load", true), "Save/my game");
    EXPECT_EQ(line.GetOptionText("open", true), "no end");

    line.SetText("");
    EXPECT_TRUE(line.HasOption("server"));
}

TEST(CommandLine, AValueMayAlsoFollowItsSwitchAfterABlank)
{
    const char* arguments[] = {
        "/opt/game", "/SkipStartScreen", "1",       "/StartLevel", "game_inf/Levels/Level Demo/level.inf", "/Server",
        "/Load",     "\"a b\"",          "/Port=28"};
    cCommandLine line;
    line.SetArguments(std::size(arguments), arguments);

    EXPECT_EQ(line.GetOptionInt("skipstartscreen"), 1);
    EXPECT_EQ(line.GetOptionText("StartLevel"), "game_inf/Levels/Level Demo/level.inf");
    EXPECT_EQ(line.GetOptionText("load", true), "a b");
    EXPECT_EQ(line.GetOptionInt("port"), 28);
    // A switch followed by another switch still reads the next '=', as before.
    EXPECT_EQ(line.GetOptionText("server"), "28");
    // "/Start" is found inside "/StartLevel", whose name goes on; it has no value of its own.
    EXPECT_EQ(line.GetOptionText("start"), "28");
}

TEST(CommandLine, APathFromTheRootAfterItsSwitchIsAValueAndNoSwitch)
{
    struct
    {
        std::vector<const char*> m_Arguments;
        const char* m_Name;
        const char* m_Value;
    } const cases[] = {
        {{"/Load", "/some/folder/game.dat"}, "Load", "/some/folder/game.dat"},
        {{"/Load", "/game.dat", "/Server"}, "Load", "/game.dat"},
        {{"/Load", "/home/me/My Saves/04 game.dat", "/Port=28"}, "Load", "/home/me/My Saves/04 game.dat"},
        {{"/StartLevel", "game_inf\\Levels\\Level Demo\\level.inf", "/Load", "/x.dat"},
         "StartLevel",
         "game_inf\\Levels\\Level Demo\\level.inf"},
        // A switch stays a switch, whatever its own value holds: the value is read from the next '=', as without
        // the blank.
        {{"/Load", "/Port=28"}, "Load", "28"},
        {{"/Load", "/SkipStartScreen", "1"}, "Load", ""},
        {{"/Load", "/StartLevel", "game_inf/Levels/Level Demo/level.inf"}, "Load", ""},
        {{"/FullScreen", "/StartLevel", "game_inf/Levels/a.inf", "/Port=28"}, "FullScreen", "28"},
        {{"/Load", "//client", "//ip=10.0.0.5"}, "Load", "10.0.0.5"},
    };
    ErrorLog.SetEnabled(false); // A Debug build reports the switches without a value.
    for (const auto& test : cases)
    {
        std::vector<const char*> arguments = {"/opt/game"};
        arguments.insert(arguments.end(), test.m_Arguments.begin(), test.m_Arguments.end());
        cCommandLine line;
        line.SetArguments(static_cast<int>(arguments.size()), arguments.data());
        EXPECT_EQ(line.GetOptionText(test.m_Name), CString(test.m_Value)) << line.GetText();
    }
}
