#include "game/GameLogic/PlayNeeds.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/BaseSatelliteEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Pods/SatelliteControllerPod.h"

namespace
{
/// The satellite type of that name; null where the game's data cannot give one, of which play makes nothing.
const cBaseSatelliteEntity* FindSatelliteType(const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    try
    {
        return dynamic_cast<const cBaseSatelliteEntity*>(&cFactory::Get().GetBaseByName(name));
    }
    catch (const cException&)
    {
        return nullptr;
    }
}

/// The satellites that a planet's controller launches once its building is finished, of each race that can own the
/// planet, read as play would read them.
void RequireSatellites(const cPlanet& planet)
{
    if (!planet.GetBase())
        return;
    for (const std::unique_ptr<cBasePod>& description : planet.GetBase()->m_BasePods)
        if (const auto* controller = KindCast<const cBaseSatelliteControllerPod>(description.get()))
            for (const CString* name :
                 {&controller->m_HumanSatellite, &controller->m_MorvithSatellite, &controller->m_QuellanSatellite})
                if (const cBaseSatelliteEntity* satellite = FindSatelliteType(*name))
                    RequireTypeModelAhead(*satellite, satellite->m_Model);
}
/// The ship type that the invention builds, if any: a revived invention names it before it binds it.
const cBaseShip* DesignOf(const cInvention& invention)
{
    if (const cBaseShip* design = invention.GetShipBase())
        return design;
    if (invention.m_BaseProductName.IsEmpty())
        return nullptr;
    return dynamic_cast<const cBaseShip*>(&cFactory::Get().GetBaseByName(invention.m_BaseProductName));
}
} // namespace

namespace PlayNeeds
{
void Require(const std::vector<cProduct*>& products)
{
    // A large ship that dies leaves a wreck of its own type.
    bool leavesWrecks = false;
    for (const cProduct* product : products)
        if (const auto* invention = KindCast<cInvention>(product))
        {
            invention->RequireItsTypes();
            if (const cBaseShip* design = DesignOf(*invention))
                leavesWrecks = leavesWrecks || cShip::LeavesWreck(*design);
        }
        else if (const auto* ship = KindCast<cShip>(product))
            leavesWrecks = leavesWrecks || cShip::LeavesWreck(ship->Type());
        else if (const auto* planet = KindCast<cPlanet>(product))
            RequireSatellites(*planet);
    if (leavesWrecks)
        cShip::RequireWreckType();
}
} // namespace PlayNeeds
