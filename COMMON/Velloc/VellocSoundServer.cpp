#include "COMMON/Velloc/VellocSoundServer.h"

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Sound/MultiEffect.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>

namespace
{
struct cSoundSource : tSingleton<cSoundSource>
{
    cVellocSoundServer::cSoundFactory m_Factory;
};
} // namespace

void cVellocSoundServer::SetFactory(cSoundFactory factory)
{
    cSoundSource::Get().m_Factory = std::move(factory);
}

cVellocSoundServer::cSound cVellocSoundServer::LoadMultiEffect(const cIASection& block, const CString& key)
{
    if (!block.HasItem(key))
        return {};
    return [effect = std::make_shared<cMultiEffect>(block, key)] { effect->Play(); };
}

void cVellocSoundServer::AddSound(const cIASection& block, const CString& key)
{
    const cSoundFactory& factory = cSoundSource::Get().m_Factory;
    m_Entries.push_back({key, factory ? factory(block, key) : cSound()});
}

void cVellocSoundServer::PlaySound(std::string_view key) const
{
    const auto entry = std::ranges::find_if(m_Entries, [&](const cEntry& each) { return each.m_Key == key; });
    if (entry != m_Entries.end() && entry->m_Sound)
        entry->m_Sound();
}
