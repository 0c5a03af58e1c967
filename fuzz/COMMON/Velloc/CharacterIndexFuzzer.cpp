#include "COMMON/Velloc/KeyStates.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/Support/Sandbox.h"

std::vector<std::string> MakeSeeds()
{
    return {std::string("\x82\0\0\0", 4) + std::string(0x82 * 4, '\1')};
}

void Fuzz(std::string_view input)
{
    Testing::WriteFile("Indexlist.dat", input);
    LoadCharacterIndex("Indexlist.dat");
    for (const uint16_t character : {0x7F, 0x80, 0x81, 0x100, 0xFFFF})
        OnImeComposition(character);
    ClearKeyStates();
}
