#include "fuzz/Support/Fuzzer.h"
#include "game/MultiPlayer/LevelHandOver.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GameLogic/Support/FuzzedGame.h"

// An input is a level's description, level.inf, beside the solar-system file of the skirmish map that it includes.
// The level is checked as a client checks one received from its host, and started and played for a moment.

std::vector<std::string> MakeSeeds()
{
    Testing::StartFuzzedGame();
    std::vector<std::string> seeds;
    for (const char* level : {"Tarrow", "TestScriptsAF", "TestDuel"})
        seeds.push_back(Testing::ReadFile(std::string("game_inf/Levels/") + level + "/level.inf"));
    return seeds;
}

void Fuzz(std::string_view input)
{
    Testing::StartFuzzedGame();
    // Beside the solar-system file that it includes.
    Testing::WriteFile("game_inf/Levels/Tarrow/received.inf", input);
    LevelHandOver::CheckLevelFile("game_inf/Levels/Tarrow/received.inf");
    Testing::PlayLevelWith("Tarrow", "level.inf", input);
}
