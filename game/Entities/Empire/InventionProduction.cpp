#include "game/Entities/Empire/Invention.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/InventionParts.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Ships/ShipNames.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Drone.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/Pod.h"
#include "game/Settings/GameParameters.h"
#include <algorithm>

#include <algorithm>

namespace
{
constexpr int QUEUE_PLACES = 4;
constexpr const char* TERRAFORMER_ID = "code_terraformer";
constexpr float PRODUCTION_HEIGHT_FACTOR = 1.2F;
constexpr float FREE_SPACE_FACTOR = 1.6F;
constexpr float MIN_FREE_SPACE = 300.0F;
constexpr int GROUP_FORMATION_TYPE = 2;

const cGameParameters& Parameters()
{
    return cGameParameters::Get();
}

bool IsPopulationTransporter(const CString& id)
{
    return id == "_h__poptransporter" || id == "_k__poptransporter" || id == "_d__poptransporter";
}

bool IsColonizer(const CString& id)
{
    return id == "_h__colonizer" || id == "_k__colonizer" || id == "_df__colonizer";
}
} // namespace

using InventionParts::FindProductBase;
using InventionParts::SamePodType;

// Products.

bool cInvention::CanBeBuiltAt(const cPlanet& planet) const
{
    if (!IsResearched())
        return false;
    if (m_StringID == TERRAFORMER_ID)
        return planet.CanStartTerraforming();
    switch (m_ProductionState)
    {
    case PRODUCTION_PLANET_CAMPAIGN:
    case PRODUCTION_PLANET_TERRAFORMING:
    case PRODUCTION_PLANET_INSTALLATION:
    case PRODUCTION_SHIP_PRODUCIBLE:
    case PRODUCTION_SHIP_GROUPABLE:
        return true;
    default:
        return false;
    }
}

bool cInvention::IsProductionBlockedAt(const cPlanet& planet, int position) const
{
    const cProduction* production = planet.GetProduction();
    const int queued = production ? production->GetItemCount() : 0;
    if (position < 0)
        position = queued;
    if (position >= QUEUE_PLACES || !CanBeBuiltAt(planet))
        return true;
    for (int i = 0; i < std::min(position, queued); ++i)
    {
        const cInvention* item = production->GetItem(i)->m_Invention;
        if (item && item->m_ProductionState == PRODUCTION_PLANET_CAMPAIGN)
            return true;
    }
    if (m_ProductionCategory == 1 || m_ProductionCategory == 2)
        return IsCountedShipProductBlocked(planet, position);
    return IsInstallationBlocked(planet, position);
}

bool cInvention::IsInstallationBlocked(const cPlanet& planet, int position) const
{
    const cProduction* production = planet.GetProduction();
    const int queued = production ? production->GetItemCount() : 0;
    const auto otherItems = [&](auto test) {
        int count = 0;
        for (int i = 0; i < queued; ++i)
        {
            const cInvention* item = production->GetItem(i)->m_Invention;
            if (i != position && item && test(*item))
                ++count;
        }
        return count;
    };
    if (m_ProductionState == PRODUCTION_PLANET_INSTALLATION)
    {
        const int n = planet.GetBuildingCount() + otherItems([](const cInvention& item) {
                          return item.m_ProductionState == PRODUCTION_PLANET_INSTALLATION;
                      });
        if (static_cast<float>(n + 1) * Parameters().PlanetMilitaryBuildingPopulationDemand >= planet.m_Population ||
            static_cast<float>(n) >= Parameters().PlanetMilitaryBuildingMaxNr)
            return true;
    }
    if (m_OnlyOneAlloved <= 0 || !m_PodTypes[0])
        return false;
    for (const auto& building : planet.GetBuildings())
    {
        const cInvention* current = building->m_BuildingInvention;
        if (current && SamePodType(current->m_PodTypes[0], m_PodTypes[0]))
            return true;
    }
    return otherItems([this](const cInvention& item) { return SamePodType(item.m_PodTypes[0], m_PodTypes[0]); }) > 0;
}

namespace
{
struct cGroupCount
{
    std::array<int, 5> m_ByCategory{};
    bool m_Inhibitor = false;
    bool m_Signaller = false;
    int m_SameType = 0;

    void Count(int category, bool inhibitor, bool signaller)
    {
        if (category >= 0 && category < static_cast<int>(m_ByCategory.size()))
            ++m_ByCategory[static_cast<size_t>(category)];
        m_Inhibitor = m_Inhibitor || inhibitor;
        m_Signaller = m_Signaller || signaller;
    }
};
} // namespace

namespace
{
/// The owner's squads by kind, with those that its planets are building, the one asked for at that place left out
/// unless it reinforces a squad.
cGroupCount CountOwnSquads(const cInvention& asking, const cEmpire& owner, const cBaseShip& design,
                           const cPlanet& planet, int position)
{
    cGroupCount count;
    for (const cGroup& group : AllProducts<cGroup>())
    {
        if (!group.IsAlive() || group.GetOwner() != &owner || group.m_ProductionTarget)
            continue;
        count.Count(group.m_FastSelectionGroup, group.m_JumpNodeInhibitor, group.m_JumpNodeSignaller);
        const cShip* first = group.GetFirstShip();
        if (first && first->GetBase() == &design)
            ++count.m_SameType;
    }
    for (const cPlanet& other : AllProducts<cPlanet>())
    {
        const cProduction* production = other.GetProduction();
        if (!other.IsAlive() || other.GetOwner() != &owner || !production)
            continue;
        for (int i = 0; i < production->GetItemCount(); ++i)
        {
            const cProductionItem& item = *production->GetItem(i);
            const cInvention* invention = item.m_Invention;
            const cBaseShip* itemDesign = invention ? invention->GetShipBase() : nullptr;
            if (!itemDesign || (invention->m_ProductionCategory != 1 && invention->m_ProductionCategory != 2))
                continue;
            const bool asked = &other == &planet && i == position;
            const auto* target = KindCast<const cGroup>(item.m_TargetGroup);
            const bool reinforces = target && target->GetShipCount() > 1;
            if (asked && !reinforces && item.m_NewGroup)
                continue;
            count.Count(itemDesign->m_FastSelectionGroup, itemDesign->m_JumpNodeInhibitor,
                        itemDesign->m_JumpNodeSignaller);
            if (invention == &asking)
                ++count.m_SameType;
        }
    }
    return count;
}

bool IsOverSquadLimit(const cGroupCount& count, const cEmpire& owner, const cBaseShip& design)
{
    const int category = design.m_FastSelectionGroup;
    const int counted = category >= 0 && category < 5 ? count.m_ByCategory[static_cast<size_t>(category)] : 0;
    return counted >= owner.GetGroupLimit(category);
}
} // namespace

bool cInvention::IsCountedShipProductBlocked(const cPlanet& planet, int position) const
{
    const cEmpire* owner = GetOwner();
    const cBaseShip* design = GetShipBase();
    if (!owner || !design)
        return false;
    const cGroupCount count = CountOwnSquads(*this, *owner, *design, planet, position);
    if ((design->m_JumpNodeInhibitor && count.m_Inhibitor) || (design->m_JumpNodeSignaller && count.m_Signaller))
        return true;
    if (count.m_SameType != 0 && m_OnlyOneAlloved != 0 && count.m_SameType >= m_OnlyOneAlloved)
        return true;
    return IsOverSquadLimit(count, *owner, *design);
}

bool cInvention::IsSquadLimitReachedAt(const cPlanet& planet, int position) const
{
    const cEmpire* owner = GetOwner();
    const cBaseShip* design = GetShipBase();
    if (!owner || !design || (m_ProductionCategory != 1 && m_ProductionCategory != 2))
        return false;
    if (position < 0)
        position = planet.GetProduction() ? planet.GetProduction()->GetItemCount() : 0;
    return IsOverSquadLimit(CountOwnSquads(*this, *owner, *design, planet, position), *owner, *design);
}

namespace
{
/// The model that a definition names, which its products load as they are made; null for a kind that has none.
const CString* ModelOf(const cBaseProduct& type)
{
    if (const auto* spaceEntity = dynamic_cast<const cBaseSpaceEntity*>(&type))
        return &spaceEntity->m_Model;
    if (const auto* bullet = dynamic_cast<const cBaseBulletEntity*>(&type))
        return &bullet->m_Model;
    return nullptr;
}

/// The type of the drones that a carrier type launches; null for a type that launches none.
const cBaseProduct* DroneTypeOf(const cBaseProduct& type)
{
    const auto* carrier = dynamic_cast<const cBaseSpaceEntity*>(&type);
    const auto* drones =
        carrier ? dynamic_cast<const cBaseDroneController*>(carrier->m_DroneController.get()) : nullptr;
    return drones ? &drones->RequireDroneType(type.GetName()) : nullptr;
}

/// Why play could make nothing of the family by that type name: empty when its definition can be had and makes them.
CString WhyUnusable(const CString& typeName, int family, const char* what, CString* faultFile)
{
    try
    {
        const cBaseProduct& type = cFactory::Get().GetBaseByName(typeName);
        if (!cProductHolder::Get().IsWithinClass(type.GetClassID(), family))
            return CStringFormat("which makes no %s", what);
        // Its first product reads the model, minutes into play.
        if (const CString* model = ModelOf(type); model && !model->IsEmpty())
        {
            if (!FileExists(*model))
                throw TypeModelError(type, cFileException(*model, "No such file"));
            ReadTypeModelAhead(type, *model);
        }
        else
            RequireModelForNamedNodes(type);
        // A carrier's drones are made as it launches them, of the type that the carrier's making asks for.
        if (const cBaseProduct* drone = DroneTypeOf(type))
            if (const CString* model = ModelOf(*drone); model && !model->IsEmpty())
                RequireTypeModelAhead(*drone, *model);
        return {};
    }
    catch (const cFileException& error)
    {
        if (faultFile)
            *faultFile = error.GetFileName();
        return CStringFormat("which cannot be had: %s: %s", error.GetFileName(), error.GetDetail());
    }
    catch (const cException& error)
    {
        return "which cannot be had: " + error.GetText();
    }
}

/// Why play could make nothing of what the invention builds or fires, as WhyItsTypesCannotBeHad tells it, and the file
/// of the type at fault, where there is one.
CString WhyTypesCannotBeHad(const cInvention& invention, CString* faultFile)
{
    const bool makesShips = invention.MakesShips();
    const CString& product = invention.m_BaseProductName;
    if (makesShips && product.IsEmpty())
        return "makes ships of no type";
    if (!product.IsEmpty())
        if (const CString why =
                WhyUnusable(product, makesShips ? cShip::StaticClassID() : ROOT_CLASS_ID, "ships", faultFile);
            !why.IsEmpty())
            return CStringFormat("makes its products of the type '%s', %s", product, why);
    if (const CString& bullet = invention.m_wWeaponBullet; !bullet.IsEmpty())
        if (const CString why = WhyUnusable(bullet, cBulletEntity::StaticClassID(), "projectiles", faultFile);
            !why.IsEmpty())
            return CStringFormat("fires projectiles of the type '%s', %s", bullet, why);
    return {};
}
} // namespace

CString cInvention::WhyItsTypesCannotBeHad() const
{
    return WhyTypesCannotBeHad(*this, nullptr);
}

void cInvention::RequireItsTypes() const
{
    CString faultFile;
    const CString why = WhyTypesCannotBeHad(*this, &faultFile);
    if (why.IsEmpty())
        return;
    const CString told = "The invention '" + m_StringID + "' " + why;
    if (faultFile.IsEmpty())
        throw cException(told);
    throw cFileException(faultFile, told);
}

void cInvention::SetProductBaseName(const CString& name)
{
    m_BaseProductName = name;
    m_ProductBase = FindProductBase(name);
    if (!m_ProductBase)
        return;
    for (const auto& description : m_ProductBase->m_PodDescriptions)
    {
        auto* pod = new cInventionPod(description.get(), this);
        pod->AssignNewID();
        m_InventionPodArray.push_back(pod);
    }
}

void cInvention::RecalculateProductionCost()
{
    m_FullProductionCost = m_ProductionCostArray.size() > 1 ? m_ProductionCostArray[1] : 0.0F;
    if (!m_ProductBase)
        return;
    if (const cBaseShip* design = GetShipBase())
    {
        for (const cInventionPod* pod : m_InventionPodArray)
        {
            const cInvention* fitted = pod ? pod->m_ActualInvention : nullptr;
            const auto size = static_cast<size_t>(design->m_ClassSize);
            if (fitted && design->m_ClassSize >= 0 && size < fitted->m_ProductionCostArray.size())
                m_FullProductionCost += fitted->m_ProductionCostArray[size];
        }
    }
    m_Modifiers.assign(MODIFIER_TYPE_COUNT, 0.0F);
    for (const cInventionPod* pod : m_InventionPodArray)
    {
        if (!pod || !pod->m_ActualInvention)
            continue;
        for (const auto& pair : pod->m_ActualInvention->m_ModifierPairs)
            pair->AddTo(m_Modifiers);
    }
}

void cInvention::OfferToPods(cInvention& researched)
{
    bool taken = false;
    for (cInventionPod* pod : m_InventionPodArray)
        taken = (pod && pod->OfferInvention(&researched)) || taken;
    if (taken)
        RecalculateProductionCost();
}

cShip* cInvention::StartShipProduction(cPlanet& planet, cGroup* targetGroup)
{
    if (!IsShipProducible())
        return nullptr;
    const float above = planet.GetRadius() * PRODUCTION_HEIGHT_FACTOR;
    const tVec3<float> position = planet.GetPosition() + tVec3<float>(0.0F, 0.0F, above);
    return ProduceShip({}, &planet, planet.GetOwner(), planet.GetSolarSystem(), targetGroup, position);
}

namespace
{
/// The product finished, or null when there is none or it is of another kind.
template <class T> tProductPtr<T> Finished(tProductPtr<> product)
{
    if (!KindCast<T>(product.get()))
        return nullptr;
    tProductPtr<T> typed(static_cast<T*>(product.release()));
    typed->FinishCreation();
    return typed;
}

template <class T> tProductPtr<T> CreateNamed(const CString& typeName)
{
    tProductPtr<T> product = Finished<T>(cFactory::Get().CreateProduct(typeName));
    if (!product)
        throw cException("The type '" + typeName + "' does not make what is produced from it");
    return product;
}

/// The rank a new group of the planet starts at.
int StartRank(const cPlanet* planet, const cShip& ship)
{
    if (!planet)
        return 1;
    int rank = std::max(1, FloatToInt(planet->GetModifier(MODIFIER_START_RANK)));
    if (KindCast<const cSpy>(&ship))
        rank = FloatToInt(planet->GetModifier(MODIFIER_SPY_START_RANK_ADDER) + static_cast<float>(rank));
    return rank;
}
} // namespace

cShip* cInvention::ProduceShip(const CString& name, cPlanet* planet, cEmpire* owner, cSolarSystem* solarSystem,
                               cGroup* targetGroup, const tVec3<float>& position)
{
    // A level or a save whose design names no ship type that can be had builds nothing of it.
    cShip* ship = Finished<cShip>(cFactory::Get().CreateProductInPlay(m_BaseProductName)).release();
    if (!ship)
        return nullptr;
    ship->SetStringID("Producted ship");
    ship->m_Name = name;
    ship->SetOwner(owner);
    ship->SetSize(tVec3<float>(1.0F, 1.0F, 1.0F));
    ship->SetRotation(quat(0.0F, 0.0F, 0.0F, 1.0F));
    ship->m_Invention = this;
    if (solarSystem)
        ship->SetSolarSystem(solarSystem->GetSolarSystemID());
    ship->SetPosition(tVec3<float>(0.0F, 0.0F, 0.0F));

    tVec3<float> place = position;
    if (solarSystem && !targetGroup)
        place = solarSystem->SearchFreeSpace(position, std::max(ship->GetRadius() * FREE_SPACE_FACTOR, MIN_FREE_SPACE),
                                             ship);
    else if (solarSystem)
        place = solarSystem->SearchFreeSpace(targetGroup->GetPosition(), ship->GetRadius(), ship);
    ship->SetPosition(place);

    cGroup* group = targetGroup;
    if (!group)
    {
        group = CreateNamed<cGroup>("group").release();
        group->SetStringID("Producted group " + ToString(group->GetID() & 0xFFFFFF));
        group->m_Name = name;
        group->SetOwner(owner);
        group->SetPosition(place);
        group->SetSize(tVec3<float>(1.0F, 1.0F, 1.0F));
        group->SetRotation(quat(0.0F, 0.0F, 0.0F, 1.0F));
        if (solarSystem)
            group->SetSolarSystem(solarSystem->GetSolarSystemID());
        group->SetRank(StartRank(planet, *ship));
        group->m_Name = GenerateShipName(name, *group, *ship);
        group->AddShip(ship);
        group->StartScenario();
        ship->StartScenario();
        ship->m_HP = ship->GetMaxHP();
        group->SetPosition(place);
        if (const cBaseShip* design = GetShipBase())
        {
            for (const cFormation* formation : design->m_Formations)
            {
                if (formation && formation->m_Mode == GROUP_FORMATION_TYPE)
                {
                    group->SetFormation(formation);
                    break;
                }
            }
        }
        group->GetController().ExecuteCommand(0);
        group->m_New4AI = owner && owner->IsComputerPlayer();
    }
    else
    {
        group->AddShip(ship);
        ship->StartScenario();
        ship->m_HP = ship->GetMaxHP();
        group->GetController().m_RefreshFormationNeeded = true;
        for (const cEmpire* empire : AllProducts<cEmpire>().Collect())
            ship->SetVisibleTo(empire, group->IsVisibleTo(empire));
    }
    if (!targetGroup)
        GameUI().ApplyStarmapView(*group);
    GameUI().ApplyStarmapView(*ship);
    if (group->m_WreckageBase)
        group->m_New4AI = false;
    if (ship->GetHP() < ship->GetMaxHP())
    {
        ship->RepairHP(ship->GetMaxHP() - ship->GetHP(), -1.0F);
        MultiLog.Write(CStringFormat("RHP: %s %d", "cInvention::ProduceShip", 1));
    }
    return ship;
}

void cInvention::ApplyPlanetProduct(cPlanet& planet, cGroup* group)
{
    const float divider = Parameters().HeroProductionBonusDivider;
    if (cHero* hero = planet.GetHero(); hero && divider != 0.0F)
        hero->AddXP(FloatToInt(m_FullProductionPoint / divider));
    if (m_StringID == TERRAFORMER_ID)
        planet.ChangePlanetType(true, 1);
    if (m_ProductionState == PRODUCTION_PLANET_INSTALLATION)
        planet.AddBuilding(this);
    const bool transporter = IsPopulationTransporter(m_StringID);
    const bool colonizer = IsColonizer(m_StringID);
    // Without a group there is nobody to carry the people, and the planet keeps them.
    if (!group || (!transporter && !colonizer))
        return;
    const float maximum =
        transporter ? Parameters().PopTransport_Population_Add_Max : Parameters().Colonizer_Population_Add_Max;
    const float share = transporter ? Parameters().PopTransport_Population_Planet_Multiplier
                                    : Parameters().Colonizer_Population_Planet_Multiplier;
    const int persons = FloatToInt(std::min(maximum, share * planet.m_Population));
    group->m_NumberOfTransportedPersons = persons;
    planet.AddPopulation(-persons);
}
