#include "COMMON/Scene/Areas/Sector.h"

cSector& cSector::Create(const box3& bounds, cArea& owner)
{
    std::unique_ptr<cSector> created(new cSector(owner));
    cSector& sector = *created;
    owner.AddChildArea(std::move(created));
    sector.SetBounds(bounds);
    return sector;
}

void cSector::SetBounds(const box3& bounds)
{
    m_Bounds = bounds;
    m_Owner.ExtendBounds(bounds);
}

void cSector::ExtendBounds(const box3& bounds)
{
    SetBounds({Vec3Minimum(m_Bounds.min, bounds.min), Vec3Maximum(m_Bounds.max, bounds.max)});
}

std::unique_ptr<cLightContainer> cSector::CreateLightContainer() const
{
    return std::make_unique<cEffectiveLights>();
}
