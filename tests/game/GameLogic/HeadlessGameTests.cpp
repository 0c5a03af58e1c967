#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GameLogic/Support/SaveImages.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
/// The test level, then the options.
std::string LevelWith(std::string_view options)
{
    std::string arguments = "game_inf/Levels/TestDuel/level.inf ";
    arguments.append(options);
    return arguments;
}

/// The starter content as the program directory of the sandbox: the levels and rules copied, so that a run may
/// write its caches beside them, the rest linked.
void UseStarterContent()
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(Testing::DistDirectory()))
    {
        const fs::path name = entry.path().filename();
        // Saves and screenshots are the test's own, and those that playing the game left in the content stay there.
        if (name == "game_inf")
            fs::copy(entry.path(), name, fs::copy_options::recursive);
        else if (entry.is_directory() && name != "Save" && name != "ScreenShots")
            fs::create_directory_symlink(entry.path(), name);
    }
}

/// Gives a file of the starter content other bytes, in a copy of its own: the folders on its way that stood as links
/// to the content become folders of links.
void RewriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    namespace fs = std::filesystem;
    fs::path folder;
    for (const fs::path& part : file.parent_path())
    {
        folder /= part;
        if (!fs::is_symlink(folder))
            continue;
        const fs::path target = fs::read_symlink(folder);
        fs::remove(folder);
        fs::create_directory(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(target))
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    fs::remove(file);
    Testing::WriteFile(file, bytes);
}

/// Cuts a file of the starter content short, in a copy of its own.
void CutShort(const std::filesystem::path& file, size_t size)
{
    RewriteFile(file, Testing::ReadFile(file).substr(0, size));
}

/// A model file with the node `name` lifted out of its parent `parent`, to hang beside it under the parent's own
/// parent: the node's chunk, with all below it, moves from within the parent's chunk to just behind it.
std::string LiftNode(std::string model, std::string_view name, std::string_view parent)
{
    const auto chunkOf = [&model](std::string_view node) {
        // A node's chunk starts with its tag, its size and its index, then its name behind the name's length.
        const auto length = static_cast<uint32_t>(node.size());
        std::string named(reinterpret_cast<const char*>(&length), sizeof length);
        named += node;
        const size_t at = model.find(named);
        if (at == std::string::npos || at < 12 || model.find(named, at + 1) != std::string::npos)
            throw std::runtime_error("No one node " + std::string(node) + " in the model");
        uint32_t size = 0;
        std::memcpy(&size, model.data() + at - 8, sizeof size);
        return std::pair{at - 12, size};
    };
    const auto [start, size] = chunkOf(name);
    const auto [parentStart, parentSize] = chunkOf(parent);
    const std::string chunk = model.substr(start, size);
    model.erase(start, size);
    const uint32_t shrunk = parentSize - size;
    std::memcpy(model.data() + parentStart + 4, &shrunk, sizeof shrunk);
    model.insert(parentStart + shrunk, chunk);
    return model;
}

/// The lines of the program's report, without what its logs printed.
std::vector<std::string> Play(const std::string& arguments, int* status = nullptr)
{
    const Testing::cCommandResult result =
        Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " " + arguments);
    if (status)
        *status = result.m_Status;
    std::vector<std::string> report;
    std::istringstream lines(result.m_Output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("t=") || line.starts_with("end ") || line.starts_with("save ") ||
            line.starts_with("HeadlessGame: ") || line.starts_with("refused ") || line.starts_with("level ") ||
            line.starts_with("mission ") || line.starts_with("campaign ") || line.starts_with("line "))
            report.push_back(line);
    return report;
}
/// TestScript saved at 105 s into the file, five seconds before its script restarts the level: the save's bytes.
std::string SaveOfTestScriptBeforeItsRestart(const std::string& file)
{
    Play("game_inf/Levels/TestScript/level.inf --seconds 106 --save-at 105 " + file);
    return Testing::ReadFile(file);
}

/// A map and its options, and the second at which the game is saved and loaded.
struct cSavedGame
{
    const char* m_MapAndOptions;
    const char* m_Save;
};

/// Each game, saved and loaded, prints every minute's hash and its ending as the unbroken game does.
void ExpectLoadedGamesToPlayOn(std::initializer_list<cSavedGame> games)
{
    for (const auto& [mapAndOptions, save] : games)
    {
        SCOPED_TRACE(mapAndOptions);
        const std::string_view text(mapAndOptions);
        const size_t space = text.find(' ');
        const std::string skirmish = "game_inf/Levels/" + std::string(text.substr(0, space)) + "/level.inf" +
                                     std::string(text.substr(space)) + " --seconds 3600 --every 60";
        std::vector<std::string> loaded = Play(skirmish + " --check-save " + save);
        ASSERT_THAT(loaded, testing::Contains("save ok"));
        std::erase(loaded, "save ok");
        EXPECT_EQ(loaded, Play(skirmish));
    }
}
} // namespace

TEST(HeadlessGame, StepSizeChangesNoHashAndTheSeedDoes)
{
    UseStarterContent();
    const std::string level = LevelWith("--seconds 40 --every 10");
    const std::vector<std::string> fine = Play(level + " --step 10");
    EXPECT_TRUE(std::filesystem::exists("game_inf/Levels/TestDuel/solace.grd")); // the first start made the grid
    ASSERT_EQ(fine.size(), 5u);
    EXPECT_THAT(fine.back(), testing::StartsWith("end t=40 winner=none hash="));
    EXPECT_EQ(Play(level + " --step 50"), fine);
    EXPECT_NE(Play(level + " --seed 2"), fine);
}

// The level of the special ships: two computer empires set every kind but the signaller to work within twenty
// minutes, and a save on the way changes none of it. The computer deploys a signaller only where it has withdrawn
// from a fight, which a signaller's group never does. Each seed is a test of its own, so that the twenty minutes of
// play are not played seven times over within one test's time.
namespace
{
const std::string SPECIALS_LEVEL = "game_inf/Levels/TestSpecials/level.inf --seconds 1200 --every 300";

std::vector<std::string> SpecialsReport(const std::string& arguments)
{
    const Testing::cCommandResult result =
        Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " " + arguments);
    std::vector<std::string> report;
    std::istringstream text(result.m_Output);
    for (std::string line; std::getline(text, line);)
        if (line.starts_with("t=") || line.starts_with("end ") || line.starts_with("save ") ||
            line.starts_with("kinds "))
            report.push_back(line);
    return report;
}

void ExpectEveryKind(const std::vector<std::string>& report)
{
    ASSERT_FALSE(report.empty());
    ASSERT_THAT(report.back(), testing::StartsWith("kinds "));
    std::istringstream counts(report.back().substr(std::string("kinds ").size()));
    int kinds = 0;
    for (std::string count; counts >> count; ++kinds)
    {
        const size_t equals = count.find('=');
        if (count.substr(0, equals) != "signaller")
        {
            EXPECT_GE(std::stoi(count.substr(equals + 1)), 1) << count;
        }
    }
    EXPECT_EQ(kinds, 16);
}

class SpecialsOnSeed : public testing::TestWithParam<const char*>
{
};
} // namespace

TEST(HeadlessGame, EverySpecialKindActsInTheirLevelAcrossASave)
{
    UseStarterContent();
    std::vector<std::string> checked = SpecialsReport(SPECIALS_LEVEL + " --check-save 300");
    ASSERT_THAT(checked, testing::Contains("save ok"));
    std::erase(checked, "save ok");
    const std::vector<std::string> unbroken = SpecialsReport(SPECIALS_LEVEL);
    EXPECT_EQ(checked, unbroken);
    ExpectEveryKind(unbroken);
}

TEST_P(SpecialsOnSeed, EverySpecialKindActsInTheirLevel)
{
    UseStarterContent();
    ExpectEveryKind(SpecialsReport(SPECIALS_LEVEL + " --every 1200 --seed " + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(HeadlessGame, SpecialsOnSeed, testing::Values("2", "3", "99", "4711", "7"));

TEST(HeadlessGame, SavedAndLoadedGamePlaysOnAsTheSavedOne)
{
    UseStarterContent();
    const std::string level = LevelWith("--seconds 30 --every 10");
    std::vector<std::string> checked = Play(level + " --check-save 15");
    ASSERT_THAT(checked, testing::Contains("save ok"));
    std::erase(checked, "save ok");
    EXPECT_EQ(checked, Play(level));
}

TEST(HeadlessGame, EachEmpireThatPlaysReportsTheWarshipsThatItCompletedAlsoAcrossASave)
{
    UseStarterContent();
    const auto built = [](const std::string& arguments) {
        const Testing::cCommandResult result =
            Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " " + arguments);
        std::vector<std::string> lines;
        std::istringstream text(result.m_Output);
        for (std::string line; std::getline(text, line);)
            if (line.starts_with("built "))
                lines.push_back(line);
        return lines;
    };
    const std::string skirmish = "game_inf/Levels/Tarrow/level.inf --ai 2 --seed 1 --seconds 600 --every 600";
    const std::vector<std::string> unbroken = built(skirmish);
    ASSERT_EQ(unbroken.size(), 3U) << "the player's empire and two computer players";
    for (const std::string& line : unbroken)
    {
        EXPECT_THAT(line, testing::MatchesRegex("built empire=[^ ]+( [A-Za-z]+=[0-9]+)+"));
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("Coloniser"))) << "no special ship is counted";
    }
    EXPECT_EQ(built(skirmish + " --check-save 300"), unbroken) << "a loaded game counts on without counting again";
    // A loaded network game goes on as a single one, whose result closes the level before the report.
    const std::string story = "game_inf/Levels/TestScriptsGL/level.inf --seconds 300";
    const std::vector<std::string> told = built(story);
    ASSERT_EQ(told.size(), 2U);
    EXPECT_EQ(built(story + " --check-save 120"), told);
}

TEST(HeadlessGame, EveryComputerPlayerOfASkirmishFieldsThreeWarshipDesignsWithinHalfAnHour)
{
    UseStarterContent();
    for (const char* map : {"Tarrow", "Crossing", "FourReaches", "Eightfold"})
    {
        SCOPED_TRACE(map);
        const Testing::cCommandResult result =
            Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " game_inf/Levels/" +
                                map + "/level.inf --ai 1 --seed 1 --seconds 1800 --every 1800");
        int computers = 0;
        std::istringstream text(result.m_Output);
        for (std::string line; std::getline(text, line);)
        {
            // Both empires of the game are the computer's; those of a larger map that nobody plays built nothing.
            const auto designs = std::count(line.begin(), line.end(), '=') - 1;
            if (!line.starts_with("built ") || designs == 0)
                continue;
            ++computers;
            EXPECT_GE(designs, 3) << line;
        }
        EXPECT_EQ(computers, 2);
    }
}

// The maps whose computer players settle wish for a mine layer among their warships, and in most games (13 of 16
// seeds of the two maps) one is built and lays its mines; these seeds are two of them.
TEST(HeadlessGame, TheSettlingComputerPlayersLayMinesInASkirmish)
{
    UseStarterContent();
    for (const auto& [map, seed] : {std::pair{"FourReaches", "1"}, std::pair{"Eightfold", "2"}})
    {
        SCOPED_TRACE(map);
        const Testing::cCommandResult result =
            Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " game_inf/Levels/" +
                                map + "/level.inf --ai 1 --seed " + seed + " --seconds 1800 --every 1800");
        static const std::regex LAID(R"(\bmines=([0-9]+))");
        std::smatch mines;
        ASSERT_TRUE(std::regex_search(result.m_Output, mines, LAID)) << result.m_Output;
        EXPECT_GE(std::stoi(mines[1].str()), 1);
    }
}

// A skirmish's planets change hands in revolts that fire broke and, when their people die out, go to nobody: each
// change says which it was.
TEST(HeadlessGame, EveryPlanetThatChangesHandsInABattleSaysHow)
{
    UseStarterContent();
    static const std::regex TAKEN(
        R"(t=[0-9]+ \S+ of \S+ taken by \S+ (in a revolt of (fire|discontent|spy|diplomat|favour)|handed over), )"
        R"(morale=[0-9]+ population=[0-9]+)");
    int changes = 0;
    int revolts = 0;
    for (const std::string& line :
         Play("game_inf/Levels/Crossing/level.inf --ai 1 --seed 1 --seconds 1300 --every 1300 --battles 1"))
    {
        if (line.find(" taken by ") == std::string::npos)
            continue;
        ++changes;
        EXPECT_TRUE(std::regex_match(line, TAKEN)) << line;
        revolts += line.find(" in a revolt of fire,") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(changes, 2);
    EXPECT_GE(revolts, 1);
}

TEST(HeadlessGame, ALoadedSkirmishCallsItsObjectsInTheSavedOrder)
{
    UseStarterContent();
    // The computer player's empire forms a fleet at 201 s and takes its position from a group that its controller
    // centres in the same second. A load registers the controller's tick before the empire's, unlike the unbroken
    // game, unless the saved order of the callbacks is restored.
    const std::string skirmish = "game_inf/Levels/Tarrow/level.inf --ai 1 --seed 1 --seconds 240 --every 10";
    std::vector<std::string> loaded = Play(skirmish + " --check-save 60");
    ASSERT_THAT(loaded, testing::Contains("save ok"));
    std::erase(loaded, "save ok");
    EXPECT_EQ(loaded, Play(skirmish));
}

TEST(HeadlessGame, ALoadedSkirmishEndsWithTheWinnerOfTheSavedOne)
{
    UseStarterContent();
    // A loaded network game goes on as a single game, whose defeat closes the level at once.
    const std::string skirmish = "game_inf/Levels/Tarrow/level.inf --ai 1 --seed 4 --seconds 3600 --every 3600";
    const auto ending = [](const std::vector<std::string>& report) {
        const std::string& last = report.empty() ? std::string() : report.back();
        return last.substr(0, last.find(" hash="));
    };
    const std::string unbroken = ending(Play(skirmish));
    ASSERT_THAT(unbroken, testing::StartsWith("end t="));
    ASSERT_THAT(unbroken, testing::Not(testing::EndsWith("winner=none")));
    const std::vector<std::string> loaded = Play(skirmish + " --check-save 300");
    EXPECT_THAT(loaded, testing::Contains("save ok"));
    EXPECT_EQ(ending(loaded), unbroken);
}

TEST(HeadlessGame, ALoadedSkirmishOfTwoComputerPlayersPlaysOnAsTheSavedOneToItsEnd)
{
    UseStarterContent();
    // Every minute's hash and the ending: the ships and shots that aim at planets, the ships' weapon reach, the
    // empires' technologies, the computer player's lists and the place of the game's own ticks all come back.
    ExpectLoadedGamesToPlayOn({{"Tarrow --ai 2 --seed 1", "600"}, {"Crossing --ai 2 --seed 1", "300"}});
}

namespace
{
/// The most memory in kibibytes that the command's processes held at any time, measured in a forked copy of the test
/// whose children are the command's alone.
long PeakKibibytesOf(const std::string& command)
{
    const std::filesystem::path figure = std::filesystem::absolute("peak.txt");
    Testing::cChildProcess child([&] {
        Testing::RunCommand(command);
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        Testing::WriteFile(figure, std::to_string(usage.ru_maxrss));
        return 0;
    });
    EXPECT_EQ(child.Wait(), 0);
    return std::stol(Testing::ReadFile(figure));
}
} // namespace

TEST(HeadlessGame, ASaveWhoseLevelIsAFileOutsideTheGamesFolderIsRefusedAtItsLoadAndTheFileIsNeverRead)
{
    // Players send each other saves: the level that one plays is opened by its restart, at 110 s in this one.
    namespace fs = std::filesystem;
    UseStarterContent();
    const std::string program = (Testing::BuildDirectory() / "tests/HeadlessGame").string();
    const std::string whole = (fs::current_path() / "whole.dat").string();
    const std::string image = SaveOfTestScriptBeforeItsRestart(whole);
    const long wholePeak = PeakKibibytesOf(program + " --load " + whole + " --seconds 200");

    const fs::path fifo = fs::absolute("level.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path sparse = fs::absolute("level.huge");
    Testing::WriteFile(sparse, "");
    fs::resize_file(sparse, 2ULL << 30);
    const std::pair<std::string, const char*> levels[] = {{"/etc/passwd", "outside the game's folder"},
                                                          {"../../../../../../etc/passwd", "outside the game's folder"},
                                                          {fifo.string(), "outside the game's folder"},
                                                          {sparse.string(), "outside the game's folder"},
                                                          {"", "names no level"}};
    for (const auto& [level, cause] : levels)
    {
        SCOPED_TRACE(level);
        const std::string save = (fs::current_path() / "sent.dat").string();
        Testing::WriteFile(save, Testing::WithWorldLevelFile(image, level));
        const Testing::cCommandResult result = Testing::RunCommand(program + " --load " + save + " --seconds 200");
        EXPECT_EQ(result.m_Status, 2);
        EXPECT_THAT(result.m_Output, testing::HasSubstr(save));
        EXPECT_THAT(result.m_Output, testing::HasSubstr(cause));
        // Nothing of what the named file holds is shown.
        const bool small = fs::is_regular_file(level) && fs::file_size(level) < (1 << 20);
        std::istringstream named(small ? Testing::ReadFile(level) : "");
        for (std::string line; std::getline(named, line);)
        {
            if (line.empty())
                continue;
            EXPECT_THAT(result.m_Output, testing::Not(testing::HasSubstr(line)));
        }
        EXPECT_THAT(result.m_Output, testing::Not(testing::HasSubstr("end t=")));
        EXPECT_LE(PeakKibibytesOf(program + " --load " + save + " --seconds 200"), wholePeak);
    }
}

// The restart at 110 s opens the level that the save names within the game's folder: one that is gone since, a folder
// or a file that is no level takes the game back to the menu there, which the checker took for the end of a game
// played, with status 0 and no word.
TEST(HeadlessGame, ARestartWhoseLevelDoesNotStartSaysWhyAndFails)
{
    UseStarterContent();
    const std::string save = (std::filesystem::current_path() / "moved.dat").string();
    const std::string image = SaveOfTestScriptBeforeItsRestart(save);
    const std::pair<const char*, const char*> levels[] = {
        {"game_inf/Levels/Gone/level.inf", "line The level 'game_inf/Levels/Gone/level.inf' cannot be found."},
        {"game_inf/Levels/TestScript", "line The level 'game_inf/Levels/TestScript' cannot be found."},
        {"inf/program.inf", "line The level cannot be started: "}};
    for (const auto& [level, told] : levels)
    {
        SCOPED_TRACE(level);
        Testing::WriteFile(save, Testing::WithWorldLevelFile(image, level));
        int status = 0;
        EXPECT_THAT(Play("--load " + save + " --seconds 200", &status),
                    testing::ElementsAre(testing::StartsWith(told), testing::StartsWith("end t=110 ")));
        EXPECT_EQ(status, 3);
    }
}

TEST(HeadlessGame, ALoadedSkirmishOfAPlayerWhoDoesNothingPlaysOnAsTheSavedOneToItsEnd)
{
    UseStarterContent();
    // The player's groups fight by their own computer player: the settlers keep the handlers that they chose before
    // they had ships, and a guard that attacks from its post is not sent out again as if ordered.
    ExpectLoadedGamesToPlayOn({{"Crossing --idle 1 --difficulty 0", "300"}, {"Tarrow --idle 1 --difficulty 1", "300"}});
}

TEST(HeadlessGame, AGameSavedToAFileAndLoadedByAnotherRunPlaysOnAsTheUnbrokenOne)
{
    UseStarterContent();
    const std::string crossing = "game_inf/Levels/Crossing/level.inf";
    const std::string file = (std::filesystem::current_path() / "crossing.dat").string();
    // A single player's game ticks its ships more often than a network game: its save goes on as one. A level that is
    // no skirmish starts as a single player's game too, as its load goes on. Crossing's save is the last, for below.
    for (const std::string& run : {std::string("game_inf/Levels/TestScript/level.inf --single-player 1"), crossing,
                                   crossing + " --single-player 1"})
    {
        SCOPED_TRACE(run);
        const std::string mode = run.ends_with(" 1") ? " --single-player 1" : "";
        std::vector<std::string> unbroken = Play(run + " --seconds 240 --every 30 --save-at 60 " + file);
        ASSERT_TRUE(std::filesystem::exists(file));
        std::erase_if(unbroken,
                      [](const std::string& line) { return line.starts_with("t=30 ") || line.starts_with("t=60 "); });
        EXPECT_EQ(Play("--load " + file + mode + " --seconds 240 --every 30"), unbroken);
    }

    // What the game refuses ends the run with one line and status 2.
    const std::string bytes = Testing::ReadFile(file);
    Testing::WriteFile("cut.dat", bytes.substr(0, bytes.size() / 2));
    Testing::WriteFile("text.dat", "not a saved game\n");
    // A design whose ship type is misspelt built nothing that could be had, and ended the run once it was built.
    Testing::WriteFile("misspelt.dat", Testing::WithStringChanged(bytes, "Fighter", "FighZer"));
    for (const char* refused : {"cut.dat", "text.dat", "missing.dat", "misspelt.dat"})
    {
        int status = 0;
        const std::vector<std::string> report = Play(std::string("--load ") + refused, &status);
        EXPECT_EQ(status, 2) << refused;
        ASSERT_EQ(report.size(), 1u) << refused;
        EXPECT_THAT(report[0], testing::StartsWith(std::string("refused ")));
        EXPECT_THAT(report[0], testing::HasSubstr(refused));
    }
}

// A fighter's model that is there but does not read: no fighter is ever built, and the game that the process which
// met that first saved plays on alike in another, which meets it once more.
TEST(HeadlessGame, AGameWhoseFighterModelDoesNotReadPlaysOnAlikeFromItsSavesInAnotherRun)
{
    UseStarterContent();
    const std::string tarrow = "game_inf/Levels/Tarrow/level.inf --seconds 900 --every 300";
    const std::vector<std::string> whole = Play(tarrow);
    CutShort("gfx/spaceentity/ship/fighter.bmod", 300);
    const std::vector<std::string> cut = Play(tarrow);
    ASSERT_FALSE(cut.empty());
    EXPECT_THAT(cut.back(), testing::StartsWith("end t=900 "));
    EXPECT_NE(cut, whole) << "the computer players order fighters, which come to nothing";

    const std::string file = (std::filesystem::current_path() / "tarrow.dat").string();
    for (const int second : {120, 600})
    {
        SCOPED_TRACE(second);
        std::vector<std::string> unbroken = Play(tarrow + " --save-at " + std::to_string(second) + " " + file);
        EXPECT_EQ(unbroken, cut);
        std::erase_if(unbroken, [&](const std::string& line) {
            return line.starts_with("t=") && std::stoi(line.substr(2)) <= second;
        });
        EXPECT_EQ(Play("--load " + file + " --seconds 900 --every 300"), unbroken);
    }
}

TEST(HeadlessGame, EveryWonCampaignMissionLeadsOnAndTheLastOneBackToTheMenu)
{
    UseStarterContent();
    const std::string campaign =
        "game_inf/Levels/TestCampaignOne/level.inf --campaign --win-at 60 --seconds 400 --every 20";
    std::vector<std::string> report = Play(campaign + " --check-save 100");
    const auto level = std::ranges::find(report, "level Test campaign, second mission");
    ASSERT_NE(level, report.end());
    EXPECT_EQ(*std::prev(level), "mission t=60 winner=none") << "the first mission is won at its 60th second";
    EXPECT_EQ(std::ranges::count_if(report, [](const std::string& line) { return line.starts_with("level "); }), 1)
        << "the last mission leads to no other";
    ASSERT_THAT(report, testing::Contains("save ok")) << "a save in the second mission";
    std::erase(report, "save ok");
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[report.size() - 3], "mission t=120 winner=none") << "the second mission too, at its own 60th";
    EXPECT_EQ(report[report.size() - 2], "campaign over");
    EXPECT_THAT(report.back(), testing::StartsWith("end t=120 "));
    EXPECT_EQ(report, Play(campaign));
    for (const char* step : {" --step 10", " --step 17", " --step 30"})
        EXPECT_EQ(report, Play(campaign + step)) << "the next mission plays alike however the time was cut:" << step;
}

namespace
{
/// The text of a file of the sandbox with one piece changed; the piece must be there.
void ChangeFile(const std::filesystem::path& file, std::string_view was, std::string_view becomes)
{
    std::string text = Testing::ReadFile(file);
    ASSERT_NE(text.find(was), std::string::npos) << file;
    text.replace(text.find(was), was.size(), becomes);
    std::filesystem::remove(file);
    Testing::WriteFile(file, text);
}

/// The pictures of the sandbox linked file by file, so that one can go or be replaced.
void LinkPicturesOneByOne()
{
    namespace fs = std::filesystem;
    fs::remove("gfx");
    const fs::path pictures = Testing::DistDirectory() / "gfx";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pictures))
    {
        const fs::path here = "gfx" / entry.path().lexically_relative(pictures);
        if (entry.is_directory())
            fs::create_directories(here);
        else
            fs::create_symlink(entry.path(), here);
    }
}

/// Sets a file of the sandbox back to the built content's: the pictures are linked, the rest copied.
void RestoreFile(const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    fs::remove(file);
    if (file.begin()->string() == "gfx")
        fs::create_symlink(Testing::DistDirectory() / file, file);
    else
        fs::copy_file(Testing::DistDirectory() / file, file);
}

/// The starter content as the program directory, its pictures linked one by one, with a save of the level at 300 s
/// made from it whole: the save's path.
std::string StarterContentWithASaveAt300(const std::string& level, const std::string& saveName)
{
    UseStarterContent();
    LinkPicturesOneByOne();
    const std::string save = (std::filesystem::current_path() / saveName).string();
    Play(level + " --seconds 301 --save-at 300 " + save);
    if (!std::filesystem::exists(save))
        throw std::runtime_error(level + " was not saved at 300 s");
    return save;
}

/// Where the text stands in the file's bytes.
size_t FindIn(const std::string& bytes, const std::string& text, const std::filesystem::path& file)
{
    const size_t at = bytes.find(text);
    if (at == std::string::npos)
        throw std::runtime_error(text + " is not in " + file.string());
    return at;
}
} // namespace

// A campaign read its next mission only once the last was won, and play read the spy missions, the wreck type, a
// ship's textures, the nodes that its weapons and a satellite name, and a drone's model only when it first needed them:
// each damage ended the program minutes into play, a won mission with it. A solar-system file emptied, a sun or a jump
// node that names no entity played into a defeat, or told only of the game's source. Each is refused at the load,
// naming the file and its line, or the game plays on without it.
TEST(HeadlessGame, DataThatPlayWouldMeetLateIsRefusedAtTheLoadOrPlaysOn)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    LinkPicturesOneByOne();
    const std::string earth1 = "\"game_inf/Levels/Episode1 Earth1/level.inf\" --campaign --win-at 30";
    const std::string earth2 = "\"game_inf/Levels/Episode1 Earth2/level.inf\" --seconds 600";
    const fs::path secondMission = "game_inf/Levels/Episode1 Earth2/level.inf";
    const fs::path spyMissions = "game_inf/SpyMissions.inf";
    const fs::path wreckage = "game_inf/bases/Wreckage.inf";
    const fs::path initials = "game_inf/messageinitials.inf";
    const fs::path cruiser = "game_inf/bases/Cruiser.inf";
    const fs::path satelliteType = "game_inf/bases/Satellite_Human.inf";
    const std::string save = (fs::current_path() / "first.dat").string();
    Play(earth1 + " --seconds 30 --save-at 20 " + save);
    ASSERT_TRUE(fs::exists(save));

    const auto farHaldane = [&] { ChangeFile(secondMission, "Pos = 0, -9000, 0", "Pos = 0, -900000000, 0"); };
    const auto cutOre = [&] {
        // A type that only the second mission uses, whose model does not read: its own load refuses it.
        const std::string model = Testing::ReadFile("gfx/spaceentity/asteroid/asteroid1.bmod");
        Testing::WriteFile("gfx/cut.bmod", model.substr(0, 300));
        std::string type = Testing::ReadFile("game_inf/bases/Asteroid.inf");
        type.replace(type.find("gfx/spaceentity/asteroid/asteroid1.bmod"), 39, "gfx/cut.bmod");
        Testing::WriteFile("game_inf/bases/AsteroidCut.inf", type);
        ChangeFile(secondMission, "[gate_ore_1] { Base = \"Asteroid\"", "[gate_ore_1] { Base = \"AsteroidCut\"");
    };
    const fs::path satellite = "gfx/spaceentity/ship/satellite.bmod";
    const std::string satelliteCut = Testing::ReadFile(satellite).substr(0, 300);
    const fs::path tarrow = "game_inf/Levels/Tarrow/Tarrow.inf";
    const fs::path aurel = "game_inf/Levels/Crossing/Aurel.inf";
    const fs::path brisk = "game_inf/Levels/Crossing/Brisk.inf";
    const std::string tarrowLevel = "game_inf/Levels/Tarrow/level.inf --seconds 120";
    const std::string crossingLevel = "game_inf/Levels/Crossing/level.inf --seconds 120";
    const auto keepOut = [](const fs::path& file) { return [file] { fs::remove(file); }; };
    const auto replace = [](const fs::path& file, std::string text) {
        return [file, text] {
            fs::remove(file);
            Testing::WriteFile(file, text);
        };
    };
    const auto empty = [](const fs::path& file) { return [file] { Testing::WriteFile(file, ""); }; };
    const struct
    {
        const char* m_Damage;
        std::function<void()> m_Do;
        fs::path m_Undo;
        std::string m_Arguments;
        const char* m_Told; ///< Part of a line of the report; the run fails unless it starts with "line".
    } cases[] = {
        {"a later mission beyond the game's space", farHaldane, secondMission, earth1 + " --seconds 300",
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 119: [Haldane] stands at"},
        {"the same, from a save of the first mission", farHaldane, secondMission, "--load " + save + " --campaign",
         "first.dat: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 119: [Haldane] stands at"},
        {"a later mission that its own load refuses", cutOre, secondMission, earth1 + " --seconds 300",
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 144: "
         "the type 'AsteroidCut' of [gate_ore_1] cannot be read"},
        {"a later mission whose sun is none of its entities",
         [&] { ChangeFile(secondMission, "Sun = \"gate_sun\"", "Sun = \"gate_star\""); }, secondMission,
         earth1 + " --seconds 300",
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 100: the sun of ["},
        // Started alone, so that no campaign's read-ahead stands between: the mission played as another.
        {"a mission's script gone", keepOut("game_inf/Levels/Episode1 Earth2/mission.scp"),
         "game_inf/Levels/Episode1 Earth2/mission.scp", earth2,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 12: the level's script: "
         "game_inf/Levels/Episode1 Earth2/mission.scp is missing"},
        {"an empty table of spy missions", replace(spyMissions, ""), spyMissions, earth2,
         "SpyMissions.inf Detail: Unexpected end of file"},
        {"a spy mission without its time", [&] { ChangeFile(spyMissions, "    Time = 60\n", ""); }, spyMissions, earth2,
         "SpyMissions.inf Detail: The spy mission \"TRAINING\" lacks the number Time"},
        {"no table of spy missions", keepOut(spyMissions), spyMissions, earth2, "end t=600 "},
        {"a wreck type without its ClassID", [&] { ChangeFile(wreckage, "ClassID = 37", ""); }, wreckage, earth2,
         "Section [Wreckage] of 'game_inf/bases/Wreckage.inf', line 3, has no item 'ClassID'"},
        {"no wreck type", keepOut(wreckage), wreckage, earth2, "Wreckage.inf Detail: No such file"},
        {"a hull's texture gone", keepOut("gfx/textures/hull_cruiser.dds"), "gfx/textures/hull_cruiser.dds", earth2,
         "cruiser.bmod cannot be read: gfx/spaceentity/ship/hull_cruiser: Texture not found"},
        {"a weapon's node that the hull's model lacks",
         [&] { ChangeFile(cruiser, "\"Muzzle1a\", \"Muzzle1b\"", "\"Muzzle1a\", \"Muzzle1z\""); }, cruiser, earth2,
         "Cruiser.inf: its weapon 'turret1' names the node 'Muzzle1z', which its model "
         "gfx/spaceentity/ship/cruiser.bmod does not have"},
        {"a satellite's rolling node that its model lacks",
         [&] { ChangeFile(satelliteType, "BaseObjName = \"Radar\"", "BaseObjName = \"Radarz\""); }, satelliteType,
         earth2,
         "Satellite_Human.inf Detail: its BaseObjName names the node 'Radarz', which its model "
         "GFX/SpaceEntity/Ship/satellite.bmod does not have"},
        {"an empty table of the messages' initials", replace(initials, ""), initials, earth2,
         "messageinitials.inf Detail: Unexpected end of file"},
        {"a model of drones and mines that does not read", replace(satellite, satelliteCut), satellite,
         "game_inf/Levels/TestSpecials/level.inf --seconds 1200",
         "HeadlessGame: File Error: game_inf/Inventions/ships.txt Detail: The invention 'minelayer' makes its products "
         "of the type 'MineLayer', which cannot be had: game_inf/bases/Mine.inf: its model "
         "gfx/spaceentity/ship/satellite.bmod cannot be read: Error in reading Chunk file!"},
        {"Tarrow's only solar system emptied", empty(tarrow), tarrow, tarrowLevel,
         "File Error: game_inf/Levels/Tarrow/Tarrow.inf Detail: The file holds nothing, and so "
         "game_inf/Levels/Tarrow/level.inf: the level has no solar system"},
        {"a solar system that a jump node leads to emptied", empty(aurel), aurel, crossingLevel,
         "File Error: game_inf/Levels/Crossing/Aurel.inf Detail: The file holds nothing, and so "
         "game_inf/Levels/Crossing/Brisk.inf: line 46: the jump node [brisk_gate] leads to 'aurel_gate', which is "
         "none of the level's entities"},
        {"a jump node that leads to no entity",
         [&] { ChangeFile(brisk, "OtherNode = \"aurel_gate\"", "OtherNode = \"aurel_gates\""); }, brisk, crossingLevel,
         "File Error: game_inf/Levels/Crossing/Brisk.inf Detail: line 46: the jump node [brisk_gate] leads to "
         "'aurel_gates', which is none of the level's entities"},
        {"a planet of an included solar system without its type",
         [&] {
             ChangeFile(brisk, "            Base = \"planet_terran\"\n            Owner = \"Empire2\"",
                        "            pase = \"planet_terran\"\n            Owner = \"Empire2\"");
         },
         brisk, crossingLevel,
         "HeadlessGame: Section [Brisk_Prime] of 'game_inf/Levels/Crossing/Brisk.inf', line 20, has no item 'Base'"},
        {"a jump node that leads to an entity that is no jump node",
         [&] { ChangeFile(brisk, "OtherNode = \"aurel_gate\"", "OtherNode = \"Empire2_Guard\""); }, brisk,
         crossingLevel,
         "File Error: game_inf/Levels/Crossing/Brisk.inf Detail: line 46: the jump node [brisk_gate] leads to "
         "'Empire2_Guard', which is no jump node"},
        {"a sun that is none of the entities",
         [&] { ChangeFile(tarrow, "Sun = \"tarrow_sun\"", "Sun = \"tarrow_star\""); }, tarrow, tarrowLevel,
         "File Error: game_inf/Levels/Tarrow/Tarrow.inf Detail: line 9: the sun of [Tarrow] is 'tarrow_star', which "
         "is none of the level's entities"},
    };
    for (const auto& [damage, apply, undo, arguments, told] : cases)
    {
        SCOPED_TRACE(damage);
        apply();
        int status = 0;
        const std::vector<std::string> report = Play(arguments, &status);
        RestoreFile(undo);
        EXPECT_THAT(report, testing::Contains(testing::HasSubstr(told)));
        const bool plays = std::string_view(told).starts_with("end ") || std::string_view(told).starts_with("line ");
        EXPECT_EQ(status == 0, plays) << status;
        if (!plays)
        {
            EXPECT_EQ(report.size(), 1u) << "refused before any of its play";
        }
    }
}

// Each of these damages to the second mission of a campaign is refused when that mission is started alone; the
// campaign refuses it at its own start, naming the file, where it used to cost the first mission, won. What only the
// mission's own start can find, an empire without its money, ends the campaign with a word and a failing status.
TEST(HeadlessGame, ACampaignRefusesAtItsStartWhatALaterMissionsOwnStartWouldRefuse)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    LinkPicturesOneByOne();
    const fs::path secondMission = "game_inf/Levels/Episode1 Earth2/level.inf";
    const fs::path grid = "game_inf/Levels/Episode1 Earth2/gate.grd";
    const fs::path sky = "gfx/spaceentity/sky/ember.bmod";
    const fs::path skyTexture = "gfx/textures/sky_ember.dds";
    const fs::path rockTexture = "gfx/textures/planet_norm.dds";
    const fs::path script = "game_inf/Levels/Episode1 Earth2/mission.scp";
    // A start of the mission alone leaves its solar system's grid beside it.
    Play("\"" + secondMission.string() + "\" --seconds 1");
    ASSERT_TRUE(fs::exists(grid));
    const std::string campaign = "\"game_inf/Levels/Episode1 Earth1/level.inf\" --campaign --win-at 90 --seconds 400";
    const auto cut = [](const fs::path& file, size_t size) { return [file, size] { CutShort(file, size); }; };
    const auto withoutOwnerless = [&] {
        ChangeFile(secondMission, "IsRealEmpire = 0\n        IsRealEmpireOrIndependent = 0",
                   "IsRealEmpire = 0\n        IsRealEmpireOrIndependent = 1");
    };
    const struct
    {
        const char* m_Damage;
        std::function<void()> m_Do;
        fs::path m_Undo;
        const char* m_Told;
    } cases[] = {
        {"no ownerless empire", withoutOwnerless, secondMission,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: The level has no ownerless "
         "empire"},
        {"a planet's texture gone", [&] { fs::remove(rockTexture); }, rockTexture,
         "HeadlessGame: File Error: game_inf/SkirmishPlanetTypes.inf Detail: line 93: the look [Rock] of the planet "
         "type 'Barren' cannot be read: gfx/spaceentity/planet/planet_norm: Texture not found"},
        {"the sky's model cut", cut(sky, 300), sky,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 111: the type "
         "'Sky_Ember' of [gate_sky] cannot be read: Error in reading Chunk file! GFX/SPACEENTITY/SKY/EMBER.BMOD"},
        {"the sky's texture cut", cut(skyTexture, 300), skyTexture,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 111: the type "
         "'Sky_Ember' of [gate_sky] cannot be read: game_inf/bases/Sky_Ember.inf: its model "
         "gfx/spaceentity/sky/ember.bmod cannot be read: gfx/textures/sky_ember.dds: Unexpected end of file"},
        {"the grid cut", cut(grid, 50), grid,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/gate.grd Detail: A count of 1 does not fit"},
        // Without its script the mission played as another, at its own start too, and said nothing.
        {"the script gone", [&] { fs::remove(script); }, script,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/level.inf Detail: line 12: the level's script: "
         "game_inf/Levels/Episode1 Earth2/mission.scp is missing"},
        {"the script emptied", cut(script, 0), script,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/mission.scp Detail: The level's script cannot be "
         "read"},
        {"the script cut", cut(script, 3000), script,
         "HeadlessGame: File Error: game_inf/Levels/Episode1 Earth2/mission.scp Detail: line 80: Unclosed token"},
        {"an empire without its money",
         [&] { ChangeFile(secondMission, "Money = 5000\n        ResearchPoints = 100", "ResearchPoints = 100"); },
         secondMission,
         "HeadlessGame: Section [Earth] of 'game_inf/Levels/Episode1 Earth2/level.inf', line 42, has no item "
         "'Money'"},
        // What only a space object's own read refuses is still met at the mission's start, after the one before it.
        {"a planet's turning without its speed",
         [&] {
             ChangeFile(secondMission, "Morale = 60\n                [Name] { English = \"Haldane\" }",
                        "Morale = 60\n                [AutoRotation] { RotateAxis = 0, 1, 0 }\n"
                        "                [Name] { English = \"Haldane\" }");
         },
         secondMission,
         "line The level cannot be started: Section [AutoRotation] of 'game_inf/Levels/Episode1 Earth2/level.inf', "
         "line 123, has no item 'RotateSpeed'"},
    };
    const std::string gridBytes = Testing::ReadFile(grid);
    for (const auto& [damage, apply, undo, told] : cases)
    {
        SCOPED_TRACE(damage);
        apply();
        int status = 0;
        const std::vector<std::string> report = Play(campaign, &status);
        if (undo == grid)
        {
            fs::remove(grid);
            Testing::WriteFile(grid, gridBytes);
        }
        else
            RestoreFile(undo);
        const bool refusedAtStart = std::string_view(told).starts_with("HeadlessGame: ");
        if (refusedAtStart)
        {
            EXPECT_THAT(report, testing::ElementsAre(testing::HasSubstr(told))) << "refused before any of its play";
            EXPECT_EQ(status, 1);
            continue;
        }
        EXPECT_THAT(report, testing::Contains("mission t=90 winner=none"));
        EXPECT_THAT(report, testing::Contains(testing::StartsWith(told)));
        EXPECT_THAT(report, testing::Contains("campaign broken"));
        EXPECT_THAT(report, testing::Not(testing::Contains("campaign over")));
        EXPECT_EQ(status, 3);
    }
    int status = 1;
    EXPECT_THAT(Play(campaign, &status), testing::Contains("campaign over")) << "the undamaged campaign";
    EXPECT_EQ(status, 0);
}

// A save's load asked less of the game's data than a start: without the wreck type a loaded game made no wrecks, and
// without the model of drones and mines it made none, each playing on as another game; a texture that the model
// lacked was told as a damaged save. A load now refuses what a fresh start refuses, naming the data file.
TEST(HeadlessGame, ALoadRefusesTheDataThatAFreshStartRefusesNamingItsFile)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    LinkPicturesOneByOne();
    const fs::path wreckage = "game_inf/bases/Wreckage.inf";
    const fs::path satellite = "gfx/spaceentity/ship/satellite.bmod";
    const fs::path satelliteTexture = "gfx/textures/hull_satellite.dds";
    const std::string crossing = "game_inf/Levels/Crossing/level.inf";
    const std::string specials = "game_inf/Levels/TestSpecials/level.inf";
    const std::string crossingSave = (fs::current_path() / "crossing.dat").string();
    const std::string specialsSave = (fs::current_path() / "specials.dat").string();
    for (const auto& [level, save] : {std::pair{crossing, crossingSave}, std::pair{specials, specialsSave}})
    {
        Play(level + " --seconds 301 --save-at 300 " + save);
        ASSERT_TRUE(fs::exists(save)) << level;
    }
    const std::string minelayer = "The invention 'minelayer' makes its products of the type 'MineLayer', which cannot "
                                  "be had: game_inf/bases/Mine.inf: its model gfx/spaceentity/ship/satellite.bmod "
                                  "cannot be read: ";
    // A carrier binds its dock paths and asks for its drones' type as it is made: a node that its model lacks, or a
    // type of another kind, was told only then, and at a load as a damaged save.
    const fs::path mineLayer = "game_inf/bases/MineLayer.inf";
    std::string dockOutOfTheModel = Testing::ReadFile(mineLayer);
    const std::string dockEnd = "EndPos = -160, 0, 0";
    dockOutOfTheModel.insert(dockOutOfTheModel.find(dockEnd) + dockEnd.size(),
                             "\n            SubObjectName = \"Hangar\"");
    std::string cruisersForMines = Testing::ReadFile(mineLayer);
    cruisersForMines.replace(cruisersForMines.find("Drone = \"Mine\""), 14, "Drone = \"Cruiser\"");
    // A planet's weapons turn on nodes of the model of its look, of whichever planet type it is or becomes: one of its
    // own made as play starts, or a building's made minutes into play, ended the program for a node out of the model.
    const fs::path planet = "game_inf/bases/planet_terran.inf";
    const auto armed = [&](const char* section, const char* nodes) {
        std::string type = Testing::ReadFile(planet);
        const std::string weapon = std::string("\n        [Weapon] { ID = \"gun\"  pod_type = \"Ion turret\"  ") +
                                   nodes + "  MaxHPPercent = 10  EllipsoidSize = 10, 10, 10 }";
        const std::string opening = std::string("[") + section + "]\n    {";
        type.insert(type.find(opening) + opening.size(), weapon);
        return type;
    };
    const fs::path corvette = "game_inf/bases/Corvette.inf";
    std::string corvetteWithoutClass = Testing::ReadFile(corvette);
    corvetteWithoutClass.erase(corvetteWithoutClass.find("ClassID"),
                               corvetteWithoutClass.find('\n', corvetteWithoutClass.find("ClassID")) -
                                   corvetteWithoutClass.find("ClassID"));
    const std::string gunOffTheModel = armed("Hull", "TurretObjName = \"Cannon\"  BarellObjName = \"Sphere01\"");
    const std::string buildingOutOfPlace =
        armed("BasePods", "InventionID = \"wpr_sat01\"  TurretObjName = \"Sphere01\"  BarellObjName = \"Sphere02\"");
    const struct
    {
        const char* m_Damage;
        fs::path m_File;
        const char* m_Becomes; ///< Null: the file goes.
        const std::string& m_Level;
        const std::string& m_Save;
        std::string m_Told;
    } cases[] = {
        {"no wreck type", wreckage, nullptr, crossing, crossingSave,
         "File Error: game_inf/bases/Wreckage.inf Detail: No such file"},
        {"no model of drones and mines", satellite, nullptr, specials, specialsSave, minelayer + "No such file"},
        {"an empty model of drones and mines", satellite, "", specials, specialsSave, minelayer},
        {"the texture of that model gone", satelliteTexture, nullptr, specials, specialsSave,
         minelayer + "gfx/spaceentity/ship/hull_satellite: Texture not found"},
        {"a dock path of the mine layer on a node that its model lacks", mineLayer, dockOutOfTheModel.c_str(), specials,
         specialsSave,
         "a dock path of its DroneController names the node 'Hangar', which its model "
         "gfx/spaceentity/ship/transport.bmod does not have"},
        {"a mine layer whose drones are of no drone's type", mineLayer, cruisersForMines.c_str(), specials,
         specialsSave, "its DroneController names as its Drone 'Cruiser', which is no drone or mine type"},
        {"the formations that a ship type's definition reads", "game_inf/Formations.inf", nullptr, crossing,
         crossingSave, "game_inf/Formations.inf"},
        {"a ship type's definition without its class", corvette, corvetteWithoutClass.c_str(), crossing, crossingSave,
         "of 'game_inf/bases/Corvette.inf', line 2, has no item 'ClassID'"},
        {"a planet's weapon on a node that its looks' models lack", planet, gunOffTheModel.c_str(), crossing,
         crossingSave,
         "game_inf/bases/planet_terran.inf Detail: its weapon 'gun' names the node 'Cannon', which its model "
         "GFX/SpaceEntity/Planet/planet_"},
        {"a planet building's weapon whose barrel hangs outside its turret", planet, buildingOutOfPlace.c_str(),
         crossing, crossingSave,
         "game_inf/bases/planet_terran.inf Detail: its weapon 'gun' needs the node 'Sphere02' of its model "
         "GFX/SpaceEntity/Planet/planet_"},
    };
    for (const auto& [damage, file, becomes, level, save, told] : cases)
    {
        SCOPED_TRACE(damage);
        fs::remove(file);
        if (becomes)
            Testing::WriteFile(file, becomes);
        int started = 0;
        const std::vector<std::string> start = Play(level + " --seconds 10", &started);
        int loaded = 0;
        const std::vector<std::string> load = Play("--load " + save + " --seconds 400", &loaded);
        RestoreFile(file);
        EXPECT_THAT(start, testing::ElementsAre(
                               testing::AllOf(testing::StartsWith("HeadlessGame: "), testing::HasSubstr(told))));
        EXPECT_NE(started, 0);
        EXPECT_THAT(load, testing::ElementsAre(testing::AllOf(testing::StartsWith("refused "), testing::HasSubstr(told),
                                                              testing::Not(testing::HasSubstr("saved game")))));
        EXPECT_EQ(loaded, 2);
    }
}

// Data gone from the game or cut was told at a load as a damaged save, where a fresh start named its file: a player
// told that his save is damaged may delete a good one. The load names the file that the save's products or designs
// need, which the game's data lacks or cannot read, and calls no save damaged for it.
TEST(HeadlessGame, ALoadNamesTheDataFileThatTheGameLacksAndCallsNoSaveDamagedForIt)
{
    namespace fs = std::filesystem;
    const std::string crossing = "game_inf/Levels/Crossing/level.inf";
    const std::string save = StarterContentWithASaveAt300(crossing, "crossing.dat");
    const fs::path desert = "gfx/spaceentity/planet/planet_desert.bmod";
    const struct
    {
        const char* m_Damage;
        fs::path m_File;
        std::optional<std::string> m_Becomes; ///< None: the file goes.
        const char* m_Named;
        bool m_OfSpecials = false; ///< A save of the level of special ships, where a mine layer has left a wreck.
    } cases[] = {
        {"the type of ships that stand in the save", "game_inf/bases/Corvette.inf", std::nullopt,
         "game_inf/bases/Corvette.inf"},
        {"a type that only a design names, whose ships are not built yet", "game_inf/bases/Battleship.inf",
         std::nullopt, "game_inf/bases/Battleship.inf"},
        {"the model of a planet's look cut", desert, Testing::ReadFile(desert).substr(0, 300), "planet_desert.bmod"},
        {"hero skills without the one that ranks groups", "game_inf/HeroSkills.inf", "; no skills\n",
         "game_inf/HeroSkills.inf"},
        {"the type of a wreck that only the wreck names, without a key that it needs", "game_inf/bases/MineLayer.inf",
         [] {
             std::string type = Testing::ReadFile("game_inf/bases/MineLayer.inf");
             type.erase(type.find("Selectable"), type.find('\n', type.find("Selectable")) - type.find("Selectable"));
             return type;
         }(),
         "line 3, has no item 'Selectable'", true},
    };
    const std::string specials = "game_inf/Levels/TestSpecials/level.inf";
    const std::string specialsSave = (fs::current_path() / "specials.dat").string();
    Play(specials + " --seconds 301 --save-at 300 " + specialsSave);
    for (const auto& [damage, file, becomes, named, ofSpecials] : cases)
    {
        SCOPED_TRACE(damage);
        fs::remove(file);
        if (becomes)
            Testing::WriteFile(file, *becomes);
        int started = 0;
        const std::vector<std::string> start = Play((ofSpecials ? specials : crossing) + " --seconds 10", &started);
        int loaded = 0;
        const std::vector<std::string> load =
            Play("--load " + (ofSpecials ? specialsSave : save) + " --seconds 400", &loaded);
        RestoreFile(file);
        EXPECT_THAT(start, testing::ElementsAre(testing::HasSubstr(named)));
        EXPECT_NE(started, 0);
        EXPECT_THAT(load,
                    testing::ElementsAre(testing::AllOf(testing::StartsWith("refused "), testing::HasSubstr(named),
                                                        testing::Not(testing::HasSubstr("damaged")))));
        EXPECT_EQ(loaded, 2);
    }
}

// A data file cut short inside an item, a quote or a section's name, or a weapon that its type's file leaves without
// what it needs, ended the program at a level's start and at a save's load with the parameter reader's own report or
// an assertion, or as the computer player read its list of suggestions; an invention's type that could not be had
// showed a warning before the start's refusal, and a load blamed the save for a type that had lost its model. Each is
// one refusal now, naming the data's file and its line, with no box before it.
TEST(HeadlessGame, ADataFileCutShortRefusesTheStartAndTheLoadNamingItsFileAndLine)
{
    namespace fs = std::filesystem;
    const std::string tarrow = "game_inf/Levels/Tarrow/level.inf";
    const std::string save = StarterContentWithASaveAt300(tarrow, "tarrow.dat");
    const auto cutBehind = [](const fs::path& file, const std::string& text, size_t kept) {
        const std::string bytes = Testing::ReadFile(file);
        return bytes.substr(0, FindIn(bytes, text, file) + kept);
    };
    const auto without = [](const fs::path& file, const std::string& text) {
        std::string bytes = Testing::ReadFile(file);
        const size_t at = FindIn(bytes, text, file);
        return bytes.erase(at, bytes.find('\n', at) - at);
    };
    const fs::path cruiser = "game_inf/bases/Cruiser.inf";
    const fs::path corvette = "game_inf/bases/Corvette.inf";
    const fs::path fighter = "game_inf/bases/Fighter.inf";
    const fs::path system = "game_inf/Levels/Tarrow/Tarrow.inf";
    const fs::path skills = "game_inf/HeroSkills.inf";
    const fs::path planetType = "game_inf/bases/planettype.inf";
    const fs::path researchList = "game_inf/ResearchLists/HUMANstandard.inf";
    const fs::path occupancyList = "game_inf/ResearchLists/HUMANoccupancy.inf";
    const fs::path planetTypes = "game_inf/SkirmishPlanetTypes.inf";
    const struct
    {
        const char* m_Damage;
        fs::path m_File;
        std::optional<std::string> m_Becomes; ///< None: the file goes.
        std::string m_Told;
        bool m_IsLoadedToo = true;
    } cases[] = {
        {"a type definition cut inside a key", cruiser, cutBehind(cruiser, "MaxHP", 4),
         "game_inf/bases/Cruiser.inf, line 13: Valoszinuleg nincs bezarva egy idezojel!"},
        {"a type definition cut inside a quote", cruiser, cutBehind(cruiser, "\"gfx/spaceentity/ship/cruiser", 8),
         "game_inf/bases/Cruiser.inf, line 8: this quote is never closed"},
        {"a type definition cut inside a section's name", cruiser, cutBehind(cruiser, "[Hull]", 3),
         "game_inf/bases/Cruiser.inf, line 61: this section's name runs on to the end of the text"},
        {"a solar system cut behind an equals sign, which the level includes", system, cutBehind(system, "=", 1),
         "in the item Version of game_inf/Levels/Tarrow/Tarrow.inf, line 4", false},
        {"hero skills cut inside a key", skills, cutBehind(skills, "AreaOfEffect =", 4),
         "game_inf/HeroSkills.inf, line 17: Valoszinuleg"},
        {"a class's own definition cut behind an equals sign", planetType, cutBehind(planetType, "ClassID =", 9),
         "game_inf/bases/planettype.inf, line 6: ClassID has no value: the text ends where it should stand"},
        {"a type that an invention makes gone", cruiser, std::nullopt, "game_inf/bases/Cruiser.inf", false},
        {"a computer player's list of suggestions cut inside a key", researchList,
         cutBehind(researchList, "cruiser =", 3), "humanstandard.inf, line 30: Valoszinuleg"},
        {"the list of suggestions that takes over a player's empire cut inside a key", occupancyList,
         cutBehind(occupancyList, "cruiser =", 3), "humanoccupancy.inf, line 32: Valoszinuleg"},
        {"the planet types emptied, the one that stands in for a missing type among them", planetTypes, "",
         "game_inf/Levels/Tarrow/Tarrow.inf Detail: line 25: the planet type 'Terran' of 'Ashar' is not defined",
         false},
        {"a ship's weapon of no weapon's pod type", corvette, without(corvette, "pod_type = \"Laser turret\""),
         "game_inf/bases/Corvette.inf, the section Corvette/Hull/Weapon from line 97: This pod not a weapon"},
        {"a ship type whose weapons turn on nodes and which names no model", fighter, without(fighter, "Model ="),
         "game_inf/bases/Fighter.inf"},
    };
    for (const auto& [damage, file, becomes, told, isLoadedToo] : cases)
    {
        SCOPED_TRACE(damage);
        fs::remove(file);
        if (becomes)
            Testing::WriteFile(file, *becomes);
        const std::string program = (Testing::BuildDirectory() / "tests/HeadlessGame").string();
        const Testing::cCommandResult start = Testing::RunCommand(program + " " + tarrow + " --seconds 10");
        const Testing::cCommandResult load = Testing::RunCommand(program + " --load " + save + " --seconds 400");
        RestoreFile(file);
        EXPECT_THAT(start.m_Output, testing::StartsWith("HeadlessGame: File Error: ")) << "one refusal, no box";
        EXPECT_THAT(start.m_Output, testing::HasSubstr(told));
        EXPECT_EQ(start.m_Status, 1);
        if (!isLoadedToo)
            continue;
        EXPECT_THAT(load.m_Output, testing::AllOf(testing::StartsWith("refused "), testing::HasSubstr(told),
                                                  testing::Not(testing::HasSubstr("saved game"))));
        EXPECT_EQ(load.m_Status, 2);
    }
}

// Two machines of a network game in lockstep: the host's empire asks the client's for an alliance and the client's
// asks for neutrality, each as a game command of its own machine; on both, the empire tick makes the worse wish the
// relation in the same second, and the states stay alike. The client stays past its end until the host has ended
// the session, so that the host never sees it go while it may still be a frame short of its own end.
TEST(HeadlessGame, TwoMachinesAgreeOnTheRelationThatTheirProposalsMake)
{
    UseStarterContent();
    const std::string program = (Testing::BuildDirectory() / "tests/HeadlessGame").string();
    // A free port for the level's hand-over, whose usual one a game or test beside this one may hold.
    const auto probe = Network::cRealSocketSystem::Get().Create(Network::eSocketType::Stream);
    probe->Bind({Network::LOOPBACK_HOST});
    const std::string transfer = std::to_string(probe->GetSockName().m_Port);
    probe->Close();
    const std::string game = " --seconds 40 --every 20 --transfer-port " + transfer;
    const Testing::cCommandResult result = Testing::RunCommand(
        "mkdir -m 700 host client; XDG_RUNTIME_DIR=$PWD/host " + program +
        " game_inf/Levels/Tarrow/level.inf --host 2 --speed 4 --propose 2" + game +
        " > host.txt 2>&1 & for i in $(seq 600); do grep -q '^listening' host.txt && break; sleep 0.1; done; "
        "set -- $(sed -n 's/^listening port=\\([0-9]*\\) .*/\\1/p' host.txt); "
        "XDG_RUNTIME_DIR=$PWD/client " +
        program + " --join 127.0.0.1:$1 --name Second --propose 1" + game +
        " > client.txt 2>&1; status=$?; wait $! || status=1; exit $status");
    const auto report = [](const char* file) {
        std::vector<std::string> lines;
        std::istringstream text(Testing::ReadFile(file));
        for (std::string line; std::getline(text, line);)
            if (line.starts_with("t=") || line.starts_with("end "))
                lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> host = report("host.txt");
    EXPECT_EQ(result.m_Status, 0) << Testing::ReadFile("host.txt") << Testing::ReadFile("client.txt");
    EXPECT_THAT(host, testing::Contains(testing::MatchesRegex("t=1[0-9] relation empire1 empire2 1")));
    EXPECT_THAT(host, testing::Contains(testing::StartsWith("end t=40 ")));
    EXPECT_EQ(report("client.txt"), host);
    const std::string hostOutput = Testing::ReadFile("host.txt");
    EXPECT_THAT(hostOutput, testing::HasSubstr("\nclosed players=2\n"));
    EXPECT_THAT(hostOutput, testing::Not(testing::HasSubstr("\ndropped ")));
    EXPECT_THAT(Testing::ReadFile("client.txt"), testing::HasSubstr("\nover why=closed\n"));
}

// A client whose host goes before the client's end, by ending the session or by being killed, says so and fails;
// it does not wait for an end that no frame will bring.
TEST(HeadlessGame, AClientWhoseHostGoesBeforeItsEndSaysWhyAndFails)
{
    UseStarterContent();
    const std::string program = (Testing::BuildDirectory() / "tests/HeadlessGame").string();
    const auto freePort = [] {
        const auto probe = Network::cRealSocketSystem::Get().Create(Network::eSocketType::Stream);
        probe->Bind({Network::LOOPBACK_HOST});
        return std::to_string(probe->GetSockName().m_Port);
    };
    // The host that ends the session plays 8 seconds and the client 400; the other host plays on, and is killed once
    // the client has played a few seconds.
    const auto pair = [&](const std::string& name, const char* hostSeconds, const std::string& afterStart) {
        const std::string game = " --transfer-port " + freePort() + " --every 4";
        return "(mkdir -m 700 " + name + "-host " + name + "-client; XDG_RUNTIME_DIR=$PWD/" + name + "-host " +
               program + " game_inf/Levels/Tarrow/level.inf --host 2 --speed 4 --seconds " + hostSeconds + game +
               " > " + name + "-host.txt 2>&1 & host=$!; for i in $(seq 600); do grep -q '^listening' " + name +
               "-host.txt && break; sleep 0.1; done; set -- $(sed -n 's/^listening port=\\([0-9]*\\) .*/\\1/p' " +
               name + "-host.txt); XDG_RUNTIME_DIR=$PWD/" + name + "-client " + program + " --join 127.0.0.1:$1" +
               " --name Second --seconds 400" + game + " > " + name + "-client.txt 2>&1 & client=$!; " + afterStart +
               "wait $client; echo status=$? >> " + name + "-client.txt; kill -9 $host 2>/dev/null; wait) ";
    };
    // How long after the kill the client's box tells it, as the test's shell sees the line come.
    const std::string killOnceStarted =
        "for i in $(seq 600); do grep -q '^t=8 ' killed-client.txt && break; sleep 0.1; done; kill -9 $host; "
        "killed=$(date +%s%N); for i in $(seq 300); do grep -q '^host silent' killed-client.txt && break; "
        "sleep 0.05; done; echo \"told ms=$((($(date +%s%N) - killed) / 1000000))\" >> killed-told.txt; ";
    const auto started = std::chrono::steady_clock::now();
    Testing::RunCommand(pair("closed", "8", "") + "& " + pair("killed", "400", killOnceStarted) + "& wait");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(120));

    const struct
    {
        const char* m_Name;
        const char* m_Over;
    } cases[] = {{"closed", "over why=closed t="}, {"killed", "over why=silent t="}};
    for (const auto& [name, over] : cases)
    {
        const std::string client = Testing::ReadFile(std::string(name) + "-client.txt");
        EXPECT_THAT(client, testing::HasSubstr(std::string("\n") + over)) << client;
        EXPECT_THAT(client, testing::HasSubstr("HeadlessGame: the session was over before the game's end")) << client;
        EXPECT_THAT(client, testing::HasSubstr("\nstatus=1\n")) << client;
        EXPECT_THAT(client, testing::Not(testing::HasSubstr("\nend t="))) << client;
    }
    // Killed, the host is named as gone within ten seconds, however long the client then waits for him.
    const std::string killed = Testing::ReadFile("killed-client.txt");
    EXPECT_THAT(killed, testing::ContainsRegex("\nhost silent t=[0-9]+ text=[^\n]+, #iMP_HOST_ENDED_NAMED#\n"))
        << killed;
    const std::string told = Testing::ReadFile("killed-told.txt");
    ASSERT_TRUE(told.starts_with("told ms=")) << told;
    EXPECT_LT(std::stoi(told.substr(8)), 10000) << told;
}

// Two machines whose rules differ, the client's taxes half as high again: each one finds that they parted, as its
// screen then says, and the game plays on to its end.
TEST(HeadlessGame, BothMachinesOfAGameWhoseRulesDifferFindThatTheyParted)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    const auto replace = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = Testing::ReadFile(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        Testing::WriteFile(file, text.replace(at, from.size(), to));
    };
    replace("game_inf/mplayer.inf", "DESYNCCHECK = 0", "DESYNCCHECK = 1");
    fs::create_directory("other");
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
    {
        const fs::path name = entry.path().filename();
        if (name == "game_inf")
            fs::copy(entry.path(), "other" / name, fs::copy_options::recursive);
        else if (name != "other")
            fs::create_directory_symlink(fs::absolute(entry.path()), "other" / name);
    }
    replace("other/game_inf/GameParameters.inf", "TaxMultiplier = 1\n", "TaxMultiplier = 1.5\n");

    const std::string program = (Testing::BuildDirectory() / "tests/HeadlessGame").string();
    const auto probe = Network::cRealSocketSystem::Get().Create(Network::eSocketType::Stream);
    probe->Bind({Network::LOOPBACK_HOST});
    const std::string transfer = std::to_string(probe->GetSockName().m_Port);
    probe->Close();
    const std::string game = " --seconds 90 --every 30 --transfer-port " + transfer;
    const Testing::cCommandResult result = Testing::RunCommand(
        "mkdir -m 700 host client; XDG_RUNTIME_DIR=$PWD/host " + program +
        " game_inf/Levels/Tarrow/level.inf --host 2 --speed 4" + game +
        " > host.txt 2>&1 & for i in $(seq 600); do grep -q '^listening' host.txt && break; sleep 0.1; done; "
        "set -- $(sed -n 's/^listening port=\\([0-9]*\\) .*/\\1/p' host.txt); "
        "XDG_RUNTIME_DIR=$PWD/client BRELLOMONT_DIR=$PWD/other " +
        program + " --join 127.0.0.1:$1 --name Second" + game +
        " > client.txt 2>&1; status=$?; wait $! || status=1; exit $status");
    const std::string host = Testing::ReadFile("host.txt");
    const std::string client = Testing::ReadFile("client.txt");
    EXPECT_EQ(result.m_Status, 0) << host << client;
    for (const std::string* output : {&host, &client})
    {
        EXPECT_THAT(*output, testing::ContainsRegex("\nt=[0-9]+ desync\n")) << *output;
        EXPECT_THAT(*output, testing::HasSubstr("\nend t=90 "));
    }
}

TEST(HeadlessGame, BadInputIsOneLineAndAFailure)
{
    UseStarterContent();
    for (const char* arguments : {"", "game_inf/Levels/Nowhere/level.inf", "x.inf --step 0", "x.inf --fast 1"})
    {
        int status = 0;
        const std::vector<std::string> report = Play(arguments, &status);
        EXPECT_NE(status, 0) << arguments;
        ASSERT_EQ(report.size(), 1u) << arguments;
        EXPECT_THAT(report[0], testing::StartsWith("HeadlessGame: ")) << arguments;
    }
}

// The save's check hands the game to a new run of the program through two files in a folder of its own, which goes
// with them; what that run is given to count on from is checked as any input is.
TEST(HeadlessGame, TheSavesCheckLeavesNothingBehindAndItsStateFileIsInput)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    const fs::path temporary = fs::current_path() / "temporary";
    fs::create_directory(temporary);
    const std::string level = "game_inf/Levels/TestScript/level.inf --seconds 30 --every 10";
    const char* const former = std::getenv("TMPDIR");
    const std::string formerTemporary = former ? former : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    const std::vector<std::string> checked = Play(level + " --check-save 20 --save-at 10 saved.dat");
    if (former)
        setenv("TMPDIR", formerTemporary.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_THAT(checked, testing::Contains("save ok"));
    EXPECT_TRUE(fs::is_empty(temporary));

    for (const char* state : {"earlier\t-5", "earlier\t12x", "acts\t1", "state\tzz", "state\t-1", "nothing"})
    {
        Testing::WriteFile("run.state", std::string(state) + "\n");
        int status = 0;
        const std::vector<std::string> report = Play("--load saved.dat --resume run.state --seconds 30", &status);
        EXPECT_EQ(status, 1) << state;
        ASSERT_EQ(report.size(), 1u) << state;
        EXPECT_THAT(report[0], testing::HasSubstr("run.state holds no state of a run")) << state;
    }
}

// A planet of a diameter of 100,000 held two minutes of play for half a minute, one of 1,000,000 and more for good:
// the search for room for a guard's new ship began inside it. A value beyond the game's space is refused at the
// load with the line that holds it; what the space holds plays at its usual pace. The pace is measured against the
// same play of the level as it stands, so that a slow build or a busy machine slows both alike.
TEST(HeadlessGame, ALevelOfAHugePlanetOrAFarPlaceIsRefusedWithItsLineOrPlaysAtOnce)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    const struct
    {
        const char* m_Level;
        const char* m_Was;
        const char* m_Becomes;
        const char* m_Refusal; ///< Empty: it plays.
    } cases[] = {
        {"Tarrow", "Diameter = 2600", "Diameter = 2600", ""},
        {"Tarrow", "Diameter = 2600", "Diameter = 100000", ""},
        {"Tarrow", "Diameter = 2600", "Diameter = 1000000",
         "Tarrow.inf Detail: line 27: [Ashar] has a Diameter of 1e+06"},
        {"Tarrow", "Diameter = 2600", "Diameter = 100000000", "Tarrow.inf Detail: line 27: [Ashar] has a Diameter"},
        {"Tarrow", "Diameter = 2600", "Diameter = 1000000000000", "Tarrow.inf Detail: line 27: [Ashar] has a Diameter"},
        {"Tarrow", "Pos = 0, 10000, 0", "Pos = 1000000000000, 10000, 0",
         "Tarrow.inf Detail: line 26: [Ashar] stands at 1e+12, 10000, 0, beyond the game's space"},
        {"Tarrow", "Type = \"Terran\"  Pos = -5196, 3000, 0",
         "Type = \"Terran\"  Pos = -5196, 3000, 0  Scale = 100000, 100000, 100000",
         "Tarrow.inf Detail: line 137: [Linden] is "},
        {"TestDuel", "Pos = 97, -2026, 0", "Pos = 97, -200000, 0",
         "level.inf Detail: line 143: The orbit of [Wanderer]"},
    };
    // A run of a level unchanged takes a fraction of a second; the huge planet's search for room took minutes.
    constexpr double LEAST_BOUND_SECONDS = 5, TIMES_THE_USUAL_PLAY = 10;
    double usualSeconds = 0;
    for (const auto& [level, was, becomes, refusal] : cases)
    {
        SCOPED_TRACE(becomes);
        const fs::path folder = fs::path("game_inf/Levels") / (std::string(level) + "Changed");
        fs::remove_all(folder);
        fs::copy(fs::path("game_inf/Levels") / level, folder, fs::copy_options::recursive);
        const fs::path file = folder / (std::string(level) == "Tarrow" ? "Tarrow.inf" : "level.inf");
        std::string text = Testing::ReadFile(file);
        ASSERT_NE(text.find(was), std::string::npos);
        text.replace(text.find(was), std::string_view(was).size(), becomes);
        Testing::WriteFile(file, text);

        int status = 0;
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::string> report = Play((folder / "level.inf").string() + " --seconds 300", &status);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (std::string_view(was) == becomes)
            usualSeconds = seconds;
        EXPECT_LT(seconds, std::max(LEAST_BOUND_SECONDS, TIMES_THE_USUAL_PLAY * usualSeconds));
        if (*refusal)
        {
            EXPECT_NE(status, 0);
            EXPECT_THAT(report, testing::ElementsAre(testing::AllOf(testing::StartsWith("HeadlessGame: File Error: "),
                                                                    testing::HasSubstr(refusal))));
        }
        else
        {
            EXPECT_EQ(status, 0);
            EXPECT_THAT(report, testing::Contains(testing::StartsWith("end t=300 ")));
        }
    }
}

TEST(HeadlessGame, HelpShowsTheUsageAndSucceeds)
{
    const std::pair<std::filesystem::path, const char*> programs[] = {
        {Testing::BuildDirectory() / "tests/HeadlessGame", "Usage: HeadlessGame LEVEL"},
        {Testing::SourceDirectory() / "scripts/net-check", "scripts/net-check [--seed N]"},
        {Testing::SourceDirectory() / "scripts/handover-check", "scripts/handover-check [--games N]"}};
    for (const auto& [program, usage] : programs)
    {
        const Testing::cCommandResult result = Testing::RunCommand(program.string() + " --help");
        EXPECT_EQ(result.m_Status, 0) << program;
        EXPECT_THAT(result.m_Output, testing::StartsWith(usage)) << program;
    }
}

TEST(HeadlessGame, HelpTellsWhatEachOptionOfTheUsageDoes)
{
    const std::string help =
        Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " --help").m_Output;
    const std::string usage = help.substr(0, help.find('\n'));
    const std::regex option("--[a-z-]+");
    int options = 0;
    for (auto found = std::sregex_iterator(usage.begin(), usage.end(), option); found != std::sregex_iterator();
         ++found, ++options)
        EXPECT_THAT(help, testing::ContainsRegex("\n  " + found->str() + " ")) << "explained on a line of its own";
    EXPECT_GE(options, 20);
}

TEST(HeadlessGame, ItsCopyBesideTheGamePlaysFromTheFolderThatItStandsIn)
{
    // A modder's copy of the program directory, with a level that only it holds, run from elsewhere.
    namespace fs = std::filesystem;
    fs::create_directory("copy");
    fs::current_path("copy");
    UseStarterContent();
    fs::copy(Testing::DistDirectory() / "HeadlessGame", "HeadlessGame");
    fs::copy("game_inf/Levels/TestDuel", "game_inf/Levels/OnlyHere", fs::copy_options::recursive);
    fs::current_path("..");

    const Testing::cCommandResult result =
        Testing::RunCommand("env -u BRELLOMONT_DIR copy/HeadlessGame game_inf/Levels/OnlyHere/level.inf --seconds 10");
    EXPECT_EQ(result.m_Status, 0) << result.m_Output;
    EXPECT_THAT(result.m_Output, testing::HasSubstr("end t=10 "));
}

TEST(HeadlessGame, ASaveLeavesItsScriptBesideItAndALoadRunsThatScriptAsEdited)
{
    UseStarterContent();
    const std::string level = "game_inf/Levels/TestScriptsAF/level.inf";
    std::filesystem::create_directory("games");
    const std::string file = (std::filesystem::current_path() / "games/story.dat").string();
    std::vector<std::string> unbroken = Play(level + " --seconds 90 --every 30 --save-at 30 " + file);
    ASSERT_TRUE(std::filesystem::exists("games/story.dat.scp"));
    const std::string companion = Testing::ReadFile("games/story.dat.scp");
    EXPECT_THAT(companion, testing::StartsWith("<Script Save=\""));
    std::erase_if(unbroken, [](const std::string& line) { return line.starts_with("t=30 "); });
    EXPECT_EQ(Play("--load " + file + " --seconds 90 --every 30"), unbroken);

    // A designer's change to it is what the next load runs: money for the player's empire at once.
    std::string edited = companion;
    edited.insert(edited.find('>') + 1, "<Command>ADDMONEY<Parameter Value='\"earthlings\"'>EmpireID</Parameter>"
                                        "<Parameter Value='5000'>Value</Parameter></Command>");
    Testing::WriteFile("games/story.dat.scp", edited);
    EXPECT_NE(Play("--load " + file + " --seconds 90 --every 30"), unbroken);

    // Without it, the load runs the script as the save holds it.
    std::filesystem::remove("games/story.dat.scp");
    EXPECT_EQ(Play("--load " + file + " --seconds 90 --every 30"), unbroken);

    // A save named like a script keeps its script under the whole name, and never in place of itself.
    const std::string likeAScript = (std::filesystem::current_path() / "games/story.scp").string();
    Play(level + " --seconds 31 --save-at 30 " + likeAScript);
    EXPECT_TRUE(std::filesystem::exists("games/story.scp.scp"));
    EXPECT_EQ(Play("--load " + likeAScript + " --seconds 90 --every 30"), unbroken);

    // A save of a level without a script takes away what an earlier save of its name left beside it.
    Testing::WriteFile("games/story.dat.scp", companion);
    Play("game_inf/Levels/TestDuel/level.inf --seconds 5 --save-at 1 " + file);
    EXPECT_FALSE(std::filesystem::exists("games/story.dat.scp"));
}

// A save, or the script beside it, never takes the place of a file of the game's data: a save named after a level's
// script wrote its own script over the level's.
TEST(HeadlessGame, NeitherASaveNorItsScriptTakesThePlaceOfAFileOfTheGamesData)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    const std::string level = "game_inf/Levels/TestScript/level.inf";
    const std::string folder = (fs::current_path() / "game_inf/Levels/TestScript").string() + "/";
    const std::string script = Testing::ReadFile("game_inf/Levels/TestScript/script.scp");
    const std::string description = Testing::ReadFile(level);

    // The script's place holds the level's: the save stands without it, and its load runs the state that it holds.
    std::vector<std::string> unbroken = Play(level + " --seconds 60 --every 30 --save-at 30 " + folder + "script");
    ASSERT_THAT(unbroken, testing::Contains(testing::StartsWith("end t=60 ")));
    EXPECT_EQ(Testing::ReadFile("game_inf/Levels/TestScript/script.scp"), script);
    std::erase_if(unbroken, [](const std::string& line) { return line.starts_with("t=30 "); });
    EXPECT_EQ(Play("--load " + folder + "script --seconds 60 --every 30"), unbroken);

    // The save's own place holds one, however it is spelled: the save is refused, naming it.
    const struct
    {
        std::string m_Name;
        const char* m_Told;
    } places[] = {
        {"script.scp", "holds no saved game"},
        {"level.inf", "holds no saved game"},
        {"LEVEL.INF", "holds no saved game"},
        {"./none/../script.scp", "The folder of the save does not exist"},
        {"none/../script", "The folder of the save does not exist"},
    };
    for (const auto& [name, told] : places)
    {
        SCOPED_TRACE(name);
        const Testing::cCommandResult refused =
            Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " " + level +
                                " --seconds 60 --save-at 30 " + folder + name);
        EXPECT_NE(refused.m_Status, 0);
        EXPECT_THAT(refused.m_Output, testing::HasSubstr(name));
        EXPECT_THAT(refused.m_Output, testing::HasSubstr(told));
    }

    // A link in the folder of saves takes the write to where it points: to the level's description the save is
    // refused, and a save whose script's place links to the level's stands without it.
    fs::create_directories("Save");
    fs::create_symlink(fs::absolute(level), "Save/linked");
    fs::create_symlink(fs::absolute("game_inf/Levels/TestScript/script.scp"), "Save/run.scp");
    const Testing::cCommandResult linked =
        Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " " + level +
                            " --seconds 60 --save-at 30 Save/linked");
    EXPECT_NE(linked.m_Status, 0);
    EXPECT_THAT(linked.m_Output, testing::HasSubstr("holds no saved game"));
    int status = -1;
    EXPECT_THAT(Play(level + " --seconds 60 --save-at 30 save/run", &status),
                testing::Contains(testing::StartsWith("end t=60 ")));
    EXPECT_EQ(status, 0);

    EXPECT_EQ(Testing::ReadFile("game_inf/Levels/TestScript/script.scp"), script);
    EXPECT_EQ(Testing::ReadFile(level), description);
    EXPECT_FALSE(fs::exists(folder + "script.scp.scp"));
}

// The script beside a save is written first, here beyond the limit of a file's size, which the save stays under and
// the long script of the level does not: the save fails, and says so, and the earlier save of its name stays as it was,
// with its own script beside it.
TEST(HeadlessGame, ASaveWhoseScriptCannotBeWrittenFailsAndLeavesTheEarlierSaveOfItsNameAsItWas)
{
    UseStarterContent();
    const std::string script = "game_inf/Levels/TestScriptsAF/story.scp";
    std::string text = Testing::ReadFile(script);
    const std::string close = "<Condition>DAMAGED(\"Beacon\", 6)</Condition>\n";
    std::string nothing;
    for (int copy = 0; copy < 2000; ++copy)
        nothing += "<Command>ADDMONEY<Parameter Value='\"earthlings\"'>EmpireID</Parameter>"
                   "<Parameter Value='0'>Value</Parameter></Command>\n";
    ASSERT_NE(text.find(close), std::string::npos);
    text.insert(text.find(close) + close.size(), nothing);
    std::filesystem::remove(script);
    Testing::WriteFile(script, text);

    std::filesystem::create_directory("games");
    const std::string file = (std::filesystem::current_path() / "games/game.dat").string();
    Play("'game_inf/Levels/Episode1 Earth1/level.inf' --seconds 61 --save-at 60 " + file);
    ASSERT_TRUE(std::filesystem::exists("games/game.dat.scp"));
    const std::string earlier = Testing::ReadFile(file);
    const std::string earlierScript = Testing::ReadFile("games/game.dat.scp");
    const std::vector<std::string> earlierPlays = Play("--load " + file + " --seconds 120 --every 30");
    ASSERT_THAT(earlierPlays, testing::Contains(testing::StartsWith("end t=120 ")));

    // Blocks of 512 bytes in a POSIX shell, of 1024 in some others: either limit lies between the save's size (some
    // 30 kB) and its script's (some 360 kB). The file is refused as a full disk refuses it, and the program lives on.
    constexpr int SIZE_LIMIT_BLOCKS = 200;
    const Testing::cCommandResult failed =
        Testing::RunCommand("trap '' XFSZ; ulimit -f " + std::to_string(SIZE_LIMIT_BLOCKS) + "; " +
                            (Testing::BuildDirectory() / "tests/HeadlessGame").string() +
                            " game_inf/Levels/TestScriptsAF/level.inf --seconds 90 --save-at 30 " + file);
    EXPECT_NE(failed.m_Status, 0);
    EXPECT_THAT(failed.m_Output, testing::Not(testing::HasSubstr("saved ")));
    EXPECT_THAT(failed.m_Output, testing::HasSubstr("game.dat.scp"));
    EXPECT_EQ(Testing::ReadFile(file), earlier);
    EXPECT_EQ(Testing::ReadFile("games/game.dat.scp"), earlierScript);
    EXPECT_EQ(Play("--load " + file + " --seconds 120 --every 30"), earlierPlays);
}

namespace
{
/// The save as a program of an earlier version wrote it, which tells where it kept the script's file in its script
/// record's flag after the main script's name and state text: 1 beside the save under its name without the extension,
/// 0 in Save.
std::string AsEarlierSave(const std::string& image, char place)
{
    auto sections = Testing::SplitSave(Testing::InflateSave(image));
    const auto script =
        std::ranges::find(sections, cSaveGame::SECTION_SCRIPT, &std::pair<uint32_t, std::string>::first);
    EXPECT_NE(script, sections.end());
    std::string& record = script->second;
    const size_t flag = record.find('\0', record.find('\0') + 1) + 1;
    EXPECT_EQ(record.at(flag), '\2');
    record[flag] = place;
    return Testing::DeflateSave(Testing::JoinSave(sections));
}
} // namespace

TEST(HeadlessGame, SavesOfOneNameInTwoFoldersEachPlayOnWithTheScriptOfTheirOwnMission)
{
    // Both missions run their scripts from the start; the second's script in the first's world loses it at once.
    namespace fs = std::filesystem;
    UseStarterContent();
    for (const char* folder : {"Save", "first", "second", "copied", "before", "older"})
        fs::create_directory(folder);
    const auto saveIn = [](const char* folder) { return (fs::current_path() / folder / "game.dat").string(); };
    const auto playToEnd = [](const std::string& arguments) {
        std::vector<std::string> report = Play(arguments + " --seconds 150 --every 30");
        std::erase_if(report,
                      [](const std::string& line) { return line.starts_with("t=30 ") || line.starts_with("t=60 "); });
        return report;
    };
    const std::vector<std::string> first =
        playToEnd("'game_inf/Levels/Episode1 Earth1/level.inf' --save-at 60 " + saveIn("first"));
    const std::vector<std::string> second =
        playToEnd("'game_inf/Levels/Episode1 Earth2/level.inf' --save-at 60 " + saveIn("second"));
    ASSERT_THAT(first, testing::Contains(testing::StartsWith("end t=150 ")));
    ASSERT_THAT(second, testing::Contains(testing::StartsWith("end t=150 ")));
    ASSERT_TRUE(fs::exists("first/game.dat.scp") && fs::exists("second/game.dat.scp"));
    // Where the scripts of earlier saves lay: a save of today never takes up what lies there.
    fs::copy_file("second/game.dat.scp", "Save/game.scp");
    fs::copy_file("second/game.dat.scp", "first/game.scp");

    EXPECT_EQ(playToEnd("--load " + saveIn("first")), first);
    EXPECT_EQ(playToEnd("--load " + saveIn("second")), second);
    for (const char* file : {"game.dat", "game.dat.scp"})
        fs::copy_file(fs::path("first") / file, fs::path("copied") / file);
    EXPECT_EQ(playToEnd("--load " + saveIn("copied")), first);

    // A save of the version before finds its script beside it under its name without the extension, and an older one
    // in Save; neither runs what its program never wrote, nor a script of today there, which carries a tie.
    const auto writtenBefore = [](const std::string& from, const std::string& to) {
        std::string text = Testing::ReadFile(from);
        const size_t tie = text.find(" Save=\"");
        ASSERT_NE(tie, std::string::npos) << from;
        text.erase(tie, text.find('"', tie + 7) + 1 - tie);
        Testing::WriteFile(to, text);
    };
    Testing::WriteFile("before/game.dat", AsEarlierSave(Testing::ReadFile("first/game.dat"), '\1'));
    writtenBefore("first/game.dat.scp", "before/game.scp");
    fs::copy_file("second/game.dat.scp", "before/game.dat.scp");
    EXPECT_EQ(playToEnd("--load " + saveIn("before")), first);
    Testing::WriteFile("older/game.dat", AsEarlierSave(Testing::ReadFile("first/game.dat"), '\0'));
    writtenBefore("second/game.dat.scp", "older/game.scp");
    writtenBefore("first/game.dat.scp", "Save/game.scp");
    EXPECT_EQ(playToEnd("--load " + saveIn("older")), first);
    writtenBefore("second/game.dat.scp", "Save/game.scp");
    EXPECT_NE(playToEnd("--load " + saveIn("older")), first);
    fs::copy_file("second/game.dat.scp", "Save/game.scp", fs::copy_options::overwrite_existing);
    EXPECT_EQ(playToEnd("--load " + saveIn("older")), first);
}

TEST(HeadlessGame, SavesWhoseNamesDifferAfterADotKeepEachItsOwnScriptAndLeaveTheOtherWhole)
{
    // Two missions whose scripts run from the start, saved in one folder under each pair of names: each save loaded in
    // a run of its own plays on to the hash of its unbroken game, and the other save and its script stay as written.
    namespace fs = std::filesystem;
    UseStarterContent();
    fs::create_directory("games");
    const auto withoutSaveSecond = [](std::vector<std::string> report) {
        std::erase_if(report, [](const std::string& line) { return line.starts_with("t=30 "); });
        return report;
    };
    const std::string missions[] = {"game_inf/Levels/TestScriptsAF/level.inf",
                                    "game_inf/Levels/TestScriptsGL/level.inf"};
    const std::pair<const char*, const char*> pairs[] = {
        {"run.1", "run.2"}, {"game", "game.dat"}, {"story.scp", "story.dat"}};
    for (const auto& [firstName, secondName] : pairs)
    {
        SCOPED_TRACE(std::string(firstName) + " and " + secondName);
        const std::string names[] = {(fs::current_path() / "games" / firstName).string(),
                                     (fs::current_path() / "games" / secondName).string()};
        std::vector<std::string> unbroken[2];
        std::string written[2];
        std::string scripts[2];
        for (int which = 0; which < 2; ++which)
        {
            unbroken[which] =
                withoutSaveSecond(Play(missions[which] + " --seconds 90 --every 30 --save-at 30 " + names[which]));
            ASSERT_THAT(unbroken[which], testing::Contains(testing::StartsWith("end t=90 ")));
            written[which] = Testing::ReadFile(names[which]);
            scripts[which] = Testing::ReadFile(names[which] + ".scp");
        }
        ASSERT_NE(unbroken[0], unbroken[1]) << "the missions play apart";
        for (int which = 0; which < 2; ++which)
        {
            EXPECT_EQ(Testing::ReadFile(names[which]), written[which]);
            EXPECT_EQ(Testing::ReadFile(names[which] + ".scp"), scripts[which]);
            EXPECT_EQ(Play("--load " + names[which] + " --seconds 90 --every 30"), unbroken[which]);
        }
        fs::remove_all("games");
        fs::create_directory("games");
    }
}

TEST(HeadlessGame, WithScriptLogOnEachFaultOfAScriptIsOneLineWithItsFileLineAndCause)
{
    UseStarterContent();
    std::filesystem::remove("inf");
    std::filesystem::copy(Testing::DistDirectory() / "inf", "inf", std::filesystem::copy_options::recursive);
    std::string settings = Testing::ReadFile("inf/program.inf");
    const size_t at = settings.find("ScriptLogRelease = 0");
    ASSERT_NE(at, std::string::npos);
    Testing::WriteFile("inf/program.inf", settings.replace(at, 20, "ScriptLogRelease = 1"));
    // The failing Set comes last, since each second's walk ends at it.
    Testing::WriteFile(
        "game_inf/Levels/TestScript/script.scp",
        "<Script>\n<Command>NoSuchCommand</Command>\n"
        "<Command>AddMoney<Parameter Value='\"Nobody\"'>EmpireID</Parameter></Command>\n"
        "<Commands><Condition>GETPOPPLANET(\"Azure\", \"Nowhere\") &gt; 0</Condition><Command>Win</Command>"
        "</Commands>\n"
        "<Commands><Condition>GETMONEY(\"Azure\") / 0 &lt; 0</Condition><Command>Win</Command></Commands>\n"
        "<RunScript>story.scp</RunScript>\n"
        "<Command>Set\n"
        "  <Parameter Value='%a'>Variable</Parameter><Parameter Value='1 +'>Value</Parameter>\n"
        "</Command>\n</Script>\n");

    // An earlier run's lines are gone, as in the game.
    Testing::WriteFile("../state/brellomont/log/ScriptLog.!", "line 9: a fault of an earlier run\r\n");
    int status = 1;
    Play("game_inf/Levels/TestScript/level.inf --seconds 5", &status);
    EXPECT_EQ(status, 0);
    const std::string file = "game_inf/Levels/TestScript/script.scp";
    EXPECT_THAT(Testing::ReadFile("../state/brellomont/log/ScriptLog.!"),
                testing::StrEq(file + ", line 2: Script command not found: NoSuchCommand; the element is left out\r\n" +
                               file +
                               ", line 3: ADDMONEY is given no parameter 'value', which it needs; it runs with 0 "
                               "for it\r\n" +
                               file + ", line 3: Entity Not Found: \"nobody\" Script/ScriptAddMoney\r\n" + file +
                               ", line 4: Entity Not Found: \"Nowhere\" Script/ScriptGetPopulation\r\n" + file +
                               ", line 5: Division by zero; the result is no finite number\r\n" + file +
                               ", line 6: story.scp is missing; the script does not start\r\n" + file +
                               ", line 7: $ERRORTEXT=\"Syntaxerror Syntax error. %a = 1 + (Set)\" \r\n"));
}

TEST(HeadlessGame, TheStoryOfTheScriptTestLevelPlaysAlikeAtEveryStepThroughASaveAndEndsLost)
{
    UseStarterContent();
    // The story asks a hero offer at 85 s that nobody answers, so the save at 120 s holds a waiting message, and the
    // story's questions after it ask the message buffer; it loses the mission for the player at 257 s.
    const std::string level = "game_inf/Levels/TestScriptsGL/level.inf --seconds 300 --every 30";
    const std::vector<std::string> fine = Play(level + " --step 10");
    ASSERT_FALSE(fine.empty());
    EXPECT_THAT(fine.back(), testing::StartsWith("end t=257 "));
    EXPECT_EQ(Play(level + " --step 20"), fine);
    EXPECT_EQ(Play(level + " --step 50"), fine);
    std::vector<std::string> checked = Play(level + " --check-save 120");
    ASSERT_THAT(checked, testing::Contains("save ok"));
    std::erase(checked, "save ok");
    EXPECT_EQ(checked, Play(level));
}

// The level's script runs every command from ADDHEROSKILL to FOLLOW in stages that wait on game state, and its last
// freezes the game for good: the run ends there, a minute of standstill later, alike at every step and across a save.
TEST(HeadlessGame, TheScriptCommandLevelRunsToItsFreezeAlikeAtEveryStepAndAcrossASave)
{
    UseStarterContent();
    const std::string level = "game_inf/Levels/TestScriptsAF/level.inf --seconds 300 --every 30";
    const std::vector<std::string> fine = Play(level + " --step 10");
    ASSERT_EQ(fine.size(), 4u);
    EXPECT_THAT(fine.back(), testing::StartsWith("end t=94 winner=none hash="));
    EXPECT_EQ(Play(level + " --step 50"), fine);
    std::vector<std::string> checked = Play(level + " --step 20 --check-save 90");
    ASSERT_THAT(checked, testing::Contains("save ok"));
    std::erase(checked, "save ok");
    EXPECT_EQ(checked, fine);
}

// The level's script restarts it after 110 s of its timer; each restarted level begins on a clock of its own, and
// the reports' seconds run on across it, alike at every step. Saves before and after a restart, and one made in the
// moment between the script's asking and the restart, each played on by a new run from the file: every one ends as
// the unbroken game does. So does a save that another run loads, through the restart that follows.
TEST(HeadlessGame, ALevelThatItsScriptRestartsPlaysOnToTheEndAlikeAtEveryStepAndFromItsSaves)
{
    UseStarterContent();
    const std::string level = "game_inf/Levels/TestScript/level.inf --seconds 300 --every 30";
    const std::vector<std::string> fine = Play(level + " --step 10");
    ASSERT_FALSE(fine.empty());
    EXPECT_THAT(fine.back(), testing::StartsWith("end t=300 "));
    for (const char* step : {" --step 20", " --step 50"})
    {
        EXPECT_EQ(Play(level + step), fine) << step;
        for (const char* second : {"10", "105", "110", "150", "250"})
        {
            std::vector<std::string> checked = Play(level + step + " --check-save " + second);
            ASSERT_THAT(checked, testing::Contains("save ok")) << step << ", saved at " << second;
            std::erase(checked, "save ok");
            EXPECT_EQ(checked, fine) << step << ", saved at " << second;
        }
    }

    const std::string file = (std::filesystem::current_path() / "restarting.dat").string();
    std::vector<std::string> unbroken = Play(level + " --save-at 105 " + file);
    std::erase_if(unbroken,
                  [](const std::string& line) { return line.starts_with("t=") && std::stoi(line.substr(2)) <= 105; });
    EXPECT_EQ(Play("--load " + file + " --seconds 300 --every 30"), unbroken);
}

// A cruiser's barrel or muzzle hung elsewhere in its model, where its weapon cannot turn it, ended the program on
// building the first cruiser, minutes into play, and a save met it as its play went on. A level's start and the load
// of a save made with the whole model each refuse it before any play, naming the type, the model and the node.
TEST(HeadlessGame, AWeaponNodeOutOfPlaceInItsModelIsRefusedAtTheStartAndAtTheLoad)
{
    namespace fs = std::filesystem;
    UseStarterContent();
    const std::string tarrow = "game_inf/Levels/Tarrow/level.inf --seconds 900 --every 300";
    const std::string save = (fs::current_path() / "tarrow.dat").string();
    Play(tarrow + " --save-at 300 " + save);
    ASSERT_TRUE(fs::exists(save));
    const fs::path model = "gfx/spaceentity/ship/cruiser.bmod";
    const std::string whole = Testing::ReadFile(model);
    const struct
    {
        const char* m_Node;
        const char* m_Parent;
        const char* m_Told;
    } cases[] = {
        {"Barrel2", "Turret2",
         "game_inf/bases/Cruiser.inf: its weapon 'turret2' needs the node 'Barrel2' of its model "
         "gfx/spaceentity/ship/cruiser.bmod under 'Turret2', which has it under 'BODY'"},
        {"Muzzle1b", "Barrel1",
         "game_inf/bases/Cruiser.inf: its weapon 'turret1' needs the node 'Muzzle1b' of its model "
         "gfx/spaceentity/ship/cruiser.bmod under 'Barrel1', which has it under 'TURRET1'"},
    };
    for (const auto& [node, parent, told] : cases)
    {
        SCOPED_TRACE(node);
        RewriteFile(model, LiftNode(whole, node, parent));
        for (const std::string& arguments : {tarrow, "--load " + save + " --seconds 900 --every 300"})
        {
            int status = 0;
            const std::vector<std::string> report = Play(arguments, &status);
            EXPECT_NE(status, 0) << arguments;
            ASSERT_EQ(report.size(), 1u) << "refused before any of its play: " << arguments;
            EXPECT_THAT(report.front(), testing::HasSubstr(told)) << arguments;
        }
    }
    RewriteFile(model, whole);
    EXPECT_THAT(Play(tarrow), testing::Contains(testing::StartsWith("end t=900 ")));
}
