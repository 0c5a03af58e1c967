#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
/// An interface whose player holds every key: the keys come with the question, and the controller never asks.
class cKeyboard : public cNullGameUI
{
public:
    cKeyboard() { SetGameUI(this); }
    ~cKeyboard() override { SetGameUI(nullptr); }

    bool IsKeyDown(int) const override { return true; }
};

enum eKeys
{
    NO_KEY,
    WITH_SHIFT,
    WITH_CONTROL,
    FORCED,
};
} // namespace

TEST(CommandAvailability, OrdersAgainstAGroupFollowTheRelationAndTheKeys)
{
    struct cCase
    {
        int m_Relation;
        eKeys m_Keys;
        int m_Command;
        bool m_Accepted;
    };
    const cCase cases[] = {
        {RELATION_WAR, NO_KEY, cGroupController::ATTACK, true},
        {RELATION_WAR, WITH_SHIFT, cGroupController::ATTACK, false},
        {RELATION_WAR, NO_KEY, cGroupController::GUARD, false},
        {RELATION_WAR, WITH_SHIFT, cGroupController::GUARD, true},
        {RELATION_WAR, FORCED, cGroupController::GUARD, true},
        {RELATION_NEUTRAL, NO_KEY, cGroupController::ATTACK, false},
        {RELATION_NEUTRAL, WITH_CONTROL, cGroupController::ATTACK, true},
        {RELATION_NEUTRAL, FORCED, cGroupController::ATTACK, true},
        {RELATION_NEUTRAL, NO_KEY, cGroupController::GUARD, true},
        {RELATION_NEUTRAL, WITH_CONTROL, cGroupController::GUARD, false},
        {RELATION_ALLIANCE, WITH_CONTROL, cGroupController::ATTACK, false},
        {RELATION_ALLIANCE, FORCED, cGroupController::ATTACK, false},
        {RELATION_ALLIANCE, NO_KEY, cGroupController::GUARD, true},
        {RELATION_WAR, NO_KEY, cGroupController::COLONISATION, false},
    };
    for (const cCase& c : cases)
    {
        cGroupStage stage;
        cKeyboard keyboard;
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
        cGroup& target = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 2);
        stage.Red().SetRelation(stage.Blue(), c.m_Relation, true);
        const cOrderKeys keys{.m_Ctrl = c.m_Keys == WITH_CONTROL, .m_Shift = c.m_Keys == WITH_SHIFT};

        EXPECT_EQ(group.GetController().CanExecuteEntityCommand(c.m_Command, &target, c.m_Keys == FORCED, keys),
                  c.m_Accepted)
            << "relation " << c.m_Relation << ", keys " << c.m_Keys << ", command " << c.m_Command;
    }
}

TEST(CommandAvailability, ABlockedGroupTakesOnlyStop)
{
    struct cCase
    {
        const char* m_What;
        void (*m_Block)(cGroup&);
    };
    const cCase cases[] = {
        {"production target", [](cGroup& group) { group.m_ProductionTarget = true; }},
        {"hidden", [](cGroup& group) { group.SetHidden(true); }},
        {"no live ship", [](cGroup& group) { group.GetShip(0)->SetHidden(true); }},
    };
    for (const cCase& c : cases)
    {
        cGroupStage stage;
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
        cGroup& enemy = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1);
        cGroupController& controller = group.GetController();
        c.m_Block(group);

        EXPECT_TRUE(controller.IsCommandBlocked()) << c.m_What;
        EXPECT_FALSE(controller.CanExecuteEntityCommand(cGroupController::ATTACK, &enemy, true)) << c.m_What;
        EXPECT_FALSE(controller.CanExecutePosCommand(cGroupController::MOVE, {100, 0, 0}, true)) << c.m_What;
        EXPECT_TRUE(controller.CanExecuteCommand(cGroupController::STOP, true)) << c.m_What;
    }
}

TEST(CommandAvailability, TheTargetOfAnOrderIsTheGroupOfAShip)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& enemy = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 2);
    cGroupController& controller = group.GetController();

    EXPECT_TRUE(controller.CanExecuteEntityCommand(cGroupController::ATTACK, enemy.GetShip(1), false));
    cShip* loner = enemy.GetShip(1);
    enemy.RemoveShip(loner);
    EXPECT_FALSE(controller.CanExecuteEntityCommand(cGroupController::ATTACK, loner, true))
        << "a ship of no group is no target";
    EXPECT_FALSE(controller.CanExecutePosCommand(cGroupController::MINE_DEPLOY_POS, {0, 0, 0}, true));
    EXPECT_FALSE(controller.CanExecuteEntityCommand(cGroupController::GUARD, &group, true)) << "not itself";
}

TEST(CommandAvailability, AClickGivesTheOwnGroupsTheirDefaultCommandAndOthersNone)
{
    cGroupStage stage;
    cKeyboard keyboard;
    cGroup& own = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& friendly = stage.MakeGroup(stage.Red(), {0, 2000, 0}, 1);
    cGroup& enemy = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1);
    EXPECT_EQ(own.GetController().GetDefaultCommand(&enemy, {}), cGroupController::STOP) << "not seen";
    for (cGroup* group : {&friendly, &enemy})
        group->SetVisibleTo(&stage.Red(), true);

    EXPECT_EQ(own.GetController().GetDefaultCommand(&enemy, {}), cGroupController::ATTACK);
    EXPECT_EQ(own.GetController().GetDefaultCommandName(&enemy, {}), "COMMAND_ATTACK")
        << "the cursor of inf/CommandMode.inf";
    EXPECT_EQ(own.GetController().GetDefaultCommand(&friendly, {}), cGroupController::GUARD);
    EXPECT_EQ(enemy.GetController().GetDefaultCommand(&own, {}), cGroupController::STOP) << "not the player's group";
    EXPECT_EQ(own.GetController().GetDefaultCommand(&enemy, {.m_Shift = true}), cGroupController::GUARD);
}
