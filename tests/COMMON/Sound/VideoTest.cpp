#include "COMMON/Sound/Video/BinkPlayer.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/COMMON/Platform/Media/Support/WithoutCodecs.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
/// Notes what is shown and when, and records the mixer as the clock advances.
class Video : public testing::Test, public cSoundStudio, public cVideoHost
{
protected:
    /// Three seconds at ten frames a second: red, then from 2.5 s on blue with a tone.
    void SetUp() override
    {
        RunFfmpeg(
            "-f lavfi -i 'color=red:s=40x17:r=10:d=3,format=bgr0,geq=r=255*lt(T\\,2.45):g=0:b=255*gt(T\\,2.45)' "
            "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*1000*t)*gte(t\\,2.5):s=22050:d=3' -c:v ffv1 -c:a pcm_s16le Clip.avi");
    }

    void Play(const char* file = "clip.AVI", int flags = VIDEO_BLOCKING)
    {
        m_Colours.clear();
        cBinkPlayer::Get().Open(file, *this, flags);
        cBinkPlayer::Get().PlayToEnd();
        EXPECT_FALSE(m_Texture);
    }

    double GetSeconds() const { return std::chrono::duration<double>(m_Clock.Now()).count(); }

    tVec2<int> GetScreenSize() const override { return {1024, 768}; }
    void ReleaseTexture() override { m_Texture.reset(); }
    void Clear() override { ++m_Clears; }

    bool CreateTexture(tVec2<int> size) override
    {
        if (m_HasTextureMemory)
            m_Texture = size;
        return m_HasTextureMemory;
    }

    void ShowFrame(const cVideoFrame& frame) override
    {
        EXPECT_EQ(m_Texture, tVec2<int>(64, 32));
        m_Frame = frame;
        m_Colours.push_back(frame.m_Pixels.back() & 0xFFFFFF);
        m_Times.push_back(GetSeconds());
    }

    std::optional<eVideoInput> PumpEvents() override
    {
        m_Heard.Record(m_Engine.GetMixer(), GetSeconds() - static_cast<double>(m_Heard.m_Left.size()) / 44100);
        return m_Colours.size() == m_InputFrame ? std::exchange(m_Input, std::nullopt) : std::nullopt;
    }

    bool m_HasTextureMemory = true;
    std::optional<eVideoInput> m_Input;
    size_t m_InputFrame = 4;

    std::optional<tVec2<int>> m_Texture;
    int m_Clears = 0;
    cVideoFrame m_Frame;
    std::vector<uint32_t> m_Colours;
    std::vector<double> m_Times;
    cRecording m_Heard;
};

/// Notes whether it was asked to show anything.
class cWatchingHost : public cVideoHost
{
public:
    tVec2<int> GetScreenSize() const override { return {640, 480}; }
    bool CreateTexture(tVec2<int> /*size*/) override { return true; }
    void ReleaseTexture() override {}
    void Clear() override { m_Shown = true; }
    void ShowFrame(const cVideoFrame& /*frame*/) override { m_Shown = true; }
    std::optional<eVideoInput> PumpEvents() override { return std::nullopt; }

    bool m_Shown = false;
};
} // namespace

TEST_F(Video, PlaysLetterboxedAndInTimeWithItsSound)
{
    Play();

    ASSERT_EQ(m_Colours.size(), 30u);
    EXPECT_EQ(m_Colours[24], 0xFF0000u);
    EXPECT_EQ(m_Colours[25], 0x0000FFu);
    EXPECT_NEAR(m_Times[25], 2.5, 0.001);
    EXPECT_NEAR(StartOfSound(m_Heard.m_Left, 0.1), 2.5, 0.002);
    EXPECT_NEAR(LevelAt(Cut(m_Heard.m_Right, 2.6, 2.9), 1000), 0.5 / std::sqrt(2), 0.01);
    EXPECT_NEAR(GetSeconds(), 3, 0.001);

    EXPECT_EQ(m_Clears, 3);
    EXPECT_FLOAT_EQ(m_Frame.m_Height, 435.2f);
    EXPECT_FLOAT_EQ(m_Frame.m_Top, 166.4f);
    EXPECT_EQ(m_Frame.m_TextureExtent, tVec2<float>(40 / 64.0f, 17 / 32.0f));
}

TEST_F(Video, EscapeAButtonOrQuittingEndsItButNoOtherKey)
{
    using enum eVideoInput;
    m_InputFrame = 27;
    const std::pair<eVideoInput, size_t> cases[] = {
        {EscapeKey, 27}, {MouseButton, 27}, {QuitRequest, 27}, {OtherKey, 30}};
    for (const auto& [input, frames] : cases)
    {
        m_Input = input;
        Play();
        EXPECT_EQ(m_Colours.size(), frames);
        EXPECT_EQ(Peak(Record(m_Engine.GetMixer(), 0.1).m_Left), 0);
    }
}

TEST_F(Video, LoopsAndPlaysWithSoundOff)
{
    m_Engine.SoundOff = true;
    m_Input = eVideoInput::EscapeKey;
    m_InputFrame = 56;
    Play("Clip.avi", VIDEO_BLOCKING | VIDEO_LOOPED);

    ASSERT_EQ(m_Colours.size(), 56u);
    EXPECT_EQ(m_Colours[30], 0xFF0000u);
    EXPECT_NEAR(m_Times[55], 5.5, 0.001);
    EXPECT_EQ(Peak(m_Heard.m_Left), 0);
}

TEST_F(Video, WhatCannotBeShownIsPassedOver)
{
    RunFfmpeg("-f lavfi -i color=s=2050x2:d=0.1 -c:v ffv1 wide.avi");
    WriteFile("text.avi", "no video");
    WriteFile("list.avi", "ffconcat version 1.0\nfile Clip.avi\n");
    for (const char* file : {"gone.avi", "text.avi", "wide.avi", "list.avi", "concat:Clip.avi"})
    {
        Play(file);
        EXPECT_THAT(m_Colours, testing::IsEmpty()) << file;
    }

    m_HasTextureMemory = false;
    Play();
    EXPECT_THAT(m_Colours, testing::IsEmpty());
}

TEST_F(Video, FileThatIsCutShortPlaysAsFarAsItGoes)
{
    std::filesystem::resize_file("Clip.avi", std::filesystem::file_size("Clip.avi") / 2);
    Play();
    EXPECT_THAT(m_Colours.size(), testing::AllOf(testing::Gt(5u), testing::Lt(25u)));
}

TEST(VideoWithoutCodecs, IsPassedOver)
{
    // Its bytes are not looked at before the libraries are needed.
    WriteFile("clip.avi", "");
    ExpectWithoutCodecs([] {
        cWatchingHost host;
        cBinkPlayer::Get().Open("clip.avi", host, VIDEO_BLOCKING);
        cBinkPlayer::Get().PlayToEnd();
        return !host.m_Shown;
    });
}
