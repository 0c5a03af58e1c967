#pragma once

#include "COMMON/Platform/Audio/Inserts/InsertParameters.h"
#include "COMMON/Sound/SoundResult.h"

#include <bitset>
#include <vector>

class cVoice;

/// The chain of inserts on one voice, and their parameters (see InsertParameters.h for the units).
///
/// A chain is made either with EnableEffect, BuildChain and CommitAll, which keeps the order of
/// enabling, or with SetEffectEnabled alone, which keeps the order of the kinds.
class cSoundFXSet
{
public:
    /// A null voice changes nothing. `apply` runs ProbeDefaults.
    eSoundResult Attach(cVoice* voice, bool apply);
    /// ReleaseAll, and forgets the voice.
    void Detach();

    /// Gives every parameter its default and leaves the voice without inserts.
    eSoundResult ProbeDefaults();

    /// Appends the kind to the chain that BuildChain will build.
    eSoundResult EnableEffect(unsigned kind);
    /// Parameters no longer reach the kind's insert. It keeps its place in the chain until ReleaseAll.
    eSoundResult DisableEffect(unsigned kind);
    /// Puts the chain on the voice, with default parameters.
    eSoundResult BuildChain();
    /// Sends every insert its parameters.
    eSoundResult CommitAll();
    /// Stops the voice and removes its inserts.
    eSoundResult ReleaseAll();

    void SetEffectEnabled(unsigned kind, bool on);
    bool IsEffectEnabled(unsigned kind) const { return kind < INSERT_KIND_COUNT && m_SwitchedOn[kind]; }

    const cInsertParameters& GetParameters() const { return m_Parameters; }

    // Each setter throws cException for a value out of its range, and otherwise takes effect at once.
    void SetChorusWetDryMix(float value);
    void SetChorusDepth(float value);
    void SetChorusFeedback(float value);
    void SetChorusFrequency(float value);
    void SetChorusWaveform(float value);
    void SetChorusDelay(float value);
    void SetChorusPhase(float value);

    void SetCompressorGain(float value);
    void SetCompressorAttack(float value);
    void SetCompressorRelease(float value);
    void SetCompressorThreshold(float value);
    void SetCompressorRatio(float value);
    void SetCompressorPredelay(float value);

    void SetDistortionGain(float value);
    void SetDistortionEdge(float value);
    void SetDistortionPostEQCenterFrequency(float value);
    void SetDistortionPostEQBandwidth(float value);
    void SetDistortionPreLowpassCutoff(float value);

    void SetEchoWetDryMix(float value);
    void SetEchoFeedback(float value);
    void SetEchoLeftDelay(float value);
    void SetEchoRightDelay(float value);
    void SetEchoPanDelay(int value);

    void SetFlangerWetDryMix(float value);
    void SetFlangerDepth(float value);
    void SetFlangerFeedback(float value);
    void SetFlangerFrequency(float value);
    void SetFlangerWaveform(int value);
    void SetFlangerDelay(float value);
    void SetFlangerPhase(int value);

    void SetGargleRateHz(unsigned value);
    void SetGargleWaveShape(unsigned value);

    void SetParamEqCenter(float value);
    void SetParamEqBandwidth(float value);
    void SetParamEqGain(float value);

    void SetReverbInGain(float value);
    void SetReverbReverbMix(float value);
    void SetReverbReverbTime(float value);
    void SetReverbHighFreqRTRatio(float value);

private:
    using tKindSet = std::bitset<INSERT_KIND_COUNT>;

    static void CheckParameter(eInsertKind kind, const char* name, bool valid);

    template <class Field, class Value>
    void Set(eInsertKind kind, const char* name, Field& field, Value value, double lowest, double highest);

    void Install(const std::vector<eInsertKind>& chain);
    void Commit(eInsertKind kind);

    cVoice* m_Voice = nullptr;
    cInsertParameters m_Parameters;
    std::vector<eInsertKind> m_Chain;
    tKindSet m_Enabled;    ///< By EnableEffect.
    tKindSet m_SwitchedOn; ///< By SetEffectEnabled.
    tKindSet m_Reachable;  ///< On the voice, and taking parameters.
};
