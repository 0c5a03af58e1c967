#include "tests/COMMON/Platform/Audio/Support/Recording.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Testing;

namespace
{
class Inserts : public testing::Test
{
protected:
    cRecording Process(eInsertKind kind, const std::vector<int16_t>& samples)
    {
        cMixer mixer;
        cVoice voice(mixer, MONO_16, ToPcm(samples));
        voice.SetInserts({&kind, 1});
        voice.ConfigureInsert(kind, m_Parameters);
        voice.Play(false);
        return Record(mixer, 1);
    }

    /// What becomes of a steady tone's level.
    double GetGain(eInsertKind kind, double hertz, double amplitude = 0.1)
    {
        return LevelAt(Cut(Process(kind, MakeSine(hertz, 1, amplitude)).m_Left, 0.5, 1), hertz) / amplitude;
    }

    static std::vector<int16_t> MakeClicks(std::initializer_list<double> times)
    {
        std::vector<int16_t> samples(MONO_16.m_SampleRate);
        for (const double time : times)
            samples[static_cast<size_t>(time * MONO_16.m_SampleRate)] = 16384;
        return samples;
    }

    cInsertParameters m_Parameters;
};
} // namespace

TEST_F(Inserts, ChorusAndFlangerSwingTheirDelayOnEachSide)
{
    const cSweptDelayParameters swing{.m_WetDryMix = 100, .m_Depth = 50, .m_Frequency = 1, .m_Phase = 4};
    m_Parameters.m_Chorus = m_Parameters.m_Flanger = swing;
    m_Parameters.m_Chorus.m_Delay = 20;
    m_Parameters.m_Flanger.m_Delay = 4;

    for (const auto& [kind, delay] : {std::pair(INSERT_CHORUS, 0.020), std::pair(INSERT_FLANGER, 0.004)})
    {
        const cRecording heard = Process(kind, MakeClicks({0.25, 0.75}));
        EXPECT_NEAR(StartOfSound(heard.m_Left) - 0.25, delay * 1.5, 0.0003);
        EXPECT_NEAR(EndOfSound(heard.m_Left) - 0.75, delay * 0.5, 0.0003);
        EXPECT_NEAR(StartOfSound(heard.m_Right) - 0.25, delay * 0.5, 0.0003);
    }
}

TEST_F(Inserts, CompressorLowersOnlyWhatIsAboveItsThreshold)
{
    m_Parameters.m_Compressor = {.m_Attack = 0.01f, .m_Threshold = -20, .m_Ratio = 2};

    EXPECT_NEAR(GetGain(INSERT_COMPRESSOR, 1000, 0.05), 1, 0.01);
    EXPECT_NEAR(GetGain(INSERT_COMPRESSOR, 1000, 0.4), 0.5, 0.01);
}

TEST_F(Inserts, DistortionAddsOvertonesWithItsEdge)
{
    const auto overtone = [this](float edge) {
        m_Parameters.m_Distortion.m_Edge = edge;
        const tSignal heard = Process(INSERT_DISTORTION, MakeSine(1000, 1, 0.1)).m_Left;
        return LevelAt(heard, 3000) / LevelAt(heard, 1000);
    };

    EXPECT_LT(overtone(0), 0.01);
    EXPECT_GT(overtone(90), 0.25);
}

TEST_F(Inserts, EchoRepeatsEachSideAfterItsDelayAndDiesAway)
{
    m_Parameters.m_Echo = {.m_WetDryMix = 50, .m_Feedback = 50, .m_LeftDelay = 100, .m_RightDelay = 300};
    const cRecording heard = Process(INSERT_ECHO, MakeClicks({0}));

    EXPECT_EQ(heard.m_Left[0], 0.25);
    EXPECT_EQ(heard.m_Left[4410], 0.25);
    EXPECT_EQ(heard.m_Left[8820], 0.125);
    EXPECT_EQ(heard.m_Right[4410], 0);
    EXPECT_EQ(heard.m_Right[13230], 0.25);
}

TEST_F(Inserts, GargleChopsTheSoundAtItsRate)
{
    m_Parameters.m_Gargle = {.m_RateHz = 10, .m_WaveShape = cGargleParameters::SHAPE_SQUARE};
    const tSignal heard = Process(INSERT_GARGLE, MakeSine(1000, 1)).m_Left;

    EXPECT_NEAR(Peak(Cut(heard, 0.301, 0.349)), 0.5, 0.01);
    EXPECT_EQ(Peak(Cut(heard, 0.351, 0.399)), 0);
}

TEST_F(Inserts, ParamEqChangesOnlyItsBand)
{
    m_Parameters.m_ParamEq = {.m_Center = 2000, .m_Bandwidth = 12, .m_Gain = 12};

    EXPECT_NEAR(GetGain(INSERT_PARAM_EQ, 2000), 3.98, 0.05);
    EXPECT_NEAR(GetGain(INSERT_PARAM_EQ, 100), 1, 0.02);
    EXPECT_NEAR(GetGain(INSERT_PARAM_EQ, 15000), 1, 0.05);
}

TEST_F(Inserts, ReverbTailFallsBySixtyDecibelsInItsTime)
{
    m_Parameters.m_Reverb = {.m_ReverbMix = 0, .m_ReverbTime = 1500, .m_HighFreqRTRatio = 0.999f};
    const tSignal heard = Process(INSERT_REVERB, MakeClicks({0})).m_Left;
    const auto energy = [&](double from) {
        double sum = 0;
        for (const double sample : Cut(heard, from, from + 0.2))
            sum += sample * sample;
        return sum;
    };

    EXPECT_NEAR(10 * std::log10(energy(0.6) / energy(0.1)), -20, 3);
}
