#include "COMMON/Sound/SoundFXSet.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Audio/Voice.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<const char*, INSERT_KIND_COUNT> KIND_NAMES{"Chorus",  "Compressor", "Distortion", "Echo",
                                                                "Flanger", "Gargle",     "ParamEq",    "Reverb"};
}

eSoundResult cSoundFXSet::Attach(cVoice* voice, bool apply)
{
    if (!voice)
        return eSoundResult::Ok;

    m_Voice = voice;
    return apply ? ProbeDefaults() : eSoundResult::Ok;
}

void cSoundFXSet::Detach()
{
    ReleaseAll();
    m_Voice = nullptr;
}

eSoundResult cSoundFXSet::ProbeDefaults()
{
    if (m_Voice)
        m_Parameters = {};
    return ReleaseAll();
}

eSoundResult cSoundFXSet::EnableEffect(unsigned kind)
{
    if (kind >= INSERT_KIND_COUNT)
        return eSoundResult::Failed;
    if (m_Enabled[kind])
        return eSoundResult::NothingToDo;

    m_Enabled.set(kind);
    if (std::ranges::find(m_Chain, kind) == m_Chain.end())
        m_Chain.push_back(static_cast<eInsertKind>(kind));
    return eSoundResult::Ok;
}

eSoundResult cSoundFXSet::DisableEffect(unsigned kind)
{
    if (kind >= INSERT_KIND_COUNT)
        return eSoundResult::Failed;
    if (!m_Enabled[kind])
        return eSoundResult::NothingToDo;

    m_Enabled.reset(kind);
    m_Reachable.reset(kind);
    return eSoundResult::Ok;
}

eSoundResult cSoundFXSet::BuildChain()
{
    if (!m_Voice)
        return eSoundResult::Failed;
    if (m_Chain.empty())
        return eSoundResult::NothingToDo;

    Install(m_Chain);
    return eSoundResult::Ok;
}

eSoundResult cSoundFXSet::CommitAll()
{
    for (unsigned kind = 0; kind < INSERT_KIND_COUNT; ++kind)
        Commit(static_cast<eInsertKind>(kind));
    return eSoundResult::Ok;
}

eSoundResult cSoundFXSet::ReleaseAll()
{
    if (!m_Voice)
        return eSoundResult::Failed;

    m_Chain.clear();
    m_Enabled.reset();
    m_Voice->Finish();
    Install({});
    return eSoundResult::Ok;
}

void cSoundFXSet::SetEffectEnabled(unsigned kind, bool on)
{
    if (kind >= INSERT_KIND_COUNT)
        return;

    m_SwitchedOn[kind] = on;
    if (!m_Voice)
        return;

    std::vector<eInsertKind> chain;
    for (unsigned each = 0; each < INSERT_KIND_COUNT; ++each)
    {
        if (m_SwitchedOn[each])
            chain.push_back(static_cast<eInsertKind>(each));
    }
    Install(chain);
    CommitAll();
}

void cSoundFXSet::Install(const std::vector<eInsertKind>& chain)
{
    m_Voice->SetInserts(chain);
    m_Reachable.reset();
    for (const eInsertKind kind : chain)
        m_Reachable.set(kind);
}

void cSoundFXSet::Commit(eInsertKind kind)
{
    if (m_Reachable[kind])
        m_Voice->ConfigureInsert(kind, m_Parameters);
}

void cSoundFXSet::CheckParameter(eInsertKind kind, const char* name, bool valid)
{
    if (!valid)
        throw cException(CString(name) + " is out of bounds or invalid in " + KIND_NAMES[kind]);
}

template <class Field, class Value>
void cSoundFXSet::Set(eInsertKind kind, const char* name, Field& field, Value value, double lowest, double highest)
{
    CheckParameter(kind, name, value >= lowest && value <= highest);
    field = static_cast<Field>(value);
    Commit(kind);
}

void cSoundFXSet::SetChorusWetDryMix(float value)
{
    Set(INSERT_CHORUS, "fWetDryMix", m_Parameters.m_Chorus.m_WetDryMix, value, 0, 100);
}

void cSoundFXSet::SetChorusDepth(float value)
{
    Set(INSERT_CHORUS, "fDepth", m_Parameters.m_Chorus.m_Depth, value, 0, 100);
}

void cSoundFXSet::SetChorusFeedback(float value)
{
    Set(INSERT_CHORUS, "fFeedback", m_Parameters.m_Chorus.m_Feedback, value, -99, 99);
}

void cSoundFXSet::SetChorusFrequency(float value)
{
    Set(INSERT_CHORUS, "fFrequency", m_Parameters.m_Chorus.m_Frequency, value, 0, 10);
}

void cSoundFXSet::SetChorusWaveform(float value)
{
    CheckParameter(INSERT_CHORUS, "lWaveform", value == 0 || value == 1);
    Set(INSERT_CHORUS, "lWaveform", m_Parameters.m_Chorus.m_Waveform, value, 0, 1);
}

void cSoundFXSet::SetChorusDelay(float value)
{
    Set(INSERT_CHORUS, "fDelay", m_Parameters.m_Chorus.m_Delay, value, 0, 20);
}

void cSoundFXSet::SetChorusPhase(float value)
{
    Set(INSERT_CHORUS, "lPhase", m_Parameters.m_Chorus.m_Phase, value, 0, 4);
}

void cSoundFXSet::SetCompressorGain(float value)
{
    Set(INSERT_COMPRESSOR, "fGain", m_Parameters.m_Compressor.m_Gain, value, -60, 60);
}

void cSoundFXSet::SetCompressorAttack(float value)
{
    Set(INSERT_COMPRESSOR, "fAttack", m_Parameters.m_Compressor.m_Attack, value, 0.01f, 500);
}

void cSoundFXSet::SetCompressorRelease(float value)
{
    Set(INSERT_COMPRESSOR, "fRelease", m_Parameters.m_Compressor.m_Release, value, 50, 3000);
}

void cSoundFXSet::SetCompressorThreshold(float value)
{
    Set(INSERT_COMPRESSOR, "fThreshold", m_Parameters.m_Compressor.m_Threshold, value, -60, 0);
}

void cSoundFXSet::SetCompressorRatio(float value)
{
    Set(INSERT_COMPRESSOR, "fRatio", m_Parameters.m_Compressor.m_Ratio, value, 1, 100);
}

void cSoundFXSet::SetCompressorPredelay(float value)
{
    Set(INSERT_COMPRESSOR, "fPredelay", m_Parameters.m_Compressor.m_Predelay, value, 0, 4);
}

void cSoundFXSet::SetDistortionGain(float value)
{
    Set(INSERT_DISTORTION, "fGain", m_Parameters.m_Distortion.m_Gain, value, -60, 0);
}

void cSoundFXSet::SetDistortionEdge(float value)
{
    Set(INSERT_DISTORTION, "fEdge", m_Parameters.m_Distortion.m_Edge, value, 0, 100);
}

void cSoundFXSet::SetDistortionPostEQCenterFrequency(float value)
{
    Set(INSERT_DISTORTION, "fPostEQCenterFrequency", m_Parameters.m_Distortion.m_PostEQCenterFrequency, value, 100,
        8000);
}

void cSoundFXSet::SetDistortionPostEQBandwidth(float value)
{
    Set(INSERT_DISTORTION, "fPostEQBandwidth", m_Parameters.m_Distortion.m_PostEQBandwidth, value, 100, 8000);
}

void cSoundFXSet::SetDistortionPreLowpassCutoff(float value)
{
    Set(INSERT_DISTORTION, "fPreLowpassCutoff", m_Parameters.m_Distortion.m_PreLowpassCutoff, value, 100, 8000);
}

void cSoundFXSet::SetEchoWetDryMix(float value)
{
    Set(INSERT_ECHO, "fWetDryMix", m_Parameters.m_Echo.m_WetDryMix, value, 0, 100);
}

void cSoundFXSet::SetEchoFeedback(float value)
{
    Set(INSERT_ECHO, "fFeedback", m_Parameters.m_Echo.m_Feedback, value, 0, 100);
}

void cSoundFXSet::SetEchoLeftDelay(float value)
{
    Set(INSERT_ECHO, "fLeftDelay", m_Parameters.m_Echo.m_LeftDelay, value, 1, 2000);
}

void cSoundFXSet::SetEchoRightDelay(float value)
{
    Set(INSERT_ECHO, "fRightDelay", m_Parameters.m_Echo.m_RightDelay, value, 1, 2000);
}

void cSoundFXSet::SetEchoPanDelay(int value)
{
    Set(INSERT_ECHO, "lPanDelay", m_Parameters.m_Echo.m_PanDelay, value, 0, 1);
}

void cSoundFXSet::SetFlangerWetDryMix(float value)
{
    Set(INSERT_FLANGER, "fWetDryMix", m_Parameters.m_Flanger.m_WetDryMix, value, 0, 100);
}

void cSoundFXSet::SetFlangerDepth(float value)
{
    Set(INSERT_FLANGER, "fDepth", m_Parameters.m_Flanger.m_Depth, value, 0, 100);
}

void cSoundFXSet::SetFlangerFeedback(float value)
{
    Set(INSERT_FLANGER, "fFeedback", m_Parameters.m_Flanger.m_Feedback, value, -99, 99);
}

void cSoundFXSet::SetFlangerFrequency(float value)
{
    Set(INSERT_FLANGER, "fFrequency", m_Parameters.m_Flanger.m_Frequency, value, 0, 10);
}

void cSoundFXSet::SetFlangerWaveform(int value)
{
    Set(INSERT_FLANGER, "lWaveform", m_Parameters.m_Flanger.m_Waveform, value, 0, 1);
}

void cSoundFXSet::SetFlangerDelay(float value)
{
    Set(INSERT_FLANGER, "fDelay", m_Parameters.m_Flanger.m_Delay, value, 0, 4);
}

void cSoundFXSet::SetFlangerPhase(int value)
{
    Set(INSERT_FLANGER, "lPhase", m_Parameters.m_Flanger.m_Phase, value, 0, 4);
}

void cSoundFXSet::SetGargleRateHz(unsigned value)
{
    Set(INSERT_GARGLE, "dwRateHz", m_Parameters.m_Gargle.m_RateHz, value, 1, 1000);
}

void cSoundFXSet::SetGargleWaveShape(unsigned value)
{
    Set(INSERT_GARGLE, "dwWaveShape", m_Parameters.m_Gargle.m_WaveShape, value, 0, 1);
}

void cSoundFXSet::SetParamEqCenter(float value)
{
    Set(INSERT_PARAM_EQ, "fCenter", m_Parameters.m_ParamEq.m_Center, value, 80, 16000);
}

void cSoundFXSet::SetParamEqBandwidth(float value)
{
    Set(INSERT_PARAM_EQ, "fBandwidth", m_Parameters.m_ParamEq.m_Bandwidth, value, 1, 36);
}

void cSoundFXSet::SetParamEqGain(float value)
{
    Set(INSERT_PARAM_EQ, "fGain", m_Parameters.m_ParamEq.m_Gain, value, -15, 15);
}

void cSoundFXSet::SetReverbInGain(float value)
{
    Set(INSERT_REVERB, "fInGain", m_Parameters.m_Reverb.m_InGain, value, -96, 0);
}

void cSoundFXSet::SetReverbReverbMix(float value)
{
    Set(INSERT_REVERB, "fReverbMix", m_Parameters.m_Reverb.m_ReverbMix, value, -96, 0);
}

void cSoundFXSet::SetReverbReverbTime(float value)
{
    Set(INSERT_REVERB, "fReverbTime", m_Parameters.m_Reverb.m_ReverbTime, value, 0.001f, 3000);
}

void cSoundFXSet::SetReverbHighFreqRTRatio(float value)
{
    Set(INSERT_REVERB, "fHighFreqRTRatio", m_Parameters.m_Reverb.m_HighFreqRTRatio, value, 0.001f, 0.999f);
}
