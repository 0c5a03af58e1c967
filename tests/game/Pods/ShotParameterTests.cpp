#include "COMMON/Math/Scalar.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Pods/Weapon/ShotParameters.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
const cPodServer::cPodDescription* Kind(const char* name)
{
    return cPodServer::Get().FindDescription(name);
}

class ShotParameters : public testing::Test
{
protected:
    ShotParameters()
    {
        invention.m_wKill = 10;
        invention.m_wDamage = 20;
        invention.m_wAccuracy = 60;
        invention.m_wECMResistance = 0;
        invention.m_wTurretSpeed = 90;
        invention.m_wBarellSpeed = 45;
        invention.m_wRange = 300;
        invention.m_wShootAngle = 10;
        invention.m_wStartSpeed = 250;
        invention.m_wRateOfFire = 2;
        invention.m_wWeaponBullet = "Beam";
        ship = &stage.MakeHull();
    }

    float& Modifier(const char* name) const
    {
        return ship->m_Modifiers.at(static_cast<size_t>(cModifierServer::Get().GetModifierType(name)));
    }

    cShotParameters Calculate(const char* kind) const
    {
        cShotParameters shot;
        shot.Calculate(*ship, &invention, Kind(kind));
        return shot;
    }

    cPodStage stage;
    cInvention invention;
    cTestHull* ship = nullptr;
};

TEST_F(ShotParameters, TakeTheInventionsValuesInTheirUnits)
{
    const cShotParameters shot = Calculate("Laser cannon");
    EXPECT_FALSE(shot.m_Unset);
    EXPECT_EQ(shot.m_BulletName, "Beam");
    EXPECT_EQ(shot.m_WeaponClass, 1);
    EXPECT_FLOAT_EQ(shot.m_TurretSpeed, Pi / 100);
    EXPECT_FLOAT_EQ(shot.m_BarellSpeed, Pi / 200);
    EXPECT_FLOAT_EQ(shot.m_ShootAngle, 5 * Pi / 180);
    EXPECT_FLOAT_EQ(shot.m_StartSpeed, 2.5f);
    EXPECT_FLOAT_EQ(shot.m_MissChance, 0.4f);
    EXPECT_FLOAT_EQ(shot.m_ECMResistance, 1);
    EXPECT_FLOAT_EQ(shot.m_Range, 300);
    EXPECT_FLOAT_EQ(shot.m_StunTimeFactor, 1);
    EXPECT_FLOAT_EQ(shot.m_PodDamageFactor, 1);

    cShotParameters none;
    none.Calculate(*ship, nullptr, Kind("Laser cannon"));
    EXPECT_TRUE(none.m_Unset);
    EXPECT_TRUE(none.m_BulletName.IsEmpty());
}

TEST_F(ShotParameters, TheOwnersModifiersOfTheKindApplyInOrder)
{
    Modifier("LASER_CANNON_KILL") = 20;
    Modifier("LASER_CANNON_KILLABS") = 5;
    Modifier("LASER_CANNON_ACCURACY") = 50;
    Modifier("LASER_TURRET_RANGE") = 100; // Another kind's: no effect on the cannon.
    Modifier("WEAPON_STUNTIME") = 10;
    invention.m_wAccuracy = 80;
    const cShotParameters cannon = Calculate("Laser cannon");
    EXPECT_FLOAT_EQ(cannon.m_Kill, 17); // Multiplied first, then added.
    EXPECT_FLOAT_EQ(cannon.m_MissChance, 0);
    EXPECT_FLOAT_EQ(cannon.m_Range, 300);
    EXPECT_FLOAT_EQ(cannon.m_StunTimeFactor, 0.9f);

    // A launcher has no accuracy modifier, so the cannon's does not reach it; the kamikaze weapon takes none at all.
    Modifier("MISSILE_KILL") = 100;
    const cShotParameters missile = Calculate("Launcher missile");
    EXPECT_EQ(missile.m_WeaponClass, 1);
    EXPECT_FLOAT_EQ(missile.m_MissChance, 0.2f);
    EXPECT_FLOAT_EQ(missile.m_Kill, 20);
    const cShotParameters kamikaze = Calculate("Kamikaze weapon");
    EXPECT_EQ(kamikaze.m_WeaponClass, 3);
    EXPECT_FLOAT_EQ(kamikaze.m_Kill, 10);
}

TEST(ShotParameterKinds, AreKnownForEveryPodTypeThatADescriptionTakesForAWeaponAndNoOther)
{
    // A weapon's description takes a pod type of the weapon category, and its shots take their class and modifiers
    // from the kind of its pod type: a kind that one knows and the other does not is a start that passes and a play
    // that ends, or a start refused for a weapon that would play.
    const cPodServer& server = cPodServer::Get();
    for (int id = 0; id < server.GetCount(); ++id)
    {
        const cPodServer::cPodDescription& kind = server.GetAt(id);
        const int shotClass = cShotParameters::WeaponClassOf(kind.ID);
        if (kind.Category == PODCAT_WEAPON)
        {
            EXPECT_GE(shotClass, 1) << kind.Name.Str();
            EXPECT_LE(shotClass, 3) << kind.Name.Str();
        }
        else
            EXPECT_EQ(shotClass, 0) << kind.Name.Str();
    }
}

TEST_F(ShotParameters, AccuracyAndResistanceAreClampedToShares)
{
    invention.m_wAccuracy = -20;
    invention.m_wECMResistance = 150;
    const cShotParameters shot = Calculate("Ion turret");
    EXPECT_EQ(shot.m_WeaponClass, 2);
    EXPECT_FLOAT_EQ(shot.m_MissChance, 1);
    EXPECT_FLOAT_EQ(shot.m_ECMResistance, 0);
}
} // namespace
