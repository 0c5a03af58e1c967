#include "COMMON/Datatypes/Bytes.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/GUI/Recorders/MouseAnimator.h"

#include <cstdlib>

std::vector<std::string> MakeSeeds()
{
    cInputFrame first;
    first.m_Frame = 0;
    first.m_MouseX = 512;
    first.m_MouseY = 384;
    first.m_LeftButton = 1;
    first.m_Eye = {1000, 0, 500};
    first.m_Events = {{65, cInputEvent::KEY_DOWN}, {97, cInputEvent::CHARACTER}};
    cInputFrame second = first;
    second.m_Frame = 1;
    second.m_LeftButton = 0;
    second.m_Events = {{65, cInputEvent::KEY_UP}};
    const std::vector<cInputFrame> frames = {first, second};
    const cByteBuffer bytes = WriteInputFrames(frames);
    return {std::string(AsText(bytes)), ""};
}

/// The input is a ".mou" file. What the reader accepts is written again, and that reads back to the same bytes
/// (compared as bytes, so that a float that is not a number counts as itself).
void Fuzz(std::string_view input)
{
    const cByteBuffer written = WriteInputFrames(ReadInputFrames(AsBytes(input), "fuzz.mou"));
    if (WriteInputFrames(ReadInputFrames(written, "fuzz.mou")) != written)
        std::abort();
}
