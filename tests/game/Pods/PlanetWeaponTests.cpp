#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Scene/Models/Dummy.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/Planet.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
TEST(PlanetWeapons, FireFromAGunOnThePlanetAtAShipInReach)
{
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    cPlanet& planet = world.AddPlanet("Home", "Terran");
    world.StartScenario();
    cDummy& gunNode = planet.GetModel()->AddElement(std::make_unique<cDummy>());
    gunNode.CreateOwnBase(MakeRef<cBaseDummy>("GUN"));

    cPodStage stage;
    cPodStage::WriteShotType("TestShot");
    cGameParameters::Get().WeaponTurretDamper = 0.5f;
    cIASection& body = stage.AddPod("Body", "section", "Armor pod");
    body.AddItem("SubObject", "Body");
    body.AddItem("MaxHPPercent", 20);
    body.AddItem("EllipsoidSize", 5, 5, 5);
    cTestHull& ship = stage.MakeHull(planet.GetPosition() + tVec3<float>(planet.GetRadius() + 200, 0, 0));
    ship.SetSolarSystemID(planet.GetSolarSystemID());

    cIASection root;
    cIASection& section = root.AddSection("Weapon");
    section.AddItem("ID", "gun");
    section.AddItem("pod_type", "Ion turret");
    section.AddItem("MuzzleObjName", "Gun");
    section.AddItem("MaxHPPercent", 1);
    section.AddItem("EllipsoidSize", 10, 10, 10);
    auto& planetType = GetBaseByName<cBasePlanet>("Planet");
    const std::unique_ptr<cBasePod> description = CreatePodDescription(planetType, section, {}, {}, true);
    const tProductPtr<cPod> pod = CreatePodFromDescription(*description, planet);
    cWeaponPod& gun = *KindCast<cWeaponPod>(pod.get());
    gun.RestoreHP();
    ASSERT_TRUE(gun.IsWorking());
    cShotParameters& shot = gun.m_ShotParameters;
    shot.m_Unset = false;
    shot.m_BulletName = "TestShot";
    shot.m_Range = 1000;
    shot.m_TurretSpeed = shot.m_BarellSpeed = 0.1f;
    shot.m_ShootAngle = 0.05f;
    shot.m_ReloadTime = 1;

    ASSERT_TRUE(gun.SetTarget(&ship, cWeaponPod::TARGET_ANY));
    stage.Advance(1);
    ASSERT_FALSE(gun.m_BulletContainer.empty());
    EXPECT_EQ(gun.m_BulletContainer[0]->GetSourceEntity(), &planet);
    EXPECT_EQ(gun.m_BulletContainer[0]->GetTargetEntity(), &ship);
    cGameParameters::Destroy();
}
} // namespace
