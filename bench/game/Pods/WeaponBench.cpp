#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/Model.h"
#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Projectiles/ShootEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Pods/Support/PodStage.h"

using namespace Testing;

namespace
{
/// Two lines of hulls face each other, each with a weapon that aims at the hull across. A test shot lands at once,
/// as the drawing walk frees a projectile that has ended its flight; a bolt flies the 300 units and strikes, and the
/// drawing walk after every frame frees it.
struct cFiringLine
{
    explicit cFiringLine(int pairs, bool bolts = false) : m_Bolts(bolts)
    {
        cPodStage::WriteShotType("TestShot");
        WriteFile("game_inf/bases/TestBolt.inf", "[Projectile]\n{\n    ClassID = 81\n    Type = \"Proton\"\n}\n");
        RegisterProductClasses<cShootEntity>();
        cGameParameters::Get().WeaponTurretDamper = 0.5f;
        cIASection& body = stage.AddPod("Body", "section", "Armor pod");
        body.AddItem("SubObject", "Body");
        body.AddItem("MaxHPPercent", 100);
        body.AddItem("EllipsoidSize", 5, 5, 5);
        cIASection& weapon = stage.AddPod("Weapon", "gun", "Laser cannon");
        weapon.AddItem("TurretObjName", "Turret");
        weapon.AddItem("BarellObjName", "Barrel");
        weapon.AddItem("MuzzleObjName", "Muzzle");
        weapon.AddItem("MaxHPPercent", 5);
        weapon.AddItem("EllipsoidSize", 1, 1, 1);
        for (int i = 0; i < pairs; ++i)
        {
            const float y = static_cast<float>(i) * 40;
            cTestHull& left = stage.MakeHull({0, y, 0});
            cTestHull& right = stage.MakeHull({300, y, 0});
            left.m_Invulnerable = right.m_Invulnerable = true;
            cWeaponPod& gun = left.Pod<cWeaponPod>(1);
            cShotParameters& shot = gun.m_ShotParameters;
            shot.m_Unset = false;
            shot.m_BulletName = bolts ? "TestBolt" : "TestShot";
            shot.m_Range = 1000;
            shot.m_StartSpeed = 3;
            shot.m_MaxSpeed = 5;
            shot.m_TurretSpeed = shot.m_BarellSpeed = 0.1f;
            shot.m_ShootAngle = 0.1f;
            shot.m_ReloadTime = 0.25f;
            gun.SetTarget(&right, cWeaponPod::TARGET_ANY);
            guns.push_back(&gun);
        }
    }

    ~cFiringLine() { cGameParameters::Destroy(); }

    void Play(double seconds)
    {
        for (double done = 0; done < seconds; done += FRAME)
        {
            stage.Advance(FRAME, FRAME);
            if (m_Bolts)
            {
                cBulletEntity::RefreshAllGfx(-1);
                continue;
            }
            for (cWeaponPod* gun : guns)
                for (cBulletEntity* bullet : gun->m_BulletContainer)
                    if (auto* shot = static_cast<cTestShot*>(bullet); shot->m_Visible)
                        shot->Land();
        }
    }

    static constexpr double FRAME = 0.02;
    bool m_Bolts;
    cPodStage stage;
    std::vector<cWeaponPod*> guns;
};
} // namespace

FIGURE(WeaponFireAllocations, "Allocations in a minute of steady fire of 50 warmed-up weapons", AtMost(0))
{
    cFiringLine line(50);
    line.Play(5);
    size_t shots = 0;
    for (const cWeaponPod* gun : line.guns)
        shots += gun->m_BulletContainer.size();
    if (shots == 0)
        throw std::runtime_error("No weapon fired.");
    return CountAllocations([&] { line.Play(60); });
}

FIGURE(BoltFireAllocations, "Allocations in a minute of steady fire of 50 warmed-up weapons shooting bolts", AtMost(0))
{
    cFiringLine line(50, true);
    line.Play(5);
    if (cBulletEntity::GetLiveCount() == 0)
        throw std::runtime_error("No weapon fired.");
    return CountAllocations([&] { line.Play(60); });
}

namespace
{
constexpr int SHIPS_PER_GROUP = 5;
constexpr int WEAPONS_PER_SHIP = 4;

std::string GunshipType()
{
    std::string hull = "    [Hull]\n    {\n";
    hull += "        [Body]\n        {\n            ID = \"hull\"\n            pod_type = \"Hull pod\"\n"
            "            SubObject = \"Body\"\n            MaxHPPercent = 100\n            EllipsoidSize = 8, 6, 4\n"
            "        }\n";
    for (int i = 0; i < WEAPONS_PER_SHIP; ++i)
        hull += "        [Weapon]\n        {\n            ID = \"gun" + std::to_string(i) +
                "\"\n            pod_type = \"Laser turret\"\n            TurretObjName = \"Turret\"\n"
                "            BarellObjName = \"Barrel\"\n            MuzzleObjName = \"Muzzle\"\n"
                "            MaxHPPercent = 5\n            EllipsoidSize = 1, 1, 1\n        }\n";
    hull += "    }\n";
    return cShipStage::ShipType(2, {{"Model", ""}}) + hull;
}

/// Seconds of one game second of battle: half the ships red and half blue, in groups facing each other 400 apart,
/// every weapon firing at a ship of the group across, its shots landing at once.
double SecondsOfBattle(int ships)
{
    cSandbox sandbox;
    cPodStage::WriteShotType("TestShot");
    cShipStage::WriteType("Gunship", GunshipType());
    cShipStage stage;
    RegisterProductClasses<cTestShot>();
    std::vector<std::pair<cGroup*, cGroup*>> fronts;
    for (int i = 0; i < ships / (2 * SHIPS_PER_GROUP); ++i)
    {
        cGroup& red = stage.MakeFleet("Gunship", stage.Red(), SHIPS_PER_GROUP);
        cGroup& blue = stage.MakeFleet("Gunship", stage.Blue(), SHIPS_PER_GROUP);
        fronts.emplace_back(&red, &blue);
    }
    // The ships, made without a model, take one with the weapon's nodes, and then their places.
    for (size_t i = 0; i < fronts.size(); ++i)
        for (const auto& [group, y] : {std::pair{fronts[i].first, 0.0f}, std::pair{fronts[i].second, 150.0f}})
            for (size_t k = 0; k < group->GetMembers().size(); ++k)
            {
                cShip& ship = *group->GetMembers()[k];
                ship.SetModel(MakeHullModel());
                ship.SetPosition({100.0f * static_cast<float>(k), 300.0f * static_cast<float>(i) + y, 0});
            }
    stage.StartScenario();

    // One laser invention, installed in a design slot that every weapon follows.
    cInvention laser;
    laser.m_wWeaponBullet = "TestShot";
    laser.m_wRange = 1000;
    laser.m_wTurretSpeed = laser.m_wBarellSpeed = 286; // Degrees a second: a tenth of a radian a step.
    laser.m_wShootAngle = 11.5f;
    laser.m_wRateOfFire = 0.5f;
    laser.m_wAccuracy = 100;
    cInvention design;
    cInventionPod slot(nullptr, &design);
    slot.m_ActualInvention = &laser;

    std::vector<cWeaponPod*> guns;
    const auto arm = [&](cGroup& group, cGroup& enemy) {
        for (size_t s = 0; s < group.GetMembers().size(); ++s)
            for (const tProductPtr<cPod>& pod : group.GetMembers()[s]->GetPods())
                if (auto* gun = KindCast<cWeaponPod>(pod.get()))
                {
                    gun->SetInventionPod(&slot);
                    gun->UpdateFromInvention();
                    gun->SetTarget(enemy.GetMembers()[s], cWeaponPod::TARGET_ANY);
                    guns.push_back(gun);
                }
    };
    cGameParameters::Get().WeaponTurretDamper = 0.5f;
    for (auto& [red, blue] : fronts)
    {
        red->m_Invulnerable = blue->m_Invulnerable = true;
        arm(*red, *blue);
        arm(*blue, *red);
    }
    const auto play = [&](double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += 0.02)
        {
            stage.Advance(0.02, 0.02);
            for (cWeaponPod* gun : guns)
                for (cBulletEntity* bullet : gun->m_BulletContainer)
                    if (auto* shot = static_cast<cTestShot*>(bullet); shot->m_Visible)
                        shot->Land();
        }
    };
    play(1);
    const auto firing =
        std::ranges::count_if(guns, [](const cWeaponPod* gun) { return !gun->m_BulletContainer.empty(); });
    if (guns.size() != static_cast<size_t>(ships * WEAPONS_PER_SHIP) ||
        firing * 10 < static_cast<long>(guns.size()) * 9)
        throw std::runtime_error("Not every weapon of the battle fired: " + std::to_string(firing) + " of " +
                                 std::to_string(guns.size()));
    const double seconds = BestSeconds([&] { play(1); }, 3);
    cGameParameters::Destroy();
    return seconds;
}
} // namespace

FIGURE(BattleScales, "A game second of 500 ships in battle (2,000 weapons) and of 50: time ratio", AtMost(12))
{
    // The two sizes take turns, so that a change in the machine's load reaches both alike.
    double large = 1e9;
    double small = 1e9;
    for (int round = 0; round < 3; ++round)
    {
        small = std::min(small, SecondsOfBattle(50));
        large = std::min(large, SecondsOfBattle(500));
    }
    return large / small;
}
