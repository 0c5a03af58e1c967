#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/Script/ScriptArchive.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

using namespace ScriptTexts;

std::vector<std::string> MakeSeeds()
{
    WriteScript("sub.scp", Set("!v", "[1,2,3]") + Say("sub", 0));
    cTestWorld world;
    world.Run(StartTimer("t", 9) + Set("$a", "'text'") + "<CallScript>sub.scp</CallScript><Return/>");
    world.Tick();

    cByteWriter writer;
    cScriptArchive::SaveState(world.Main(), writer);
    return {std::string(AsText(writer.GetBytes()))};
}

void Fuzz(std::string_view input)
{
    cTestWorld world;
    cByteReader reader(input, "save");
    cScriptArchive::LoadState(world.Main(), reader, cScriptArchive::VERSION_WITH_CALLERS);
    world.Tick(2);
}
