#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Rotation.h"
#include "game/AI/AIManager.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using Testing::cSpaceWorld;

namespace
{
/// A player's planet with one satellite-controller building, whose satellite climbs in two seconds from one to two
/// planet scales (or to the orbit given) and turns at 90 degrees a second.
class SatelliteOrbit : public testing::Test
{
protected:
    explicit SatelliteOrbit(const std::string& orbit = "2", const std::string& frame = "")
    {
        Testing::cSpaceWorld::WritePlanetBase("Fortress", R"(    [BasePods]
    {
        [Satellite]
        {
            ID = "Orbital"
            InventionID = "orbital_defence"
            pod_type = "Satellite controller"
            HumanSatellite = "Guard"
        }
    }
)");
        Testing::WriteFile("game_inf/bases/Guard.inf", R"([Guard]
{
    ClassID = 32
    Class = "Satellite"
    Model = "GFX/SpaceEntity/Ship/satellite.bmod"
    Selectable = 1
    Obstacle = 0
    Attackable = 1
    MaxHP = 500
    XPAmount = 10
    MinRadius = 1
    MaxRadius = )" + orbit + R"(
    Launch = 0.5
    MinAngularVelocity = 90
    MaxAngularVelocity = 90
    [Hull]
    {
)" + frame + R"(
        [Weapon]
        {
            ID = "gun"
            pod_type = "Laser turret"
            TurretObjName = "Turret1"
            BarellObjName = "Barrel1"
            MuzzleObjName = "Muzzle1a"
            MaxHPPercent = 5
            EllipsoidSize = 1, 1, 1
        }
    }
}
)");
        Testing::WriteFile("game_inf/bases/Bastion.inf", R"([Bastion]
{
    ClassID = 34
    Class = "Planet"
    Selectable = 1
    Obstacle = 1
    Attackable = 1
    MaxHP = 6000
    XPAmount = 0
    Invention = "planet_bonus"
    IsMoon = 0
    [Hull]
    {
        [Body]
        {
            ID = "ground"
            pod_type = "Armor pod"
            SubObject = "Sphere01"
            MaxHPPercent = 100
            EllipsoidSize = 100, 100, 100
        }
    }
}
)");
        Testing::cPodStage::WriteShotType("TestShot");
        RegisterProductClasses<Testing::cTestShot>();
        cEmpire& player = m_World.AddEmpire("player", 2);
        m_Rival = &m_World.AddEmpire("rival", 3);
        m_World.AddPlanetType("Terran", 100);
        m_World.AddSolarSystem();
        m_Planet = &m_World.AddPlanet("Home", "Terran", 0, {}, "Fortress");
        m_Target = &m_World.AddPlanet("Target", "Terran", 0, "Pos = 20000, 0, 0", "Bastion");
        cInvention& defence = m_World.AddInvention("orbital_defence", player, true);
        m_World.StartScenario();
        m_Planet->Colonise(&player, 500);
        m_Target->Colonise(m_Rival, 500);
        m_Planet->AddBuilding(&defence);
    }

    cSatelliteEntity* Satellite() const
    {
        const auto* controller = KindCast<cSatelliteControllerPod>(m_Planet->GetBuildingAt(0));
        return controller ? controller->GetSatellite() : nullptr;
    }

    cSpaceWorld m_World;
    cEmpire* m_Rival = nullptr;
    cPlanet* m_Planet = nullptr;
    cPlanet* m_Target = nullptr;
};
} // namespace

TEST_F(SatelliteOrbit, ClimbsToItsOrbitAndGrowsToFullSize)
{
    cSatelliteEntity* satellite = Satellite();
    ASSERT_NE(satellite, nullptr);
    EXPECT_EQ(satellite->GetHostPlanet(), m_Planet);
    m_World.Advance(1);
    EXPECT_NEAR(satellite->m_Altitude, 0.5f, 0.03f) << "0.01 a fiftieth of a second";

    m_World.Advance(2);
    EXPECT_EQ(satellite->m_Altitude, 1.0f);
    // On the orbit: twice the planet's scale of 2 from its centre, at full size.
    const float distance = (satellite->GetPosition() - m_Planet->GetWorldPosition()).Length();
    EXPECT_NEAR(distance, 2 * 2, 0.01f);
    EXPECT_NEAR(satellite->GetSize().x, 1.0f, 1e-5f);
}

TEST_F(SatelliteOrbit, ARaceThatTheGameKnowsOnlyByItsIdentifierLaunchesItsSatellite)
{
    // The game's races have no name of their own, only their identifiers.
    m_Planet->GetOwner()->GetRace()->m_Name = "";
    cInvention* defence = m_Planet->GetBuildingAt(0)->GetInvention();
    m_Planet->DestroyBuilding_SP(0);
    m_Planet->AddBuilding(defence);
    EXPECT_NE(Satellite(), nullptr);
    m_World.Advance(2);
    EXPECT_EQ(m_Planet->GetBuildingCount(), 1);
}

TEST_F(SatelliteOrbit, TakesItsTargetFromTheBlastersAndTurnsTowardsIt)
{
    cSatelliteEntity* satellite = Satellite();
    ASSERT_NE(satellite, nullptr);
    cAIPlanet& ai = *m_Planet->GetAIPlanet();
    ai.m_TargetEntityCannonArray = {m_Planet};
    ai.m_TargetEntityBlasterArray = {m_Target};
    m_World.Advance(3);
    EXPECT_EQ(satellite->GetTarget(), m_Target) << "blasters before turrets and cannons";

    // Half a turn at most at 90 degrees a second: four seconds bring it round to face the target.
    m_World.Advance(4);
    EXPECT_GT(satellite->m_ActualDir.x, 0.99f);

    ai.ResetForNewOwner();
    m_World.Advance(1);
    EXPECT_EQ(satellite->GetTarget(), nullptr) << "with every list empty the target goes";
}

TEST_F(SatelliteOrbit, ItsWeaponsTakeTheirTargetsFromThePlanetAndFire)
{
    cSatelliteEntity* satellite = Satellite();
    ASSERT_NE(satellite, nullptr);
    ASSERT_EQ(satellite->GetPods().size(), 1u);
    auto* gun = KindCast<cWeaponPod>(satellite->GetPods()[0].get());
    ASSERT_NE(gun, nullptr);
    // Armed as an invention would arm it, with a reach beyond the target.
    cShotParameters& shot = gun->m_ShotParameters;
    shot.m_Unset = false;
    shot.m_BulletName = "TestShot";
    shot.m_Range = 30000;
    shot.m_StartSpeed = 10;
    shot.m_TurretSpeed = 0.5f;
    shot.m_BarellSpeed = 0.5f;
    shot.m_ShootAngle = 3.2f;
    shot.m_ReloadTime = 1;
    shot.m_Damage = 12;
    EXPECT_EQ(satellite->GetMaxWeaponRange(), 30000);

    cAIPlanet& ai = *m_Planet->GetAIPlanet();
    ai.m_TargetEntityCannonArray = ai.m_TargetEntityTurretArray = ai.m_TargetEntityBlasterArray = {m_Target};
    m_World.Advance(1);
    EXPECT_TRUE(gun->m_BulletContainer.empty()) << "nothing fires before the satellite is on its orbit";
    m_World.Advance(4);
    EXPECT_FALSE(gun->m_BulletContainer.empty()) << "on the orbit its weapon takes the planet's target and fires";
}

TEST_F(SatelliteOrbit, TwoSatellitesOfOnePlanetPushEachOtherApartAndTheLastPlacesBoth)
{
    cInvention* defence = m_Planet->GetBuildingAt(0)->GetInvention();
    m_Planet->AddBuilding(defence);
    ASSERT_EQ(m_Planet->GetBuildingCount(), 2);
    cSatelliteEntity* first = Satellite();
    const auto* secondController = KindCast<cSatelliteControllerPod>(m_Planet->GetBuildingAt(1));
    cSatelliteEntity* second = secondController ? secondController->GetSatellite() : nullptr;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    m_World.Advance(3);
    ASSERT_EQ(first->m_Altitude, 1.0f);
    ASSERT_EQ(second->m_Altitude, 1.0f);

    // Ten degrees apart, with no target: each turns away from the other, up to 90 degrees a second.
    const float tenDegrees = std::numbers::pi_v<float> / 18;
    first->m_ActualDir = first->m_TargetDir = {1, 0, 0};
    second->m_ActualDir = second->m_TargetDir = {std::cos(tenDegrees), std::sin(tenDegrees), 0};
    const auto angle = [&] { return std::acos(std::clamp(Dot(first->m_ActualDir, second->m_ActualDir), -1.f, 1.f)); };
    m_World.Advance(1);
    EXPECT_GT(angle(), tenDegrees + 0.5f);
    EXPECT_LT(first->m_ActualDir.y, 0.0f) << "the first turns away from the second";
    EXPECT_GT(second->m_ActualDir.y, std::sin(tenDegrees)) << "and the second away from the first";
    // The second satellite places both once a step: each stands on its orbit along its direction.
    for (const cSatelliteEntity* satellite : {first, second})
    {
        const tVec3<float> offset = satellite->GetPosition() - m_Planet->GetWorldPosition();
        EXPECT_NEAR(offset.Length(), 2 * 2, 0.01f);
        EXPECT_NEAR(Dot(offset / offset.Length(), satellite->m_ActualDir), 1.0f, 1e-4f);
    }
}

TEST_F(SatelliteOrbit, AWeaponAimingAtThePlanetsWeaponsTakesTheControllerThatThePlanetBuilt)
{
    ASSERT_NE(Satellite(), nullptr);
    const auto* controller = KindCast<cSatelliteControllerPod>(m_Planet->GetBuildingAt(0));
    ASSERT_TRUE(controller->IsWorking());
    EXPECT_EQ(cWeaponPod::ChooseTargetPod(m_Planet, cWeaponPod::TARGET_WEAPONS, {20000, 0, 0}), controller);
    EXPECT_NE(cWeaponPod::ChooseTargetPod(m_Planet, cWeaponPod::TARGET_ANY, {20000, 0, 0}), controller)
        << "aimed at no part, a weapon takes a body pod";
}

TEST_F(SatelliteOrbit, ASavedGameKeepsTheSatelliteInsideItsControllersRecord)
{
    m_World.Advance(3);
    cSatelliteEntity* satellite = Satellite();
    ASSERT_NE(satellite, nullptr);
    satellite->m_HP = 321;
    const int id = satellite->GetID();
    const tVec3<float> position = satellite->GetPosition();
    const cBaseEntity* type = satellite->GetBase();

    m_World.SaveAndLoad();
    m_Planet = ProductsNamed<cPlanet>("Home").First();
    ASSERT_NE(m_Planet, nullptr);
    ASSERT_EQ(m_Planet->GetBuildingCount(), 1);
    const cSatelliteEntity* loaded = Satellite();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetID(), id) << "its saved identifier, not the new one it was made with";
    EXPECT_EQ(loaded->m_HP, 321);
    EXPECT_EQ(loaded->GetBase(), type) << "of the saved type";
    EXPECT_EQ(loaded->GetHost(), m_Planet->GetBuildingAt(0)) << "the start-up attaches it to its pod again";
    EXPECT_EQ(loaded->GetHostPlanet(), m_Planet);
    EXPECT_NEAR((loaded->GetPosition() - position).Length(), 0, 0.01f);
    int satellites = 0;
    for (const cSatelliteEntity& each : AllProducts<cSatelliteEntity>())
        satellites += &each == loaded ? 1 : 2;
    EXPECT_EQ(satellites, 1) << "no satellite of its own beside the pod's";
}

TEST_F(SatelliteOrbit, ItsWeaponsArmThePlanetInTheComputerPlayersEyes)
{
    cSatelliteEntity* satellite = Satellite();
    ASSERT_NE(satellite, nullptr);
    auto* gun = KindCast<cWeaponPod>(satellite->GetPods()[0].get());
    ASSERT_NE(gun, nullptr);
    gun->m_ShotParameters.m_Unset = false;
    gun->m_ShotParameters.m_Damage = 12;
    cAIManager& manager = cAIManager::Get();
    EXPECT_TRUE(manager.AI_GetWeaponInfo(m_Planet, false)) << "the satellite's controller is one of its buildings";
    EXPECT_TRUE(manager.m_Weapons.m_IsArmed);
    EXPECT_TRUE(manager.m_Weapons.m_IsTurret);
    EXPECT_FLOAT_EQ(manager.m_TurretDamage, 12);
    EXPECT_FALSE(manager.AI_GetWeaponInfo(m_Target, false)) << "armour is no weapon";
}

TEST(Satellite, TurnAboutFollowsTheEngineRotation)
{
    // About z by a quarter turn, x goes to -y: the engine's quaternions turn the other way from the right hand.
    const tVec3<float> turned = cSatelliteEntity::TurnAbout({1, 0, 0}, {0, 0, 1}, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, -1, 1e-6f);
    EXPECT_NEAR(turned.z, 0, 1e-6f);
}

TEST(Satellite, ItsModelFacesAlongItsDirectionAlsoStraightAlongX)
{
    const tVec3<float> directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0.6f, 0, 0.8f}, {-0.6f, 0.8f, 0}};
    for (const tVec3<float>& direction : directions)
    {
        const tVec3<float> facing =
            Mat4x4FromQuat(cSatelliteEntity::FacingRotation(direction)).TransformDirection({1, 0, 0});
        EXPECT_NEAR(facing.x, direction.x, 1e-5f) << direction.x << " " << direction.y << " " << direction.z;
        EXPECT_NEAR(facing.y, direction.y, 1e-5f) << direction.x << " " << direction.y << " " << direction.z;
        EXPECT_NEAR(facing.z, direction.z, 1e-5f) << direction.x << " " << direction.y << " " << direction.z;
    }
}

TEST_F(SatelliteOrbit, ItsHealthBarShowsTheShareOfHitPointsInItsOwnersColour)
{
    cSatelliteEntity* satellite = Satellite();
    ASSERT_NE(satellite, nullptr);
    m_Planet->GetOwner()->m_Color = static_cast<int>(0xFFFF0000u);
    satellite->m_HP = satellite->GetMaxHP() / 2;
    const auto bar = satellite->GetHealthBar({100, 50});
    EXPECT_EQ(bar[0].m_Position, (tVec2<float>{87, 42}));
    EXPECT_EQ(bar[0].m_Size, (tVec2<float>{26, 7}));
    EXPECT_EQ(bar[0].m_Color, 0xFF7F0000u) << "red, green and blue halved";
    EXPECT_EQ(bar[1].m_Color, 0xFF000000u);
    EXPECT_EQ(bar[2].m_Position, (tVec2<float>{90, 45}));
    EXPECT_EQ(bar[2].m_Size, (tVec2<float>{10, 1})) << "half of 20 pixels";
    EXPECT_EQ(bar[2].m_Color, 0xFFFF0000u);
    EXPECT_FALSE(cSatelliteEntity::IsHealthBarShown()) << "the screens' switch is off without screens";
}

namespace
{
/// The same planet whose satellite circles at three hundred planet scales, far beyond the ground, with a frame to be
/// hit as the game's satellites have.
class FarSatellite : public SatelliteOrbit
{
protected:
    FarSatellite()
        : SatelliteOrbit("300", R"(        [Body]
        {
            ID = "frame"
            pod_type = "Armor pod"
            SubObject = "Body"
            MaxHPPercent = 100
            EllipsoidSize = 8, 8, 8
        }
)")
    {
    }
};
} // namespace

TEST_F(FarSatellite, AShotAimedAtItFromBesideThePlanetStrikesItThroughItsController)
{
    cSatelliteEntity* satellite = Satellite();
    ASSERT_NE(satellite, nullptr);
    m_World.Advance(3);
    const tVec3<float> centre = m_Planet->GetWorldPosition();
    const tVec3<float> at = satellite->GetWorldPosition();
    const tVec3<float> outward = at - centre;
    ASSERT_GT(outward.Length(), 2 * m_Planet->GetRadius()) << "the orbit lies well outside the ground";

    // Across the orbit, square to the line from the planet: the ray never comes near the ground.
    const tVec3<float> axis = std::abs(outward.Normalized().z) < 0.9f ? tVec3<float>(0, 0, 1) : tVec3<float>(1, 0, 0);
    const tVec3<float> across = Cross(outward, axis).Normalized();
    const line3 ray(at + across * 2000.0f, -across);
    cRayHit hit;
    ASSERT_TRUE(cBulletEntity::NewRayIntersect(hit, ray, satellite, nullptr, 0));
    EXPECT_EQ(hit.m_Entity, m_Planet);
    EXPECT_EQ(hit.m_Pod, m_Planet->GetBuildingAt(0)) << "the satellite controller answers for its satellite";
    EXPECT_LT((hit.m_Position - at).Length(), 50.0f);

    // Aimed at the satellite, the line of fire is open, as the planet's controller stands for the target; aimed at
    // something beyond, the satellite blocks it. A line that passes above the satellite meets nothing.
    EXPECT_FALSE(cBulletEntity::IsLineOfFireBlocked(ray, satellite, nullptr, 0));
    EXPECT_FALSE(cBulletEntity::IsLineOfFireBlockedByPlanet(ray, satellite, nullptr, 0));
    EXPECT_TRUE(cBulletEntity::IsLineOfFireBlocked(ray, m_Target, nullptr, 0));
    cRayHit none;
    const line3 above(ray.point + Cross(outward, across).Normalized() * 500.0f, ray.direction);
    EXPECT_FALSE(cBulletEntity::NewRayIntersect(none, above, satellite, nullptr, 0));

    const float before = satellite->GetHP();
    KindCast<cSurfacePod>(hit.m_Pod)->DamageHP(100, nullptr);
    EXPECT_EQ(satellite->GetHP(), before - 100);
}

namespace
{
/// A shooter that keeps every enemy whose end it is credited with.
class cCreditedShooter final : public cSpaceEntity
{
public:
    void OnEnemyKilled(cSpaceEntity* victim) override { m_Victims.push_back(victim); }

    std::vector<cSpaceEntity*> m_Victims;
};
} // namespace

TEST_F(SatelliteOrbit, AShotThatEndsTheSatelliteItWasAimedAtCreditsItsSourceWithTheSatellite)
{
    cInvention* defence = m_Planet->GetBuildingAt(0)->GetInvention();
    // Aimed at the satellite, at its planet and at another planet; only the first is credited.
    const std::array<const char*, 3> aims{"the satellite", "its planet", "another planet"};
    for (size_t aim = 0; aim < aims.size(); ++aim)
    {
        SCOPED_TRACE(aims[aim]);
        cSatelliteEntity* satellite = Satellite();
        ASSERT_NE(satellite, nullptr);
        const std::array<cSpaceEntity*, 3> targets{satellite, m_Planet, m_Target};
        auto* shooter = new cCreditedShooter;
        shooter->AssignNewID();
        auto* shot = KindCast<cBulletEntity>(cFactory::Get().CreateProduct("TestShot").release());
        ASSERT_NE(shot, nullptr);
        shot->FinishCreation();
        shot->SetSolarSystem(0);
        shot->SetSource(shooter, nullptr);
        shot->SetTarget(targets[aim], nullptr);

        // The planet's controller answers for the satellite, as the hit test gives it.
        shot->DamageTarget(m_Planet, m_Planet->GetBuildingAt(0), satellite->GetWorldPosition(), satellite->GetHP() + 1,
                           0);
        EXPECT_FALSE(satellite->IsAlive());
        EXPECT_EQ(shooter->m_Victims, aim == 0 ? std::vector<cSpaceEntity*>{satellite} : std::vector<cSpaceEntity*>{});

        // A new satellite for the next case.
        m_Planet->DestroyBuilding_SP(0);
        m_Planet->AddBuilding(defence);
    }
}
