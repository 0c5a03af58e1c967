#include "game/Entities/Core/OwnedEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Ship.h"

namespace
{
cEmpire* FindEmpire(const CString& stringID)
{
    for (cEmpire& empire : ProductsNamed<cEmpire>(stringID))
        return &empire;
    return nullptr;
}
} // namespace

void cOwnedEntity::InitFromBase(const cBaseProduct& base)
{
    cEntity::InitFromBase(base);
    m_Owner = cEmpire::GetOwnerlessEmpire();
}

void cOwnedEntity::ReadInstanceParameters(const cIASection& section)
{
    cEntity::ReadInstanceParameters(section);
    // A level always names the owner; one that leaves it out is taken as naming no empire.
    const CString name = section.Find<CString>("Owner").value_or("");
    if (cEmpire* empire = FindEmpire(name))
    {
        SetOwner(empire);
        return;
    }
    if (!IsKindOf<cShip>())
        LogWarning("Owner '" + name + "' not found in entity '" + m_StringID + "'");
    SetOwner(FindEmpire("none"));
}

void cOwnedEntity::SetOwner(cEmpire* owner)
{
    if (owner == m_Owner)
        return;
    // Subscribers see the previous owner while they are told.
    FireChanged(ENTITY_PARAM_ALL);
    m_Owner = owner;
}

CString cOwnedEntity::GetOwnerName() const
{
    return m_Owner ? m_Owner->GetName() : CString();
}

void cOwnedEntity::RegisterMembers(cMemberTable& members) const
{
    cEntity::RegisterMembers(members);
    members.AddMember("Owner", &cOwnedEntity::m_Owner);
}
