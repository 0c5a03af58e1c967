#include "game/Pods/BasePod.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/EMPPod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"

cBasePod::cBasePod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes)
    : m_OwnerBase(&ownerBase)
{
    m_ID = section.GetString("ID");
    if (const cIAItem* item = section.GetItem("InventionID"))
        m_InventionID = item->GetString();

    const cIAItem* podType = section.GetItem("pod_type");
    if (!podType)
        return;
    const cPodServer& server = cPodServer::Get();
    for (const cIAValue& value : *podType)
    {
        const CString& name = value.GetString();
        if (prefixes.empty())
            m_PodType = server.FindDescription(name);
        for (const CString& prefix : prefixes)
        {
            m_PodType = server.FindDescription(prefix + name);
            if (m_PodType)
                break;
        }
        if (m_PodType)
            return;
    }
}

int cBasePod::ReadEffectSlot(const char* slotName, const cIAItem& item) const
{
    const CString& effect = item.GetString(0);
    cBaseEffectServer* slots = m_OwnerBase->m_EffectDefinitions.get();
    if (effect.IsEmpty() || !slots)
        return -1;
    const bool autoStart = item.HasValue(1) && FloatToInt(item.GetFloat(1)) != 0;
    return slots->AddEffectSlot(slotName, effect, autoStart);
}

namespace
{
template <class T>
std::unique_ptr<cBasePod> MakeDescription(const cIASection& section, cBaseSpaceEntity& ownerBase,
                                          std::span<const CString> prefixes)
{
    return std::make_unique<T>(section, ownerBase, prefixes);
}
} // namespace

std::unique_ptr<cBasePod> CreatePodDescription(cBaseSpaceEntity& ownerBase, const cIASection& section,
                                               std::span<const CString> podPrefixes,
                                               std::span<const CString> weaponPrefixes, bool planetWeapon)
{
    using cMaker = std::unique_ptr<cBasePod> (*)(const cIASection&, cBaseSpaceEntity&, std::span<const CString>);
    struct cKind
    {
        const char* m_SectionName;
        cMaker m_Make;
        bool m_WeaponPrefixes;
    };
    static constexpr cKind kinds[] = {
        {"Pod", &MakeDescription<cBasePod>, false},
        {"Body", &MakeDescription<cBaseBodyPod>, false},
        {"Drive", &MakeDescription<cBaseDrivePod>, false},
        {"Shield", &MakeDescription<cBaseShieldPod>, false},
        {"ECM", &MakeDescription<cBaseECMPod>, false},
        {"EMP", &MakeDescription<cBaseEMPPod>, false},
        {"Weapon", &MakeDescription<cBaseWeaponPod>, true},
        {"Satellite", &MakeDescription<cBaseSatelliteControllerPod>, true},
    };

    // The section's name is compared exactly, case included.
    for (const cKind& kind : kinds)
        if (std::string_view(section.GetName()) == kind.m_SectionName)
        {
            std::unique_ptr<cBasePod> description =
                kind.m_Make(section, ownerBase, kind.m_WeaponPrefixes ? weaponPrefixes : podPrefixes);
            description->m_PlanetWeapon = planetWeapon;
            return description;
        }
    return nullptr;
}
