#include "tests/game/Pods/Support/PodStage.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Dummy.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Random.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Entities/Core/SolarSystemObstacles.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/EMPPod.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/Support/Sandbox.h"

namespace Testing
{
namespace
{
c3dNode& AddNode(c3dNode& parent, const CString& name, const tVec3<float>& position)
{
    cDummy& dummy = parent.AddElement(std::make_unique<cDummy>());
    dummy.CreateOwnBase(MakeRef<cBaseDummy>(StringToUpper(name)));
    dummy.SetPosition(position);
    return dummy;
}

} // namespace

std::unique_ptr<cModel> MakeHullModel()
{
    auto model = std::make_unique<cDynamicModel>("HULL");
    c3dNode& body = AddNode(*model, "Body", {0, 0, 0});
    c3dNode& turret = AddNode(body, "Turret", {10, 0, 0});
    c3dNode& barrel = AddNode(turret, "Barrel", {1, 0, 0});
    AddNode(barrel, "Muzzle", {2, 0, 0});
    AddNode(*model, "Engine", {-10, 0, 0});
    return model;
}

void cTestHull::DamageHP1(float damage, cBulletEntity* projectile)
{
    m_HullDamage += damage;
    ++m_HullHits;
    cSpaceEntity::DamageHP1(damage, projectile);
}

void cTestShot::Launch()
{
    ++m_Launches;
    SetVisible(true);
    m_ActiveRefresh = true;
}

void cTestShot::Land()
{
    m_ActiveRefresh = false;
    SetVisible(false);
}

void cPodStage::WriteShotType(const CString& name)
{
    WriteFile(std::string("game_inf/bases/") + std::string(name) + ".inf",
              "[Shot]\n{\n    ClassID = 251\n    Type = \"Laser\"\n}\n");
}

cPodStage::cPodStage()
{
    RegisterProductClasses<cPod, cSurfacePod, cBodyPod, cDrivePod, cShieldPod, cWeaponPod, cECMPod, cEMPPod,
                           cSatelliteControllerPod, cInventionPod, cBulletEntity, cTestHull, cTestShot>();
    GameTimerServer().Reset();
    RandomSeed(1);
}

cPodStage::~cPodStage()
{
    m_Hulls.clear();
    // Projectiles still in flight outlive the pods that fired them; without a world to end them, the stage does.
    for (cBulletEntity* bullet : AllProducts<cBulletEntity>().Collect())
        bullet->DeleteSelf();
    cSolarSystemObstacles::ClearAll();
    GameTimerServer().Reset();
}

cIASection& cPodStage::AddPod(const CString& kind, const CString& id, const CString& podType)
{
    cIASection& section = m_Sections.AddSection(kind);
    section.AddItem("ID", id);
    section.AddItem("pod_type", podType);
    return section;
}

cBaseSpaceEntity& cPodStage::Type()
{
    if (!m_Type)
    {
        m_Type = std::make_unique<cBaseSpaceEntity>();
        m_Type->m_MaxHP = 1000;
        m_Type->m_EffectDefinitions = std::make_unique<cBaseEffectServer>();
        for (const cIASection& section : m_Sections.GetSections())
            if (std::unique_ptr<cBasePod> description = CreatePodDescription(*m_Type, section, {}, {}, false))
                m_Type->m_PodDescriptions.push_back(std::move(description));
    }
    return *m_Type;
}

cTestHull& cPodStage::MakeHull(const tVec3<float>& position)
{
    return MakeHull(position, MakeHullModel());
}

cTestHull& cPodStage::MakeHull(const tVec3<float>& position, std::unique_ptr<cModel> model)
{
    cBaseSpaceEntity& type = Type();
    auto hull = tProductPtr<cTestHull>(new cTestHull);
    hull->AssignNewID();
    hull->InitFromBase(type);
    hull->SetModel(std::move(model));
    hull->SetPosition(position);
    // In solar system 0, where shots and the weapons' line of fire meet it as an obstacle.
    hull->SetSolarSystemID(0);
    cSolarSystemObstacles::Of(0).Add(*hull);
    hull->m_HP = hull->m_MaxHull;
    hull->StartScenario();
    m_Hulls.push_back(std::move(hull));
    return *m_Hulls.back();
}

void cPodStage::Advance(double seconds, double step)
{
    const auto stepTime = std::chrono::nanoseconds(std::llround(step * 1e9));
    for (double done = 0; done < seconds - 1e-9; done += step)
    {
        m_Clock.Advance(stepTime);
        GameTimerServer().Refresh();
    }
}
} // namespace Testing
