#include "game/GameLogic/LevelCatalogue.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/GameLogic/GameUI.h"
#include "game/MultiPlayer/Players.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
/// A level directory under game_inf/Levels whose level.inf holds the items, and a section for two empires.
void WriteLevel(const std::string& directory, const std::string& items = {})
{
    Testing::WriteFile("game_inf/Levels/" + directory + "/level.inf",
                       "MultiPlayerName = \"" + directory + "\"\nPlayerEmpireName = \"Empire1\", \"Empire2\"\n" +
                           items +
                           "\n[Empires] { [Empire1] { Race = \"QUELLAN\"\n Team = \"Team2\" } [Empire2] { } }\n"
                           "[Solar systems] { [Far] { This part is never parsed } }\n");
}

void WriteLists(const std::string& multiplayer, const std::string& skirmish)
{
    Testing::WriteFile(Os::ResolvePath(cLevelCatalogue::MULTIPLAYER_LIST), multiplayer);
    Testing::WriteFile(Os::ResolvePath(cLevelCatalogue::SKIRMISH_LIST), skirmish);
}

/// The multiplayer names in list order, with "-" after a level that a separator follows.
std::vector<std::string> Names(const std::vector<cMPLevelInfo>& levels)
{
    std::vector<std::string> names;
    for (const cMPLevelInfo& level : levels)
        names.push_back(level.m_MultiPlayerName.Str() + (level.m_SeparatorAfter ? "-" : ""));
    return names;
}

struct cListCase
{
    const char* m_Name;
    const char* m_List;
    std::vector<std::string> m_Expected;
};

class LevelCatalogue : public testing::Test
{
protected:
    LevelCatalogue()
    {
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            WriteLevel(name);
    }
};
} // namespace

TEST_F(LevelCatalogue, ListLinesNameLevelsSeparatorsAndTheEnd)
{
    const cListCase cases[] = {
        {"line ends of either kind", "game_inf\\Levels\\Alpha\r\ngame_inf/Levels/Beta\n", {"Alpha", "Beta"}},
        {"an empty line ends the list", "game_inf\\Levels\\Alpha\r\n\r\ngame_inf\\Levels\\Beta\r\n", {"Alpha"}},
        {"a separator after a level",
         "game_inf\\Levels\\Alpha\r\n#\r\n#\r\ngame_inf\\Levels\\Beta\r\n",
         {"Alpha-", "Beta"}},
        {"a separator before any level is ignored", "#\r\ngame_inf\\Levels\\Alpha\r\n", {"Alpha"}},
        {"a duplicate in other letters is skipped, and its separator goes to the level before",
         "game_inf\\Levels\\Alpha\r\nGAME_INF\\LEVELS\\ALPHA\r\n#\r\ngame_inf\\Levels\\Beta\r\n",
         {"Alpha-", "Beta"}},
        {"a trailing backslash makes another path",
         "game_inf\\Levels\\Alpha\r\ngame_inf\\Levels\\Alpha\\\r\n",
         {"Alpha", "Alpha"}},
        {"a listed level that is missing is skipped, and its separator goes to the level before",
         "game_inf\\Levels\\Alpha\r\ngame_inf\\Levels\\Missing\r\n#\r\ngame_inf\\Levels\\Beta\r\n",
         {"Alpha-", "Beta"}},
        {"a last line without a line end is not read", "game_inf\\Levels\\Alpha\r\ngame_inf\\Levels\\Beta", {"Alpha"}},
    };
    for (const cListCase& test : cases)
    {
        SCOPED_TRACE(test.m_Name);
        WriteLists(test.m_List, "game_inf\\Levels\\Gamma\r\n");
        cLevelCatalogue::Destroy();
        const cLevelCatalogue& catalogue = cLevelCatalogue::Get();
        EXPECT_EQ(Names(catalogue.GetMultiplayerLevels()), test.m_Expected);
        EXPECT_THAT(Names(catalogue.GetSkirmishLevels()), ElementsAre("Gamma"));
    }
}

TEST_F(LevelCatalogue, WhatAListPassesOverIsLoggedNamingTheList)
{
    WriteLists("game_inf\\Levels\\Missing\r\ngame_inf\\Levels\\Alpha\r\ngame_inf\\Levels\\Beta", "\r\n");
    const cLogCapture debug(DebugLog);
    const cLevelCatalogue catalogue;
    EXPECT_THAT(Names(catalogue.GetMultiplayerLevels()), ElementsAre("Alpha"));
    EXPECT_THAT(debug.GetLines(),
                ElementsAre(AllOf(HasSubstr("multi_levels.lst"), HasSubstr("game_inf\\Levels\\Beta")),
                            AllOf(HasSubstr("multi_levels.lst"), HasSubstr("names game_inf\\Levels\\Missing,"))));
}

// One level that cannot be read took every other with it: Map offered nothing.
TEST_F(LevelCatalogue, ALevelThatCannotBeReadIsPassedOverAndToldWhileAMissingListIsAnError)
{
    Testing::WriteFile("game_inf/Levels/Broken/level.inf", "MultiPlayerName = \"Broken\"\n}\n");
    WriteLevel("Lacking", "[Planet types] { #include \"../Nowhere.inf\" }");
    WriteLevel("LackingSystem", "[Solar systems] { #include \"Nowhere.inf\" }");
    WriteLists("game_inf\\Levels\\Alpha\r\ngame_inf\\Levels\\Broken\r\ngame_inf\\Levels\\Lacking\r\n",
               "game_inf\\Levels\\Broken\r\ngame_inf\\Levels\\Beta\r\ngame_inf\\Levels\\LackingSystem\r\n");
    const cLogCapture debug(DebugLog);
    const cLevelCatalogue catalogue;
    EXPECT_THAT(Names(catalogue.GetMultiplayerLevels()), ElementsAre("Alpha"));
    EXPECT_THAT(Names(catalogue.GetSkirmishLevels()), ElementsAre("Beta"));
    // Each list tells its own, a level of both lists in both.
    const auto broken =
        HasSubstr("Broken: game_inf/Levels/Broken/level.inf, line 2, after the item MultiPlayerName of line 1: "
                  "More BlockEnd ('}') than BlockStart('{')!");
    EXPECT_THAT(catalogue.GetUnreadableMultiplayerLevels(),
                ElementsAre(broken, HasSubstr("Lacking: game_inf/Levels/Lacking/level.inf, line 3: #include "
                                              "\"../Nowhere.inf\" cannot be read")));
    EXPECT_THAT(catalogue.GetUnreadableSkirmishLevels(),
                ElementsAre(broken, HasSubstr("LackingSystem: game_inf/Levels/LackingSystem/level.inf, line 3: "
                                              "#include \"Nowhere.inf\" cannot be read")));
    for (const auto* faults : {&catalogue.GetUnreadableMultiplayerLevels(), &catalogue.GetUnreadableSkirmishLevels()})
        for (const CString& fault : *faults)
            EXPECT_THAT(fault.Str(), testing::Not(HasSubstr("\n")));
    EXPECT_THAT(debug.GetText(), AllOf(HasSubstr("game_inf/Levels/Broken/level.inf cannot be read"),
                                       HasSubstr("game_inf/Levels/Lacking/level.inf cannot be read")));

    std::filesystem::remove(Os::ResolvePath(cLevelCatalogue::SKIRMISH_LIST));
    EXPECT_THROW(cLevelCatalogue(), cFileException);
}

TEST_F(LevelCatalogue, LookupsAreExactAndFallBackToOneEmpire)
{
    WriteLists("game_inf\\Levels\\Alpha\r\n", "game_inf\\Levels\\Alpha\r\ngame_inf\\Levels\\Beta\r\n");
    const CString left = cLevelCatalogue::GetReceivedLevelDirectory() + "left.inf";
    Testing::WriteFile(Os::ResolvePath(left), "from the last game");
    // The program directory's folder of that name is no copy's: copies that share it each have their own.
    Testing::WriteFile("game_inf/Levels/MPStart/kept.inf", "another's");
    const cLevelCatalogue& catalogue = cLevelCatalogue::Get();

    EXPECT_FALSE(FileExists(left));
    EXPECT_TRUE(std::filesystem::exists("game_inf/Levels/MPStart/kept.inf"));
    EXPECT_EQ(Os::ResolvePath(left).parent_path(), Os::RuntimeDirectory() / "ReceivedLevel");
    EXPECT_EQ(&catalogue.FindSkirmishLevel("Beta"), &catalogue.GetSkirmishLevels()[1]);
    EXPECT_NE(&catalogue.FindMultiplayerLevel("Alpha"), &catalogue.FindSkirmishLevel("Alpha"));
    const cMPLevelInfo& fallback = catalogue.FindMultiplayerLevel("alpha");
    EXPECT_EQ(&fallback, &catalogue.FindSkirmishLevel("Delta"));
    EXPECT_TRUE(fallback.m_MultiPlayerName.IsEmpty());
    ASSERT_EQ(fallback.m_Empires.size(), 1u);
    EXPECT_EQ(fallback.m_Empires[0].m_Name, CString("Empire1"));
    EXPECT_EQ(fallback.m_Empires[0].m_Race, 0);
    EXPECT_EQ(fallback.m_EmpireCount, 0);
}

TEST_F(LevelCatalogue, ALevelTellsItsEmpiresAndPresets)
{
    WriteLevel("Delta", "MultiPlayerDesc = \"Far away\"\nSkirmish = 0.5\nStartingMoney = 2.7\nRandomEvents = -0.5\n"
                        "AINumber = 5\nAIEnabled = 2\nPlayerOptionsDisabled = 1\n");
    WriteLists("game_inf\\Levels\\Delta\r\ngame_inf\\Levels\\Alpha\\\r\n", "\r\n");
    const cLevelCatalogue& catalogue = cLevelCatalogue::Get();
    const cMPLevelInfo& delta = catalogue.FindMultiplayerLevel("Delta");
    const cMPLevelInfo& alpha = catalogue.FindMultiplayerLevel("Alpha");

    EXPECT_EQ(delta.m_Path, CString("GAME_INF/LEVELS/DELTA\\LEVEL.INF"));
    EXPECT_EQ(delta.m_Description, CString("Far away"));
    EXPECT_FALSE(delta.m_Skirmish);
    EXPECT_EQ(delta.m_StartingMoney, 2);
    EXPECT_EQ(delta.m_RandomEvents, 0);
    EXPECT_EQ(delta.m_AINumber, 5);
    EXPECT_FALSE(delta.m_AIEnabled);
    EXPECT_TRUE(delta.m_PlayerOptionsDisabled);
    EXPECT_EQ(alpha.m_StartingMoney, -1);
    EXPECT_TRUE(alpha.m_AIEnabled);
    EXPECT_FALSE(alpha.m_PlayerOptionsDisabled);
    EXPECT_EQ(alpha.m_EmpireCount, 2);
    EXPECT_EQ(alpha.m_TeamCount, 2);
    ASSERT_EQ(alpha.m_Empires.size(), 2u);
    EXPECT_EQ(alpha.m_Empires[0].m_Team, 1);
    EXPECT_EQ(alpha.m_Empires[0].m_Race, 1);
    EXPECT_EQ(alpha.m_Empires[1].m_Team, -1);
    EXPECT_EQ(alpha.m_Empires[1].m_Race, -1);

    const cLevelChoice choice = delta.GetChoice();
    EXPECT_EQ(choice.m_Level.m_FileName, CString("level.inf"));
    EXPECT_EQ(choice.m_Level.m_Empires[0], (cPlayerInfo::tPair{.m_Team = 1, .m_Race = 1}));
    EXPECT_EQ(choice.m_StartingMoney, 2);
    EXPECT_FALSE(choice.m_AllowsComputerPlayers);
}

TEST_F(LevelCatalogue, TeamsAndRacesOfTheirWords)
{
    struct cCase
    {
        const char* m_Team;
        const char* m_Race;
        int32_t m_ExpectedTeam;
        int32_t m_ExpectedRace;
    };
    const cCase cases[] = {
        {"Team8", "human", 7, 0},   {"x3", "Morvith", 2, 2},  {"9", "HUMANX", -1, -1},
        {"Team0", "random", -1, 3}, {"", "Quellan ", -1, -1},
    };
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(test.m_Team);
        const cInfAnalyzer level = cInfAnalyzer::FromText(
            CStringFormat("PlayerEmpireName = \"Empire1\"\n[Empires] { [EMPIRE1] { Team = \"%s\"\n Race = \"%s\" } }",
                          test.m_Team, test.m_Race)
                .Str());
        const cMPLevelInfo record = cLevelCatalogue::ReadLevel(level.GetRootSection(), "x");
        ASSERT_EQ(record.m_Empires.size(), 1u);
        EXPECT_EQ(record.m_Empires[0].m_Team, test.m_ExpectedTeam);
        EXPECT_EQ(record.m_Empires[0].m_Race, test.m_ExpectedRace);
    }
}

TEST_F(LevelCatalogue, TheChecksumIsTheXorOfTheLevelsWordsAndNeverZero)
{
    Testing::WriteFile("game_inf/Levels/Alpha/extra.inf", std::string("\x01\x02\x03\x04\x05", 5));
    Testing::WriteFile("game_inf/Levels/Alpha/notes.txt", "not summed");
    cMPLevelInfo alpha;
    alpha.m_Path = "GAME_INF/LEVELS/ALPHA\\LEVEL.INF";
    alpha.ComputeChecksum();
    EXPECT_EQ(alpha.m_Checksum, FileXorChecksum("game_inf/Levels/Alpha/level.inf") ^ 0x04030201u);

    cMPLevelInfo same;
    same.m_Path = "game_inf/Levels/Alpha/level.inf";
    same.ComputeChecksum();
    EXPECT_EQ(same.m_Checksum, alpha.m_Checksum);

    Testing::WriteFile("game_inf/Levels/Zero/level.inf", std::string("abcdabcd", 8));
    cMPLevelInfo zero;
    zero.m_Path = "GAME_INF/LEVELS/ZERO\\LEVEL.INF";
    EXPECT_EQ(zero.m_Checksum, 0u);
    zero.ComputeChecksum();
    EXPECT_EQ(zero.m_Checksum, 1u);
}

TEST_F(LevelCatalogue, TheLoadingScreenShowsTheProgressAndEndsAlsoAfterAnError)
{
    struct cLoadingScreen : cNullGameUI
    {
        void BeginLoadingScreen() override { m_Shown = true; }
        void DrawLoadingScreen(int percent) override { m_Progress.push_back(percent); }
        void EndLoadingScreen() override { m_Shown = false; }

        bool m_Shown = false;
        std::vector<int> m_Progress;
    } screen;
    SetGameUI(&screen);

    WriteLists("game_inf\\Levels\\Alpha\r\ngame_inf\\Levels\\Beta\r\n", "game_inf\\Levels\\Beta\r\n");
    cLevelCatalogue{};
    EXPECT_FALSE(screen.m_Shown);
    EXPECT_THAT(screen.m_Progress, ElementsAre(0, 50, 100, 100));

    std::filesystem::remove(Os::ResolvePath(cLevelCatalogue::SKIRMISH_LIST));
    EXPECT_THROW(cLevelCatalogue{}, cFileException);
    EXPECT_FALSE(screen.m_Shown);
    SetGameUI(nullptr);
}
