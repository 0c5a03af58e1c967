#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Lights/LightGroup.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Projectiles/LaserEntity.h"
#include "game/Entities/Projectiles/MissileEntity.h"
#include "game/Entities/Projectiles/ShootEntity.h"
#include "game/GameLogic/Game.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
/// A shooter at the origin, whose muzzle at (13, 0, 0) points along x, and hulls of the same type to shoot at.
class Projectiles : public testing::Test
{
protected:
    Projectiles()
    {
        RegisterProductClasses<cShootEntity, cLaserEntity, cMissileEntity>();
        WriteIndexedFile("effects/beam.inf", "Duration = 150\n");
        WriteIndexedFile("effects/trail.inf", "Duration = 10\n");
        WriteType("TestBolt", "ClassID = 81\nType = \"Proton\"\n");
        WriteType("TestBeam", "ClassID = 82\nType = \"Laser\"\nShootEffect = \"effects/beam.inf\"\n");
        WriteType("TestMissile", "ClassID = 83\nType = \"Missile\"\n");
        WriteType("TestPiercer", "ClassID = 81\nType = \"Proton\"\nEnableShieldImmunize = 1\n");
        cIASection& section = stage.AddPod("Body", "section", "Armor pod");
        section.AddItem("SubObject", "Body");
        section.AddItem("MaxHPPercent", 20);
        section.AddItem("EllipsoidSize", 5, 5, 5);
    }

    void SetUp() override { shooter = &stage.MakeHull(); }

    ~Projectiles() override
    {
        cGameParameters::Destroy();
        if (cGame::Exists())
            cGame::Destroy();
    }

    static void WriteType(const std::string& name, const std::string& items)
    {
        WriteFile("game_inf/bases/" + name + ".inf", "[Projectile]\n{\n" + items + "}\n");
    }

    static void PlayNetworkGame()
    {
        cGame::Get().Unfreeze();
        cGame::Get().m_SinglePlayer = 0;
    }

    c3dNode* Muzzle() const { return KindCast<c3dNode>(shooter->GetModel()->FindNode("Muzzle")); }

    /// A projectile of that type, aimed from the shooter's muzzle at the target.
    template <class T> T& Prepare(const CString& type, cTestHull& target)
    {
        tProductPtr<> product = cFactory::Get().CreateProduct(type);
        T* bullet = KindCast<T>(product.get());
        EXPECT_NE(bullet, nullptr) << type;
        product.release();
        bullet->FinishCreation();
        bullet->SetSolarSystem(0);
        bullet->SetSource(shooter, Muzzle());
        bullet->SetTarget(&target, nullptr);
        bullet->m_FireRange = 500;
        bullet->m_Damage = 15;
        bullet->m_StartSpeed = 2;
        bullet->m_MaxSpeed = 4;
        return *bullet;
    }

    /// Game time in frames of 10 ms, each drawn as the viewport draws.
    void Play(double seconds, cBulletEntity& bullet)
    {
        for (double done = 0; done < seconds - 1e-9; done += 0.01)
        {
            stage.Advance(0.01);
            bullet.RefreshGfx();
        }
    }

    cPodStage stage;
    cTestHull* shooter = nullptr;
};

TEST_F(Projectiles, AShotStrikesWhereItPredictedOnceAndFreesItself)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    auto& shot = Prepare<cShootEntity>("TestBolt", target);
    shot.Shoot();
    EXPECT_TRUE(shot.m_Visible);
    EXPECT_TRUE(shot.m_ActiveRefresh);
    // From the muzzle at 13 to the hull's sphere at 195, at 2 units a hundredth of a second.
    EXPECT_EQ(shot.GetDestinationEntity(), &target);
    EXPECT_FLOAT_EQ(shot.GetFlight().GetOnDstCounter(), 92);

    Play(0.9, shot);
    EXPECT_EQ(target.m_HullHits, 0);
    EXPECT_NEAR(shot.GetPosition().x, 13 + 2 * (shot.GetFlight().m_Refresh20Counter - 1), 1e-3f);
    Play(0.05, shot);
    EXPECT_EQ(target.m_HullHits, 1);
    EXPECT_FLOAT_EQ(target.m_HullDamage, 15);
    EXPECT_FALSE(shot.m_ActiveRefresh);
    // Nothing plays any more, so the next drawn frame hides it and its weapon may take it again.
    EXPECT_FALSE(shot.m_Visible);
    Play(1, shot);
    EXPECT_EQ(target.m_HullHits, 1);
}

TEST_F(Projectiles, AShotAtTheEndOfItsRangeDealsNothing)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    auto& shot = Prepare<cShootEntity>("TestBolt", target);
    shot.m_FireRange = 100;
    shot.Shoot();
    Play(2, shot);
    EXPECT_FALSE(shot.m_ActiveRefresh);
    EXPECT_EQ(target.m_HullHits, 0);
    EXPECT_NEAR(shot.GetFlight().m_Distance, 100, 2);
}

TEST_F(Projectiles, AShotWithoutASourceNodeIsNotLaunched)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    auto& shot = Prepare<cShootEntity>("TestBolt", target);
    shot.SetSource(nullptr, nullptr);
    shot.Shoot();
    EXPECT_FALSE(shot.m_ActiveRefresh);
    EXPECT_FALSE(shot.m_Visible);
}

TEST_F(Projectiles, ALaserDealsItsDamageInSharesOfItsDuration)
{
    PlayNetworkGame();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    auto& laser = Prepare<cLaserEntity>("TestBeam", target);
    EXPECT_FLOAT_EQ(laser.GetDuration(), 150);
    laser.Shoot();
    EXPECT_FLOAT_EQ(laser.GetRemaining(), 15);

    // Ten ticks a second: fifteen shares of a fifteenth, then one of nothing, and the next tick ends the beam.
    int ticks = 0;
    float last = laser.GetRemaining();
    while (laser.m_ActiveRefresh && ticks < 40)
    {
        stage.Advance(0.01);
        if (laser.GetRemaining() != last)
        {
            ++ticks;
            last = laser.GetRemaining();
            EXPECT_NEAR(target.m_HullDamage, std::min(ticks, 15) * 1.0f, 1e-3f) << ticks;
        }
    }
    EXPECT_EQ(ticks, 16);
    EXPECT_FLOAT_EQ(laser.GetRemaining(), -1);
    EXPECT_FALSE(laser.m_ActiveRefresh);
    EXPECT_NEAR(target.m_HullDamage, 15, 1e-3f);
}

TEST_F(Projectiles, ALaserBeyondItsRangeOrWithoutItsSourceHurtsNothing)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    auto& far = Prepare<cLaserEntity>("TestBeam", target);
    far.m_FireRange = 150;
    far.Shoot();
    Play(2, far);
    EXPECT_EQ(target.m_HullHits, 0);
    EXPECT_FALSE(far.m_ActiveRefresh);

    auto& orphan = Prepare<cLaserEntity>("TestBeam", target);
    orphan.Shoot();
    orphan.SetSource(nullptr, nullptr);
    Play(0.02, orphan);
    EXPECT_FALSE(orphan.m_ActiveRefresh);
    // Without its source it fades at once.
    EXPECT_FALSE(orphan.m_Visible);
}

TEST_F(Projectiles, ALaserWithoutABeamEffectLastsNoTime)
{
    WriteType("TestDarkBeam", "ClassID = 82\nType = \"Laser\"\n");
    cTestHull& target = stage.MakeHull({200, 0, 0});
    auto& beam = Prepare<cLaserEntity>("TestDarkBeam", target);
    EXPECT_EQ(beam.GetDuration(), 0);
    beam.Shoot();
    Play(0.3, beam);
    EXPECT_FALSE(beam.m_ActiveRefresh);
    EXPECT_FALSE(beam.m_Visible);
}

TEST_F(Projectiles, AMissileTurnsTowardItsTargetAndStrikesIt)
{
    cTestHull& target = stage.MakeHull({300, 60, 0});
    target.m_CachedSize = 25; // The sphere of the pre-test, off the straight line.
    auto& missile = Prepare<cMissileEntity>("TestMissile", target);
    missile.m_Acceleration = 0.05f;
    missile.m_MaxAngular = 0.05f;
    missile.Shoot();
    // Straight ahead there is nothing to strike.
    EXPECT_EQ(missile.GetDestinationEntity(), nullptr);
    ASSERT_EQ(target.m_EnemyMissiles.size(), 1u);

    Play(3, missile);
    EXPECT_EQ(target.m_HullHits, 1);
    EXPECT_FLOAT_EQ(target.m_HullDamage, 15);
    EXPECT_FALSE(missile.m_ActiveRefresh);
    EXPECT_LE(missile.GetVelocity().Length(), 4 + 1e-4f);
}

TEST_F(Projectiles, AMissileWhoseTargetDiesEndsItsFlight)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    auto& missile = Prepare<cMissileEntity>("TestMissile", target);
    missile.Shoot();
    std::erase_if(stage.m_Hulls, [&target](const auto& hull) { return hull.get() == &target; });
    EXPECT_EQ(missile.GetTargetEntity(), nullptr);
    EXPECT_EQ(missile.GetDestinationEntity(), nullptr);
    Play(0.02, missile);
    EXPECT_FALSE(missile.m_ActiveRefresh);
    EXPECT_FALSE(missile.m_Visible);
}

TEST_F(Projectiles, MissilesLeaveTheirTargetsListInOrder)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cTestHull& other = stage.MakeHull({0, 200, 0});
    std::vector<cMissileEntity*> missiles;
    for (int i = 0; i < 4; ++i)
        missiles.push_back(&Prepare<cMissileEntity>("TestMissile", target));
    missiles[1]->SetTarget(&other, nullptr);
    EXPECT_EQ(target.m_EnemyMissiles, (std::vector<cEntity*>{missiles[0], missiles[2], missiles[3]}));
    EXPECT_EQ(other.m_EnemyMissiles, std::vector<cEntity*>{missiles[1]});
    missiles[0]->DeleteSelf();
    EXPECT_EQ(target.m_EnemyMissiles, (std::vector<cEntity*>{missiles[2], missiles[3]}));
}

/// The same, with a shield around each hull that works once its modifiers raise it.
class ShieldedProjectiles : public Projectiles
{
protected:
    ShieldedProjectiles()
    {
        cIASection& shield = stage.AddPod("Shield", "shield", "Shield pod");
        shield.AddItem("SubObject", "Body");
        shield.AddItem("EllipsoidSize", 20, 20, 20);
        shield.AddItem("StunTime", 4);
        WriteType("TestIon", "ClassID = 81\nType = \"Ion\"\n");
    }

    cShieldPod& RaiseShield(cTestHull& hull)
    {
        hull.m_Modifiers[MODIFIER_SHIELD_ENABLE] = 1;
        hull.m_Modifiers[MODIFIER_SHIELD_GOESUP] = 25;
        hull.m_Modifiers[MODIFIER_SHIELD_ABSORB] = 60;
        cShieldPod& shield = hull.Pod<cShieldPod>(1);
        shield.UpdateFromInvention();
        return shield;
    }
};

TEST_F(ShieldedProjectiles, AnIonShotRollsToStunAShieldOncePerShot)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cShieldPod& shield = RaiseShield(target);
    auto& ion = Prepare<cShootEntity>("TestIon", target);
    ion.m_StunChance = 100; // every roll succeeds
    ion.Shoot();

    ion.DamageTarget(&target, &shield, {190, 0, 0}, 0, 0);
    EXPECT_TRUE(shield.IsStunned());
    shield.m_StunCount = 0;
    ion.DamageTarget(&target, &shield, {190, 0, 0}, 0, 0);
    EXPECT_FALSE(shield.IsStunned());
    // The next shot rolls again; a shot of another kind never stuns.
    ion.Shoot();
    ion.DamageTarget(&target, &shield, {190, 0, 0}, 0, 0);
    EXPECT_TRUE(shield.IsStunned());
    shield.m_StunCount = 0;
    auto& bolt = Prepare<cShootEntity>("TestBolt", target);
    bolt.m_StunChance = 100;
    bolt.Shoot();
    bolt.DamageTarget(&target, &shield, {190, 0, 0}, 0, 0);
    EXPECT_FALSE(shield.IsStunned());
}

TEST_F(ShieldedProjectiles, AShieldThatSparesAShotLetsItThroughToThePodBehind)
{
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cShieldPod& shield = RaiseShield(target);

    auto& shot = Prepare<cShootEntity>("TestPiercer", target);
    shot.Shoot();
    ASSERT_EQ(shot.GetDestinationPod(), &shield);
    Play(0.9, shot);
    // Through the shield, the body behind it is the destination, and the shield works again.
    EXPECT_TRUE(KindCast<cBodyPod>(shot.GetDestinationPod()));
    EXPECT_TRUE(shield.m_Enable);
    EXPECT_FLOAT_EQ(target.m_HullDamage, 0);
    Play(0.2, shot);
    EXPECT_FLOAT_EQ(target.m_HullDamage, 15);
}

} // namespace

namespace
{
/// Hulls with a weapon on a turret that fires real shots.
class FiringProjectiles : public Projectiles
{
protected:
    FiringProjectiles()
    {
        cGameParameters::Get().WeaponTurretDamper = 0.5f;
        cGameParameters::Get().BulletFireRangeFactor = 1;
        cIASection& weapon = stage.AddPod("Weapon", "gun", "Proton blaster");
        weapon.AddItem("TurretObjName", "Turret");
        weapon.AddItem("BarellObjName", "Barrel");
        weapon.AddItem("MuzzleObjName", "Muzzle");
        weapon.AddItem("MaxHPPercent", 5);
        weapon.AddItem("EllipsoidSize", 1, 1, 1);
    }

    /// A hull at that height whose weapon fires bolts of that type at a hull 300 ahead.
    std::pair<cWeaponPod*, cTestHull*> FiringPair(float y, const CString& type)
    {
        cTestHull& ship = stage.MakeHull({0, y, 0});
        cTestHull& target = stage.MakeHull({300, y, 0});
        target.m_CachedSize = 10;
        cWeaponPod& gun = ship.Pod<cWeaponPod>(1);
        cShotParameters& shot = gun.m_ShotParameters;
        shot.m_Unset = false;
        shot.m_BulletName = type;
        shot.m_Range = 1000;
        shot.m_StartSpeed = 3;
        shot.m_MaxSpeed = 5;
        shot.m_Acceleration = 0.05f;
        shot.m_MaxAngular = 0.05f;
        shot.m_TurretSpeed = shot.m_BarellSpeed = 0.1f;
        shot.m_ShootAngle = 0.1f;
        shot.m_ReloadTime = 0.3f;
        shot.m_Damage = 1;
        EXPECT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
        return {&gun, &target};
    }

    /// Frames of 20 ms, the projectiles' drawing walk after every Nth (never for 0).
    void PlayDrawn(double seconds, int drawEvery)
    {
        int frame = 0;
        for (double done = 0; done < seconds - 1e-9; done += 0.02)
        {
            stage.Advance(0.02, 0.02);
            if (drawEvery > 0 && ++frame % drawEvery == 0)
                cBulletEntity::RefreshAllGfx(-1);
        }
    }
};

TEST_F(FiringProjectiles, ANetworkBattleGoesAlikeHoweverOftenItIsDrawn)
{
    PlayNetworkGame();
    for (const char* type : {"TestBolt", "TestMissile"})
    {
        std::vector<float> damage;
        for (const int drawEvery : {1, 4, 0})
        {
            // Each run starts from the same draws, and on a whole second, as the others do.
            RandomSeed(1);
            const auto [gun, target] = FiringPair(static_cast<float>(damage.size() + 1) * 2000, type);
            PlayDrawn(10, drawEvery);
            damage.push_back(target->m_HullDamage);
            EXPECT_LE(gun->m_BulletContainer.size(), 3u) << type << drawEvery;
        }
        EXPECT_GT(damage[0], 10) << type;
        EXPECT_EQ(damage[1], damage[0]) << type;
        EXPECT_EQ(damage[2], damage[0]) << type;
    }
}

TEST_F(FiringProjectiles, InSinglePlayerTheDrawingWalkFreesShotsForTheirWeapon)
{
    const auto [gun, target] = FiringPair(0, "TestBolt");
    PlayDrawn(5, 1);
    const size_t warm = gun->m_BulletContainer.size();
    const int live = cBulletEntity::GetLiveCount();
    PlayDrawn(30, 1);
    EXPECT_GT(target->m_HullHits, 80);
    EXPECT_EQ(gun->m_BulletContainer.size(), warm);
    EXPECT_EQ(cBulletEntity::GetLiveCount(), live);
}

TEST_F(FiringProjectiles, AStartAfterALoadTurnsTheTurretToItsSavedAngle)
{
    cTestHull& ship = stage.MakeHull({0, 0, 0});
    cTestHull& target = stage.MakeHull({0, 300, 0});
    cWeaponPod& gun = ship.Pod<cWeaponPod>(1);
    cShotParameters& shot = gun.m_ShotParameters;
    shot.m_Unset = false;
    shot.m_Range = 1000;
    shot.m_TurretSpeed = shot.m_BarellSpeed = 0.1f;
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
    PlayDrawn(3, 0);
    ASSERT_NE(gun.m_TurretAngle, 0.0f) << "the target stands to the side";
    c3dNode* turret = gun.m_Turret.Get();
    ASSERT_NE(turret, nullptr);
    const quat aimed = turret->GetRotation();

    // A loaded model stands at rest.
    turret->SetRotation(gun.m_TurretRestRotation);
    gun.Startup();

    const quat turned = turret->GetRotation();
    EXPECT_FLOAT_EQ(turned.x, aimed.x);
    EXPECT_FLOAT_EQ(turned.y, aimed.y);
    EXPECT_FLOAT_EQ(turned.z, aimed.z);
    EXPECT_FLOAT_EQ(turned.w, aimed.w);
}

TEST_F(FiringProjectiles, AStartAfterALoadShowsAShotInFlightFacingItsWay)
{
    const auto [gun, target] = FiringPair(40, "TestBolt");
    // Off the model's own axis, so that the shot's model has a turn to keep.
    target->SetPosition({0, 340, 0});
    PlayDrawn(3, 1);
    cBulletEntity* flying = nullptr;
    for (cBulletEntity* bullet : gun->m_BulletContainer)
        if (bullet->m_Visible)
            flying = bullet;
    ASSERT_NE(flying, nullptr);
    c3dNode* model = flying->GetModel();
    ASSERT_FALSE(model->IsHiddenInTree());
    const quat facing = model->GetRotation();
    ASSERT_NE(facing.w, 1.0f) << "the shot flies along the gun's barrel, not the model's axis";

    // A loaded shot's model is hidden and at rest, as its binding left it.
    model->SetHidden(true);
    model->SetRotation(quat(0, 0, 0, 1));
    flying->Startup();

    EXPECT_FALSE(model->IsHiddenInTree());
    EXPECT_FLOAT_EQ(model->GetRotation().x, facing.x);
    EXPECT_FLOAT_EQ(model->GetRotation().y, facing.y);
    EXPECT_FLOAT_EQ(model->GetRotation().z, facing.z);
    EXPECT_FLOAT_EQ(model->GetRotation().w, facing.w);
}

TEST_F(FiringProjectiles, AStartAfterALoadKeepsTheWeaponsPoolAndItsShotsInFlight)
{
    const auto [gun, target] = FiringPair(0, "TestBolt");
    PlayDrawn(2, 1);
    const std::vector<cBulletEntity*> pool = gun->m_BulletContainer;
    ASSERT_FALSE(pool.empty());
    const int live = cBulletEntity::GetLiveCount();

    gun->Startup();

    EXPECT_EQ(gun->m_BulletContainer, pool);
    EXPECT_EQ(cBulletEntity::GetLiveCount(), live);
    for (const cBulletEntity* bullet : pool)
        EXPECT_FALSE(bullet->m_EnableAutoDestruct) << "a shot in flight comes back to the pool";
}
} // namespace

namespace
{
TEST(StarterProjectiles, ReadAsTheirKindsWithTheirEffects)
{
    for (const char* folder : {"gfx", "effects", "shaders"})
        if (!std::filesystem::exists(folder))
            std::filesystem::create_directory_symlink(DistDirectory() / folder, folder);
    std::filesystem::create_directories("game_inf/bases");
    RegisterProductClasses<cBulletEntity, cShootEntity, cLaserEntity, cMissileEntity>();
    struct cCase
    {
        const char* m_Name;
        int m_ClassID;
        int m_Type;
        bool m_Immune;
    };
    const cCase cases[] = {
        {"LaserBeam", 82, PROJECTILE_LASER, false}, {"ProtonBolt", 81, PROJECTILE_PROTON, false},
        {"IonBolt", 81, PROJECTILE_ION, false},     {"Missile", 83, PROJECTILE_MISSILE, false},
        {"Torpedo", 83, PROJECTILE_TORPEDO, true},
    };
    for (const cCase& c : cases)
    {
        const std::string file = std::string("game_inf/bases/") + c.m_Name + ".inf";
        std::filesystem::copy_file(DistDirectory() / file, file, std::filesystem::copy_options::overwrite_existing);
        tProductPtr<> product = cFactory::Get().CreateProduct(c.m_Name);
        ASSERT_NE(product, nullptr) << c.m_Name;
        EXPECT_EQ(product->GetClassID(), c.m_ClassID) << c.m_Name;
        const auto* bullet = KindCast<cBulletEntity>(product.get());
        ASSERT_NE(bullet, nullptr) << c.m_Name;
        const cBaseBulletEntity* type = bullet->GetBulletBase();
        EXPECT_EQ(type->m_Type, c.m_Type) << c.m_Name;
        EXPECT_EQ(type->m_EnableShieldImmunize, c.m_Immune) << c.m_Name;
        EXPECT_GE(type->m_ShootEffect, 0) << c.m_Name;
        EXPECT_GE(type->m_OnShieldEffect, 0) << c.m_Name;
    }
    // The beam lasts as long as its effect.
    tProductPtr<> beam = cFactory::Get().CreateProduct("LaserBeam");
    EXPECT_FLOAT_EQ(KindCast<cLaserEntity>(beam.get())->GetDuration(), 70);
}

TEST(StarterProjectiles, AShotWithAModelOfItsOwnIsLitAsTheShipsAre)
{
    const cNullGraphics graphics;
    for (const char* folder : {"gfx", "shaders"})
        if (!std::filesystem::exists(folder))
            std::filesystem::create_directory_symlink(DistDirectory() / folder, folder);
    RegisterProductClasses<cShootEntity>();
    WriteFile(
        "game_inf/bases/ModelledBolt.inf",
        "[Projectile]\n{\nClassID = 81\nType = \"Proton\"\nModel = \"gfx/spaceentity/asteroid/asteroid1.bmod\"\n}\n");
    WriteFile("game_inf/bases/PlainBolt.inf", "[Projectile]\n{\nClassID = 81\nType = \"Proton\"\n}\n");
    tProductPtr<> modelled = cFactory::Get().CreateProduct("ModelledBolt");
    const c3dNode* model = KindCast<cBulletEntity>(modelled.get())->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->GetName(), CString("BulletDummy"));
    ASSERT_NE(model->GetLightGroup(), nullptr);
    EXPECT_EQ(model->GetLightGroup()->GetKey(), 1u);
    EXPECT_TRUE(model->IsHiddenInTree()) << "until it is fired";
    tProductPtr<> plain = cFactory::Get().CreateProduct("PlainBolt");
    EXPECT_EQ(KindCast<cBulletEntity>(plain.get())->GetModel()->GetName(), CString("BulletDummy"));
}
} // namespace
