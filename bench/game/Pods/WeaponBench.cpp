#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Pods/Support/PodStage.h"

using namespace Testing;

namespace
{
/// Two lines of hulls face each other, each with a weapon that aims at the hull across; every shot lands at once,
/// as the drawing walk frees a projectile that has ended its flight.
struct cFiringLine
{
    explicit cFiringLine(int pairs)
    {
        cPodStage::WriteShotType("TestShot");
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
            shot.m_BulletName = "TestShot";
            shot.m_Range = 1000;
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
            for (cWeaponPod* gun : guns)
                for (cBulletEntity* bullet : gun->m_BulletContainer)
                    if (auto* shot = static_cast<cTestShot*>(bullet); shot->m_Visible)
                        shot->Land();
        }
    }

    static constexpr double FRAME = 0.02;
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
