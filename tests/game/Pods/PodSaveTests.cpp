#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
/// Saves a pod, makes a new one from its description as a loading owner does, loads the record into it and starts
/// it up, as a saved game does after all products are read.
tProductPtr<cPod> SaveAndLoad(cPod& pod, cSpaceEntity& owner)
{
    cMemberNames names;
    const std::vector<std::byte> record = names.Save(pod);
    tProductPtr<cPod> loaded = CreatePodFromDescription(*pod.GetDescription(), owner);
    cByteReader reader(record, "pod");
    loaded->LoadMembers(reader);
    EXPECT_TRUE(reader.IsAtEnd());
    // The saved game turns the owner's identifier back into the owner.
    loaded->m_OwnerEntity = &owner;
    loaded->Startup();
    return loaded;
}

/// The hull's first two pods: a shield that a stun stops for 2 s and a drive that it stops for 3 s.
void AddShieldAndDrive(cPodStage& stage)
{
    cIASection& shield = stage.AddPod("Shield", "shield", "Shield pod");
    shield.AddItem("SubObject", "Body");
    shield.AddItem("StunTime", 2);
    shield.AddItem("EllipsoidSize", 20, 20, 20);
    cIASection& drive = stage.AddPod("Drive", "engine", "Drive pod");
    drive.AddItem("SubObject", "Engine");
    drive.AddItem("MaxHPPercent", 10);
    drive.AddItem("StunTime", 3);
}

TEST(PodSaves, StunnedDamagedAndReloadingPodsGoOnAsBefore)
{
    cPodStage stage;
    AddShieldAndDrive(stage);
    cIASection& weapon = stage.AddPod("Weapon", "gun", "Laser cannon");
    weapon.AddItem("TurretObjName", "Turret");
    weapon.AddItem("BarellObjName", "Barrel");
    weapon.AddItem("MuzzleObjName", "Muzzle");
    weapon.AddItem("MaxHPPercent", 5);
    weapon.AddItem("EllipsoidSize", 1, 1, 1);
    cTestHull& ship = stage.MakeHull();

    ship.Pod<cShieldPod>(0).Stun(1);
    ship.Pod<cDrivePod>(1).DamageHP(30, nullptr);
    ship.Pod<cDrivePod>(1).Stun(1);
    cWeaponPod& gun = ship.Pod<cWeaponPod>(2);
    gun.m_DelayForFire = 47.5f;
    gun.m_TurretAngle = 0.75f;
    gun.DamageHP(20, nullptr);
    stage.Advance(0.5);

    tProductPtr<cPod> shieldCopy = SaveAndLoad(ship.Pod<cShieldPod>(0), ship);
    tProductPtr<cPod> driveCopy = SaveAndLoad(ship.Pod<cDrivePod>(1), ship);
    tProductPtr<cPod> gunCopy = SaveAndLoad(gun, ship);
    auto& loadedShield = *KindCast<cShieldPod>(shieldCopy.get());
    auto& loadedDrive = *KindCast<cDrivePod>(driveCopy.get());
    auto& loadedGun = *KindCast<cWeaponPod>(gunCopy.get());

    EXPECT_EQ(loadedShield.m_StunCount, ship.Pod<cShieldPod>(0).m_StunCount);
    EXPECT_EQ(loadedDrive.m_StunCount, ship.Pod<cDrivePod>(1).m_StunCount);
    EXPECT_FLOAT_EQ(loadedDrive.m_HP, 70);
    EXPECT_FLOAT_EQ(loadedGun.m_HP, 30);
    EXPECT_FLOAT_EQ(loadedGun.m_DelayForFire, gun.m_DelayForFire);
    EXPECT_GT(loadedGun.m_DelayForFire, 0);
    EXPECT_FLOAT_EQ(loadedGun.m_TurretAngle, 0.75f);
    EXPECT_EQ(loadedGun.m_Turret.Get(), gun.m_Turret.Get());
    ASSERT_NE(gun.m_Barell.Get(), gun.m_Turret.Get());
    EXPECT_EQ(loadedGun.m_Barell.Get(), gun.m_Barell.Get());
    ASSERT_EQ(loadedGun.m_Muzzles.size(), 1u);
    EXPECT_EQ(loadedGun.m_Muzzles[0].Get(), gun.m_Muzzles[0].Get());
    EXPECT_EQ(loadedDrive.GetBoundNode(), ship.Pod<cDrivePod>(1).GetBoundNode());

    // The loaded stuns count down again and end when the saved ones do.
    stage.Advance(1.55);
    EXPECT_EQ(loadedShield.m_StunCount, 0);
    EXPECT_NE(loadedDrive.m_StunCount, 0);
    stage.Advance(1.1);
    EXPECT_EQ(loadedDrive.m_StunCount, 0);
    EXPECT_TRUE(loadedDrive.IsWorking());
}

TEST(PodSaves, ANegativeStunFromADamagedSaveIsNoStun)
{
    cPodStage stage;
    AddShieldAndDrive(stage);
    cTestHull& ship = stage.MakeHull();
    // The shield's countdown runs as it is saved, so the record says that it counts.
    ship.Pod<cShieldPod>(0).Stun(1);
    for (const int pod : {0, 1})
        ship.Pod<cSurfacePod>(pod).m_StunCount = -40;

    tProductPtr<cPod> shieldCopy = SaveAndLoad(ship.Pod<cShieldPod>(0), ship);
    tProductPtr<cPod> driveCopy = SaveAndLoad(ship.Pod<cDrivePod>(1), ship);
    stage.Advance(0.5);

    for (const cPod* pod : {shieldCopy.get(), driveCopy.get()})
        EXPECT_FALSE(KindCast<cSurfacePod>(pod)->IsStunned()) << pod->GetDescription()->m_ID;
    EXPECT_TRUE(KindCast<cDrivePod>(driveCopy.get())->IsWorking());
}
} // namespace

TEST(PodSaves, APodKeepsTheDescriptionItWasMadeFromWhateverDescriptionItsSavedIDNames)
{
    // A damaged save can name a description of another kind, or none, which the drive would read as its own.
    cPodStage stage;
    AddShieldAndDrive(stage);
    cTestHull& ship = stage.MakeHull();
    const cBasePod* drive = ship.Pod<cDrivePod>(1).GetDescription();
    for (const char* savedID : {"no such pod", "shield", ""})
    {
        SCOPED_TRACE(savedID);
        tProductPtr<cPod> loaded = CreatePodFromDescription(*drive, ship);
        loaded->m_BaseUID = savedID;
        loaded->Startup();
        EXPECT_EQ(loaded->GetDescription(), drive);
    }
}
