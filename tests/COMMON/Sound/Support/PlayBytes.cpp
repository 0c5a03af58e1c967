#include "tests/COMMON/Sound/Support/PlayBytes.h"

#include "COMMON/Sound/SoundEffect.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Sandbox.h"

void Testing::PlayBytes(const std::string& fileName, std::string_view bytes)
{
    WriteFile(fileName, bytes);
    cSoundStudio studio;
    for (const auto& [flags, startOffset] : {std::pair<int, int>(SOUND_LOOPED, 0), {0, 0}, {SOUND_STREAMED, 101}})
    {
        const auto effect =
            tSoundHandle<cSoundEffect>::Create(fileName, 100, flags, startOffset, SOUND_CATEGORY_EFFECT);
        effect->Play();
        studio.Listen(0.03);
        effect->StopNow();
        effect->Play();
    }
}
