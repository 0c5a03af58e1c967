#include "COMMON/Datatypes/Bytes.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "tests/game/GameLogic/Support/FuzzedGame.h"

// An input is a saved game of the game's own classes, as its zlib stream holds it: a sequence of sections, which the
// loader also takes as it stands. The seeds are saves of a skirmish map and of a level that runs mission scripts.

std::vector<std::string> MakeSeeds()
{
    Testing::StartFuzzedGame();
    std::vector<std::string> seeds;
    for (const char* level : {"game_inf/Levels/Tarrow/level.inf", "game_inf/Levels/TestScriptsAF/level.inf"})
    {
        Testing::PlayLevel(level, 30'000);
        seeds.push_back(Testing::SaveSequence());
        Testing::EndLevel();
    }
    return seeds;
}

void Fuzz(std::string_view input)
{
    Testing::StartFuzzedGame();
    try
    {
        cGame::Get().LoadGameImage(cGameSection(cSaveGame::MODE_FULL, AsBytes(input)), 1, "input");
        // What loads must play on.
        cGame::Get().Unfreeze();
        Testing::PlayOn(2'000);
    }
    catch (const std::exception&)
    {
        Testing::EndLevel();
        throw;
    }
    Testing::EndLevel();
}
