#include "game/GameLogic/PlayNeeds.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/System/FileName.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/BaseSatelliteEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Pods/SatelliteControllerPod.h"

#include <algorithm>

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
/// A planet's weapons, its own and those of the buildings that can stand on it, turn on nodes of the model that it is
/// drawn with: that of its planet type's look, which a terraforming or a script may make any look of any of the
/// level's types. Each armed planet type is asked of every such model as a ship's type is of its own, where a weapon
/// made at the start or built in play would end the program for a node that the model lacks or holds out of place.
void RequirePlanetWeapons(const std::vector<cProduct*>& products)
{
    std::vector<const cBasePlanet*> armed;
    std::vector<CString> models;
    const auto addModel = [&models](const CString& name) {
        if (IsPathBelowFolder(name.View()) && std::ranges::none_of(models, [&](const CString& known) {
                return StringEqualsNoCase(known.View(), name.View());
            }))
            models.push_back(name);
    };
    for (const cProduct* product : products)
        if (const auto* planet = KindCast<cPlanet>(product))
        {
            if (const cBasePlanet* type = planet->GetBase();
                type && CarriesWeapons(*type) && std::ranges::find(armed, type) == armed.end())
                armed.push_back(type);
            addModel(planet->m_PlanetModelInfo.m_Modelname);
        }
    if (armed.empty())
        return;
    for (const cProduct* product : products)
        if (const auto* type = KindCast<cPlanetType>(product))
            for (const CString& name : type->LookModelNames())
                addModel(name);
    for (const CString& name : models)
    {
        const CString file = CString(cPlanetModelInfo::MODEL_FOLDER) + name + ".bmod";
        const CString cacheName = CString(file).MakeUpper();
        const bool heldBefore = cBMODLoader::FindCached(cacheName) != nullptr;
        std::unique_ptr<cPlanetModel> model;
        try
        {
            model = cBMODLoader::Load<cPlanetModel>(file);
        }
        catch (const cException&)
        {
            // A look whose model does not read is the looks' own check's to refuse.
            continue;
        }
        const auto letGo = [&] {
            model.reset();
            if (!heldBefore)
                cBMODLoader::RemoveCached(cacheName);
        };
        try
        {
            for (const cBasePlanet* type : armed)
                RequireTypeModelNodes(*type, *model, file);
        }
        catch (...)
        {
            letGo();
            throw;
        }
        letGo();
    }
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
    RequirePlanetWeapons(products);
}
} // namespace PlayNeeds
