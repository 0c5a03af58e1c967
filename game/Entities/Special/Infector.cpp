#include "game/Entities/Special/Infector.h"

#include "game/Entities/Special/KindKeys.h"

void cBaseInfector::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    ReadKindKey(section, "PoisonTime", m_PoisonTime);
    ReadKindKey(section, "PoisonChanche", m_PoisonChanche);
    ReadKindKey(section, "OwnerChangeChanche", m_OwnerChangeChanche);
}

void cInfector::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    const auto& type = static_cast<const cBaseInfector&>(base);
    m_PoisonTime = type.m_PoisonTime;
    m_PoisonChanche = type.m_PoisonChanche;
    m_OwnerChangeChanche = type.m_OwnerChangeChanche;
}

void cInfector::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    const auto& type = static_cast<const cBaseInfector&>(Type());
    m_PoisonTime = type.m_PoisonTime;
    m_PoisonChanche = type.m_PoisonChanche;
    m_OwnerChangeChanche = type.m_OwnerChangeChanche;
    ReadKindKey(section, "PoisonTime", m_PoisonTime);
    ReadKindKey(section, "PoisonChanche", m_PoisonChanche);
    ReadKindKey(section, "OwnerChangeChanche", m_OwnerChangeChanche);
}

uint32_t cInfector::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}
