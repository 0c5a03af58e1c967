#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::ElementsAre;

namespace
{
int CountSubscriptions(const cEntity& entity, const cRoot* subscriber)
{
    int count = 0;
    for (const auto& event : entity.GetEvents().GetEvents())
        if (!event->m_Removed && event->m_CallBack->m_Target == subscriber)
            ++count;
    return count;
}

std::vector<cSpaceEntity*> Entries(const tArray<cSpaceEntity*>& list)
{
    return {list.begin(), list.end()};
}

struct cLists
{
    cGroupStage m_Stage;
    cGroup& m_Group = m_Stage.MakeGroup(m_Stage.Blue(), {0, 0, 0}, 1);
    cGroup& m_A = m_Stage.MakeGroup(m_Stage.Red(), {1000, 0, 0}, 1);
    cGroup& m_B = m_Stage.MakeGroup(m_Stage.Red(), {1000, 1000, 0}, 1);
    cGroup& m_C = m_Stage.MakeGroup(m_Stage.Red(), {1000, -1000, 0}, 1);
    cGroupController& m_Controller = m_Group.GetController();
};
} // namespace

TEST(TargetLists, AnEntityIsListedOnceWithOneSubscriptionPerList)
{
    cLists t;
    t.m_Controller.AddTargetEntityTurret(&t.m_A);
    t.m_Controller.AddTargetEntityTurret(&t.m_A);
    t.m_Controller.AddTargetEntityBlaster(&t.m_A);
    t.m_Controller.AddTargetEntityTurret(&t.m_B, true);

    EXPECT_THAT(Entries(t.m_Controller.m_TargetEntityTurretArray), ElementsAre(&t.m_B, &t.m_A));
    EXPECT_EQ(CountSubscriptions(t.m_A, &t.m_Controller), 2);

    t.m_Controller.RemoveTargetEntityCannon(&t.m_A);
    EXPECT_EQ(CountSubscriptions(t.m_A, &t.m_Controller), 2) << "removing what a list lacks changes nothing";
}

TEST(TargetLists, RemovingKeepsTheOrderAndClearingLeavesNoSubscription)
{
    cLists t;
    for (cGroup* entry : {&t.m_A, &t.m_B, &t.m_C})
    {
        t.m_Controller.AddTargetEntityTurret(entry);
        t.m_Controller.AddTargetEntityBlaster(entry);
    }
    t.m_Controller.RemoveTargetEntityTurret(&t.m_B);
    EXPECT_THAT(Entries(t.m_Controller.m_TargetEntityTurretArray), ElementsAre(&t.m_A, &t.m_C));

    t.m_Controller.ClearTargetEntityBlasterArray();
    EXPECT_TRUE(t.m_Controller.m_TargetEntityBlasterArray.IsEmpty());
    EXPECT_EQ(CountSubscriptions(t.m_B, &t.m_Controller), 0);
    EXPECT_EQ(CountSubscriptions(t.m_A, &t.m_Controller), 1) << "the turret list's";
}

TEST(TargetLists, AnEntryThatDiesOrLeavesSightLeavesEveryList)
{
    cLists t;
    t.m_Controller.AddTargetEntityCannon(&t.m_A);
    t.m_Controller.AddTargetEntityTurret(&t.m_A);
    t.m_Controller.AddTargetEntityBlaster(&t.m_A);
    t.m_Controller.AddTargetEntityBlaster(&t.m_B);

    t.m_A.DeleteSelf();
    EXPECT_TRUE(t.m_Controller.m_TargetEntityCannonArray.IsEmpty());
    EXPECT_TRUE(t.m_Controller.m_TargetEntityTurretArray.IsEmpty());
    EXPECT_THAT(Entries(t.m_Controller.m_TargetEntityBlasterArray), ElementsAre(&t.m_B));

    t.m_B.SetVisibleTo(&t.m_Stage.Blue(), true);
    t.m_B.SetVisibleTo(&t.m_Stage.Blue(), false);
    EXPECT_TRUE(t.m_Controller.m_TargetEntityBlasterArray.IsEmpty()) << "out of the empire's sight";
    EXPECT_EQ(CountSubscriptions(t.m_B, &t.m_Controller), 0);
}

TEST(TargetLists, AHumanAttackListsTheTargetEverywhereAndARepeatRebuildsNothing)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroup& enemy = stage.MakeGroup(stage.Blue(), {1500, 0, 0}, 1);
    cGroup& other = stage.MakeGroup(stage.Blue(), {1500, 500, 0}, 1);
    cGroupController& controller = group.GetController();

    controller.ExecuteEntityCommand(cGroupController::ATTACK, enemy.GetShip(0));
    EXPECT_EQ(controller.m_TargetEntity, &enemy) << "a ship stands for its group";
    EXPECT_THAT(Entries(controller.m_TargetEntityCannonArray), ElementsAre(&enemy));
    controller.AddTargetEntityCannon(&other);

    controller.ExecuteEntityCommand(cGroupController::ATTACK, &enemy);
    EXPECT_THAT(Entries(controller.m_TargetEntityCannonArray), ElementsAre(&enemy, &other));
}
