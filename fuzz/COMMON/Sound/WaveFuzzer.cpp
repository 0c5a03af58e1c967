#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/COMMON/Sound/Support/PlayBytes.h"
#include "tests/Support/Sandbox.h"

std::vector<std::string> MakeSeeds()
{
    std::vector<std::string> seeds;
    for (const char* options : {"-ar 8000 -c:a pcm_u8", "-ar 22050 -ac 2", "-ar 44100 -bitexact"})
    {
        Testing::EncodeTone("seed.wav", 440, 0.005, options);
        seeds.push_back(Testing::ReadFile("seed.wav"));
    }
    return seeds;
}

void Fuzz(std::string_view input)
{
    Testing::PlayBytes("input.wav", input);
}
