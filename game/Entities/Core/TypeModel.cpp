#include "game/Entities/Core/TypeModel.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/BaseProduct.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "game/Entities/Core/BaseMobileEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/BaseSatelliteEntity.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/Pods/Weapon/WeaponPod.h"

#include <utility>
#include <vector>

namespace
{
/// Ships, satellites and projectiles, whose products read their model as the usual kind of model, which the cache can
/// hold for them from the load on.
bool ReadsModelAhead(const cBaseProduct& type)
{
    return KindCast<const cBaseMobileEntity>(&type) || dynamic_cast<const cBaseSatelliteEntity*>(&type) ||
           dynamic_cast<const cBaseBulletEntity*>(&type);
}

/// A node of its model that a type's products bind as they are built, with what names it. A dock path binds a node
/// of any kind, the others a node that can be moved.
struct cNamedNode
{
    CString m_Name;
    CString m_By;
    bool m_AnyKind = false;
};

/// The weapons that the type's products carry: their own, and on a planet those of the buildings that can stand on
/// it, which turn on nodes of the planet's model as much.
std::vector<const cBaseWeaponPod*> WeaponsOf(const cBaseSpaceEntity& owner)
{
    std::vector<const cBaseWeaponPod*> weapons;
    const auto collect = [&weapons](const std::vector<std::unique_ptr<cBasePod>>& descriptions) {
        for (const std::unique_ptr<cBasePod>& description : descriptions)
            if (const auto* weapon = KindCast<const cBaseWeaponPod>(description.get()))
                weapons.push_back(weapon);
    };
    collect(owner.m_PodDescriptions);
    if (const auto* planet = KindCast<const cBasePlanet>(&owner))
        collect(planet->m_BasePods);
    return weapons;
}

/// The nodes that its weapons' turrets, barrels and muzzles, a satellite's roll and a carrier's dock paths bind.
std::vector<cNamedNode> NamedNodes(const cBaseProduct& type)
{
    std::vector<cNamedNode> named;
    if (const auto* satellite = dynamic_cast<const cBaseSatelliteEntity*>(&type))
        named.push_back({satellite->m_BaseObjName, "its BaseObjName"});
    const auto* owner = dynamic_cast<const cBaseSpaceEntity*>(&type);
    if (!owner)
        return named;
    for (const cBaseWeaponPod* weapon : WeaponsOf(*owner))
    {
        const CString by = "its weapon '" + weapon->m_ID + "'";
        named.push_back({weapon->m_TurretObjName, by});
        named.push_back({weapon->m_BarellObjName, by});
        for (const CString& muzzle : weapon->m_MuzzleObjName)
            named.push_back({muzzle, by});
    }
    if (const auto* drones = dynamic_cast<const cBaseDroneController*>(owner->m_DroneController.get()))
        for (const std::vector<cBaseDroneController::cDockPath>* paths : {&drones->m_OutDock, &drones->m_InDock})
            for (const cBaseDroneController::cDockPath& path : *paths)
                named.push_back({path.m_SubObjectName, "a dock path of its DroneController", true});
    return named;
}

/// What the type's products bind of their model, in one text: a model that is sound for one type is sound for every
/// type of the same needs.
CString NodeNeedsOf(const cBaseProduct& type)
{
    CString needs;
    for (const auto& [name, by, anyKind] : NamedNodes(type))
        needs += name + (anyKind ? "|any\n" : "\n");
    return needs;
}

/// A misplaced node as the player can find it in the model: where it should hang, and where it does.
CString MisplacedNodeText(const cBaseWeaponPod::cMisplacedNode& misplaced, const c3dNode& model, const CString& file)
{
    if (misplaced.m_Node.IsEmpty())
        return CStringFormat("has the turret '%s' and no barrel", misplaced.m_Above);
    const c3dRoot* node = model.FindNode(misplaced.m_Node);
    const c3dNode* parent = node ? node->GetParent() : nullptr;
    return CStringFormat("needs the node '%s' of its model %s under '%s', which has it under '%s'", misplaced.m_Node,
                         file, misplaced.m_Above, parent ? parent->GetName() : CString());
}
} // namespace

void RequireTypeModelNodes(const cBaseProduct& type, const c3dNode& model, const CString& fileName)
{
    const CString file = WithForwardSlashes(fileName);
    for (const auto& [name, by, anyKind] : NamedNodes(type))
    {
        if (name.IsEmpty())
            continue;
        const c3dRoot* node = model.FindNode(name);
        if (!node || (!anyKind && !KindCast<c3dNode>(node)))
            throw cFileException(
                WithForwardSlashes(type.GetName()),
                CStringFormat("%s names the node '%s', which its model %s does not have", by, name, file));
    }
    const auto* owner = dynamic_cast<const cBaseSpaceEntity*>(&type);
    if (!owner)
        return;
    for (const cBaseWeaponPod* weapon : WeaponsOf(*owner))
        if (const auto misplaced = weapon->FindMisplacedNode(model))
            throw cFileException(WithForwardSlashes(type.GetName()),
                                 "its weapon '" + weapon->m_ID + "' " + MisplacedNodeText(*misplaced, model, file));
}

void RequireModelForNamedNodes(const cBaseProduct& type)
{
    for (const auto& [name, by, anyKind] : NamedNodes(type))
        if (!name.IsEmpty())
            throw cFileException(WithForwardSlashes(type.GetName()),
                                 CStringFormat("%s names the node '%s', and it names no model", by, name));
}

bool CarriesWeapons(const cBaseSpaceEntity& type)
{
    return !WeaponsOf(type).empty();
}

cFileException TypeModelError(const cBaseProduct& type, const cFileException& modelError)
{
    return {WithForwardSlashes(type.GetName()),
            "its model " + WithForwardSlashes(modelError.GetFileName()) + " cannot be read: " + modelError.GetDetail()};
}

namespace
{
cModelsReadAhead* currentReadAhead = nullptr;

/// The prototype of the type's model in the cache, read with its textures; a missing texture throws, naming the
/// type's file, and so does a model that does not read where `refuseUnreadable` is set. Otherwise such a model is null.
const cModel* ReadPrototypeAhead(const cBaseProduct& type, const CString& fileName, bool refuseUnreadable)
{
    try
    {
        const cTextureCache::cRefusingMissing refusing;
        return &cBMODLoader::GetPrototype(cDynamicModel::StaticKind(), fileName);
    }
    catch (const cMissingTextureException& error)
    {
        throw TypeModelError(type, cFileException(fileName, error.GetFileName() + ": " + error.GetDetail()));
    }
    catch (const cFileException& error)
    {
        if (refuseUnreadable)
            throw TypeModelError(type, error);
    }
    catch (const cException& error)
    {
        if (refuseUnreadable)
            throw TypeModelError(type, cFileException(fileName, error.GetText()));
    }
    return nullptr;
}

/// Reads the type's model ahead and checks the nodes that its products bind; a model that the cache did not hold
/// before is let go again.
void CheckModelAhead(const cBaseProduct& type, const CString& fileName, bool refuseUnreadable)
{
    const CString cacheName = CString(fileName).MakeUpper();
    const CString needs = NodeNeedsOf(type);
    if (cModelsReadAhead::WasChecked(cacheName, needs))
        return;
    if (const cModel* held = cBMODLoader::FindCached(cacheName))
        return RequireTypeModelNodes(type, *held, fileName);
    // One at a time, so that the check never holds more than one model that play does not show.
    const cModelLetGo letGo(fileName);
    if (const cModel* prototype = ReadPrototypeAhead(type, fileName, refuseUnreadable))
    {
        RequireTypeModelNodes(type, *prototype, fileName);
        cModelsReadAhead::NoteChecked(cacheName, needs);
    }
}
} // namespace

cModelLetGo::cModelLetGo(const CString& fileName)
    : m_CacheName(CString(fileName).MakeUpper()), m_HeldBefore(cBMODLoader::FindCached(m_CacheName) != nullptr)
{
}

cModelLetGo::~cModelLetGo()
{
    if (m_HeldBefore)
        return;
    // Its copies share its base with it.
    const cModel* prototype = cBMODLoader::FindCached(m_CacheName);
    if (prototype && (!prototype->GetBaseModel() || prototype->GetBaseModel()->GetRefCount() == 1))
        cBMODLoader::RemoveCached(m_CacheName);
}

cModelsReadAhead::cModelsReadAhead() : m_Outer(std::exchange(currentReadAhead, this)) {}

cModelsReadAhead::~cModelsReadAhead()
{
    currentReadAhead = m_Outer;
}

bool cModelsReadAhead::WasChecked(const CString& cacheName, const CString& needs)
{
    return currentReadAhead && currentReadAhead->m_Checked.contains({cacheName, needs});
}

void cModelsReadAhead::NoteChecked(const CString& cacheName, const CString& needs)
{
    if (currentReadAhead)
        currentReadAhead->m_Checked.emplace(cacheName, needs);
}

void ReadTypeModelAhead(const cBaseProduct& type, const CString& fileName)
{
    if (ReadsModelAhead(type))
        CheckModelAhead(type, fileName, false);
}

void RequireTypeModelAhead(const cBaseProduct& type, const CString& fileName)
{
    if (ReadsModelAhead(type))
        CheckModelAhead(type, fileName, true);
}

void ReadLevelTypeModel(const cBaseSpaceEntity& type)
{
    const CString& fileName = type.m_Model;
    if (fileName.IsEmpty() || KindCast<const cBasePlanet>(&type))
        return;
    // Declared first, so that the model's copy has gone when it lets the model go.
    const cModelLetGo letGo(fileName);
    std::unique_ptr<cModel> model;
    try
    {
        const cTextureCache::cRefusingMissing refusing;
        if (KindCast<const cBaseBackgroundSphere>(&type))
            model = cBMODLoader::Load<cSkyBox>(fileName);
        else
            model = cBMODLoader::Load<cDynamicModel>(fileName);
    }
    catch (const cFileException& error)
    {
        if (StringEqualsNoCase(WithForwardSlashes(error.GetFileName()).View(), WithForwardSlashes(fileName).View()))
            throw TypeModelError(type, error);
        throw TypeModelError(
            type, cFileException(fileName, WithForwardSlashes(error.GetFileName()) + ": " + error.GetDetail()));
    }
    RequireTypeModelNodes(type, *model, fileName);
}
