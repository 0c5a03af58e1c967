#include "game/EntityAssistantClasses/GroupController/GroupController.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
/// The fast tick is registered with the rare one and works only in TIMERS_BOTH.
bool HasRefresh(cGroupController& controller)
{
    return GameTimerServer().IsRegistered(MakeCallback<&cGroupController::Refresh>(&controller)) &&
           controller.m_TimerState == cGroupController::TIMERS_BOTH;
}

bool HasRareRefresh(cGroupController& controller)
{
    return GameTimerServer().IsRegistered(MakeCallback<&cGroupController::RefreshRare>(&controller));
}

/// How many subscriptions of the controller the entity's holder keeps alive.
int CountSubscriptions(const cEntity& entity, const cGroupController& controller)
{
    int count = 0;
    for (const auto& event : entity.GetEvents().GetEvents())
        if (!event->m_Removed && event->m_CallBack->m_Target == &controller)
            ++count;
    return count;
}

/// The live subscriptions of the entity's holder in their order: event, subscriber and handler.
std::vector<std::string> Subscribers(const cEntity& entity)
{
    std::vector<std::string> subscribers;
    for (const auto& event : entity.GetEvents().GetEvents())
        if (const auto* product = KindCast<cProduct>(event->m_CallBack->m_Target); product && !event->m_Removed)
            subscribers.push_back(std::to_string(event->m_ID) + " " + std::to_string(product->GetID()) + " " +
                                  product->GetCallbackName(event->m_CallBack->GetFunction()).Str());
    return subscribers;
}
} // namespace

TEST(GroupController, ANewGroupStopsInTheThirdFormationAndTicksOnlyOnceStarted)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroupController& controller = group.GetController();

    EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP);
    EXPECT_EQ(controller.GetFormation(), &cFormationTable::Get().GetAt(2));
    EXPECT_EQ(controller.m_TimerState, cGroupController::TIMERS_RARE);
    EXPECT_TRUE(HasRareRefresh(controller));
    EXPECT_FALSE(HasRefresh(controller));
    EXPECT_EQ(controller.m_TargetPos, group.GetPosition());
}

TEST(GroupController, AMoveAddsThePerFrameTickAndTheStopAtItsEndRemovesIt)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3);
    cGroupController& controller = group.GetController();

    controller.ExecutePosCommand(cGroupController::MOVE, {1500, 0, 0});
    EXPECT_EQ(controller.m_TimerState, cGroupController::TIMERS_BOTH);
    EXPECT_TRUE(HasRefresh(controller));

    ASSERT_TRUE(stage.AdvanceUntil(60, [&] { return controller.m_CommandMode == cGroupController::STOP; }));
    EXPECT_EQ(controller.m_TimerState, cGroupController::TIMERS_RARE);
    EXPECT_FALSE(HasRefresh(controller));
    EXPECT_TRUE(HasRareRefresh(controller));
    EXPECT_LT(Distance(group.GetPosition(), {1500, 0, 0}), 60.0f);
}

TEST(GroupController, ARepeatedOrderChangesNothingAndARefusedOneLeavesTheCommand)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroupController& controller = group.GetController();
    controller.ExecutePosCommand(cGroupController::MOVE, {3000, 0, 0});
    stage.Advance(2);
    const tVec3<float> waypoint = controller.m_NextTargetPos;
    controller.m_NextTargetPos = {1, 2, 3};

    controller.ExecutePosCommand(cGroupController::MOVE, {3000, 0, 0});
    EXPECT_EQ(controller.m_NextTargetPos, tVec3<float>(1, 2, 3)) << "the path finder did not run again";

    controller.ExecutePosCommand(cGroupController::MINE_DEPLOY_POS, {0, 0, 0});
    controller.ExecuteCommand(cGroupController::MOVE);
    EXPECT_EQ(controller.m_CommandMode, cGroupController::MOVE);
    EXPECT_EQ(controller.m_TargetPos, tVec3<float>(3000, 0, 0));
    EXPECT_EQ(waypoint, tVec3<float>(3000, 0, 0));
}

TEST(GroupController, AttackTargetIsTheFirstLiveEntryOfBlasterTurretCannon)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& first = stage.MakeGroup(stage.Red(), {900, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(stage.Red(), {0, 900, 0}, 1);
    cGroup& third = stage.MakeGroup(stage.Red(), {0, 0, 900}, 1);
    cGroupController& controller = group.GetController();

    controller.AddTargetEntityCannon(&third);
    controller.AddTargetEntityTurret(&second);
    controller.AddTargetEntityBlaster(&first);
    controller.SetTargetEntity(&third);
    EXPECT_EQ(controller.GetAttackTarget(), &third) << "outside ATTACK, the target entity";

    controller.m_CommandMode = cGroupController::ATTACK;
    EXPECT_EQ(controller.GetAttackTarget(), &first);
    EXPECT_EQ(controller.GetAttackTarget(&first), &second);
    second.SetHidden(true);
    EXPECT_EQ(controller.GetAttackTarget(&first), &third) << "a hidden entry is not alive";
}

TEST(GroupController, DestroyingAGroupLeavesNoSubscriptionOnItsTargets)
{
    for (const int ships : {0, 2})
    {
        cGroupStage stage;
        cGroup& target = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1);
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
        cGroupController& controller = group.GetController();
        controller.ExecuteEntityCommand(cGroupController::ATTACK, &target);
        ASSERT_EQ(CountSubscriptions(target, controller), 4) << "the target entity and three lists";
        while (group.GetShipCount() > ships)
            group.RemoveShip(group.GetShip(0));

        const cRoot* gone = &controller;
        group.DeleteSelf();
        for (const auto& event : target.GetEvents().GetEvents())
            EXPECT_TRUE(event->m_Removed || event->m_CallBack->m_Target != gone) << ships << " ships";
    }
}

TEST(GroupController, AGroupThatEndsAfterTheFormationTableStopsItsShipsInItsFormation)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3);
    group.GetController().ExecutePosCommand(cGroupController::MOVE, {2000, 0, 0});
    const CString key = group.GetController().GetFormation()->m_Key;

    // As at the program's end, when the table may go before the level's groups.
    cFormationTable::Destroy();
    EXPECT_EQ(group.GetController().GetFormation()->m_Key, key);
    group.DeleteSelf();
    EXPECT_FALSE(cFormationTable::Exists()) << "the group's end reads its own record, not the table";
}

TEST(GroupController, AFormationThatTheTableLacksIsItsFirst)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroupController& controller = group.GetController();

    controller.SetFormation(nullptr);
    EXPECT_EQ(controller.GetFormation(), &cFormationTable::Get().GetAt(0));
    controller.SetFormation(CString("LINE"));
    EXPECT_EQ(controller.GetFormation(), &cFormationTable::Get().GetAt(1));
    EXPECT_EQ(group.GetAI()->m_AttackMode, 0) << "the Line's Mode 1 is the watchful attack";
    controller.SetFormation(CString("Nowhere"));
    EXPECT_EQ(controller.GetFormation(), &cFormationTable::Get().GetAt(0));
}

TEST(GroupController, ACommandWhoseTargetASavedGameLostStops)
{
    for (const int mode : {cGroupController::JUMP, cGroupController::MINING_STATION_DEPLOY})
    {
        cGroupStage stage;
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
        cGroupController& controller = group.GetController();
        controller.ExecutePosCommand(cGroupController::MOVE, {5000, 0, 0});
        controller.m_CommandMode = static_cast<cGroupController::eCommandMode>(mode);
        controller.m_TargetEntity = nullptr;

        stage.Advance(1.1);
        EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP) << mode;
    }
}

TEST(GroupController, AGroupWithoutShipsIsNoTarget)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroup& empty = stage.MakeGroup(stage.Blue(), {800, 0, 0}, 1);
    cGroupController& controller = group.GetController();
    controller.ExecuteEntityCommand(cGroupController::ATTACK, &empty);
    ASSERT_EQ(controller.GetAttackTarget(), &empty);

    empty.RemoveShip(empty.GetShip(0));
    EXPECT_TRUE(empty.IsAlive()) << "an empty group lives on";
    EXPECT_EQ(controller.GetAttackTarget(), nullptr);
    EXPECT_FALSE(controller.IsTargetInWeaponRange(*group.GetShip(0), empty));
    stage.Advance(1); // the ships fall back to their formation instead of reading a missing first member
    EXPECT_FALSE(controller.CanExecuteEntityCommand(cGroupController::ATTACK, &empty, true));
}

TEST(GroupController, ASavedGroupComesBackWithItsCommandTicksFormationAndOneSubscriptionPerEntry)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 3);
    cGroup& target = stage.MakeGroup(stage.Red(), {3000, 0, 0}, 1);
    cGroup& other = stage.MakeGroup(stage.Red(), {3000, 2000, 0}, 1);
    cGroupController& before = group.GetController();
    before.ExecuteEntityCommand(cGroupController::ATTACK, &target);
    before.AddTargetEntityCannon(&target);
    before.AddTargetEntityTurret(&other);
    before.AddTargetEntityTurret(&target);
    before.AddTargetEntityBlaster(&target);
    before.SetFormation(&cFormationTable::Get().GetAt(1));
    stage.Advance(1.5);
    const int groupID = group.GetID();
    const int targetID = target.GetID();
    const mat4x4 matrix = before.m_FormationMatrix;

    stage.SaveAndLoad();

    cGroup* loaded = FindProductByID<cGroup>(groupID);
    cGroup* loadedTarget = FindProductByID<cGroup>(targetID);
    ASSERT_TRUE(loaded && loadedTarget);
    cGroupController& controller = loaded->GetController();
    EXPECT_EQ(controller.m_CommandMode, cGroupController::ATTACK);
    EXPECT_EQ(controller.m_TimerState, cGroupController::TIMERS_BOTH);
    EXPECT_TRUE(HasRefresh(controller));
    EXPECT_TRUE(HasRareRefresh(controller));
    EXPECT_EQ(controller.GetFormation(), &cFormationTable::Get().GetAt(1));
    EXPECT_EQ(controller.m_FormationMatrix, matrix);
    EXPECT_EQ(controller.m_Group, loaded);
    EXPECT_EQ(controller.m_TargetEntity, loadedTarget);
    EXPECT_EQ(CountSubscriptions(*loadedTarget, controller), 4) << "the target entity and its three lists";
    EXPECT_EQ(CountSubscriptions(*loaded, controller), 1) << "the arrival handler";

    loadedTarget->DeleteSelf();
    EXPECT_TRUE(controller.m_TargetEntityCannonArray.IsEmpty());
    EXPECT_TRUE(controller.m_TargetEntityBlasterArray.IsEmpty());
    ASSERT_EQ(controller.m_TargetEntityTurretArray.GetCount(), 1) << "dropped once from each list";
    EXPECT_EQ(controller.m_TargetEntity, controller.m_TargetEntityTurretArray[0]) << "the next listed target";
}

TEST(GroupController, APlayersAttackGoesOnAfterALoad)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroup& target = stage.MakeGroup(stage.Blue(), {3000, 0, 0}, 1);
    group.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);
    const int groupID = group.GetID();
    const int targetID = target.GetID();

    stage.SaveAndLoad();

    cGroupController& controller = FindProductByID<cGroup>(groupID)->GetController();
    cGroup* loadedTarget = FindProductByID<cGroup>(targetID);
    EXPECT_EQ(controller.m_CommandMode, cGroupController::ATTACK);
    EXPECT_EQ(controller.GetAttackTarget(), loadedTarget);
    EXPECT_EQ(CountSubscriptions(*loadedTarget, controller), 4);
}

TEST(GroupController, ALoadedControllerKeepsItsPlaceAmongATargetsSubscribers)
{
    cGroupStage stage;
    cGroup& first = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(stage.Blue(), {0, 1000, 0}, 1);
    cGroup& target = stage.MakeGroup(stage.Red(), {3000, 0, 0}, 1);
    // The first controller's handlers stand before the second's: a death calls them in that order.
    first.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);
    first.GetController().AddTargetEntityCannon(&target);
    second.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);
    second.GetController().AddTargetEntityCannon(&target);
    const int targetID = target.GetID();
    const std::vector<std::string> before = Subscribers(target);
    ASSERT_GE(before.size(), 4U);

    stage.SaveAndLoad();

    const cGroup* loaded = FindProductByID<cGroup>(targetID);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Subscribers(*loaded), before);
}
