#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "bench/Support/Figure.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
constexpr int MORE_PLANET_TYPES = 400;
constexpr int SAVED_AT_MS = 10'000;
constexpr int STEP_MS = 20;
constexpr int RUNS = 5;
constexpr const char* SAVE = "Save/planet types.dat";

/// ThreeSystems with that many more planet types, each a copy of its barren one under a name of its own.
std::string WriteLevel()
{
    const std::string name = "game_inf/Levels/ManyPlanetTypes/level.inf";
    std::string level = Testing::ReadFile("game_inf/Levels/ThreeSystems/level.inf");
    const size_t barren = level.find("    [Barren]\n");
    const size_t end = level.find("\n    }\n", barren);
    if (barren == std::string::npos || end == std::string::npos)
        throw std::runtime_error("ThreeSystems no longer has its barren planet type.");
    const std::string type = level.substr(barren, end + 7 - barren);
    std::string more;
    for (int copy = 0; copy < MORE_PLANET_TYPES; ++copy)
        more += "    [Barren" + std::to_string(copy) + "]" + type.substr(std::string_view("    [Barren]").size());
    level.insert(end + 7, more);
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    Testing::WriteFile(name, level);
    return name;
}

void Start(cGame& game, const std::string& level)
{
    RandomSeed(1);
    game.StartLevel(level.c_str(), cWorld::GAME_MODE_MULTI, 1, 0, "");
    game.StartWorld();
    game.StartPlay();
}
} // namespace

/// A load read the level file again for every planet type, once in its check and once as the type started: 11.6 times
/// as long as the level's start, for this level.
FIGURE(ManyPlanetTypesLoad,
       "A save of ThreeSystems with 400 more planet types, loaded, against the level's start: time ratio", AtMost(2))
{
    Testing::UseStarterContent();
    const std::string level = WriteLevel();
    cManualClock clock;
    cNullGraphics graphics;
    StartSimulation();
    cGame& game = cGame::Get();
    Start(game, level);
    for (int ms = 0; ms < SAVED_AT_MS; ms += STEP_MS)
    {
        clock.Advance(std::chrono::milliseconds(STEP_MS));
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
    }
    std::filesystem::create_directories("Save");
    game.SaveGame(SAVE);
    const double ratio = TimeRatio([&] { game.LoadGame(SAVE, 1); }, [&] { Start(game, level); }, RUNS);
    game.ExitGameStart();
    return ratio;
}
