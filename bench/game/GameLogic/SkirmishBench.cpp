#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace
{
constexpr int SHIPS_PER_GROUP = 6;
constexpr int FEW_GROUPS = 84;   ///< 504 ships.
constexpr int MANY_GROUPS = 168; ///< 1,008 ships.
constexpr int GAME_SECONDS = 120;
constexpr int STEP_MS = 20;
constexpr int RUNS = 3;

/// The starter duel with its two guards replaced by that many full groups of corvettes, half for each side, drawn up in
/// two blocks that face each other away from the sun, each group sent against the one opposite it.
std::string WriteLevel(int groups)
{
    const std::string name = "game_inf/Levels/Mass" + std::to_string(groups) + "/level.inf";
    std::string level = Testing::ReadFile("game_inf/Levels/TestDuel/level.inf");
    const size_t guards = level.find("            [BlueGuard]");
    const size_t redGuard = level.find("            [RedGuard]", guards);
    const std::string sectionEnd = "\n            }\n";
    const size_t end = level.find(sectionEnd, redGuard);
    if (guards == std::string::npos || redGuard == std::string::npos || end == std::string::npos)
        throw std::runtime_error("The starter duel no longer places its two guard groups.");
    std::string fleets;
    for (int i = 0; i < groups; ++i)
    {
        const bool blue = i % 2 == 0;
        const int rank = i / 2;
        const int x = -9000 + (rank % 14 - 7) * 500;
        const int y = (blue ? -1 : 1) * (1500 + rank / 14 * 500);
        fleets += "            [Fleet" + std::to_string(i) + "]\n            {\n                Base = \"Corvette\"\n" +
                  "                Owner = \"" + (blue ? "Blue" : "Red") +
                  "\"\n                Pos = " + std::to_string(x) + ", " + std::to_string(y) +
                  ", 0\n                TargetEntity = \"Fleet" + std::to_string(blue ? i + 1 : i - 1) +
                  "\"\n                NeededNumberOfShips = " + std::to_string(SHIPS_PER_GROUP) + "\n            }\n";
    }
    level = level.substr(0, guards) + fleets + level.substr(end + sectionEnd.size());
    Testing::WriteFile(name, level);
    return name;
}

/// The level started as the headless game starts a skirmish: the computer leads both sides.
cGame& StartSkirmish(const std::string& level)
{
    StartSimulation();
    cGame& game = cGame::Get();
    RandomSeed(1);
    game.StartLevel(level.c_str(), cWorld::GAME_MODE_MULTI, 0, 0, "");
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsRealEmpire())
            empire.SetEmpireState(EMPIRE_STATE_COMPUTER);
    game.StartWorld();
    game.StartPlay();
    return game;
}

/// Game time in steps of the headless game, until the level ends.
void Play(cManualClock& clock, const cGame& game, int milliseconds)
{
    for (int ms = 0; ms < milliseconds && game.GetWorld(); ms += STEP_MS)
    {
        clock.Advance(std::chrono::milliseconds(STEP_MS));
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
    }
}

/// The wall-clock seconds of the level's first two game minutes.
double SecondsToPlay(const std::string& level)
{
    cManualClock clock;
    cNullGraphics graphics;
    cGame& game = StartSkirmish(level);
    const auto start = std::chrono::steady_clock::now();
    Play(clock, game, GAME_SECONDS * 1000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game.ExitGameStart();
    return seconds;
}

/// What the measure gives of the level a few game seconds in, once its groups have formed, with a folder to save into.
double MeasureFormedSkirmish(const std::string& level, const std::function<double(cGame&)>& measure)
{
    constexpr int FORMING_MS = 5000;
    cManualClock clock;
    cNullGraphics graphics;
    cGame& game = StartSkirmish(level);
    Play(clock, game, FORMING_MS);
    std::filesystem::create_directories("Save");
    const double figure = measure(game);
    game.ExitGameStart();
    return figure;
}

/// The wall-clock seconds of the fastest of several full saves of the formed level, through the writer of the quick
/// save.
double SecondsToSave(const std::string& level)
{
    constexpr int SAVES = 5;
    return MeasureFormedSkirmish(
        level, [](cGame& game) { return BestSeconds([&] { game.SaveGame("Save/bench.dat"); }, SAVES); });
}

/// How long the check that a load makes before it ends the running game takes for a save of the formed level,
/// against merely uncompressing that save, over the running game as a load meets it.
double CheckOverUncompress(cGame& game)
{
    constexpr int CHECKS = 9;
    game.SaveGame("Save/bench.dat");
    const std::string file = Testing::ReadFile("Save/bench.dat");
    const cGameSection image(cSaveGame::MODE_FULL, std::as_bytes(std::span(file)));
    std::string sequence(cSaveGame::MAX_IMAGE_SIZE, '\0');
    const auto uncompressInto = [&] {
        uLongf size = sequence.size();
        if (uncompress(reinterpret_cast<Bytef*>(sequence.data()), &size, reinterpret_cast<const Bytef*>(file.data()),
                       file.size()) != Z_OK)
            throw std::runtime_error("The benchmark's save does not uncompress.");
        return size;
    };
    sequence.resize(uncompressInto());
    return TimeRatio([&] { cSaveGame::Get().Check(image, "Save/bench.dat"); },
                     [&] { benchmark::DoNotOptimize(uncompressInto()); }, CHECKS);
}

double BestOf(const std::string& level)
{
    double best = SecondsToPlay(level);
    for (int run = 1; run < RUNS; ++run)
        best = std::min(best, SecondsToPlay(level));
    return best;
}
/// The best time of the skirmish of 1,008 ships over that of the 504. The two take turns, so that both meet the same
/// load.
double RatioOfManyToFew(double (*seconds)(const std::string& level))
{
    Testing::UseStarterContent();
    const std::string few = WriteLevel(FEW_GROUPS);
    const std::string many = WriteLevel(MANY_GROUPS);
    double bestMany = seconds(many);
    double bestFew = seconds(few);
    for (int run = 1; run < RUNS; ++run)
    {
        bestMany = std::min(bestMany, seconds(many));
        bestFew = std::min(bestFew, seconds(few));
    }
    return bestMany / bestFew;
}
} // namespace

FIGURE(SkirmishOf500ShipsSpeed, "A skirmish of 504 ships fighting: game seconds per second of wall time", AtLeast(100))
{
    Testing::UseStarterContent();
    return GAME_SECONDS / BestOf(WriteLevel(FEW_GROUPS));
}

FIGURE(SkirmishShipsScale, "A skirmish of 1,008 ships and of 504, two game minutes each: time ratio", AtMost(2.5))
{
    return RatioOfManyToFew(SecondsToPlay);
}

/// Not all of a save grows with the ships. Each group's enemy list holds every enemy group of its solar system, and
/// each of its entries a subscription that the enemy's record saves by its callback's name: the 168 groups keep 14,112
/// such pairs against the 84's 3,528, 55 bytes each, so that the groups' records grow 3.3 times. At the highest level
/// the compressor takes about 100 ns a byte of those runs of entries that differ only in an identifier, against 30 for
/// the ships' records, and 3.9 times as long for the larger level; the rest of the image takes 1.9 times as long. The
/// whole image is 2.07 times as large and takes about 2.55 times as long to compress, which is most of the time of a
/// save.
FIGURE(SkirmishSaveScales, "A full save of the skirmish of 1,008 ships and of 504: time ratio", AtMost(2.5))
{
    return RatioOfManyToFew(SecondsToSave);
}

/// Before its script, messages, group sets and world block were read into throwaways too, the check took 1.15 times
/// as long as the uncompressing; it may take a quarter more than that.
FIGURE(SaveCheckCost, "The check before a load of a save of 1,008 ships, against uncompressing it: time ratio",
       AtMost(1.4))
{
    Testing::UseStarterContent();
    return MeasureFormedSkirmish(WriteLevel(MANY_GROUPS), CheckOverUncompress);
}
