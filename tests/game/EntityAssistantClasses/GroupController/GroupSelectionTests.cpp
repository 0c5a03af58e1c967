#include "game/EntityAssistantClasses/GroupController/GroupSelection.h"

#include "game/Entities/Ships/Group.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::ElementsAre;

namespace
{
std::vector<cGroup*> Members(const cGroupSelection& set)
{
    return {set.m_Groups.begin(), set.m_Groups.end()};
}

int CountSubscriptions(const cGroup& group, const cGroupSelection& set)
{
    int count = 0;
    for (const auto& event : group.GetEvents().GetEvents())
        if (!event->m_Removed && event->m_CallBack->m_Target == &set)
            ++count;
    return count;
}
} // namespace

TEST(GroupSelection, ADestroyedGroupLeavesEverySetAndTheLastTakesItsPlace)
{
    cGroupStage stage;
    cGroup& a = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& b = stage.MakeGroup(stage.Red(), {0, 1000, 0}, 1);
    cGroup& c = stage.MakeGroup(stage.Red(), {0, 2000, 0}, 1);
    cGroupSelection first;
    cGroupSelection second;
    for (cGroup* group : {&a, &b, &c})
        first.Add(group);
    second.Add(&b);

    b.DeleteSelf();

    EXPECT_THAT(Members(first), ElementsAre(&a, &c));
    EXPECT_TRUE(second.m_Groups.IsEmpty());
}

TEST(GroupSelection, StoringTwiceLeavesOneSubscriptionAndClearingNone)
{
    cGroupStage stage;
    cGroup& a = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& b = stage.MakeGroup(stage.Red(), {0, 1000, 0}, 1);
    cGroupSelection set;
    for (int store = 0; store < 2; ++store)
    {
        set.Clear();
        set.Add(&a);
        set.Add(&b);
    }
    set.Add(&a);
    EXPECT_EQ(CountSubscriptions(a, set), 1);
    EXPECT_THAT(Members(set), ElementsAre(&a, &b));

    set.Remove(&b);
    set.Remove(&b);
    EXPECT_THAT(Members(set), ElementsAre(&a));
    EXPECT_EQ(CountSubscriptions(b, set), 0);

    set.Clear();
    EXPECT_EQ(CountSubscriptions(a, set), 0);
    a.DeleteSelf();
    EXPECT_TRUE(set.m_Groups.IsEmpty());
}

TEST(GroupSelection, ASetDestroyedWhileItHoldsGroupsLeavesNoCallback)
{
    cGroupStage stage;
    cGroup& a = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    const cRoot* gone = nullptr;
    {
        cGroupSelection set;
        set.Add(&a);
        gone = &set;
    }
    for (const auto& event : a.GetEvents().GetEvents())
        EXPECT_TRUE(event->m_Removed || event->m_CallBack->m_Target != gone);
    a.DeleteSelf(); // would call into the freed set, which the sanitizers see
}
