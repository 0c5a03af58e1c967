#include "game/Pods/Pod.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/EMPPod.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"

cPod::cPod(const cBasePod* description, cInventionPod* inventionPod, cSpaceEntity* owner)
    : m_PlanetWeapon(description ? description->m_PlanetWeapon : true),
      m_Description(description),
      m_OwnerEntity(owner),
      m_BaseUID(description ? description->m_ID : CString()),
      m_InventionPod(inventionPod)
{
    AssignNewID();
}

void cPod::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("NoMoneyForUpkeep", &cPod::m_NoMoneyForUpkeep);
    members.AddMember("PlanetWeapon", &cPod::m_PlanetWeapon);
    members.AddMember("BaseUID", &cPod::m_BaseUID);
    members.AddMember("InventionPod", &cPod::m_InventionPod);
    members.AddMember("OwnerEntity", &cPod::m_OwnerEntity);
    members.AddMember("BuildingInvention", &cPod::m_BuildingInvention);
}

void cPod::Startup()
{
    cProduct::Startup();
    // The owner made the pod from the description that it was saved under, and its kind is that description's. A
    // damaged save may give a BaseUID that names another description, of another kind, or none.
    if (m_Description)
        return;
    if (m_BaseUID.IsEmpty() || !m_OwnerEntity)
        return;
    const cBaseSpaceEntity* base = m_OwnerEntity->GetBase();
    if (!base)
        return;
    if (!m_PlanetWeapon)
        m_Description = base->FindPodDescription(m_BaseUID);
    else if (const cBasePlanet* planetType = KindCast<cBasePlanet>(base))
        m_Description = planetType->FindBasePod(m_BaseUID);
}

void cPod::ForgetLinksTo(const cProduct& target)
{
    // A damaged save can link a pod to a slot or an invention that neither owns it nor goes with it.
    for (cPod& pod : AllProducts<cPod>())
    {
        if (pod.m_InventionPod == &target)
            pod.m_InventionPod = nullptr;
        if (pod.m_BuildingInvention == &target)
            pod.m_BuildingInvention = nullptr;
    }
}

void cPod::UpdateFromInvention()
{
    if (m_OwnerEntity)
        m_OwnerEntity->UpdateWeaponRange();
}

cInvention* cPod::GetInvention() const
{
    if (m_BuildingInvention)
        return m_BuildingInvention;
    return m_InventionPod ? m_InventionPod->m_ActualInvention : nullptr;
}

const CString* cPod::GetPodTypeName() const
{
    return m_Description && m_Description->m_PodType ? &m_Description->m_PodType->Name : nullptr;
}

int cPod::GetPodTypeID() const
{
    return m_Description && m_Description->m_PodType ? m_Description->m_PodType->ID : -1;
}

namespace
{
template <class Live, class Description> tProductPtr<cPod> MakeLivePod(const cBasePod& description, cSpaceEntity& owner)
{
    return tProductPtr<cPod>(new Live(static_cast<const Description*>(&description), nullptr, &owner));
}
} // namespace

tProductPtr<cPod> CreatePodFromDescription(const cBasePod& description, cSpaceEntity& owner)
{
    // In this order: a kind that derives from another must be tested first.
    if (description.IsKindOf<cBaseBodyPod>())
        return MakeLivePod<cBodyPod, cBaseBodyPod>(description, owner);
    if (description.IsKindOf<cBaseDrivePod>())
        return MakeLivePod<cDrivePod, cBaseDrivePod>(description, owner);
    if (description.IsKindOf<cBaseShieldPod>())
        return MakeLivePod<cShieldPod, cBaseShieldPod>(description, owner);
    if (description.IsKindOf<cBaseECMPod>())
        return MakeLivePod<cECMPod, cBaseECMPod>(description, owner);
    if (description.IsKindOf<cBaseEMPPod>())
        return MakeLivePod<cEMPPod, cBaseEMPPod>(description, owner);
    if (description.IsKindOf<cBaseWeaponPod>())
        return MakeLivePod<cWeaponPod, cBaseWeaponPod>(description, owner);
    if (description.IsKindOf<cBaseSatelliteControllerPod>())
        return MakeLivePod<cSatelliteControllerPod, cBaseSatelliteControllerPod>(description, owner);
    if (description.m_PodType && description.m_PodType->Category == PODCAT_POD)
        return tProductPtr<cPod>(new cPod(&description, nullptr, &owner));
    return nullptr;
}
