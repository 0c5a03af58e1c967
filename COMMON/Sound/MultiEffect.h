#pragma once

#include "COMMON/Sound/SoundEffect.h"

#include <vector>

class cIASection;

/// A sound as a designer defines it in a parameter file: alternative files, of which each Play picks one.
/// For the key "OnClickSound" the definition is that item, "OnClickSoundLooped" and "OnClickSoundChance".
class cMultiEffect
{
public:
    cMultiEffect() = default;
    cMultiEffect(const cIASection& section, const CString& key) { Load(section, key); }

    /// A sound that is playing once is left to finish.
    virtual ~cMultiEffect();

    cMultiEffect(const cMultiEffect&) = delete;
    cMultiEffect& operator=(const cMultiEffect&) = delete;

    /// Replaces the definition and loads its files. Without the key it is empty and plays nothing.
    void Load(const cIASection& section, const CString& key);

    /// Plays by its chance, and never while it is already playing.
    void Play();
    /// It can be played again afterwards.
    void Stop();
    bool IsPlaying() const;

    /// The definition's own volume, which the user's effect volume scales.
    void SetVolume(float percent);

    int Chance = 100; ///< Percent.
    int Looped = 0;
    float Volume = 100;

protected:
    virtual tSoundHandle<cSoundEffect> CreateEffect(const CString& fileName, int flags) const;

    std::vector<tSoundHandle<cSoundEffect>> m_Effects;

private:
    int GetEffectVolume() const;
    void ReleaseEffects();
};
