#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gmock/gmock.h>

#include <initializer_list>

using namespace Testing;

namespace
{
/// An equipment invention that names that pod type in one of its five columns.
void Name(cInvention& invention, int column, const char* podType, int priority)
{
    invention.m_PodTypeNames.at(static_cast<size_t>(column)) = podType;
    invention.m_Priority = priority;
    invention.Startup();
}

/// A laser cannon with ID "gun", the type's first pod.
void AddLaser(cPodStage& stage)
{
    cIASection& weapon = stage.AddPod("Weapon", "gun", "Laser cannon");
    weapon.AddItem("MuzzleObjName", "Muzzle");
    weapon.AddItem("EllipsoidSize", 1, 1, 1);
}

TEST(DesignSlots, AdoptOnlyABetterInventionOfTheirPodType)
{
    cPodStage stage;
    AddLaser(stage);
    cInvention design;
    cInventionPod slot(stage.Type().m_PodDescriptions.at(0).get(), &design);
    EXPECT_EQ(slot.m_BaseUID, "gun");

    cInvention first, equal, better, other;
    Name(first, 4, "Laser cannon", 1); // The fifth column counts like the first.
    Name(equal, 0, "Laser cannon", 1);
    Name(better, 0, "Laser cannon", 2);
    Name(other, 0, "Ion cannon", 5);

    EXPECT_TRUE(slot.OfferInvention(&first));
    EXPECT_EQ(slot.m_ActualInvention, &first);
    EXPECT_FALSE(slot.OfferInvention(&equal));
    EXPECT_FALSE(slot.OfferInvention(&other));
    EXPECT_EQ(slot.m_ActualInvention, &first);
    EXPECT_TRUE(slot.OfferInvention(&better));
    EXPECT_EQ(slot.m_ActualInvention, &better);

    // A slot whose description has no pod type adopts nothing.
    cInventionPod empty(nullptr, &design);
    EXPECT_FALSE(empty.OfferInvention(&better));
}
TEST(DesignSlots, ASlotThatItsInventionsDoNotOwnForgetsThemAsTheyGo)
{
    // As a damaged save gives them: the slot names a design and fitted equipment, neither of which holds it.
    cPodStage stage;
    AddLaser(stage);
    tProductPtr<cInvention> design(new cInvention);
    tProductPtr<cInvention> laser(new cInvention);
    Name(*laser, 0, "Laser cannon", 1);
    cInventionPod slot(stage.Type().m_PodDescriptions.at(0).get(), design.get());
    ASSERT_TRUE(slot.OfferInvention(laser.get()));

    laser.reset();
    EXPECT_EQ(slot.m_ActualInvention, nullptr);
    EXPECT_EQ(slot.m_BaseInvention, design.get());
    design.reset();
    EXPECT_EQ(slot.m_BaseInvention, nullptr);
    slot.Startup();
    EXPECT_EQ(slot.m_Description, nullptr);
}
TEST(DesignSlots, ADesignFreesOnlyItsOwnSlotsEachOnceAndTakesInOneThatItsListLacks)
{
    // As a damaged save gives them: a slot that its design lists twice and another design once, and a slot that its
    // design does not list. Each design frees what its list holds.
    cPodStage stage;
    AddLaser(stage);
    const cBasePod* gun = stage.Type().m_PodDescriptions.at(0).get();
    tProductPtr<cInvention> design(new cInvention);
    tProductPtr<cInvention> other(new cInvention);
    auto* listed = new cInventionPod(gun, design.get());
    auto* unlisted = new cInventionPod(gun, design.get());
    design->m_InventionPodArray = {listed, listed};
    other->m_InventionPodArray = {listed};

    for (cProduct* product : std::initializer_list<cProduct*>{design.get(), other.get(), listed, unlisted})
        product->Startup();
    EXPECT_THAT(design->m_InventionPodArray, testing::ElementsAre(listed, unlisted));
    EXPECT_TRUE(other->m_InventionPodArray.empty());
}
TEST(DesignSlots, APodForgetsASlotAndABuildingInventionThatGoWithoutOwningIt)
{
    // As a damaged save gives them: a pod linked to a slot and a building invention that do not go with it.
    cPodStage stage;
    AddLaser(stage);
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = ship.Pod<cWeaponPod>(0);
    cInvention design;
    tProductPtr<cInventionPod> slot(new cInventionPod(stage.Type().m_PodDescriptions.at(0).get(), &design));
    tProductPtr<cInvention> building(new cInvention);
    gun.m_InventionPod = slot.get();
    gun.m_BuildingInvention = building.get();

    slot.reset();
    EXPECT_EQ(gun.m_InventionPod, nullptr);
    building.reset();
    EXPECT_EQ(gun.m_BuildingInvention, nullptr);
    EXPECT_EQ(gun.GetInvention(), nullptr);
}
TEST(DesignSlots, APodLinkedToASlotTakesItsValuesFromTheInstalledInvention)
{
    cPodStage stage;
    cIASection& weapon = stage.AddPod("Weapon", "gun", "Laser cannon");
    weapon.AddItem("TurretObjName", "Turret");
    weapon.AddItem("BarellObjName", "Barrel");
    weapon.AddItem("MuzzleObjName", "Muzzle");
    weapon.AddItem("MaxHPPercent", 5);
    weapon.AddItem("EllipsoidSize", 1, 1, 1);
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = ship.Pod<cWeaponPod>(0);
    cInvention design;
    cInventionPod slot(stage.Type().m_PodDescriptions.at(0).get(), &design);

    gun.SetInventionPod(&slot);
    gun.UpdateFromInvention();
    EXPECT_TRUE(gun.GetShotParameters().m_Unset);

    cInvention laser;
    Name(laser, 0, "Laser cannon", 1);
    laser.m_wWeaponBullet = "Beam";
    laser.m_wRange = 400;
    ASSERT_TRUE(slot.OfferInvention(&laser));
    gun.UpdateFromInvention();
    EXPECT_EQ(gun.GetInvention(), &laser);
    EXPECT_FALSE(gun.GetShotParameters().m_Unset);
    EXPECT_EQ(gun.GetShotParameters().m_BulletName, "Beam");
    EXPECT_FLOAT_EQ(gun.GetShotParameters().m_Range, 400);

    // A building invention takes precedence over the slot's.
    cInvention building;
    gun.SetBuildingInvention(&building);
    EXPECT_EQ(gun.GetInvention(), &building);
}
TEST(DesignSlots, AWeaponLoadsItsProjectileTypeWithItsNumbersAndLeavesOneThatCannotLoadToItsFirstShot)
{
    cPodStage::WriteShotType("EarlyShot");
    WriteFile("game_inf/bases/BrokenShot.inf", "[Shot]\n{\n    ClassID = 9999\n}\n");
    cPodStage stage;
    AddLaser(stage);
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = ship.Pod<cWeaponPod>(0);
    cInvention design;
    cInventionPod slot(stage.Type().m_PodDescriptions.at(0).get(), &design);
    gun.SetInventionPod(&slot);

    cInvention broken;
    Name(broken, 0, "Laser cannon", 1);
    broken.m_wWeaponBullet = "BrokenShot";
    ASSERT_TRUE(slot.OfferInvention(&broken));
    EXPECT_NO_THROW(gun.UpdateFromInvention());
    EXPECT_EQ(gun.GetShotParameters().m_BulletName, "BrokenShot");
    EXPECT_EQ(cBaseServer::Get().Find("BrokenShot"), nullptr);

    cInvention early;
    Name(early, 0, "Laser cannon", 2);
    early.m_wWeaponBullet = "EarlyShot";
    ASSERT_EQ(cBaseServer::Get().Find("EarlyShot"), nullptr);
    ASSERT_TRUE(slot.OfferInvention(&early));
    gun.UpdateFromInvention();
    EXPECT_NE(cBaseServer::Get().Find("EarlyShot"), nullptr);
}
TEST(DesignSlots, AnAdoptedInventionReachesThePodsOfTheDesignsOwnShipsOnly)
{
    cPodStage::WriteShotType("TestShot");
    cShipStage::WriteType("Gunship", cShipStage::ShipType(2, {{"Model", ""}}) + R"(
    [Hull]
    {
        [Body]
        {
            ID = "hull"
            pod_type = "Hull pod"
            SubObject = "Body"
            EllipsoidSize = 8, 6, 4
        }
        [Weapon]
        {
            ID = "gun"
            pod_type = "Laser turret"
            TurretObjName = "Turret"
            BarellObjName = "Barrel"
            MuzzleObjName = "Muzzle"
            MaxHPPercent = 5
            EllipsoidSize = 1, 1, 1
        }
    }
)");
    cShipStage stage;
    cInvention design;
    design.SetOwner(&stage.Red());
    design.m_ProductBase = &GetBaseByName<cBaseSpaceEntity>("Gunship");
    cInventionPod slot(design.m_ProductBase->m_PodDescriptions.at(1).get(), &design);

    // Two ships of the design, one of another empire's copy of it, and one of no design.
    cShip& first = stage.MakeShip("Gunship", stage.Red());
    cShip& second = stage.MakeShip("Gunship", stage.Red());
    cShip& foreign = stage.MakeShip("Gunship", stage.Blue());
    cShip& plain = stage.MakeShip("Gunship", stage.Red());
    for (cShip* ship : {&first, &second, &foreign, &plain})
        ship->SetModel(MakeHullModel());
    stage.StartScenario();
    for (cShip* ship : {&first, &second, &foreign})
        ship->m_Invention = &design;
    for (cShip* ship : {&first, &second, &foreign, &plain})
        KindCast<cWeaponPod>(ship->GetPods().at(1).get())->SetInventionPod(&slot);

    cInvention laser;
    Name(laser, 0, "Laser turret", 1);
    laser.m_wWeaponBullet = "TestShot";
    ASSERT_TRUE(slot.OfferInvention(&laser));
    for (cShip* ship : {&first, &second, &foreign, &plain})
    {
        const bool ofTheDesign = ship == &first || ship == &second;
        EXPECT_EQ(!KindCast<cWeaponPod>(ship->GetPods().at(1).get())->GetShotParameters().m_Unset, ofTheDesign);
    }
}
} // namespace
