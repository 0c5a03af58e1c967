#include "game/Pods/InventionPod.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/Pod.h"

#include <algorithm>

cInventionPod::cInventionPod(const cBasePod* description, cInvention* baseInvention)
    : m_Description(description), m_BaseInvention(baseInvention), m_BaseUID(description ? description->m_ID : CString())
{
    AssignNewID();
}

void cInventionPod::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("ActualInvention", &cInventionPod::m_ActualInvention);
    members.AddMember("BaseInvention", &cInventionPod::m_BaseInvention);
    members.AddMember("BaseUID", &cInventionPod::m_BaseUID);
}

cInventionPod::~cInventionPod()
{
    cPod::ForgetLinksTo(*this);
}

void cInventionPod::Startup()
{
    cProduct::Startup();
    // The design frees the slots of its list; a damaged save can leave this one out, and nothing would.
    if (m_BaseInvention &&
        std::ranges::find(m_BaseInvention->m_InventionPodArray, this) == m_BaseInvention->m_InventionPodArray.end())
        m_BaseInvention->m_InventionPodArray.push_back(this);
    m_Description = nullptr;
    const cBaseSpaceEntity* produced = m_BaseInvention ? m_BaseInvention->m_ProductBase : nullptr;
    if (!m_BaseUID.IsEmpty() && produced)
        m_Description = produced->FindPodDescription(m_BaseUID);
}

void cInventionPod::ForgetInvention(const cInvention& invention)
{
    if (m_BaseInvention == &invention)
    {
        m_BaseInvention = nullptr;
        m_Description = nullptr;
    }
    if (m_ActualInvention == &invention)
        m_ActualInvention = nullptr;
}

bool cInventionPod::OfferInvention(cInvention* invention)
{
    if (!invention || !m_Description || !m_Description->m_PodType)
        return false;
    const int wanted = m_Description->m_PodType->ID;
    bool names = false;
    for (int slot = 0; slot < cInvention::POD_TYPE_SLOTS; ++slot)
        if (const cPodServer::cPodDescription* type = invention->GetPodType(slot); type && type->ID == wanted)
            names = true;
    if (!names || (m_ActualInvention && !(invention->m_Priority > m_ActualInvention->m_Priority)))
        return false;
    SetActualInvention(invention);
    return true;
}

void cInventionPod::SetActualInvention(cInvention* invention)
{
    if (invention == m_ActualInvention)
        return;
    m_ActualInvention = invention;
    if (!m_BaseInvention)
        return;
    const cBaseSpaceEntity* produced = m_BaseInvention->m_ProductBase;
    if (!produced)
        return;
    // The pods of a ship stand in the order of its type's descriptions.
    int position = -1;
    for (size_t i = 0; i < produced->m_PodDescriptions.size(); ++i)
        if (produced->m_PodDescriptions[i] && produced->m_PodDescriptions[i]->m_ID == m_BaseUID)
        {
            position = static_cast<int>(i);
            break;
        }
    if (position < 0)
        return;
    for (cShip& ship : AllProducts<cShip>())
    {
        if (ship.GetOwner() != m_BaseInvention->GetOwner() || ship.m_Invention != m_BaseInvention)
            continue;
        const auto& pods = ship.GetPods();
        if (static_cast<size_t>(position) < pods.size() && pods[static_cast<size_t>(position)])
            pods[static_cast<size_t>(position)]->UpdateFromInvention();
    }
}
