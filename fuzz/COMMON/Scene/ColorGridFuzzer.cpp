#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Scene/Grids/ColorGrid.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/Support/Sandbox.h"

std::vector<std::string> MakeSeeds()
{
    cColorGrid grid;
    grid.Init({3, 2, 2}, {Vec3Zero, {30, 20, 20}});
    grid.Save("seed.grd");
    return {Testing::ReadFile("seed.grd")};
}

void Fuzz(std::string_view input)
{
    cByteReader reader(input, "input.grd");
    cColorGrid grid;
    grid.Read(reader);
    grid.AddSource({5, 5, 5}, ArgbWhite, 12);
    grid.Rebuild();
    grid.Sample({7, -3, 1e9f});
}
