#include "tests/game/GameLogic/Support/FuzzedGame.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/LogFile.h"
#include "COMMON/System/Random.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/FatalError.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <zlib.h>

namespace
{
constexpr int STEP_MS = 50;
/// How long a fuzzed level is played: long enough for every object to tick once.
constexpr int PLAYED_MS = 2'000;

struct cFuzzedGame
{
    cManualClock m_Clock;
    cNullGraphics m_Graphics;
};

std::unique_ptr<cFuzzedGame>& Game()
{
    static std::unique_ptr<cFuzzedGame> game;
    return game;
}
} // namespace

namespace Testing
{
void StartFuzzedGame()
{
    if (Game())
        return;
    const char* configured = std::getenv("BRELLOMONT_FUZZ_CONTENT");
    UseStarterContent(configured && *configured ? std::filesystem::path(configured) : DistDirectory());
    Game() = std::make_unique<cFuzzedGame>();
    // A level file that does not parse ends the program with an error box, as the game's data may: a refusal.
    cLogFile::SetFatalHandler([](const CString& message) { throw cFatalError(message.Str()); });
    StartSimulation();
    cGame::Get();
}

void PlayLevel(const CString& levelFile, int milliseconds)
{
    RandomSeed(1);
    cGame::Get().StartLevel(levelFile, 2, 1, 0, "");
    cGame::Get().StartPlay();
    PlayOn(milliseconds);
}

void PlayLevelWith(const std::string& level, const std::string& file, std::string_view content)
{
    namespace fs = std::filesystem;
    const fs::path folder = "game_inf/Levels/Fuzzed";
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path("game_inf/Levels") / level))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    WriteFile(folder / file, content);
    try
    {
        PlayLevel((folder / "level.inf").c_str(), PLAYED_MS);
    }
    catch (const std::exception&)
    {
        EndLevel();
        throw;
    }
    EndLevel();
}

void PlayOn(int milliseconds)
{
    for (int ms = 0; ms < milliseconds && cGame::Get().GetWorld(); ms += STEP_MS)
    {
        Game()->m_Clock.Advance(std::chrono::milliseconds(STEP_MS));
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
    }
}

std::string SaveSequence()
{
    const std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, cGame::Get().GetWorld());
    std::string sequence(cSaveGame::MAX_IMAGE_SIZE, '\0');
    uLongf size = sequence.size();
    const std::span<const std::byte> data = image->GetData();
    if (uncompress(reinterpret_cast<Bytef*>(sequence.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                   data.size()) != Z_OK)
        throw std::runtime_error("A save of the running level does not uncompress");
    sequence.resize(size);
    return sequence;
}

void EndLevel()
{
    if (cGame* game = cGame::GetIfExists())
        game->ExitGameStart();
}
} // namespace Testing
