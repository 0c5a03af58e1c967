#include "game/AI/AIManager.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

using namespace Testing;

namespace
{
struct ComputerPlayerLists : testing::Test
{
    static int HolderSubscriptions(const cGroup& group)
    {
        int count = 0;
        for (const auto& event : group.GetEvents().GetEvents())
            count += !event->m_Removed && event->m_ID == ENTITY_EVENT_DESTROYED &&
                     event->Calls(cAIManager::Get().GetSystemGroups(0),
                                  cEventFunction::Of<&cAIGroupHolder::OnEntityDestroyed>());
        return count;
    }

    static cWeaponPod& Gun(const cGroup& group)
    {
        return *KindCast<cWeaponPod>(group.GetShip(0)->GetPods().at(0).get());
    }

    /// The stage's gun has no invention: it is given numbers of its own.
    static void Arm(const cGroup& group, float accuracy, float damage, float kill)
    {
        cShotParameters& shot = Gun(group).m_ShotParameters;
        shot.m_Unset = false;
        shot.m_MissChance = 1 - accuracy;
        shot.m_Damage = damage;
        shot.m_Kill = kill;
        shot.m_Range = 1500;
    }

    cGroupStage stage;
};

TEST_F(ComputerPlayerLists, AGroupIsListedOnceAndADestroyedOneLeavesTheOthersInOrder)
{
    cGroup& first = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& middle = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1);
    cGroup& last = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1);
    cAIManager& manager = cAIManager::Get();
    for (int round = 0; round < 2; ++round)
        for (cGroup* group : {&first, &middle, &last})
            manager.AddGroup(*group);
    const cAIGroupHolder& system = *manager.GetSystemGroups(0);
    ASSERT_EQ(system.GetCount(), 3);
    EXPECT_EQ(HolderSubscriptions(middle), 1);
    EXPECT_TRUE(manager.IsGroupListed(middle));
    EXPECT_EQ(manager.GetEmpireGroupCount(stage.Red()), 0) << "no empire is listed before a rebuild";

    middle.DeleteSelf();

    EXPECT_EQ(system.GetEntities(), (std::vector<cGroup*>{&first, &last}));
    EXPECT_EQ(system.Find(last), 1);
    manager.RemoveGroup(first);
    EXPECT_EQ(system.Find(last), 0);
    EXPECT_EQ(HolderSubscriptions(first), 0);
}

TEST_F(ComputerPlayerLists, ARebuildListsByEmpireAndASolarSystemOutsideTheWorldListsNowhere)
{
    cGroup& blue = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& red = stage.MakeGroup(stage.Red(), {1000, 0, 0}, 1);
    // The stage's world has no solar systems, so a rebuild leaves no holder of a system; a damaged save could name
    // any number.
    cAIManager& manager = cAIManager::Get();
    manager.Rebuild();
    EXPECT_EQ(manager.GetSystemGroups(0), nullptr);
    EXPECT_FALSE(manager.IsGroupListed(blue));
    ASSERT_EQ(manager.GetEmpireGroupCount(stage.Blue()), 1);
    EXPECT_EQ(manager.GetEmpireGroup(stage.Blue(), 0), &blue);
    EXPECT_EQ(manager.GetEmpireGroup(stage.Red(), 0), &red);

    manager.RemoveGroup(red);
    EXPECT_EQ(manager.GetEmpireGroupCount(stage.Red()), 0);
    red.SetSolarSystem(-1);
    manager.AddGroup(red);
    manager.RemoveGroup(red);
    EXPECT_EQ(manager.GetEmpireGroupCount(stage.Red()), 1) << "a group outside every system is not taken out";
}

TEST_F(ComputerPlayerLists, TheWeaponSummaryTakesTheFirstShipsWorkingGunsAndTheHolderKeepsItsFlags)
{
    cGroup& gunship = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    Arm(gunship, 0.75f, 10, 1);
    cAIManager& manager = cAIManager::Get();

    EXPECT_TRUE(manager.AI_GetWeaponInfo(&gunship, false));
    EXPECT_EQ(manager.m_Weapons,
              (cAIWeaponFlags{.m_IsCannon = true, .m_CanKill = true, .m_HasWeapon = true, .m_IsArmed = true}));
    EXPECT_FLOAT_EQ(manager.m_MaxCannonAccuracy, 0.75f);
    EXPECT_FLOAT_EQ(manager.m_CannonDamage, 10);
    EXPECT_FLOAT_EQ(manager.m_TotalDamage, 10);

    manager.AddGroup(gunship);
    cAIGroupHolder& holder = *manager.GetSystemGroups(0);
    EXPECT_TRUE(holder.GetWeaponInfoOf(gunship));
    Gun(gunship).m_HP = 0;
    EXPECT_FALSE(manager.AI_GetWeaponInfo(&gunship, false)) << "a broken gun does not count";
    EXPECT_TRUE(holder.GetWeaponInfoOf(gunship)) << "the holder keeps what it took once the group had ships";
    EXPECT_FALSE(holder.UpdateWeaponInfoOf(gunship));
}

TEST_F(ComputerPlayerLists, ALoadGivesBackTheListsOrderAndTheSummariesTheyKept)
{
    cGroup& gunship = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cGroup& other = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1);
    cAIManager& manager = cAIManager::Get();
    manager.Rebuild();
    // Listed again, the gunship goes last; its summary is kept from the first time it is asked for, armed.
    manager.RemoveGroup(gunship);
    manager.AddGroup(gunship);
    Arm(gunship, 0.75f, 10, 1);
    ASSERT_TRUE(manager.GetEmpireGroups(stage.Blue())->GetWeaponInfoOf(gunship));
    const int gunshipID = gunship.GetID();
    const int otherID = other.GetID();

    stage.SaveAndLoad();

    cGroup* loadedGunship = FindProductByID<cGroup>(gunshipID);
    cGroup* loadedOther = FindProductByID<cGroup>(otherID);
    ASSERT_TRUE(loadedGunship && loadedOther);
    cAIGroupHolder& holder = *manager.GetEmpireGroups(*loadedGunship->GetOwner());
    EXPECT_EQ(holder.GetEntities(), (std::vector<cGroup*>{loadedOther, loadedGunship}));
    // With a broken gun a fresh summary finds the gunship unarmed; the kept one does not.
    Gun(*loadedGunship).m_HP = 0;
    EXPECT_TRUE(holder.GetWeaponInfoOf(*loadedGunship));
    EXPECT_TRUE(manager.m_Weapons.m_CanKill);
    EXPECT_FALSE(holder.UpdateWeaponInfoOf(*loadedGunship));
}

TEST_F(ComputerPlayerLists, ADamagedViewChangesNoList)
{
    cGroup& first = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1);
    cAIManager& manager = cAIManager::Get();
    manager.Rebuild();
    cByteWriter writer;
    manager.SaveView(writer);
    manager.RemoveGroup(first);
    manager.AddGroup(first);

    std::vector<std::byte> bytes = writer.TakeBytes();
    // Into the last list, before the fleets' four bytes and the groups' handlers.
    const size_t handlers = sizeof(uint32_t) + AllProducts<cAIGroup>().Collect().size() *
                                                   (sizeof(int32_t) + cAIGroup::SAVED_HANDLERS_BYTES);
    bytes.resize(bytes.size() - 7 - handlers);
    cByteReader damaged(bytes, "view");
    EXPECT_THROW(manager.LoadView(damaged), cException);
    EXPECT_EQ(manager.GetEmpireGroups(stage.Blue())->GetEntities(), (std::vector<cGroup*>{&second, &first}));
}

TEST_F(ComputerPlayerLists, AnUnarmedGroupNearAnArmedFriendCountsAsProtected)
{
    cGroup& gunship = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cGroup& fighter = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1);
    cGroup& stranger = stage.MakeGroup(stage.Red(), {-2000, 0, 0}, 1);
    Arm(gunship, 1, 5, 0);
    // An attack-capable group counts as its own protection.
    fighter.m_AttackCapable = stranger.m_AttackCapable = false;
    cAIManager& manager = cAIManager::Get();
    for (cGroup* group : {&gunship, &fighter, &stranger})
        manager.AddGroup(*group);

    EXPECT_FALSE(manager.AI_GetWeaponInfo(&fighter, false));
    EXPECT_TRUE(manager.AI_GetWeaponInfo(&fighter, true));
    EXPECT_FALSE(manager.m_Weapons.m_IsArmed);
    EXPECT_FALSE(manager.AI_GetWeaponInfo(&stranger, true)) << "another empire's guns protect nobody";
    EXPECT_TRUE(manager.AI_GetWeaponInfo(&gunship, false));
    EXPECT_FALSE(manager.m_Weapons.m_CanKill);
}

TEST_F(ComputerPlayerLists, TheSearchTakesTheNearerSmallerEnemyForItsCannonsAndPassesOverTheNeutral)
{
    cGroup& hunter = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cGroup& cruiser = stage.MakeGroup(stage.Red(), {2000, 0, 0}, 1, "Cruiser");
    cGroup& fighter = stage.MakeGroup(stage.Red(), {0, 1000, 0}, 1, "Fighter");
    cGroup& neutral = stage.MakeGroup(stage.Nobody(), {0, -500, 0}, 1, "Fighter");
    Arm(hunter, 0.75f, 10, 1);
    cAIManager& manager = cAIManager::Get();
    for (cGroup* group : {&hunter, &cruiser, &fighter, &neutral})
        manager.AddGroup(*group);
    // The groups' slow tick fills their lists of enemies in sight.
    stage.Advance(2.5);
    ASSERT_EQ(hunter.GetEnemyInRadarRangeArray().size(), 2u);
    hunter.GetController().AddTargetEntityTurret(&cruiser);

    for (const bool preset : {false, true})
    {
        if (preset)
            manager.m_Weapons = {.m_IsCannon = true, .m_CanKill = true, .m_HasWeapon = true};
        EXPECT_TRUE(manager.AI_SeekTargetGroups(hunter, hunter.GetRadarRange(), preset)) << preset;
        EXPECT_EQ(manager.m_BestCannonTarget, &fighter) << preset;
        EXPECT_EQ(manager.m_BestTurretTarget, nullptr) << preset;
        EXPECT_EQ(manager.m_BestBlasterTarget, nullptr) << preset;
        EXPECT_TRUE(hunter.GetController().m_TargetEntityTurretArray.IsEmpty()) << "it has no turret";
    }
    EXPECT_TRUE(manager.m_Weapons.m_IsCannon) << "the searcher's own summary is left in the record";

    fighter.GetController().AddTargetEntityCannon(&hunter);
    hunter.GetController().AddTargetEntityCannon(&fighter);
    EXPECT_TRUE(manager.AI_SeekTargetGroups(hunter, hunter.GetRadarRange(), false));
    EXPECT_EQ(manager.m_BestCannonTarget, &cruiser) << "one that it already fights is not found again";
}

TEST_F(ComputerPlayerLists, TheSearchTakesWhoeverAttacksTheSearcherAndOtherwiseOnlyAnEnemyItMayAttack)
{
    // One candidate that the search may take at a time, so that no choice between two decides: a bystander of the
    // ownerless empire, taken only while it attacks the searcher, and an enemy, taken while the computer player may
    // attack it or while it attacks the searcher.
    cGroup& hunter = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cGroup& bystander = stage.MakeGroup(stage.Nobody(), {0, 600, 0}, 1, "Fighter");
    cGroup& enemy = stage.MakeGroup(stage.Red(), {0, -900, 0}, 1, "Fighter");
    Arm(hunter, 0.75f, 10, 1);
    cAIManager& manager = cAIManager::Get();
    for (cGroup* group : {&hunter, &bystander, &enemy})
        manager.AddGroup(*group);
    stage.Advance(2.5);

    struct cCase
    {
        const char* m_What;
        bool m_BystanderAttacks;
        bool m_EnemyAttackable;
        bool m_EnemyAttacks;
        const cGroup* m_Taken;
    };
    const cCase cases[] = {
        {"an enemy that it may attack", false, true, false, &enemy},
        {"an enemy that it may not attack", false, false, false, nullptr},
        {"an enemy that it may not attack, which attacks it", false, false, true, &enemy},
        {"a bystander that attacks it", true, false, false, &bystander},
    };
    for (const cCase& c : cases)
    {
        for (const auto& [group, attacks] : {std::pair{&bystander, c.m_BystanderAttacks}, {&enemy, c.m_EnemyAttacks}})
        {
            cGroupController& controller = group->GetController();
            controller.ClearTargetEntityCannonArray();
            if (attacks)
            {
                controller.ExecuteEntityCommand(cGroupController::ATTACK, &hunter);
                controller.AddTargetEntityCannon(&hunter);
            }
            else
                controller.ExecuteCommand(cGroupController::STOP);
            ASSERT_EQ(controller.m_CommandMode == cGroupController::ATTACK, attacks) << c.m_What;
        }
        enemy.m_AttackableByAI = c.m_EnemyAttackable;
        manager.m_Weapons = {.m_IsCannon = true, .m_CanKill = true, .m_HasWeapon = true};
        EXPECT_EQ(manager.AI_SeekTargetGroups(hunter, hunter.GetRadarRange(), true), c.m_Taken != nullptr) << c.m_What;
        EXPECT_EQ(manager.m_BestCannonTarget, c.m_Taken) << c.m_What;
    }
}

TEST_F(ComputerPlayerLists, ASearchChoosesAsOfferingEachCandidateInTurnInBothPassesDoes)
{
    cGroup& hunter = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cAIManager& manager = cAIManager::Get();
    manager.AddGroup(hunter);
    // Equals and larger ones, one of them damaged, so that ties, wins and refusals alternate along the walk.
    const std::vector<std::tuple<tVec3<float>, const char*, float>> enemies = {
        {{800, 0, 0}, "Fighter", 0},   {{0, 900, 0}, "Cruiser", 30}, {{0, -700, 0}, "Fighter", 0},
        {{600, 600, 0}, "Fighter", 0}, {{-900, 0, 0}, "Cruiser", 0}, {{0, 0, 1000}, "Fighter", 0},
        {{0, 0, -500}, "Fighter", 0}};
    for (const auto& [position, type, damage] : enemies)
    {
        cGroup& enemy = stage.MakeGroup(stage.Red(), position, 2, type);
        manager.AddGroup(enemy);
        if (damage > 0)
            enemy.GetShip(1)->DamageHP1(damage, nullptr);
    }
    stage.Advance(2.5);
    ASSERT_EQ(hunter.GetEnemyInRadarRangeArray().size(), enemies.size());
    // A group in its lists makes the search walk its candidates a second time.
    cGroup* listed = hunter.GetEnemyInRadarRangeArray().front().m_Group;
    hunter.GetController().AddTargetEntityCannon(listed);

    for (const float accuracy : {0.75f, 0.9f})
    {
        Arm(hunter, accuracy, 10, 1);
        ASSERT_TRUE(manager.AI_SeekTargetGroups(hunter, hunter.GetRadarRange(), false)) << accuracy;
        cSpaceEntity* found = manager.m_BestCannonTarget;
        const float weighed = manager.m_MaxCannonAccuracy;

        cSpaceEntity* best = nullptr;
        float bestDistance = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (auto it = hunter.GetEnemyInRadarRangeArray().rbegin(); it != hunter.GetEnemyInRadarRangeArray().rend();
                 ++it)
            {
                if (it->m_Group == listed)
                    continue;
                if (!best || manager.AI_SelectTargetGroup(hunter, *best, bestDistance, *it->m_Group, it->m_DistanceSq,
                                                          weighed, true) == it->m_Group)
                {
                    best = it->m_Group;
                    bestDistance = it->m_DistanceSq;
                }
            }
        EXPECT_EQ(found, best) << accuracy;
    }
}

TEST_F(ComputerPlayerLists, AGroupsTickKeepsItsSearchOnlyWhileItsListsStayAsTheSearchLeftThem)
{
    cGroup& hunter = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
    cGroup& near = stage.MakeGroup(stage.Red(), {0, 700, 0}, 1, "Fighter");
    cGroup& far = stage.MakeGroup(stage.Red(), {0, -1200, 0}, 1, "Fighter");
    cGroup& other = stage.MakeGroup(stage.Red(), {0, 900, 0}, 1, "Gunship");
    Arm(hunter, 0.75f, 10, 1);
    Arm(other, 0.75f, 10, 1);
    cAIManager& manager = cAIManager::Get();
    for (cGroup* group : {&hunter, &near, &far, &other})
        manager.AddGroup(*group);
    stage.Advance(2.5);
    ASSERT_EQ(hunter.GetEnemyInRadarRangeArray().size(), 3u);
    const auto search = [&](cGroup& searcher) {
        EXPECT_TRUE(manager.AI_SeekTargetGroups(searcher, searcher.GetRadarRange(), false));
        return manager.m_BestCannonTarget;
    };
    const cSpaceEntity* first = search(hunter);
    ASSERT_NE(first, nullptr);

    cSpaceEntity* kept = nullptr;
    {
        const cAIManager::cSearchMemo memo(hunter);
        EXPECT_EQ(search(hunter), first);
        manager.m_BestCannonTarget = nullptr;
        EXPECT_EQ(search(hunter), first) << "a kept search leaves the record as the search did";
        EXPECT_EQ(search(other), &hunter) << "another group's search is its own";
        hunter.GetController().AddTargetEntityCannon(const_cast<cSpaceEntity*>(first));
        kept = search(hunter);
        EXPECT_NE(kept, first) << "a target in the lists is not found again";
        EXPECT_EQ(search(hunter), kept);
    }
    EXPECT_EQ(search(hunter), kept) << "outside a tick every search is made";
}

TEST_F(ComputerPlayerLists, AHealthMemoServesTheRefreshesOfOneTimerRunAndForgetsInTheNext)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cShip& ship = *group.GetShip(0);
    cAIManager& manager = cAIManager::Get();
    const float whole = group.GetHPPercent();
    const auto damage = [&] { ship.m_HP /= 2; };
    const auto remembered = [&] {
        const cAIManager::cHealthMemo memo;
        return manager.HealthOf(group);
    };

#ifdef NDEBUG
    std::optional<cAIManager::cHealthMemo> outer(std::in_place);
    EXPECT_FLOAT_EQ(manager.HealthOf(group).m_Percent, whole);
    damage();
    EXPECT_FLOAT_EQ(remembered().m_Percent, whole) << "summed up once while the memo is open";
    EXPECT_FLOAT_EQ(manager.HealthOf(group).m_Percent, whole) << "an inner memo leaves the outer one open";
    outer.reset();
    EXPECT_FLOAT_EQ(manager.HealthOf(group).m_Percent, group.GetHPPercent()) << "no memo is open";
    EXPECT_FLOAT_EQ(remembered().m_Percent, whole) << "a later refresh of the same run reads what the first summed up";
#else
    // The checked build sums up again beside the memo and stops at the difference.
    EXPECT_FLOAT_EQ(remembered().m_Percent, whole);
    EXPECT_DEATH(
        {
            damage();
            remembered();
        },
        "health changed");
    damage();
#endif
    const float damaged = group.GetHPPercent();
    ASSERT_LT(damaged, whole);

    stage.Advance(0.05);
    EXPECT_FLOAT_EQ(remembered().m_Percent, damaged) << "the next run of the game timer starts empty";
    EXPECT_FLOAT_EQ(remembered().m_HP, group.GetHP());
}

/// Weighs a group's health on the groups' fast tick, as their searches do, while a faster tick damages it.
struct cHealthWatch : cRoot
{
    uint32_t Weigh()
    {
        const cAIManager::cHealthMemo memo;
        m_Weighed.emplace_back(cAIManager::Get().HealthOf(*m_Group).m_HP, m_Group->GetHP());
        return TIMER_KEEP;
    }

    uint32_t Hit()
    {
        m_Group->GetShip(0)->m_HP *= 0.9f;
        return TIMER_KEEP;
    }

    cGroup* m_Group = nullptr;
    std::vector<std::pair<float, float>> m_Weighed; ///< What the memo gave, and the health as it stood.
};

TEST_F(ComputerPlayerLists, AHealthMemoStartsEmptyInEachRunOfTheGroupsTickWithinOneLongRefresh)
{
    cHealthWatch watch;
    watch.m_Group = &stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    GameTimerServer().Add(MakeCallback<&cHealthWatch::Weigh>(&watch), CHANNEL_GAME_5HZ);
    GameTimerServer().Add(MakeCallback<&cHealthWatch::Hit>(&watch), CHANNEL_GAME_10HZ);

    // One refresh in which the groups' tick runs several times, with hits between its runs.
    stage.Advance(1, std::chrono::milliseconds(1000));
    GameTimerServer().RemoveAll(&watch);

    ASSERT_GE(watch.m_Weighed.size(), 3u);
    for (const auto& [remembered, actual] : watch.m_Weighed)
        EXPECT_FLOAT_EQ(remembered, actual);
    EXPECT_LT(watch.m_Weighed.back().second, watch.m_Weighed.front().second) << "the hits landed between the runs";
}
} // namespace
