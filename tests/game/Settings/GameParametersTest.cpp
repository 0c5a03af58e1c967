#include "game/Settings/GameParameters.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/CommandLine.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{
const cGameParameters& LoadRules(const char* text)
{
    Testing::WriteFile("game_inf/GameParameters.inf", text);
    cGameParameters::Get().Load();
    return cGameParameters::Get();
}
} // namespace

TEST(GameParameters, ReadsEachTypeAndWarnsOfMissingKeys)
{
    const cLogCapture warnings(WarningLog);
    const cGameParameters& rules = LoadRules(R"(
        TaxMultiplier = 0.25
        RankNr = 4.9
        ShowMessages = 2
        PlayerCanSeeInfo = 0.5
        RankXPLimits = 0, 100, 400
        PlanetSizeNames = "tiny", "huge"
    )");

    EXPECT_EQ(rules.TaxMultiplier, 0.25f);
    EXPECT_EQ(rules.RankNr, 4);
    EXPECT_TRUE(rules.ShowMessages);
    EXPECT_FALSE(rules.PlayerCanSeeInfo);
    EXPECT_THAT(std::vector(rules.RankXPLimits.begin(), rules.RankXPLimits.end()), ElementsAre(0, 100, 400));
    EXPECT_EQ(rules.PlanetSizeNames[-1], "tiny");
    EXPECT_EQ(rules.PlanetSizeNames[7], "huge");
    EXPECT_EQ(rules.HeroLimits[0], 0);
    EXPECT_THAT(warnings.GetLines(), Contains("MineDeployRange is not initialized in gameparameter files"));
    EXPECT_THAT(warnings.GetText(), Not(HasSubstr("RankNr")));
}

TEST(GameParameters, StartLevelFileAndThenTheCommandLineOverride)
{
    Testing::WriteFile("game_inf/StartLevel.inf", "StartLevel = \"second\"\nSelectedCampaign = 2\n");
    cCommandLine::Get().SetText("/inbattletimeformusic=7.5 /SelectedCampaign=3 /ShowMessages=2 /HeroLimits=9");

    const cGameParameters& rules = LoadRules("StartLevel = \"first\"\nInBattleTime = 5\nHeroLimits = 1, 2\n");

    EXPECT_EQ(rules.GetStartLevel(), "second");
    EXPECT_EQ(rules.SelectedCampaign, 3);
    EXPECT_TRUE(rules.ShowMessages);
    EXPECT_EQ(rules.InBattleTimeForMusic, 7.5f);
    EXPECT_EQ(rules.InBattleTime, 5) << "a longer name is not this key";
    EXPECT_EQ(rules.HeroLimits[0], 1) << "lists have no switch";

    // The value may also follow after a blank, as a shell writes it, with a path whose slashes and blanks stay.
    cCommandLine::Get().SetText("/inbattletimeformusic 6 /StartLevel game_inf/Levels/Level Demo/level.inf");
    const cGameParameters& spaced = LoadRules("StartLevel = \"first\"\nInBattleTime = 5\n");
    EXPECT_EQ(spaced.GetStartLevel(), "game_inf/Levels/Level Demo/level.inf");
    EXPECT_EQ(spaced.InBattleTimeForMusic, 6.0f);
    EXPECT_EQ(spaced.InBattleTime, 5);
}

TEST(GameParameters, ADivisorOfZeroIsRefusedNamingTheFileAndTheKey)
{
    for (const auto& [text, key] :
         {std::pair{"RankNr = 1\n", "RankNr"},
          std::pair{"RankNr = 5\nTrader_Standard_Distance = 0\n", "Trader_Standard_Distance"}})
    {
        SCOPED_TRACE(key);
        try
        {
            LoadRules(text);
            ADD_FAILURE() << "taken";
        }
        catch (const cFileException& error)
        {
            EXPECT_THAT(error.GetText().c_str(), AllOf(HasSubstr("GameParameters.inf"), HasSubstr(key)));
        }
    }
}
