#pragma once

/// The sound processors that a voice can be run through.
enum eInsertKind : unsigned
{
    INSERT_CHORUS,
    INSERT_COMPRESSOR,
    INSERT_DISTORTION,
    INSERT_ECHO,
    INSERT_FLANGER,
    INSERT_GARGLE,
    INSERT_PARAM_EQ,
    INSERT_REVERB,
    INSERT_KIND_COUNT
};

/// Chorus and flanger: the sound plus a copy of it whose delay swings.
struct cSweptDelayParameters
{
    static constexpr int WAVEFORM_TRIANGLE = 0;
    static constexpr int WAVEFORM_SINE = 1;
    static constexpr int PHASE_ZERO = 2;

    float m_WetDryMix = 50; ///< Percent of the copy.
    float m_Depth = 0;      ///< The swing, in percent of the delay.
    float m_Feedback = 0;   ///< Percent.
    float m_Frequency = 0;  ///< Swings per second.
    int m_Waveform = WAVEFORM_SINE;
    float m_Delay = 0;        ///< Milliseconds.
    int m_Phase = PHASE_ZERO; ///< How far the right swing leads the left: 0 to 4 for -180 to 180 degrees.
};

struct cCompressorParameters
{
    float m_Gain = 0;        ///< Decibels, applied after compressing.
    float m_Attack = 5;      ///< Milliseconds.
    float m_Release = 250;   ///< Milliseconds.
    float m_Threshold = -24; ///< Decibels.
    float m_Ratio = 4;       ///< Decibels in for each decibel out, above the threshold.
    float m_Predelay = 2;    ///< Milliseconds by which the gain anticipates the sound.
};

struct cDistortionParameters
{
    float m_Gain = -12; ///< Decibels.
    float m_Edge = 30;  ///< Percent.
    float m_PostEQCenterFrequency = 2000;
    float m_PostEQBandwidth = 4000;
    float m_PreLowpassCutoff = 8000;
};

struct cEchoParameters
{
    float m_WetDryMix = 40;   ///< Percent of the echo.
    float m_Feedback = 40;    ///< Percent.
    float m_LeftDelay = 300;  ///< Milliseconds.
    float m_RightDelay = 300; ///< Milliseconds.
    int m_PanDelay = 0;       ///< 1 swaps the sides with each repeat.
};

/// A fast tremolo.
struct cGargleParameters
{
    static constexpr unsigned SHAPE_TRIANGLE = 0;
    static constexpr unsigned SHAPE_SQUARE = 1;

    unsigned m_RateHz = 25;
    unsigned m_WaveShape = SHAPE_TRIANGLE;
};

/// Raises or lowers one band of frequencies.
struct cParamEqParameters
{
    float m_Center = 1000;  ///< Hertz.
    float m_Bandwidth = 12; ///< Semitones.
    float m_Gain = 0;       ///< Decibels.
};

struct cReverbParameters
{
    float m_InGain = 0;             ///< Decibels.
    float m_ReverbMix = -6;         ///< Decibels.
    float m_ReverbTime = 1200;      ///< Milliseconds until the tail has fallen by 60 dB.
    float m_HighFreqRTRatio = 0.5f; ///< The share of that time which high frequencies last.
};

/// A record for each kind of insert, with its defaults.
struct cInsertParameters
{
    cSweptDelayParameters m_Chorus{.m_Depth = 15, .m_Feedback = 10, .m_Frequency = 0.8f, .m_Delay = 18, .m_Phase = 3};
    cCompressorParameters m_Compressor;
    cDistortionParameters m_Distortion;
    cEchoParameters m_Echo;
    cSweptDelayParameters m_Flanger{.m_Depth = 90, .m_Feedback = 40, .m_Frequency = 0.3f, .m_Delay = 2};
    cGargleParameters m_Gargle;
    cParamEqParameters m_ParamEq;
    cReverbParameters m_Reverb;
};
