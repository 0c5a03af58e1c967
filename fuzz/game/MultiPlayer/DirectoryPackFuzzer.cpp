#include "COMMON/Datatypes/ByteWriter.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/MultiPlayer/DirectoryPack.h"

#include <cstdlib>
#include <filesystem>

// An input is a level block as the host sends it: entries of a name, a zero, a 32-bit length and the bytes.

namespace fs = std::filesystem;

namespace
{
constexpr const char* TARGET = "received";

/// Nothing may reach the directory outside the target.
void RequireOnlyTheTarget()
{
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        if (entry.path().filename() != TARGET)
            std::abort();
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    cByteWriter block;
    for (const char* name : {"level.inf", "notes.txt", "empty.inf"})
    {
        const std::string contents = std::string(name) == "empty.inf" ? "" : "MultiPlayerName = \"Seed\"\n";
        block.WriteZString(name);
        block.Write<uint32_t>(static_cast<uint32_t>(contents.size()));
        block.WriteBytes(contents);
    }
    return {std::string(AsText(block.GetBytes()))};
}

void Fuzz(std::string_view input)
{
    fs::remove_all(TARGET);
    fs::create_directory(TARGET);
    const std::span<const std::byte> bytes = AsBytes(input);
    cDirectoryPack pack;
    pack.SetSize(std::min(bytes.size(), cDirectoryPack::MAX_SIZE));
    pack.SetData(bytes);
    try
    {
        pack.UnpackToDirectory(TARGET);
    }
    catch (const std::exception&)
    {
        RequireOnlyTheTarget();
        if (!fs::is_empty(TARGET))
            std::abort(); // a refused block writes nothing
        fs::remove_all(TARGET);
        throw;
    }
    RequireOnlyTheTarget();
    fs::remove_all(TARGET);
}
