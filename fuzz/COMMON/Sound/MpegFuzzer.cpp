#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/COMMON/Sound/Support/PlayBytes.h"
#include "tests/Support/Sandbox.h"

std::vector<std::string> MakeSeeds()
{
    std::vector<std::string> seeds;
    for (const char* options :
         {"-b:a 64k", "-ar 22050 -ac 2 -b:a 32k", "-b:a 128k -c:a libtwolame -error_protection 1", "-b:a 32k -f mp3"})
    {
        Testing::EncodeTone("seed.mp2", 440, 0.06, options);
        seeds.push_back(Testing::ReadFile("seed.mp2"));
    }
    // Longer than the decoder's read window, so that refilling it is fuzzed too.
    Testing::EncodeTone("seed.mp2", 440, 1.5, "-b:a 128k");
    seeds.push_back(Testing::ReadFile("seed.mp2"));
    return seeds;
}

void Fuzz(std::string_view input)
{
    Testing::PlayBytes("input.mp2", input);
}
