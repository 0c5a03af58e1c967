#include "COMMON/Sound/MultiEffect.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>

cMultiEffect::~cMultiEffect()
{
    ReleaseEffects();
}

void cMultiEffect::Load(const cIASection& section, const CString& key)
{
    ReleaseEffects();
    Chance = 100;
    Looped = 0;
    Volume = 100;

    const cIAItem* files = section.GetItem(key);
    if (!files)
        return;

    section.Read(key + "Looped", Looped);
    section.Read(key + "Chance", Chance);

    // No effect may point here until all have loaded: a constructor that throws runs no destructor.
    std::vector<tSoundHandle<cSoundEffect>> effects;
    for (const cIAValue& file : *files)
        effects.push_back(CreateEffect(file.GetString(), Looped != 0 ? SOUND_LOOPED : 0));

    m_Effects = std::move(effects);
    for (const auto& effect : m_Effects)
        effect->SetOwner(this);
}

void cMultiEffect::Play()
{
    if (m_Effects.empty() || IsPlaying())
        return;

    cSoundEngine& engine = cSoundEngine::Get();
    if (engine.DrawRandom(100) >= Chance)
        return;

    cSoundEffect& effect = *m_Effects[engine.DrawRandom(m_Effects.size())];
    effect.Play();
    effect.SetVolume(GetEffectVolume());
}

void cMultiEffect::Stop()
{
    for (const auto& effect : m_Effects)
    {
        if (effect->IsPlaying())
            effect->RequestStop();
    }
}

bool cMultiEffect::IsPlaying() const
{
    return std::ranges::any_of(m_Effects, [](const auto& effect) { return effect->IsPlaying(); });
}

void cMultiEffect::SetVolume(float percent)
{
    Volume = percent;
    for (const auto& effect : m_Effects)
        effect->SetVolume(GetEffectVolume());
}

tSoundHandle<cSoundEffect> cMultiEffect::CreateEffect(const CString& fileName, int flags) const
{
    return tSoundHandle<cSoundEffect>::Create(fileName, GetEffectVolume(), flags, 0, SOUND_CATEGORY_EFFECT);
}

int cMultiEffect::GetEffectVolume() const
{
    return FloatToInt(Volume * cSoundEngine::Get().m_Volumes.EffectVolume / 100);
}

void cMultiEffect::ReleaseEffects()
{
    for (auto& effect : m_Effects)
    {
        effect->SetOwner(nullptr);
        if (effect->IsPlaying() && !effect->IsLooped())
            effect.ReleaseWhenDone();
    }
    m_Effects.clear();
}
