#include "fuzz/Support/Fuzzer.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GameLogic/Support/FuzzedGame.h"

// An input is a list of levels, as the network game's and the skirmish's lists hold them: a level folder a line, a
// separator line, the empty line that ends it. The catalogue is built from it as both lists, over the starter levels.

namespace
{
constexpr const char* MULTIPLAYER_LIST = "game_inf/Levels/multi_levels.lst";
constexpr const char* SKIRMISH_LIST = "game_inf/Levels/skirmish_levels.lst";
} // namespace

std::vector<std::string> MakeSeeds()
{
    Testing::StartFuzzedGame();
    return {Testing::ReadFile(MULTIPLAYER_LIST), Testing::ReadFile(SKIRMISH_LIST)};
}

void Fuzz(std::string_view input)
{
    Testing::StartFuzzedGame();
    Testing::WriteFile(MULTIPLAYER_LIST, input);
    Testing::WriteFile(SKIRMISH_LIST, input);
    cLevelCatalogue::Destroy();
    cLevelCatalogue::Get();
}
