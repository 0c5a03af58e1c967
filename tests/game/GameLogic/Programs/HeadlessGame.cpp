// Plays a level without screens, as a network game without a session, on the null devices and a manual clock, and
// prints the hash of the game state as it goes:
//
//     HeadlessGame LEVEL [--seconds N] [--step MS] [--seed S] [--every N] [--check-save N] [--dump N]
//                        [--draw N] [--players N] [--ai N] [--difficulty L] [--money AMOUNT] [--research-limit AMOUNT]
//                        [--idle 1 | --own-level L] [--transits 1] [--battles 1] [--single-player 1]
//                        [--save-at S FILE] [--campaign [--win-at S]]
//     HeadlessGame --load FILE [--seconds N] [--step MS] [--every N] ...
//
// A copy of the program stands in dist/, beside the game. The program directory is $BRELLOMONT_DIR, else the
// program's own folder where the game's data lies beside it, else dist/.
//
// LEVEL is a level's level.inf, absolute or relative to the program directory. A skirmish level, one with a
// MultiPlayerName, starts as the setup screen starts it, with --players network players on the first empires (1 by
// default) and --ai computer players on the next ones (by default as many as the setup screen seats); the computer then
// leads the players' empires too, unless --idle 1 leaves them to players who do nothing at all; --own-level L gives the
// players' empires the difficulty factors of a computer player of level L (damage, hull, research points, income
// and spies), while what the computer chooses by the game's level follows --difficulty. --difficulty is the
// computer players' level, 0 to 2; --money and --research-limit the amounts of the setup's lists, a limit that is
// no number meaning none; without --money an empire keeps what the level gives it, without --research-limit it has
// no limit. Any other level starts with the
// computer leading every empire that fights. Every N game seconds it prints
// "t=<seconds> hash=<16 hex digits> entities=<count>", and at the end "end t=<seconds> winner=<empire or none>
// hash=<16 hex digits>", the winner and hash as they stood when the level's result came, if it came; the step in which
// it came reports nothing else; then "kinds" and a count of each act of the special ships, such as "civilian=12"
// for the civilians' trips (game/Entities/Special/SpecialActs.h), which no load resets, and for each empire that plays
// "built empire=<empire> <design>=<count> ..." with the warships that it completed, by the design's name without
// spaces (what stood at the start, and special ships, are not counted). Every game minute it prints
// "m=<minute> <empire> ships=<count> planets=<count> inventions=<researched count>" for each empire that plays, with
// " defeated" once it has no forces left, and
// "t=<seconds> <empire> lost a planet, planets=<count>" in the second in which one of them loses a planet. With
// --check-save it also saves at that game second to a file and hands the rest of the play to a new run of this
// program, which loads the file as a player's next start would, so that nothing of this process but the file reaches
// the loaded game: that run compares the loaded state with the saved one, prints "save ok" or the differences, and
// makes the remaining reports, counting on from what this run counted (it is given --resume FILE, which holds that),
// and this run ends with its status. --dump N prints,
// at that game second (after the save's check), the state of every random channel and the members of every product, one
// block each, so that two runs that part can be compared line by line. --draw N runs the projectiles' part of a drawn
// frame after every Nth step (1 by default, as a screen does; 0 never), which must not change the state. After the
// load of --check-save it prints "stray <ship>: <why>" for every live ship that the defeat test or a jump could no
// longer reach: out of its group's members, of a group that the game no longer holds or that its solar system does not
// list, of a computer player's group without the computer's record, or in hyperspace without a jump node that brings
// it out. --battles 1 prints "t=<seconds> <planet> of <empire> in battle, morale=<morale> population=<population>"
// in the second in which a planet of an empire that plays comes under fire after a time of peace, and
// "t=<seconds> <planet> of <empire> taken by <empire> <how>, morale=<morale> population=<population>" when it changes
// hands, where <how> is "in a revolt of <cause>" with what broke its morale (fire, discontent, spy, diplomat or
// favour) or "handed over" when no revolt gave it away.
// --single-player 1 plays the level as a single player's game, a skirmish as the setup screen starts one, in place of
// a network game (a session for a skirmish). --transits 1 prints
// "t=<seconds> in transit=<count>" in every second in which ships travel between two jump nodes. A game whose clock
// has stood still for a minute, as a script's closing freeze leaves it, ends there with its end line.
//
// --save-at S FILE writes a saved game at game second S, as the quick save writes one, prints "saved FILE" and plays
// on. --load FILE plays on from such a file instead of starting a level, with the reports of the unbroken game from
// its second on. A saved game keeps its clock, so --seconds is still the game second at which the play ends, counted
// from the level's start as in the unbroken game: a save of second 900 played with --seconds 1500 plays ten minutes,
// and one with --seconds 600 a single step. A level that its script restarts begins on a clock of its own, so a save
// made after a restart counts from the restarted level's start; the levels that the loaded game builds are counted
// on as in the unbroken game. No run plays more game time than --seconds and a minute, whatever the clocks say. With
// --single-player 1 it is played as a single player's game, which is how a save made with it goes on as it was played;
// a file that the game refuses prints one line that names it and the cause, and the program ends with status 2.
//
// In a network session of such processes on this machine, one hosts and the others join:
//
//     HeadlessGame LEVEL --host N [--port P] [--transfer-port T] [--gather S] [--speed K] [--drop-silent S] ...
//     HeadlessGame --join 127.0.0.1:PORT --transfer-port T --name NAME [--orders K] [--forge 1] [--propose R] ...
//
// The host waits up to --gather seconds (60) for N players in all, hands them its level and starts; --speed is its
// first command, and --drop-silent answers its box about a silent client after that many seconds, which drops the
// client. Every machine plays on the real clock; --orders gives K orders a game minute to its own empire's groups,
// and --forge 1 as many to other empires' groups, which every machine must refuse; --propose R has the own empire
// propose relation R (0 war, 1 neutrality, 2 alliance) to every other real empire at the tenth game second, on host
// and client alike. What a session prints is
// described in tests/game/GameLogic/Support/HeadlessSession.h; --check-save and --step are refused there.
//
// --campaign plays the level as a campaign mission: at each mission's end that leads through the transfer it takes
// the first groups and heroes that the transfer allows into the next mission, prints "level <name>" of that
// mission, and goes on; --win-at S wins every mission at its own game second S, as the console's win does. Each
// mission's result prints "mission t=<seconds> winner=<empire or none>"; once the campaign is back at the menu it
// prints "campaign over" after a won last mission, "campaign lost" after a lost one, and ends; when a won mission's
// next one did not start, it prints "campaign broken" and ends with status 3. What the player would
// read above the star map meanwhile, such as why a next mission did not start, it prints as "line <text>". The
// reports' seconds run on across the missions: each next level counts from the tick at which its change was asked for.
//
// Outside a campaign, a level that play moves on to and that does not start, as the level again at the restart that a
// mission's script asks for, takes the game back to the menu before its end: the run prints what the player would
// read then as "line <text>", and ends with status 3.

#include "COMMON/Datatypes/AtExit.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/RefusingDataFaults.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Ships/SolarSystemGroups.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/MultiPlayer/SessionStart.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Paths.h"
#include "tests/game/GameLogic/Support/HeadlessSession.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
struct sOptions
{
    std::string m_Level;
    int m_Seconds = 600;
    int m_StepMs = 50;
    int m_Seed = 1;
    int m_Every = 60;
    std::optional<int> m_CheckSave;
    std::optional<int> m_Dump;
    int m_DrawEvery = 1;
    int m_Players = 1;
    std::optional<int> m_ComputerPlayers;
    int m_Difficulty = 1;
    std::optional<std::string> m_Money;
    std::optional<std::string> m_ResearchLimit;
    bool m_Idle = false;
    std::optional<int> m_OwnLevel;
    bool m_Transits = false;
    bool m_Battles = false;
    bool m_SinglePlayer = false;
    std::optional<int> m_SaveAt;
    std::string m_SaveFile;
    std::string m_LoadFile;
    bool m_Campaign = false;
    std::optional<int> m_WinAt;
    bool m_HasStep = false;
    std::string m_ResumeFile;
    /// The options that a run loaded by the save's check is given too, each with its values, the files among them
    /// from the caller's directory.
    std::vector<std::vector<std::string>> m_PassedOn;
    sSessionOptions m_Session;
};

/// A file named on the command line, as the caller's directory finds it: the game plays in the program directory.
std::string FromCallersDirectory(std::string_view name)
{
    return std::filesystem::absolute(std::filesystem::path(name)).string();
}

/// What the program ends with when the saved game it was given is refused.
constexpr int EXIT_REFUSED_SAVE = 2;
/// What the program ends with when a level that play moved on to did not start: a campaign's next mission after a won
/// one, or the level again at a restart.
constexpr int EXIT_LEVEL_NOT_STARTED = 3;

int ParseNumber(std::string_view option, std::string_view text, int least)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least)
        throw std::invalid_argument(std::string(option) + " takes a whole number of at least " + std::to_string(least) +
                                    ", not '" + std::string(text) + "'");
    return value;
}

uint16_t ParsePort(std::string_view option, std::string_view text)
{
    const int port = ParseNumber(option, text, 0);
    if (port > UINT16_MAX)
        throw std::invalid_argument(std::string(option) + " takes a port up to 65535");
    return static_cast<uint16_t>(port);
}

int ParseRelation(std::string_view option, std::string_view text)
{
    const int relation = ParseNumber(option, text, 0);
    if (relation > 2)
        throw std::invalid_argument(std::string(option) + " takes 0 for war, 1 for neutrality or 2 for an alliance");
    return relation;
}

/// Whether the option is one of a session's; it is then taken.
bool ParseSessionOption(std::string_view option, std::string_view value, sSessionOptions& session)
{
    if (option == "--host")
        session.m_HostPlayers = ParseNumber(option, value, 1);
    else if (option == "--port")
        session.m_Port = ParsePort(option, value);
    else if (option == "--gather")
        session.m_GatherSeconds = ParseNumber(option, value, 1);
    else if (option == "--speed")
        session.m_Speed = ParseNumber(option, value, 1);
    else if (option == "--drop-silent")
        session.m_DropSilent = ParseNumber(option, value, 0);
    else if (option == "--join")
        session.m_Join = value;
    else if (option == "--transfer-port")
        session.m_TransferPort = ParsePort(option, value);
    else if (option == "--name")
        session.m_Name = value;
    else if (option == "--orders")
        session.m_OrdersPerMinute = ParseNumber(option, value, 0);
    else if (option == "--forge")
        session.m_Forge = ParseNumber(option, value, 0) != 0;
    else if (option == "--propose")
        session.m_Propose = ParseRelation(option, value);
    else
        return false;
    return true;
}

constexpr const char* USAGE =
    "Usage: HeadlessGame LEVEL [--seconds N] [--step MS] [--seed S] [--every N] [--check-save N] [--dump N] "
    "[--draw N] [--players N] [--ai N] [--difficulty L] [--money AMOUNT] [--research-limit AMOUNT] [--idle 1] "
    "[--own-level L] [--transits 1] [--battles 1] [--single-player 1] [--save-at S FILE] [--campaign [--win-at S]], or "
    "HeadlessGame --load "
    "FILE [--seconds N] ..., or a session's LEVEL --host N ... or --join ADDRESS:PORT ...";

/// What each option does, after the usage line, for --help.
constexpr const char* OPTIONS = R"(
Plays LEVEL (a level.inf, absolute or relative to the program directory) without screens and prints the hash of
the game state as it goes. The program directory is BRELLOMONT_DIR, else this program's folder where the game's
data lies beside it (as in dist/), else the build's dist/.

  --seconds N          the game second at which the play ends (600); a loaded game keeps its clock, so this
                       counts from its level's start, not from the save
  --step MS            game milliseconds of one step (50)
  --seed S             the seed of the random channels (1)
  --every N            print "t=<seconds> hash=<hash> entities=<count>" every N game seconds (60)
  --check-save N       at game second N, save to a file and play on from it in a new run of this program,
                       which prints "save ok" or what differs
  --dump N             at game second N, print every random channel and the members of every product
  --draw N             run the projectiles' part of a drawn frame after every Nth step (1; 0 never)
  --players N          network players on the first empires of a skirmish level (1)
  --ai N               computer players on the next empires (as many as the setup screen seats)
  --difficulty L       the computer players' level, 0 to 2 (1)
  --money AMOUNT       the setup's starting money (without it, what the level gives)
  --research-limit AMOUNT
                       the setup's research limit; one that is no number means none (none)
  --idle 1             the players' empires do nothing; without it the computer leads them too
  --own-level L        the players' empires get the difficulty factors of a computer player of level L, 0 to 2
  --transits 1         print "t=<seconds> in transit=<count>" in each second in which ships travel between two
                       jump nodes
  --battles 1          print when a planet of a playing empire comes under fire after a time of peace, and when
                       it changes hands and how: in a revolt, and what broke its morale, or handed over
  --single-player 1    play the level, or the campaign, as a single player's game, not as a network game
  --save-at S FILE     write a saved game at game second S, print "saved FILE" and play on
  --load FILE          play on from a saved game instead of starting a level; with --single-player 1 as a
                       single player's game, as the save of one was played; a restart whose level does not
                       start prints why and ends with status 3
  --campaign           play the level as a campaign mission, and the missions that follow it
  --win-at S           with --campaign, win each mission at its own game second S; a next mission that does not
                       start prints "campaign broken" and ends with status 3

A network session of such processes on this machine, on the real clock:

  --host N             host a session of N machines on LEVEL
  --port P             the host's port (any free one)
  --transfer-port T    the port of the level's hand-over, on host and client alike (mplayer.inf's)
  --gather S           how long the host waits for the others, in seconds (60)
  --speed K            the host's first command sets the game speed to K
  --drop-silent S      the host drops a client that has been silent for S seconds
  --join ADDRESS:PORT  join the host there
  --name NAME          the player's name, as the others see it
  --orders K           give K orders a game minute to the own empire's groups (0)
  --forge 1            as many orders to other empires' groups, which every machine must refuse
  --propose R          at the tenth game second, propose relation R (0 war, 1 neutrality, 2 alliance) to every
                       other real empire

The head of tests/game/GameLogic/Programs/HeadlessGame.cpp tells every line that it prints.)";

/// Whether the command line asks for the usage and nothing else.
bool AsksForHelp(int argc, char** argv)
{
    return argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
}

sOptions ParseOptions(int argc, char** argv)
{
    sOptions options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        if (!argument.starts_with("--"))
        {
            if (!options.m_Level.empty())
                throw std::invalid_argument("Only one level may be given, not also '" + std::string(argument) + "'");
            options.m_Level = argument;
            continue;
        }
        if (argument == "--campaign")
        {
            options.m_Campaign = true;
            options.m_PassedOn.push_back({std::string(argument)});
            continue;
        }
        if (i + 1 >= argc)
            throw std::invalid_argument(std::string(argument) + " needs a value");
        const std::string_view value = argv[++i];
        if (ParseSessionOption(argument, value, options.m_Session))
            continue;
        if (argument != "--check-save" && argument != "--load" && argument != "--resume" && argument != "--save-at")
            options.m_PassedOn.push_back({std::string(argument), std::string(value)});
        if (argument == "--seconds")
            options.m_Seconds = ParseNumber(argument, value, 1);
        else if (argument == "--step")
        {
            options.m_StepMs = ParseNumber(argument, value, 1);
            options.m_HasStep = true;
        }
        else if (argument == "--seed")
            options.m_Seed = ParseNumber(argument, value, 0);
        else if (argument == "--every")
            options.m_Every = ParseNumber(argument, value, 1);
        else if (argument == "--check-save")
            options.m_CheckSave = ParseNumber(argument, value, 0);
        else if (argument == "--dump")
            options.m_Dump = ParseNumber(argument, value, 0);
        else if (argument == "--draw")
            options.m_DrawEvery = ParseNumber(argument, value, 0);
        else if (argument == "--players")
            options.m_Players = ParseNumber(argument, value, 1);
        else if (argument == "--ai")
            options.m_ComputerPlayers = ParseNumber(argument, value, 0);
        else if (argument == "--difficulty")
            options.m_Difficulty = ParseNumber(argument, value, 0);
        else if (argument == "--money")
            options.m_Money = value;
        else if (argument == "--research-limit")
            options.m_ResearchLimit = value;
        else if (argument == "--idle")
            options.m_Idle = ParseNumber(argument, value, 0) != 0;
        else if (argument == "--own-level")
        {
            options.m_OwnLevel = ParseNumber(argument, value, 0);
            if (*options.m_OwnLevel > 2)
                throw std::invalid_argument("--own-level takes a level from 0 to 2");
        }
        else if (argument == "--transits")
            options.m_Transits = ParseNumber(argument, value, 0) != 0;
        else if (argument == "--battles")
            options.m_Battles = ParseNumber(argument, value, 0) != 0;
        else if (argument == "--single-player")
            options.m_SinglePlayer = ParseNumber(argument, value, 0) != 0;
        else if (argument == "--win-at")
            options.m_WinAt = ParseNumber(argument, value, 0);
        else if (argument == "--load")
            options.m_LoadFile = FromCallersDirectory(value);
        else if (argument == "--resume")
            options.m_ResumeFile = FromCallersDirectory(value);
        else if (argument == "--save-at")
        {
            options.m_SaveAt = ParseNumber(argument, value, 0);
            if (i + 1 >= argc)
                throw std::invalid_argument("--save-at needs a second and a file");
            options.m_SaveFile = FromCallersDirectory(argv[++i]);
            options.m_PassedOn.push_back({std::string(argument), std::string(value), options.m_SaveFile});
        }
        else
            throw std::invalid_argument("Unknown option " + std::string(argument));
    }
    if (options.m_Session.IsSession())
    {
        if (options.m_CheckSave || options.m_HasStep || !options.m_LoadFile.empty() || options.m_Campaign)
            throw std::invalid_argument("A session plays on the real clock: --check-save, --step, --load and "
                                        "--campaign are not for it");
        if (options.m_Session.m_HostPlayers.has_value() == options.m_Level.empty())
            throw std::invalid_argument("The host of a session plays a LEVEL, which a client fetches from it");
        if (options.m_Session.m_HostPlayers && !options.m_Session.m_Join.empty())
            throw std::invalid_argument("--host and --join exclude each other");
        return options;
    }
    if (options.m_Level.empty() == options.m_LoadFile.empty())
        throw std::invalid_argument(USAGE);
    if (!options.m_ResumeFile.empty() && options.m_LoadFile.empty())
        throw std::invalid_argument("--resume goes on from a saved game, which --load names");
    return options;
}

/// The level file as the game names it: relative to the program directory, where it lies inside it.
CString LevelName(const std::string& level, const std::filesystem::path& programDirectory)
{
    const std::filesystem::path path(level);
    if (path.is_relative())
        return CString(level);
    const std::filesystem::path relative = path.lexically_relative(programDirectory);
    if (relative.empty() || *relative.begin() == "..")
        return CString(path.generic_string());
    return CString(relative.generic_string());
}

std::string HashText(uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

uint64_t StateHash()
{
    return cDesyncState::Hash(cDesyncState::Build());
}

int CountEntities()
{
    int count = 0;
    for ([[maybe_unused]] cEntity& entity : AllProducts<cEntity>())
        ++count;
    return count;
}

/// Whether the empire plays in the reports: a real empire, or one whose player has left.
bool Plays(const cEmpire& empire)
{
    return empire.IsRealEmpire() || empire.m_OldPlayer;
}

/// One line a game minute for each empire that plays: its ships, planets and researched inventions.
void ReportEmpires(int minute)
{
    for (const cEmpire& empire : AllProducts<cEmpire>())
    {
        if (!Plays(empire))
            continue;
        int ships = 0;
        int planets = 0;
        int inventions = 0;
        for (const cShip& ship : AllProducts<cShip>())
            ships += ship.GetOwner() == &empire && ship.IsAlive() ? 1 : 0;
        for (const cPlanet& planet : AllProducts<cPlanet>())
            planets += planet.GetOwner() == &empire && planet.IsAlive() ? 1 : 0;
        for (const cInvention& invention : AllProducts<cInvention>())
            inventions += invention.GetOwner() == &empire && invention.m_State == INVENTION_RESEARCHED ? 1 : 0;
        std::printf("m=%d %s ships=%d planets=%d inventions=%d%s\n", minute, empire.GetStringID().c_str(), ships,
                    planets, inventions, empire.m_NoOwnForces ? " defeated" : "");
    }
}

/// Prints "t=<seconds> <empire> lost a planet, planets=<count>" whenever an empire that plays holds fewer planets
/// than at the last look.
class cPlanetWatch
{
public:
    void Look(int second)
    {
        for (const cEmpire& empire : AllProducts<cEmpire>())
        {
            if (!Plays(empire))
                continue;
            int planets = 0;
            for (const cPlanet& planet : AllProducts<cPlanet>())
                planets += planet.GetOwner() == &empire && planet.IsAlive() ? 1 : 0;
            const auto known = std::ranges::find(m_Counts, empire.GetID(), &std::pair<int, int>::first);
            if (known == m_Counts.end())
                m_Counts.emplace_back(empire.GetID(), planets);
            else if (std::exchange(known->second, planets) > planets)
                std::printf("t=%d %s lost a planet, planets=%d\n", second, empire.GetStringID().c_str(), planets);
        }
    }

private:
    std::vector<std::pair<int, int>> m_Counts; ///< Empire identifier and its planets at the last look.
};

/// Prints when a planet of an empire that plays comes under fire after a time of peace, and when it changes hands,
/// with its morale and population: how long a world stands under fire.
class cBattleWatch
{
public:
    void Look(int second)
    {
        for (const cPlanet& planet : AllProducts<cPlanet>())
        {
            const cEmpire* owner = planet.GetOwner();
            auto [known, isNew] = m_Planets.try_emplace(planet.GetID(), sLook{owner, false});
            sLook& last = known->second;
            if (!isNew && last.m_Owner != owner && last.m_Owner && Plays(*last.m_Owner) && owner)
                Print(second, planet, *last.m_Owner,
                      "taken by " + std::string(owner->GetStringID().c_str()) + HowTaken(planet));
            else if (!isNew && !last.m_InBattle && planet.IsInBattle() && owner && Plays(*owner))
                Print(second, planet, *owner, "in battle");
            last = {owner, planet.IsInBattle()};
        }
    }

private:
    struct sLook
    {
        const cEmpire* m_Owner;
        bool m_InBattle;
    };

    /// What broke the morale of a planet that revolted, or that it was handed over in another way.
    static std::string HowTaken(const cPlanet& planet)
    {
        static constexpr const char* CAUSES[MORALE_CAUSE_COUNT] = {"fire", "discontent", "spy", "diplomat", "favour"};
        const std::optional<eMoraleCause> cause = planet.GetRevoltCause();
        return cause ? std::string(" in a revolt of ") + CAUSES[*cause] : std::string(" handed over");
    }

    static void Print(int second, const cPlanet& planet, const cEmpire& owner, const std::string& what)
    {
        std::printf("t=%d %s of %s %s, morale=%.0f population=%.0f\n", second, planet.GetStringID().c_str(),
                    owner.GetStringID().c_str(), what.c_str(), static_cast<double>(planet.m_Morale),
                    static_cast<double>(planet.m_Population));
    }

    std::map<int, sLook> m_Planets; ///< By the planet's identifier: its owner and battle state at the last look.
};

/// Warships completed, by empire and then by design.
using tBuilt = std::map<std::string, std::map<std::string, int>>;

/// Counts the warships that each empire completes, by design: a ship that the watch has not seen before and that is
/// no longer under production. What stands at the first look is not counted, nor are special ships, colonisers,
/// transports, bases, probes or mine layers.
class cBuildWatch
{
public:
    void Look(bool count)
    {
        for (const cShip& ship : AllProducts<cShip>())
        {
            if (ship.m_UnderProduction || !ship.IsAlive() || !ship.GetOwner() || !m_Seen.insert(ship.GetID()).second)
                continue;
            if (count && IsWarship(ship))
                ++m_Built[ship.GetOwner()->GetStringID().c_str()][Design(ship)];
        }
        m_Playing = PlayingNow();
    }

    /// "built empire=<empire> <design>=<count> ..." for each empire that plays, designs in name order; those that
    /// played at the last look once the level has closed, as a loaded game's end closes it.
    void Report() const
    {
        for (const std::string& empire : cWorld::GetIfExists() ? PlayingNow() : m_Playing)
        {
            std::string line = "built empire=" + empire;
            if (const auto built = m_Built.find(empire); built != m_Built.end())
                for (const auto& [design, number] : built->second)
                    line += ' ' + design + '=' + std::to_string(number);
            std::printf("%s\n", line.c_str());
        }
    }

    /// What it has counted and the ships that it has seen, for a run that goes on in another process and counts on
    /// from there.
    const tBuilt& GetBuilt() const { return m_Built; }
    const std::set<int>& GetSeen() const { return m_Seen; }
    void GoOnFrom(tBuilt built, const std::set<int>& seen)
    {
        m_Built = std::move(built);
        m_Seen.insert(seen.begin(), seen.end());
    }

private:
    static bool IsWarship(const cShip& ship)
    {
        return ship.GetClassID() == cShip::StaticClassID() && ship.Type().m_AttackCapable && !ship.IsMineBase() &&
               !ship.IsMilitaryBase() && !ship.IsProbe() && !ship.IsMineDeployer() && !ship.IsWreckageBase() &&
               !ship.IsPopulationTransporter() && !ship.Type().m_Colonization && !ship.Type().m_RepairBase;
    }

    /// The name of the ship's type definition: its file's name without folder and extension.
    static std::string Design(const cShip& ship)
    {
        std::string path = ship.Type().GetName().c_str();
        std::ranges::replace(path, '\\', '/');
        std::string name = std::filesystem::path(path).stem().string();
        std::erase(name, ' ');
        return name;
    }

    static std::vector<std::string> PlayingNow()
    {
        std::vector<std::string> playing;
        for (const cEmpire& empire : AllProducts<cEmpire>())
            if (Plays(empire))
                playing.emplace_back(empire.GetStringID().c_str());
        return playing;
    }

    std::set<int> m_Seen;
    tBuilt m_Built;
    std::vector<std::string> m_Playing; ///< At the last look.
};

/// The first empire that the last victory check marked a winner.
CString Winner()
{
    for (const cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsRealEmpire() && empire.GetStatistics().m_Winner)
            return empire.GetStringID();
    return "none";
}

/// The transfer between two missions as a player who takes what comes first: the first groups and heroes up to the
/// limits, then the end. Prints the next mission's name.
void TakeFirstIntoNextMission()
{
    cGameDataHolder& holder = cGameDataHolder::Get();
    for (const int kind : {cGameDataHolder::TRANSFER_SQUAD, cGameDataHolder::TRANSFER_HERO})
        for (int entry = 0; entry < holder.CountTransferEntries(kind); ++entry)
            holder.ToggleTransferEntry(kind, entry);
    holder.ScheduleTransferEnd();
    // A next mission that its load refused has left no world.
    if (cWorld::GetIfExists())
        std::printf("level %s\n", holder.m_LevelName.c_str());
}

/// The null interface, which also reads the winner marks, the planets and the state's hash when a level's result is
/// shown: a loaded network game goes on as a single game, whose defeat closes the level within the same step, before
/// the loop could read them.
class cRefereeUI : public cNullGameUI, public cRoot
{
public:
    ~cRefereeUI() override { GameTimerServer().RemoveAll(this); }

    void SetResultText(eGameResultKind kind, const CString& text, eGameScreen beneath,
                       cGameUIAnswerCallback callback) override
    {
        if (!m_Ending)
        {
            const int second = (m_EarlierMissionsMs + GameTimerServer().m_Time) / 1000;
            m_PlanetWatch.Look(second);
            if (m_WatchBattles)
                m_BattleWatch.Look(second);
            m_Ending = cEnding{Winner(), StateHash()};
            m_LastMissionWon = kind == GAME_RESULT_SINGLE_VICTORY || kind == GAME_RESULT_MULTI_VICTORY;
            m_WonMissionLeadsOn = m_LastMissionWon && cGameDataHolder::Get().HasNextLevel();
            if (m_Campaign)
                std::printf("mission t=%d winner=%s\n", second, m_Ending->m_Winner.c_str());
        }
        cNullGameUI::SetResultText(kind, text, beneath, std::move(callback));
    }

    /// What the player would read above the star map; in a campaign, such as why the next mission did not start.
    void AddSystemMessage(const CString& text, uint32_t, const CString&) override
    {
        if (m_Campaign)
            std::printf("line %s\n", text.c_str());
        m_LastLine = text;
    }
    /// The last of those lines: once the game has gone back to the menu, why.
    const CString& GetLastLine() const { return m_LastLine; }

    cPlanetWatch& GetPlanetWatch() { return m_PlanetWatch; }
    /// The battle watch, which also hears of the planets that the step in which the result comes hands over.
    cBattleWatch& WatchBattles()
    {
        m_WatchBattles = true;
        return m_BattleWatch;
    }

    /// The winner and hash when the first result came, or as the world stands now.
    CString GetWinner() const { return m_Ending ? m_Ending->m_Winner : Winner(); }
    uint64_t GetHash() const { return m_Ending ? m_Ending->m_Hash : StateHash(); }

    /// In a campaign the transfer between two missions comes at once, in the exit check that asks for it, as
    /// every machine would run it there; the next mission's result is another. A mission counts up to its result:
    /// the exit check that closes it runs on the real-time clock, and how far the won level ran on until then
    /// depends on how the time was cut into steps.
    void RequestScreen(eGameScreen screen) override
    {
        cNullGameUI::RequestScreen(screen);
        if (!m_Campaign)
            return;
        if (screen == GAME_SCREEN_START && !m_CampaignOver)
        {
            // The end line tells how the last mission ended.
            m_CampaignOver = true;
            m_EarlierMissionsMs += ClosingLevelMs();
        }
        if (screen != GAME_SCREEN_TRANSFER)
            return;
        CountClosingLevel();
        m_MissionCounted = true;
        TakeFirstIntoNextMission();
    }

    /// Called whenever a level has been built. Every level begins on a clock of its own, one that its script starts
    /// again too, so the time of the level it replaces is counted here and the reports' seconds run on; a mission
    /// that the transfer closed was counted there. A won mission of a campaign is won again at --win-at's second.
    void LevelBuilt()
    {
        if (m_LevelStarted && !m_MissionCounted)
            CountClosingLevel();
        m_LevelStarted = true;
        m_MissionCounted = false;
        m_WonAtSecond = false;
        m_WonMissionLeadsOn = false;
        GameTimerServer().RemoveAll(this);
        // First in its channel, where a run that goes on from a save puts it too, behind none of the level's ticks.
        if (m_WinAt)
            GameTimerServer().Add(MakeCallback<&cRefereeUI::WinAtItsSecond>(this), CHANNEL_GAME_1HZ,
                                  TIMER_FLAG_INSERT_FIRST);
    }

    /// Whether the campaign has gone back to the start screen, and how its last mission ended; its seconds then stand
    /// at m_EarlierMissionsMs.
    bool IsCampaignOver() const { return m_CampaignOver; }
    bool WasLastMissionWon() const { return m_LastMissionWon; }
    /// Whether the campaign went back to the menu after a won mission that leads to another, which did not start.
    bool WasNextMissionRefused() const { return m_LastMissionWon && m_WonMissionLeadsOn; }

    bool m_Campaign = false;
    std::optional<int> m_WinAt;  ///< The second of each mission at which it is won, if any.
    int m_EarlierMissionsMs = 0; ///< The game time of the levels played before the running one; each starts at 0.

private:
    struct cEnding
    {
        CString m_Winner;
        uint64_t m_Hash = 0;
    };

    /// The closing level counts up to the tick that asked for its end: the exit check that acts on it comes later,
    /// on the real-time clock or the game's, after a part of a step that depends on how the time was cut.
    void CountClosingLevel()
    {
        m_EarlierMissionsMs += ClosingLevelMs();
        ClearResults();
        m_Ending.reset();
    }

    static int ClosingLevelMs()
    {
        const cGame& game = cGame::Get();
        return game.m_ExitGameState != cGame::EXIT_NONE ? game.m_ExitGameAskedMs : GameTimerServer().m_Time;
    }

    /// On the world's own second, in game time, so that the win comes at the same tick however the time is cut.
    uint32_t WinAtItsSecond()
    {
        if (!m_WonAtSecond && cWorld::GetIfExists() && GameTimerServer().m_Time >= *m_WinAt * 1000)
        {
            m_WonAtSecond = true;
            cWorld::Get().OnWin("ING_11");
        }
        return TIMER_KEEP;
    }

    std::optional<cEnding> m_Ending;
    cPlanetWatch m_PlanetWatch;
    cBattleWatch m_BattleWatch;
    bool m_WatchBattles = false;
    bool m_LevelStarted = false;   ///< A level has been built before.
    bool m_MissionCounted = false; ///< The transfer has counted the time of the level that is closing.
    bool m_WonAtSecond = false;    ///< The running mission has been won at --win-at's second.
    bool m_CampaignOver = false;
    bool m_LastMissionWon = false;
    bool m_WonMissionLeadsOn = false; ///< The last mission was won and names a next one, which has not started yet.
    CString m_LastLine;
};

/// Ships between two jump nodes: every node's arriving ships.
int ShipsInTransit()
{
    int count = 0;
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        count += static_cast<int>(node.m_ArrivingShips.size());
    return count;
}

bool IsArrivingAnywhere(const cShip& ship)
{
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (std::ranges::find(node.m_ArrivingShips, &ship) != node.m_ArrivingShips.end())
            return true;
    return false;
}

bool IsHeld(const cGroup& group)
{
    for (const cGroup& held : AllProducts<cGroup>())
        if (&held == &group)
            return true;
    return false;
}

/// Why a live ship is out of the lists that the defeat test and the jumps walk, or nothing.
const char* StrayCause(const cShip& ship, int hyperspace)
{
    const cGroup* group = ship.GetGroup();
    if (group && !IsHeld(*group))
        return "its group is no longer held";
    if (group && std::ranges::find(group->GetMembers(), &ship) == group->GetMembers().end())
        return "out of its group's members";
    if (group && std::ranges::none_of(cSolarSystemGroups::Of(group->GetSolarSystemID()).GetEntries(),
                                      [&](const cSolarSystemGroups::cEntry& entry) { return entry.m_Group == group; }))
        return "its group is out of its solar system's list, where the pointer and the weapons look for it";
    const cEmpire* owner = group ? group->GetOwner() : nullptr;
    if (group && owner && owner->IsComputerPlayer() && !group->GetAI())
        return "its computer player has no record of its group";
    if (ship.GetSolarSystemID() == hyperspace && !IsArrivingAnywhere(ship))
        return "in hyperspace with no jump node to bring it out";
    return nullptr;
}

void ReportStrayShips()
{
    int hyperspace = -1;
    for (const cSolarSystem& system : ProductsNamed<cSolarSystem>("HyperSpace"))
        hyperspace = system.GetSolarSystemID();
    for (const cShip& ship : AllProducts<cShip>())
        if (ship.IsAlive())
            if (const char* cause = StrayCause(ship, hyperspace))
                std::printf("stray %s: %s\n", ship.GetStringID().c_str(), cause);
}

/// The special ships' acts of this run, with those that the run it goes on from had counted.
using tActs = std::array<int64_t, cSpecialActs::ACT_COUNT>;

/// What the reports of a run have counted, which a run that goes on from its save in another process counts on from,
/// and the game's state as it was saved, which that run's loaded game must match.
struct sResumeState
{
    int m_EarlierMissionsMs = 0;
    tActs m_Acts{};
    tBuilt m_Built;
    std::set<int> m_SeenShips;
    std::vector<std::byte> m_SavedState;
};

void WriteResumeState(const std::filesystem::path& path, const sResumeState& state)
{
    std::ofstream file(path, std::ios::binary);
    file << "earlier\t" << state.m_EarlierMissionsMs << "\nacts";
    for (const int64_t count : state.m_Acts)
        file << '\t' << count;
    file << '\n';
    for (const auto& [empire, designs] : state.m_Built)
        for (const auto& [design, number] : designs)
            file << "built\t" << empire << '\t' << design << '\t' << number << '\n';
    file << "seen";
    for (const int ship : state.m_SeenShips)
        file << '\t' << ship;
    file << "\nstate\t";
    constexpr const char* DIGITS = "0123456789abcdef";
    for (const std::byte value : state.m_SavedState)
        file << DIGITS[std::to_integer<unsigned>(value) >> 4] << DIGITS[std::to_integer<unsigned>(value) & 0xF];
    file << '\n';
    if (!file.flush())
        throw std::runtime_error("Cannot write " + path.string());
}

/// The whole text as a number of at least `least`, in that base; nothing else.
template <class T> std::optional<T> WholeNumber(std::string_view text, T least, int base = 10)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < least)
        return std::nullopt;
    return value;
}

sResumeState ReadResumeState(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::invalid_argument("Cannot read " + path.string());
    sResumeState state;
    for (std::string line; std::getline(file, line);)
    {
        const auto fault = [&] { return std::invalid_argument(path.string() + " holds no state of a run: " + line); };
        const auto number = [&]<class T>(std::string_view text, T least, int base = 10) {
            const std::optional<T> value = WholeNumber<T>(text, least, base);
            if (!value)
                throw fault();
            return *value;
        };
        std::vector<std::string> fields;
        for (std::istringstream words(line); std::getline(words, fields.emplace_back(), '\t');)
            ;
        fields.pop_back();
        if (fields.size() == 2 && fields[0] == "earlier")
            state.m_EarlierMissionsMs = number(fields[1], 0);
        else if (fields.size() == state.m_Acts.size() + 1 && fields[0] == "acts")
            for (size_t act = 0; act < state.m_Acts.size(); ++act)
                state.m_Acts[act] = number(fields[act + 1], int64_t{0});
        else if (fields.size() == 4 && fields[0] == "built")
            state.m_Built[fields[1]][fields[2]] = number(fields[3], 0);
        else if (!fields.empty() && fields[0] == "seen")
            for (size_t ship = 1; ship < fields.size(); ++ship)
                state.m_SeenShips.insert(number(fields[ship], std::numeric_limits<int>::min()));
        else if (fields.size() == 2 && fields[0] == "state" && fields[1].size() % 2 == 0)
            for (size_t at = 0; at < fields[1].size(); at += 2)
                state.m_SavedState.push_back(
                    static_cast<std::byte>(number(std::string_view(fields[1]).substr(at, 2), 0, 16)));
        else
            throw fault();
    }
    if (!cDesyncState::IsWellFormed(state.m_SavedState))
        throw std::invalid_argument(path.string() + " holds no state of a game");
    return state;
}

/// The status that a run of the program ended with, or 128 and the signal that ended it.
int RunToItsEnd(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ))
        throw std::system_error(error, std::generic_category(), "Cannot start " + arguments[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "Cannot wait for " + arguments[0]);
    constexpr int SIGNAL_STATUS_BASE = 128;
    return WIFEXITED(status) ? WEXITSTATUS(status) : SIGNAL_STATUS_BASE + WTERMSIG(status);
}

/// The program itself, to start again.
std::filesystem::path thisProgram;

/// The file that the save's check hands to the run that goes on from it, in a folder of its own, and by which that run
/// names it.
constexpr const char* CHECKED_SAVE = "check.dat";

/// A folder of this run's own in the system's temporary one, which nobody else can have made or reach, removed with
/// what it holds when it goes, also when the run that it serves could not start.
class cPrivateFolder
{
public:
    cPrivateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "headless-check-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "Cannot make a folder for the save's check");
        m_Path = pattern;
    }
    ~cPrivateFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }

    cPrivateFolder(const cPrivateFolder&) = delete;
    cPrivateFolder& operator=(const cPrivateFolder&) = delete;

    const std::filesystem::path& GetPath() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

/// Saves the running game to a file and plays it on from there in a new run of this program, as a player's next
/// start would load it: nothing that this process holds beside the save reaches the loaded game, so what the save
/// does not carry shows. That run compares the loaded state with the saved one, prints "save ok" or what differs,
/// and makes the rest of the reports. Returns its status. The options already acted on are not given again.
int CheckSaveInNewRun(const sOptions& options, const sResumeState& counted, bool saved, bool dumped)
{
    const cPrivateFolder folder;
    const std::filesystem::path save = folder.GetPath() / CHECKED_SAVE;
    const std::filesystem::path state = folder.GetPath() / "check.state";
    cGame::Get().SaveGame(CString(save.string()));
    WriteResumeState(state, counted);

    // The game is loaded as the one that runs here is played, whatever the options asked of a level that has none.
    std::vector<std::string> arguments{thisProgram.string(),
                                       "--load",
                                       save.string(),
                                       "--resume",
                                       state.string(),
                                       "--single-player",
                                       std::to_string(cGame::Get().m_SinglePlayer)};
    for (const std::vector<std::string>& option : options.m_PassedOn)
    {
        if ((saved && option[0] == "--save-at") || (dumped && option[0] == "--dump") || option[0] == "--single-player")
            continue;
        // A file of --save-at is given as the caller's directory found it.
        arguments.insert(arguments.end(), option.begin(), option.begin() + std::min<size_t>(option.size(), 2));
        if (option[0] == "--save-at")
            arguments.back() = option[2];
    }
    std::fflush(stdout);
    return RunToItsEnd(arguments);
}

/// In the run that goes on from a save check: how the loaded game stands beside the saved one.
void CompareWithSaved(std::span<const std::byte> saved)
{
    const std::vector<std::byte> loaded = cDesyncState::Build();
    ReportStrayShips();
    CString report;
    if (cDesyncState::Compare(loaded, saved, report))
        std::printf("save ok\n");
    else
        std::printf("%s", report.c_str());
}

/// The hash of what the product saves, pointers and subscriptions included, with names numbered afresh.
uint64_t SavedHash(const cProduct& product)
{
    cNameRegistry names;
    MemberNameRegistry = &names;
    cByteWriter writer;
    product.SaveMembers(writer);
    MemberNameRegistry = nullptr;
    return cDesyncState::Hash(writer.GetBytes());
}

/// Every random channel, then every product in the holder's order with its class, identifier, checksum and members.
void DumpState(int second)
{
    std::printf("dump t=%d\n", second);
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        std::printf("channel %d state=%d\n", channel, RandomGetState(channel));
    for (auto walk = cProductHolder::iterator::Begin(ROOT_CLASS_ID); const cProduct* product = walk.Current();
         walk.Next())
    {
        std::printf("product class=%d id=%d checksum=%08x saved=%s\n%s", product->GetClassID(), product->GetID(),
                    product->ComputeChecksum(), HashText(SavedHash(*product)).c_str(), product->DumpMembers().c_str());
    }
    std::printf("dump end\n");
}

tActs CountedActs(const tActs& before)
{
    tActs acts = before;
    for (int act = 0; act < cSpecialActs::ACT_COUNT; ++act)
        acts[static_cast<size_t>(act)] += cSpecialActs::Get().GetCount(static_cast<cSpecialActs::eAct>(act));
    return acts;
}

/// "kinds" and what the special ships did, by act: civilians' trips, traders' paid stops, diplomats' missions and so
/// on, with those of the run that this one goes on from.
void ReportSpecialActs(const tActs& acts)
{
    std::string line = "kinds";
    for (int act = 0; act < cSpecialActs::ACT_COUNT; ++act)
    {
        const auto kind = static_cast<cSpecialActs::eAct>(act);
        line += ' ';
        line += cSpecialActs::Name(kind);
        line += '=';
        line += std::to_string(acts[static_cast<size_t>(act)]);
    }
    std::printf("%s\n", line.c_str());
}

/// The computer leads every empire that fights, as at the start of a network game.
void HandEmpiresToComputer()
{
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsRealEmpire() && !empire.m_RandomEmpire)
            empire.SetEmpireState(EMPIRE_STATE_COMPUTER);
}

/// The team that the level gives an empire, or one of the empire's own.
int TeamOf(const cMPLevelInfo& level, int empire)
{
    const int fixed = static_cast<size_t>(empire) < level.m_Empires.size() ? level.m_Empires[empire].m_Team : -1;
    return fixed >= 0 ? fixed : empire;
}

cKp5ClientInfo& Seat(cSessionSettings& settings, const CString& name, int client, int empire, int team)
{
    cKp5ClientInfo& seat = settings.m_Players.emplace_back();
    seat.m_szName = name;
    seat.m_nClientID = client;
    seat.m_nEmpire = empire;
    seat.m_nTeam = team;
    return seat;
}

/// The setup of a skirmish as the setup screen makes it: the players on the first empires, this machine's on the
/// first, the computer players on the next ones, each with the team that the level gives its empire or one of its
/// own. It is played as a network session, whose steps do not depend on the frame rate as a single player's
/// smoother ones do, unless --single-player 1 plays it as the setup screen's skirmish, a single player's game.
cSessionSettings SkirmishSettings(const CString& level, const sOptions& options)
{
    cSessionSettings settings;
    settings.m_LevelFile = level;
    settings.m_SinglePlayer = options.m_SinglePlayer ? 1 : 0;
    // Read as the start reads it, which refuses a cut file.
    const cRefusingDataFaults refusingFaults;
    const cMPLevelInfo info = cLevelCatalogue::ReadLevel(cInfAnalyzer(level).GetRootSection(), level);
    cKp5ClientInfo& host = settings.m_Host;
    host.m_bHost = true;
    host.m_nSeed = options.m_Seed;
    cPlayers::SetLevelFromCatalogue(host, info.GetChoice());
    host.m_nAILevel = options.m_Difficulty;

    const int players = std::clamp(options.m_Players, 1, std::max(info.m_EmpireCount, 1));
    for (int client = 0; client < players; ++client)
        Seat(settings, "Player" + ToString(client + 1), client, client, TeamOf(info, client));
    const int free = std::min(info.m_EmpireCount - players, static_cast<int>(cKp5ClientInfo::MAX_AI_PLAYERS));
    const int seatable = info.m_AINumber >= 0 ? info.m_AINumber : info.m_EmpireCount - players;
    host.m_nAIPlayerCount = std::clamp(options.m_ComputerPlayers.value_or(seatable), 0, std::max(free, 0));
    for (int k = 0; k < host.m_nAIPlayerCount; ++k)
    {
        const cKp5ClientInfo& computer =
            Seat(settings, "Computer" + ToString(k + 1), -1 - k, players + k, TeamOf(info, players + k));
        host.m_anAIEmpire[static_cast<size_t>(k)] = computer.m_nEmpire;
        host.m_anAITeam[static_cast<size_t>(k)] = computer.m_nTeam;
    }
    if (options.m_Money)
        settings.m_StartingMoneyTexts = {CString(*options.m_Money)};
    if (options.m_ResearchLimit)
        settings.m_ResearchLimitTexts = {CString(*options.m_ResearchLimit)};
    return settings;
}

/// The caller's choice; else the folder of this program where the game's data lies beside it, as in dist/ or a copy
/// of it; else the build's dist/, for the program in the build's folder of test programs.
std::filesystem::path ProgramDirectory()
{
    if (const char* configured = std::getenv("BRELLOMONT_DIR"); configured && *configured)
        return configured;
    const std::filesystem::path own = Os::ExecutableDirectory();
    return std::filesystem::is_directory(own / "game_inf") ? own : Testing::DistDirectory();
}

/// The computer leads the players' empires too: nobody sits at this screen.
/// The players' empires go to the computer, with the difficulty factors of its level ownLevel when one is given.
void HandPlayersToComputer(std::optional<int> ownLevel)
{
    int& level = cGameDataHolder::Get().m_Difficulty;
    const int gameLevel = level;
    level = ownLevel.value_or(gameLevel);
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsHumanPlayer())
            empire.SetEmpireState(EMPIRE_STATE_COMPUTER);
    level = gameLevel;
}

/// What the run does to every level that the game builds, also when a script starts one again: counts the one it
/// replaces and, unless a skirmish's setup leads the empires, hands those that fight to the computer.
std::function<void()> LevelHook(cRefereeUI& referee, bool handToComputer)
{
    return [&referee, handToComputer] {
        referee.LevelBuilt();
        if (handToComputer)
            HandEmpiresToComputer();
    };
}

int Play(const sOptions& options)
{
    // The file index starts from the program directory.
    const std::filesystem::path programDirectory = ProgramDirectory();
    setenv("BRELLOMONT_DIR", programDirectory.c_str(), 1);
    std::filesystem::current_path(programDirectory);
    // The logs that inf/program.inf switches on, as in the game; read once the program directory is known, since the
    // first file asked for fixes where the resolver looks.
    LoadLogSettings();
    // As the game does at its start, so that what a modder reads is this run's. The run that checks a save plays on
    // in the same logs.
    if (options.m_ResumeFile.empty())
        ClearLogs();
    const CString level =
        options.m_Level.empty() ? CString() : LevelName(options.m_Level, std::filesystem::current_path());

    if (options.m_Session.IsSession())
        return PlaySession(options.m_Session, {level, options.m_Seconds, options.m_Every, options.m_Seed});

    cManualClock clock;
    cNullGraphics graphics;
    // The game may outlive this call when it throws: it then talks to the null interface again.
    struct cCurrentUI
    {
        explicit cCurrentUI(cGameUI& ui) { SetGameUI(&ui); }
        ~cCurrentUI() { SetGameUI(nullptr); }
    };
    cRefereeUI referee;
    const cCurrentUI current(referee);
    StartSimulation();

    cGame& game = cGame::Get();
    const std::optional<sResumeState> resumed =
        options.m_ResumeFile.empty() ? std::nullopt : std::optional(ReadResumeState(options.m_ResumeFile));
    if (!options.m_LoadFile.empty())
    {
        // Played on as the unbroken game was: as a network game without a session, or with --single-player 1 as a
        // single player's game, whose game time runs on from the saved second. A save sets the game-time clock as it
        // stood; for an older one, which holds none, the world's count of its ticks, one a second from 0, gives the
        // second: the server runs idle up to it, so that its channels stand as they stood.
        const int singlePlayer = options.m_SinglePlayer ? 1 : 0;
        try
        {
            game.LoadGame(CString(options.m_LoadFile), singlePlayer);
            const int savedMs = (game.GetWorld()->m_TimeFrame - 1) * 1000;
            game.ExitGameStart();
            game.Unfreeze();
            while (GameTimerServer().m_Time < savedMs)
            {
                clock.Advance(std::chrono::milliseconds(options.m_StepMs));
                GameTimerServer().Refresh();
            }
            game.LoadGame(CString(options.m_LoadFile), singlePlayer);
        }
        catch (const std::exception& error)
        {
            std::string cause = error.what();
            std::ranges::replace(cause, '\n', ' ');
            // The save of a check is named without the temporary folder that it lies in, which is no file of the
            // caller's.
            const std::string shown = options.m_ResumeFile.empty() ? options.m_LoadFile : CHECKED_SAVE;
            for (size_t at = 0; (at = cause.find(options.m_LoadFile, at)) != std::string::npos; at += shown.size())
                cause.replace(at, options.m_LoadFile.size(), shown);
            std::printf("refused %s: %s\n", shown.c_str(), cause.c_str());
            return EXIT_REFUSED_SAVE;
        }
        // The levels that the loaded game builds, as its script starts its level again or a campaign goes on, are
        // the run's as they were the saving run's.
        referee.m_Campaign = options.m_Campaign;
        referee.m_WinAt = options.m_WinAt;
        if (resumed)
            referee.m_EarlierMissionsMs = resumed->m_EarlierMissionsMs;
        game.m_OnLevelBuilt =
            LevelHook(referee, !cLevelCatalogue::IsMultiplayerLevelFile(game.GetWorld()->m_ScenarioFileName));
        referee.LevelBuilt();
        if (resumed)
            CompareWithSaved(resumed->m_SavedState);
    }
    else if (options.m_Campaign)
    {
        referee.m_Campaign = true;
        referee.m_WinAt = options.m_WinAt;
        // A campaign is a single player's, whose missions the computer plays on every side here; it ticks as a
        // network game does, whatever the step, unless --single-player 1 plays it as the game does.
        RandomSeed(options.m_Seed);
        cGameDataHolder::Get().Reset();
        game.m_OnLevelBuilt = LevelHook(referee, true);
        game.StartLevel(level, cWorld::GAME_MODE_CAMPAIGN, options.m_SinglePlayer ? 1 : 0, options.m_Difficulty, "");
        game.StartWorld();
        game.StartPlay();
    }
    else if (cLevelCatalogue::IsMultiplayerLevelFile(level))
    {
        game.m_OnLevelBuilt = LevelHook(referee, false);
        StartSession(SkirmishSettings(level, options));
        if (!options.m_Idle)
            HandPlayersToComputer(options.m_OwnLevel);
    }
    else
    {
        RandomSeed(options.m_Seed);
        game.m_OnLevelBuilt = LevelHook(referee, true);
        game.StartLevel(level, cWorld::GAME_MODE_MULTI, options.m_SinglePlayer ? 1 : 0, 0, "");
        game.StartWorld();
        game.StartPlay();
    }

    const std::chrono::milliseconds step(options.m_StepMs);
    const int endMs = options.m_Seconds * 1000;
    // A loaded game goes on from its own second, with the reports that the unbroken game made after it.
    int seconds = (referee.m_EarlierMissionsMs + GameTimerServer().m_Time) / 1000;
    int nextReport = (seconds / options.m_Every + 1) * options.m_Every;
    constexpr int SECONDS_A_MINUTE = 60;
    int nextMinute = (seconds / SECONDS_A_MINUTE + 1) * SECONDS_A_MINUTE;
    bool saveChecked = false;
    bool saved = false;
    bool dumped = false;
    int frames = 0;
    // A game that a script froze for good waits for game time that never comes.
    constexpr std::chrono::milliseconds LONGEST_STANDSTILL(60'000);
    std::chrono::milliseconds standstill(0);
    int lastTime = referee.m_EarlierMissionsMs + GameTimerServer().m_Time;
    // No run plays longer than that, whatever its levels' clocks say: one whose count of them went wrong ends too.
    const std::chrono::milliseconds longestPlay = std::chrono::milliseconds(endMs) + LONGEST_STANDSTILL;
    std::chrono::milliseconds played(0);
    cBuildWatch builds;
    builds.Look(false);
    if (resumed)
        builds.GoOnFrom(resumed->m_Built, resumed->m_SeenShips);
    const tActs actsBefore = resumed ? resumed->m_Acts : tActs{};
    if (game.GetWorld() && !options.m_LoadFile.empty())
        referee.GetPlanetWatch().Look(seconds);
    if (options.m_Battles)
        referee.WatchBattles().Look(seconds);
    // What falls due at a second: the save's check, which hands the rest of the run to a new one, the save, the dump.
    const auto actAtThisSecond = [&]() -> std::optional<int> {
        if (options.m_CheckSave && !saveChecked && seconds >= *options.m_CheckSave)
        {
            saveChecked = true;
            return CheckSaveInNewRun(options,
                                     {referee.m_EarlierMissionsMs, CountedActs(actsBefore), builds.GetBuilt(),
                                      builds.GetSeen(), cDesyncState::Build()},
                                     saved, dumped);
        }
        if (options.m_SaveAt && !saved && seconds >= *options.m_SaveAt)
        {
            saved = true;
            game.SaveGame(CString(options.m_SaveFile));
            std::printf("saved %s\n", options.m_SaveFile.c_str());
        }
        if (options.m_Dump && !dumped && seconds >= *options.m_Dump)
        {
            dumped = true;
            DumpState(seconds);
        }
        return std::nullopt;
    };
    // A loaded game acts at once on what fell due at its second, as the saving run did right after the save.
    if (!options.m_LoadFile.empty() && game.GetWorld())
        if (const std::optional<int> status = actAtThisSecond())
        {
            game.ExitGameStart();
            return *status;
        }
    while (game.GetWorld() && (options.m_Campaign || referee.GetResults().empty()))
    {
        clock.Advance(step);
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
        MPTimerServer().Refresh();
        if (options.m_Campaign && !game.GetWorld())
            break;
        played += step;
        if (played > longestPlay)
            break;

        if (options.m_DrawEvery > 0 && ++frames % options.m_DrawEvery == 0)
            cBulletEntity::RefreshAllGfx(-1);
        const int time = referee.m_EarlierMissionsMs + GameTimerServer().m_Time;
        standstill = time == lastTime ? standstill + step : std::chrono::milliseconds(0);
        lastTime = time;
        if (standstill >= LONGEST_STANDSTILL)
            break;
        if (time / 1000 != seconds && game.GetWorld() && referee.GetResults().empty())
        {
            referee.GetPlanetWatch().Look(time / 1000);
            builds.Look(true);
            if (options.m_Battles)
                referee.WatchBattles().Look(time / 1000);
            if (const int transit = options.m_Transits ? ShipsInTransit() : 0)
                std::printf("t=%d in transit=%d\n", time / 1000, transit);
        }
        seconds = time / 1000;
        // The level's result ends the reports: a loaded network game goes on as a single game, whose end closes the
        // level within the step, so that what stands afterwards is no longer the game.
        if (!referee.GetResults().empty() && !options.m_Campaign)
            break;
        if (seconds >= nextMinute)
        {
            ReportEmpires(nextMinute / SECONDS_A_MINUTE);
            nextMinute += SECONDS_A_MINUTE;
        }
        if (seconds >= nextReport)
        {
            std::printf("t=%d hash=%s entities=%d\n", nextReport, HashText(StateHash()).c_str(), CountEntities());
            nextReport += options.m_Every;
        }
        if (const std::optional<int> status = actAtThisSecond())
        {
            game.ExitGameStart();
            return *status;
        }
        if (time >= endMs)
            break;
    }
    const bool nextMissionRefused = referee.IsCampaignOver() && referee.WasNextMissionRefused();
    // Outside a campaign the game goes back to the menu before a result only when a level that play moved on to was
    // refused.
    const bool levelRefused = !options.m_Campaign && !game.GetWorld() && referee.GetResults().empty();
    if (levelRefused)
        std::printf("line %s\n", referee.GetLastLine().c_str());
    if (referee.IsCampaignOver())
    {
        seconds = referee.m_EarlierMissionsMs / 1000;
        std::printf("campaign %s\n", nextMissionRefused ? "broken" : referee.WasLastMissionWon() ? "over" : "lost");
    }
    std::printf("end t=%d winner=%s hash=%s\n", seconds, referee.GetWinner().c_str(),
                HashText(referee.GetHash()).c_str());
    ReportSpecialActs(CountedActs(actsBefore));
    builds.Report();
    game.ExitGameStart();
    return nextMissionRefused || levelRefused ? EXIT_LEVEL_NOT_STARTED : EXIT_SUCCESS;
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        if (AsksForHelp(argc, argv))
        {
            std::printf("%s\n%s\n", USAGE, OPTIONS);
            return EXIT_SUCCESS;
        }
        const sOptions options = ParseOptions(argc, argv);
        thisProgram = Os::ExecutableDirectory() / std::filesystem::path(argv[0]).filename();
        setenv("BRELLOMONT_NO_DIALOGS", "1", 1);
        AtExitInstall();
        const int status = Play(options);
        // The level goes while the type definitions that its entities name are still there.
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
        AtExitRun();
        return status;
    }
    catch (const std::exception& error)
    {
        std::string cause = error.what();
        std::ranges::replace(cause, '\n', ' ');
        std::fprintf(stderr, "HeadlessGame: %s\n", cause.c_str());
        return EXIT_FAILURE;
    }
}
