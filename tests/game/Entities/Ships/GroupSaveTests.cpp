#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Save/GameSection.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Pod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using Testing::cCruiserStage;

namespace
{
cGroup* GroupNamed(const char* name)
{
    return ProductsNamed<cGroup>(name).First();
}

int EnemySubscriptions(const cGroup& enemy, const cGroup& listener)
{
    const cEventFunction handler = cEventFunction::Of<&cGroup::OnExistsEnemyInRadarrangeDeath>();
    int count = 0;
    for (const std::unique_ptr<cEvent>& event : enemy.GetEvents().GetEvents())
        count += !event->m_Removed && event->Calls(&listener, handler);
    return count;
}
/// The level's objects go as at a level change, what stands in space before the empires that it books with; the rules
/// and their skills stay. Then the image is read into the world.
void EndLevelAndRead(const cGameSection& image, cWorld& world)
{
    for (const bool inSpace : {true, false})
        for (cEntity* entity : AllProducts<cEntity>().Collect())
            if (cProductHolder::Get().Search(entity->GetID()) == entity &&
                (KindCast<cSpaceEntity>(entity) != nullptr) == inSpace)
                entity->DeleteSelf();
    cSaveGame::Get().Read(image, &world, "group save");
}
} // namespace

TEST(GroupSave, ALoadedGroupKeepsItsShipsItsEnemiesAndOneSubscriptionForEach)
{
    cCruiserStage stage;
    cGroup& red = stage.MakeCruisers(stage.Red(), 3);
    cGroup& blue = stage.MakeCruisers(stage.Blue(), 2, {1500, 0, 0});
    red.SetStringID("red");
    blue.SetStringID("blue");
    red.m_XP = 120;
    red.m_AttackManoeuvre = 2;
    red.m_FlankPoint = {1, 2, 3};
    red.GetShip(1)->m_PassPhase = 3;
    red.GetShip(1)->m_PassPoint = {4, 5, 6};
    stage.StartScenario();
    stage.Advance(2);
    ASSERT_EQ(red.GetEnemyInRadarRangeArray().size(), 1U);
    // The rank skill raises the maximum; a damaged ship shows whether the load raises its hit points once more.
    ASSERT_GT(red.GetModifier(MODIFIER_SHIP_HP), 0);
    red.GetShip(2)->DamageHP1(40, nullptr);
    const float damagedHP = red.GetShip(2)->GetHP();
    const float distanceSq = red.GetEnemyInRadarRangeArray()[0].m_DistanceSq;

    const uint32_t redChecksum = red.ComputeChecksum();
    const CString redDump = red.DumpMembers();
    const std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, &stage.World());
    EndLevelAndRead(*image, stage.World());

    cGroup* loadedRed = GroupNamed("red");
    cGroup* loadedBlue = GroupNamed("blue");
    ASSERT_NE(loadedRed, nullptr);
    ASSERT_NE(loadedBlue, nullptr);
    EXPECT_EQ(loadedRed->ComputeChecksum(), redChecksum) << "a load changes nothing that the machines compare";
    EXPECT_EQ(loadedRed->DumpMembers(), redDump);
    ASSERT_EQ(loadedRed->GetShipCount(), 3);
    EXPECT_EQ(loadedRed->GetShip(0)->GetGroup(), loadedRed);
    EXPECT_FLOAT_EQ(loadedRed->m_XP, 120);
    EXPECT_EQ(loadedRed->m_AttackManoeuvre, 2);
    EXPECT_EQ(loadedRed->m_FlankPoint, (tVec3<float>{1, 2, 3}));
    EXPECT_EQ(loadedRed->GetShip(1)->m_PassPhase, 3);
    EXPECT_EQ(loadedRed->GetShip(1)->m_PassPoint, (tVec3<float>{4, 5, 6}));
    EXPECT_FLOAT_EQ(loadedRed->GetShip(2)->GetHP(), damagedHP) << "the loaded hit points already hold the bonus";
    ASSERT_EQ(loadedRed->GetEnemyInRadarRangeArray().size(), 1U);
    EXPECT_EQ(loadedRed->GetEnemyInRadarRangeArray()[0].m_Group, loadedBlue);
    EXPECT_EQ(loadedRed->GetEnemyInRadarRangeArray()[0].m_DistanceSq, distanceSq);
    EXPECT_EQ(EnemySubscriptions(*loadedBlue, *loadedRed), 1);

    // The loaded list goes on: a new slow tick keeps one subscription, and the enemy's end drops it.
    stage.Advance(2);
    EXPECT_EQ(EnemySubscriptions(*loadedBlue, *loadedRed), 1);
    loadedBlue->DeleteSelf();
    EXPECT_TRUE(loadedRed->GetEnemyInRadarRangeArray().empty());
}

TEST(GroupSave, AnEnemyAndItsDeathSubscriptionComeBackTogetherOrNotAtAll)
{
    // As a damaged save gives them: an enemy whose record lacks the subscription that tells of its end, and a group
    // that is no enemy with a subscription to it. The one would leave the enemy in the list once gone, the other call
    // the group after it went.
    cCruiserStage stage;
    cGroup& red = stage.MakeCruisers(stage.Red(), 1);
    cGroup& blue = stage.MakeCruisers(stage.Blue(), 1, {1500, 0, 0});
    cGroup& green = stage.MakeCruisers(stage.Green(), 1, {0, 1500, 0});
    red.SetStringID("red");
    blue.SetStringID("blue");
    green.SetStringID("green");
    stage.StartScenario();
    stage.Advance(2);
    ASSERT_EQ(red.GetEnemyInRadarRangeArray().size(), 1U);
    ASSERT_EQ(EnemySubscriptions(blue, red), 1);
    ASSERT_EQ(EnemySubscriptions(green, red), 0);

    cEvent* lost = red.GetEnemyInRadarRangeArray()[0].m_Subscription;
    lost->m_Removed = true;
    cEvent& stray = green.GetEvents().Add(
        cEvent::Make<&cGroup::OnExistsEnemyInRadarrangeDeath>(ENTITY_EVENT_CHANGED, &red, &green));
    const std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, &stage.World());
    lost->m_Removed = false;
    stray.m_Removed = true;
    EndLevelAndRead(*image, stage.World());

    cGroup* loadedRed = GroupNamed("red");
    cGroup* loadedBlue = GroupNamed("blue");
    cGroup* loadedGreen = GroupNamed("green");
    ASSERT_NE(loadedRed, nullptr);
    ASSERT_NE(loadedBlue, nullptr);
    ASSERT_NE(loadedGreen, nullptr);
    EXPECT_EQ(EnemySubscriptions(*loadedBlue, *loadedRed), 1);
    EXPECT_EQ(EnemySubscriptions(*loadedGreen, *loadedRed), 0);
    loadedBlue->DeleteSelf();
    EXPECT_TRUE(loadedRed->GetEnemyInRadarRangeArray().empty());
}

TEST(GroupSave, ALoadedShipKeepsTheWeaponReachItWasSavedWith)
{
    Testing::cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cShip& ship = *group.GetShip(0);
    // The reach lags behind the pods' numbers; the test gun loses its numbers at a load, as it has no invention.
    auto* gun = KindCast<cWeaponPod>(ship.GetPods().front().get());
    ASSERT_NE(gun, nullptr);
    gun->m_ShotParameters.m_Unset = false;
    gun->m_ShotParameters.m_Range = 900;
    ship.UpdateWeaponRange();
    ASSERT_EQ(ship.m_MaxWeaponRange, 900);
    const int shipID = ship.GetID();

    stage.SaveAndLoad();

    const cShip* loaded = FindProductByID<cShip>(shipID);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_MaxWeaponRange, 900) << "the pods' start does not recompute the saved reach";
}

TEST(GroupSave, ShipsAndGroupsThatASaveLinksOneWayOnlyArePartedAtTheLoad)
{
    // As a damaged save gives them: a ship that its group lists but that names another group, which does not list
    // it, and a ship that its group lists twice. Each would be left pointing at a group gone, or be listed after
    // it went.
    Testing::cGroupStage stage;
    cGroup& red = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2, "Gunship");
    cGroup& blue = stage.MakeGroup(stage.Blue(), {500, 0, 0}, 1, "Gunship");
    cShip& stray = *red.GetShip(1);
    cShip& twice = *blue.GetShip(0);
    const int redID = red.GetID();
    const int blueID = blue.GetID();
    const int strayID = stray.GetID();
    const int twiceID = twice.GetID();
    stray.m_Group = &blue;
    blue.m_Members.push_back(&twice);
    stage.SaveAndLoad([&] {
        stray.m_Group = &red;
        blue.m_Members.pop_back();
    });

    cShip* loadedStray = FindProductByID<cShip>(strayID);
    auto* loadedRed = FindProductByID<cGroup>(redID);
    auto* loadedBlue = FindProductByID<cGroup>(blueID);
    ASSERT_NE(loadedStray, nullptr);
    ASSERT_NE(loadedRed, nullptr);
    ASSERT_NE(loadedBlue, nullptr);
    EXPECT_EQ(loadedStray->GetGroup(), nullptr);
    EXPECT_FALSE(loadedRed->ContainsShip(loadedStray));
    EXPECT_EQ(loadedRed->GetShipCount(), 1);
    EXPECT_EQ(loadedBlue->GetShipCount(), 1);

    // Blue goes with its only ship; neither that ship nor the stray reaches it afterwards.
    FindProductByID<cShip>(twiceID)->DeleteSelf();
    EXPECT_EQ(FindProductByID<cGroup>(blueID), nullptr);
    loadedStray->DeleteSelf();
    EXPECT_EQ(FindProductByID<cShip>(strayID), nullptr);
    EXPECT_EQ(loadedRed->GetShipCount(), 1);
}

TEST(GroupSave, APodThatASaveGivesAnotherOwnerBelongsToItsCarrierAgain)
{
    // A damaged save can name another entity as a pod's owner, which the pod would outlive.
    Testing::cGroupStage stage;
    cGroup& red = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Gunship");
    cGroup& blue = stage.MakeGroup(stage.Blue(), {500, 0, 0}, 1, "Gunship");
    cPod& pod = *red.GetShip(0)->GetPods().front();
    const int carrierID = red.GetShip(0)->GetID();
    pod.m_OwnerEntity = blue.GetShip(0);
    stage.SaveAndLoad([&] { pod.m_OwnerEntity = red.GetShip(0); });

    const cShip* carrier = FindProductByID<cShip>(carrierID);
    ASSERT_NE(carrier, nullptr);
    for (const tProductPtr<cPod>& loaded : carrier->GetPods())
        EXPECT_EQ(loaded->GetOwner(), carrier);
}

TEST(GroupSave, TheFirstModifierRebuildAfterALoadLeavesThePodsAndTheReachAlone)
{
    Testing::cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cShip& ship = *group.GetShip(0);
    auto* gun = KindCast<cWeaponPod>(ship.GetPods().front().get());
    ASSERT_NE(gun, nullptr);
    gun->m_ShotParameters.m_Unset = false;
    gun->m_ShotParameters.m_Range = 900;
    ship.UpdateWeaponRange();
    // The table is not saved: after a load its first rebuild always finds a change.
    stage.Blue().m_Modifiers[MODIFIER_SHIP_HP] = 10;

    group.RecalculateLoadedModifiers();
    EXPECT_EQ(group.GetModifier(MODIFIER_SHIP_HP), 10);
    EXPECT_FALSE(gun->m_ShotParameters.m_Unset) << "the pods take their numbers as they start, not here";
    EXPECT_EQ(ship.m_MaxWeaponRange, 900);
}
