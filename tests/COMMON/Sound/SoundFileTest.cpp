#include "COMMON/Sound/Files/SoundFile.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Sound/Files/SoundFormatDetector.h"
#include "COMMON/Sound/SoundEffect.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/COMMON/Platform/Media/Support/WithoutCodecs.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
class SoundFile : public testing::Test, public cSoundStudio
{
protected:
    /// Plays the file and expects it to be over within the time.
    cRecording Hear(const std::string& file, int flags, double seconds = 2)
    {
        auto effect = tSoundHandle<cSoundEffect>::Create(file, 100, flags, 0, "Effect");
        effect->Play();
        cRecording heard = Listen(seconds);
        EXPECT_FALSE(effect->IsPlaying());
        effect.Stop();
        m_Engine.RunPass();
        return heard;
    }

    /// A quarter of a second of tone, with some bytes of its header replaced.
    static std::string PatchWave(size_t offset, const std::string& bytes)
    {
        return MakeWave(MakeSine(1000, 0.25)).replace(offset, bytes.size(), bytes);
    }
};
} // namespace

TEST_F(SoundFile, FilesOfOtherProgramsHaveTheirPitchAndLength)
{
    const std::string mono = " synth 1.5 sine 440 vol 0.5";
    const std::string stereo = " synth 1.5 sine 440 sine 660 vol 0.5";
    RunSox("-n -r 11025 -b 8 -c 1 mono8.wav" + mono);
    RunSox("-n -r 22050 -b 8 -c 2 stereo8.wav" + stereo);
    RunSox("-n -r 48000 -b 16 -c 1 mono16.wav" + mono);
    RunSox("-n -r 44100 -b 16 -c 2 stereo16.wav" + stereo);
    RunFfmpeg("-i stereo16.wav -metadata title=Tagged stereo_list.wav -b:a 192k stereo44.mp2 -ar 22050 -b:a 80k "
              "stereo22.mp2");
    RunFfmpeg("-i mono16.wav -ar 44100 -b:a 64k -f mp2 mono44.mfx -ar 22050 -b:a 64k -c:a libtwolame mono22.mp2");

    for (const std::string file : {"mono8.wav", "stereo8.wav", "mono16.wav", "stereo16.wav", "stereo_list.wav",
                                   "stereo44.mp2", "stereo22.mp2", "mono44.mfx", "mono22.mp2"})
    {
        for (const int flags : {0, int{SOUND_STREAMED}})
        {
            SCOPED_TRACE(file + (flags ? " streamed" : ""));
            const cRecording heard = Hear(file, flags);
            EXPECT_NEAR(LevelAt(Cut(heard.m_Left, 0.2, 1.2), 440), 0.5, 0.02);
            EXPECT_NEAR(LevelAt(Cut(heard.m_Right, 0.2, 1.2), file.starts_with("mono") ? 440 : 660), 0.5, 0.02);
            EXPECT_NEAR(EndOfSound(heard.m_Left, 0.1) - StartOfSound(heard.m_Left, 0.1), 1.5, 0.02);
        }
    }
    EXPECT_THAT(m_Errors, testing::IsEmpty());
}

TEST_F(SoundFile, MpegLengthIsEstimatedForThreeBitrates)
{
    const std::tuple<const char*, size_t, float> cases[] = {
        {"-b:a 128k", 11024200, 62.006f},
        {"-b:a 192k", 7350981, 41.406f},
        {"-b:a 64k", 11022400, 123.5f},
        {"-b:a 64k -ac 2", 0, 0},
    };
    for (const auto& [options, length, duration] : cases)
    {
        EncodeTone("a.mp2", 440, 0.1, options);
        std::filesystem::resize_file("a.mp2", 1000000);
        const cSoundInfo info = cSoundFile("a.mp2", true, 0).GetInfo();
        EXPECT_NEAR(info.m_DataLength, length, 1) << options;
        EXPECT_NEAR(info.m_Duration, duration, 0.001) << options;
    }
}

TEST_F(SoundFile, SideFileEndsTheSoundAtItsLength)
{
    EncodeTone("a.mp2", 440, 5);
    WriteFile("A.inf", "LENGTH = 352800.7\n");

    EXPECT_EQ(cSoundFile("a.mp2", true, 0).GetInfo().m_Duration, 4);
    for (const int flags : {0, int{SOUND_STREAMED}})
        EXPECT_NEAR(EndOfSound(Hear("a.mp2", flags, 4.05).m_Left), 4, 0.001) << flags;
}

TEST_F(SoundFile, WaveDataEndsWithTheFile)
{
    WriteFile("a.wav", PatchWave(40, "\xFF\xFF\xFF\x7F") + "\x7F");
    for (const int flags : {0, int{SOUND_STREAMED}})
        EXPECT_NEAR(EndOfSound(Hear("a.wav", flags).m_Left), 0.25, 0.001) << flags;
}

TEST_F(SoundFile, DamagedWaveFilesThrow)
{
    const std::string good = PatchWave(0, "");
    const std::string zeros(4, '\0');
    for (const std::string& bytes :
         {std::string(), good.substr(0, 30), good.substr(0, 42), PatchWave(24, zeros), PatchWave(28, zeros),
          PatchWave(32, zeros), PatchWave(36, "none"), std::string(good).insert(36, 8192, ' ')})
    {
        WriteFile("a.wav", bytes);
        for (const int flags : {0, int{SOUND_STREAMED}})
            EXPECT_THAT([&] { Hear("a.wav", flags); },
                        testing::ThrowsMessage<cException>(testing::StrEq("Invalid WAV file: a.wav")));
    }
}

TEST_F(SoundFile, UnplayableFilesAreReportedAndStaySilent)
{
    WriteFile("deep.wav", PatchWave(34, "\x18"));
    WriteFile("wide.wav", PatchWave(22, "\xFF\xFF").replace(34, 2, "\xFF\xFF"));
    WriteFile("empty.wav", MakeWave({}));
    for (const char* name : {"text.mp2", "text.ogg", "text.mp3"})
        WriteFile(name, "no sound at all");

    const std::tuple<const char*, int, std::vector<CString>> cases[] = {
        {"gone.wav", 0, {"Can't load soundfile gone.wav"}},
        {"gone.mp2", SOUND_STREAMED, {"Can't open soundfile gone.mp2"}},
        {"text.ogg", 0, {"Unkown file format encountered when loading text.ogg"}},
        {"text.mp2", SOUND_STREAMED, {"Unkown file format encountered when loading text.mp2"}},
        {"text.mp2", 0, {"Unkown file format encountered when loading text.mp2"}},
        {"deep.wav", 0, {"The specified WAVE format is not supported"}},
        {"wide.wav", SOUND_STREAMED, {"The specified WAVE format is not supported"}},
        {"empty.wav", 0, {"An invalid parameter was passed to the returning function."}},
        {"text.mp3", 0, {}},
    };
    for (const auto& [file, flags, errors] : cases)
    {
        EXPECT_EQ(Peak(Hear(file, flags, 0.05).m_Left), 0) << file;
        EXPECT_EQ(std::exchange(m_Errors, {}), errors) << file;
    }
    EXPECT_EQ(m_Engine.GetLoadedBufferBytes(), 0u);
}

TEST_F(SoundFile, WithoutTheDecodingLibrariesMpegIsSilentAndWavePlays)
{
    WriteTone("tone.wav", 440, 0.25);
    // Its bytes are not looked at before the libraries are needed.
    WriteFile("music.mp2", "");
    ExpectWithoutCodecs([this] {
        for (const int flags : {0, int{SOUND_STREAMED}})
            EXPECT_EQ(Peak(Hear("music.mp2", flags, 0.05).m_Left), 0) << flags;
        return Peak(Hear("tone.wav", 0).m_Left) > 0 && m_Errors.empty();
    });
}

TEST(SoundFormatDetector, LooksForExtensionsAfterTheFirstDot)
{
    using enum eSoundFormat;
    const std::pair<const char*, eSoundFormat> cases[] = {
        {"a.MP2", MpegLayer2}, {"mp3/a.Wav", Wave}, {"a.wav.mp3", Mp3}, {"a.waves.txt", Wave}, {"wav", Unknown}};
    for (const auto& [name, format] : cases)
        EXPECT_EQ(cSoundFormatDetector::Detect(name), format) << name;
}
