#include "game/Effects/EffectServer.h"

#include "COMMON/Scene/Models/Model.h"
#include "game/Effects/Effect.h"

#include <functional>

namespace
{
/// Passes over the slots that have never been played.
template <class Iterator, class Operation> void ForEachEffect(Iterator first, Iterator last, Operation operation)
{
    for (; first != last; ++first)
    {
        if (*first)
            std::invoke(operation, **first);
    }
}
} // namespace

cEffectServer::cEffectServer(cBaseEffectServer& base) : m_base(base) {}

cEffectServer::~cEffectServer() = default;

void cEffectServer::SetModel(cModel* model)
{
    m_model = model;
    ForEachEffect(m_effects.begin(), m_effects.end(), &cEffect::OnModelChanged);
}

void cEffectServer::SetHidden(bool hidden)
{
    m_hidden = hidden;
    ForEachEffect(m_effects.begin(), m_effects.end(), [&](cEffect& effect) { effect.m_hidden = hidden; });
}

cEffect* cEffectServer::Play(int slot)
{
    if (!m_base.m_slots.IsValidIndex(slot))
        return nullptr;

    // An entity that plays nothing has no list for its passes to walk.
    m_effects.resize(m_base.m_slots.size());
    std::unique_ptr<cEffect>& effect = m_effects[slot];
    if (!effect)
    {
        cEffectSlot& record = m_base.m_slots[slot];
        effect = std::make_unique<cEffect>(record, record.GetDefinition(), *this);
        effect->m_hidden = m_hidden;
    }
    return effect.get();
}

cEffect* cEffectServer::PlayAndStart(int slot, bool force)
{
    cEffect* effect = Play(slot);
    if (effect)
        effect->Start(force);
    return effect;
}

void cEffectServer::StartAutoEffects()
{
    for (const CString& name : m_base.m_startNames)
        PlayAndStartByName(name, true);

    for (int slot = 0; slot < m_base.m_slots.GetCount(); ++slot)
    {
        if (m_base.m_slots[slot].m_preload)
            Play(slot);
    }
}

bool cEffectServer::IsPlaying(int slot)
{
    cEffect* effect = GetEffect(slot);
    return effect && effect->IsPlaying();
}

void cEffectServer::StopEffect(int slot, bool force)
{
    if (cEffect* effect = GetEffect(slot))
        effect->Stop(force);
}

void cEffectServer::StopStartList()
{
    for (const CString& name : m_base.m_startNames)
        StopEffectByName(name, true);
}

void cEffectServer::StopAll()
{
    ForEachEffect(m_effects.begin(), m_effects.end(), [](cEffect& effect) { effect.Stop(true); });
}

int cEffectServer::FindPlayedSlot(std::string_view key) const
{
    const int slot = FindSlot(key);
    return GetEffect(slot) ? slot : NO_EFFECT_SLOT;
}

cEffect* cEffectServer::GetEffect(int slot) const
{
    return slot >= 0 && slot < std::ssize(m_effects) ? m_effects[slot].get() : nullptr;
}

void cEffectServer::Refresh()
{
    ForEachEffect(m_effects.rbegin(), m_effects.rend(), &cEffect::Refresh);
}

void cEffectServer::Render()
{
    ForEachEffect(m_effects.rbegin(), m_effects.rend(), &cEffect::Render);
}

void cEffectServer::RenderLate()
{
    ForEachEffect(m_effects.rbegin(), m_effects.rend(), &cEffect::RenderLate);
}

void cEffectServer::OnOwnerMoved()
{
    ForEachEffect(m_effects.rbegin(), m_effects.rend(), &cEffect::OnOwnerMoved);
}

void cEffectServer::RebuildSubEffects()
{
    ForEachEffect(m_effects.begin(), m_effects.end(), &cEffect::RebuildSubEffects);
}

void cEffectServer::InitSubEffects()
{
    ForEachEffect(m_effects.begin(), m_effects.end(), &cEffect::InitSubEffects);
}
