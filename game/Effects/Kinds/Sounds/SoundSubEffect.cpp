#include "game/Effects/Kinds/Sounds/SoundSubEffect.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

void cSoundSubEffect::Init()
{
    cIASection description;
    description.AddItem("Sound", m_def.m_Sound.Get());
    description.AddItem("SoundLooped", m_def.m_looped.Get());
    m_Sound.Load(description, "Sound");
}

void cSoundSubEffect::Activate(bool start)
{
    if (start && !m_effect.m_hidden)
        m_Sound.Play();
}
