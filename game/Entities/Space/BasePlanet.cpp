#include "game/Entities/Space/BasePlanet.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Pods/BasePod.h"

cBasePlanet::cBasePlanet() = default;
cBasePlanet::~cBasePlanet() = default;

void cBasePlanet::ReadParameters(const cIASection& section)
{
    cBaseSpaceEntity::ReadParameters(section);
    m_Invention = section.RequireItem("Invention").GetString(0);
    m_Invention.MakeLower();
    m_IsMoon = section.RequireItem("IsMoon").GetInt(0) != 0;
    if (const cIAItem* radar = section.GetItem("RadarRange"))
        m_RadarRange = radar->GetInt(0);
    ReadEffectSlot(section, "RadarEffect", "Planet::RadarRange", m_RadarEffect);
    ReadEffectSlot(section, "TerraformEffect", "Planet::Terraform", m_TerraformEffect);
    ReadEffectSlot(section, "ReverseTerraformEffect", "Planet::ReverseTerraform", m_ReverseTerraformEffect);
    ReadEffectSlot(section, "StormEffect", "Planet::Storm", m_StormEffect);
    if (const cIASection* pods = section.GetSection("BasePods"))
        ReadBasePods(*pods);
}

void cBasePlanet::ReadEffectSlot(const cIASection& section, const char* key, const char* slotName, int& slot)
{
    const cIAItem* item = section.GetItem(key);
    if (!item)
        return;
    const CString& effect = item->GetString(0);
    if (effect.IsEmpty())
        return;
    const bool preload = item->GetValueCount() >= 2 && item->GetInt(1) != 0;
    if (!m_EffectDefinitions)
        m_EffectDefinitions = std::make_unique<cBaseEffectServer>();
    slot = m_EffectDefinitions->AddEffectSlot(slotName, effect, preload);
}

void cBasePlanet::ReadBasePods(const cIASection& pods)
{
    for (const cIASection& pod : pods.GetSections())
        if (std::unique_ptr<cBasePod> description = CreatePodDescription(*this, pod, {}, {}, true))
            m_BasePods.push_back(std::move(description));
}

const cBasePod* cBasePlanet::FindBasePod(const CString& id) const
{
    for (const std::unique_ptr<cBasePod>& pod : m_BasePods)
        if (pod->m_ID == id)
            return pod.get();
    return nullptr;
}

const cBasePod* cBasePlanet::FindBasePodOfInvention(const CString& inventionID) const
{
    const cBasePod* found = nullptr;
    for (const std::unique_ptr<cBasePod>& pod : m_BasePods)
        if (StringEqualsNoCase(pod->m_InventionID, inventionID))
            found = pod.get();
    return found;
}
