#include "COMMON/Datatypes/StringHelper.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GameLogic/ScriptCommands/CommandsMToW.h"
#include "tests/game/GameLogic/Support/StarterContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using Testing::LogText;
using Testing::UseStarterContentWithScriptLog;

namespace fs = std::filesystem;

constexpr const char* LEVEL = "game_inf/Levels/TestScript/level.inf";

/// The headless player's report lines.
std::vector<std::string> Play(const std::string& arguments)
{
    std::vector<std::string> report;
    std::istringstream lines(Testing::RunHeadlessGame(arguments));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("t=") || line.starts_with("end ") || line.starts_with("save "))
            report.push_back(line);
    return report;
}

int EntitiesAt(const std::vector<std::string>& report, int second)
{
    const std::string prefix = "t=" + std::to_string(second) + " ";
    for (const std::string& line : report)
        if (line.starts_with(prefix))
            return std::stoi(line.substr(line.find("entities=") + 9));
    return -1;
}

bool IsFunctionOnly(const Testing::cCommandCase& command)
{
    return command.m_Signature[0] != '-';
}
} // namespace

TEST(TestScriptLevel, ItsScriptUsesEveryCommandFromMakeActiveToWin)
{
    const std::string script =
        StringToUpper(Testing::ReadFile(Testing::SourceDirectory() / "content/game_inf/Levels/TestScript/script.scp"))
            .Str();
    for (const Testing::cCommandCase& command : Testing::CommandsMToW())
    {
        const std::string name = command.m_Name;
        if (IsFunctionOnly(command))
            EXPECT_TRUE(std::regex_search(script, std::regex("\\b" + name + "\\("))) << name;
        else
            EXPECT_TRUE(std::regex_search(script, std::regex("<COMMAND>" + name + "\\s"))) << name;
    }
}

TEST(TestScriptLevel, PlaysAlikeAtEveryStepAcrossASaveAndAroundItsRestarts)
{
    UseStarterContentWithScriptLog();
    const std::string level = std::string(LEVEL) + " --seconds 240 --every 30";
    const std::vector<std::string> coarse = Play(level + " --step 50");
    ASSERT_EQ(coarse.size(), 9u);
    EXPECT_EQ(Play(level + " --step 20"), coarse);
    EXPECT_EQ(Play(level + " --step 10"), coarse);

    std::vector<std::string> saved = Play(level + " --step 50 --check-save 45");
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved[1], "save ok");
    saved.erase(saved.begin() + 1);
    EXPECT_EQ(saved, coarse);

    // The level starts again after 110 seconds of its script, and 5 seconds in it holds what it held the first time.
    const std::vector<std::string> seconds = Play(std::string(LEVEL) + " --seconds 120 --every 1 --step 50");
    EXPECT_EQ(EntitiesAt(seconds, 116), EntitiesAt(seconds, 5));
    EXPECT_NE(EntitiesAt(seconds, 5), -1);

    // The script's one refused request shows that the log was written.
    const std::string log = LogText();
    EXPECT_THAT(log, testing::HasSubstr("\"../Outside\""));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("not defined")));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("parameters are wrong")));
}

TEST(TestScriptLevel, TheSampleScriptTellsEachStepOfTenSecondsWithItsCount)
{
    UseStarterContentWithScriptLog();
    const std::string level = "game_inf/Levels/TestDuel/level.inf";
    fs::copy_file("scripts/Sample.scp", "game_inf/Levels/TestDuel/Sample.scp");
    Testing::WriteFile(level, "Script = \"Sample.scp\"\n" + Testing::ReadFile(level));

    ASSERT_FALSE(Play(level + " --seconds 25").empty());
    EXPECT_THAT(LogText("ScriptRunLog"), testing::AllOf(testing::HasSubstr("steps of ten seconds: 1\r\n"),
                                                        testing::HasSubstr("steps of ten seconds: 2\r\n")));
}
