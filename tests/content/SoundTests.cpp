#include "COMMON/Sound/Files/SoundFile.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/content/Support/ContentCopy.h"

#include <gmock/gmock.h>

#include <cstring>
#include <numeric>

namespace
{
std::vector<int16_t> Decode(const std::string& name)
{
    const cSoundFile file(name, false, 0);
    const std::vector<std::byte>& bytes = *file.GetSamples();
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    return samples;
}

/// As a share of full scale.
double Peak(std::span<const int16_t> samples)
{
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return std::max(-lowest, +highest) / 32768.0;
}

TEST(StarterSounds, AreAudibleAndNeitherClipNorClickAtTheirEnds)
{
    int count = 0;
    for (const std::string& name : Testing::CopyContent())
    {
        if (!name.ends_with(".wav") && !name.ends_with(".mp2"))
            continue;
        SCOPED_TRACE(name);
        ++count;

        const std::vector<int16_t> decoded = Decode(name);
        const std::span samples(decoded);
        ASSERT_GT(samples.size(), 1000u);
        EXPECT_GT(Peak(samples), 0.1);
        EXPECT_LT(Peak(samples), 0.95);
        EXPECT_LT(Peak(samples.first(4)), 0.002);
        EXPECT_LT(Peak(samples.last(200)), 0.002);
        EXPECT_NEAR(std::accumulate(samples.begin(), samples.end(), 0.0) / std::ssize(samples), 0, 16);
    }
    EXPECT_GT(count, 0);
}

TEST(StarterSounds, EveryMusicLevelPlays)
{
    Testing::CopyContent();
    Testing::cSoundStudio studio;
    cMusicServer& music = cMusicServer::Get();
    music.SetSituationQuery(
        [] { return cMusicSituation{.m_HasWorld = true, .m_MissionEnd = eMissionEndScreen::Lost}; });
    music.Start();
    music.m_Running = true;

    // The first is no override, and so leaves the lost mission's level.
    for (const int level : {-1, 0, 1, 2, 3, 4, 5})
    {
        music.SetLevelOverride(level);
        studio.Listen(6);
        EXPECT_GT(Testing::Peak(studio.Listen(0.5).m_Left), 0.005) << level;
    }
    EXPECT_THAT(studio.m_Errors, testing::IsEmpty());
}
} // namespace
