#include "fuzz/Support/Fuzzer.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GameLogic/Support/FuzzedGame.h"

// An input is the solar-system file that a skirmish map's level.inf includes, with the entities, planets and jump
// nodes of the system. The map is started with it and played for a moment.

std::vector<std::string> MakeSeeds()
{
    Testing::StartFuzzedGame();
    return {Testing::ReadFile("game_inf/Levels/Tarrow/Tarrow.inf")};
}

void Fuzz(std::string_view input)
{
    Testing::StartFuzzedGame();
    Testing::PlayLevelWith("Tarrow", "Tarrow.inf", input);
}
