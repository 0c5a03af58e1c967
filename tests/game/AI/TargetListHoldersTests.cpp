#include "game/AI/TargetListHolders.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Testing;

namespace
{
/// Every controller once for each of its lists that holds the entity, walked from the lists themselves.
std::vector<const cGroupController*> HoldersByWalk(const cSpaceEntity& entity)
{
    std::vector<const cGroupController*> holders;
    for (cGroup& group : AllProducts<cGroup>())
    {
        const cGroupController& controller = group.GetController();
        for (const tArray<cSpaceEntity*>* list :
             {&controller.m_TargetEntityCannonArray, &controller.m_TargetEntityTurretArray,
              &controller.m_TargetEntityBlasterArray})
            if (list->Contains(&entity))
                holders.push_back(&controller);
    }
    std::ranges::sort(holders);
    return holders;
}

std::vector<const cGroupController*> HoldersByIndex(const cSpaceEntity& entity)
{
    const auto holders = cTargetListHolders::Get().GetHolders(entity);
    std::vector<const cGroupController*> sorted(holders.begin(), holders.end());
    std::ranges::sort(sorted);
    return sorted;
}

/// The places that every group takes in the lists, which the index must show alike.
void ExpectHoldersAsListed(const std::string& step, size_t places)
{
    size_t listed = 0;
    for (cGroup& group : AllProducts<cGroup>())
    {
        EXPECT_EQ(HoldersByIndex(group), HoldersByWalk(group)) << step << ", group " << group.GetID();
        listed += HoldersByWalk(group).size();
    }
    EXPECT_EQ(listed, places) << step;
}

cGroup& GroupWithID(int id)
{
    for (cGroup& group : AllProducts<cGroup>())
        if (group.GetID() == id)
            return group;
    throw std::runtime_error("no group " + std::to_string(id));
}
} // namespace

TEST(TargetListHolders, EveryControllerStandsOnceForEachOfItsListsThatHoldsTheEntity)
{
    cGroupStage stage;
    const int red = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1).GetID();
    const int other = stage.MakeGroup(stage.Red(), {0, 500, 0}, 1).GetID();
    const int a = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1).GetID();
    const int b = stage.MakeGroup(stage.Blue(), {1000, 1000, 0}, 1).GetID();
    const int c = stage.MakeGroup(stage.Blue(), {1000, -1000, 0}, 1).GetID();
    const auto controller = [](int id) -> cGroupController& { return GroupWithID(id).GetController(); };
    const auto group = [](int id) -> cGroup* { return &GroupWithID(id); };

    const struct
    {
        const char* m_Step;
        std::function<void()> m_Do;
        size_t m_Places;
    } steps[] = {
        {"one entity in all three lists",
         [&] {
             controller(red).AddTargetEntityCannon(group(a));
             controller(red).AddTargetEntityTurret(group(a));
             controller(red).AddTargetEntityBlaster(group(a), true);
         },
         3},
        {"a second holder and an entry added twice",
         [&] {
             controller(other).AddTargetEntityTurret(group(a));
             controller(other).AddTargetEntityTurret(group(a));
             controller(other).AddTargetEntityCannon(group(b));
             controller(red).AddTargetEntityTurret(group(b), true);
             controller(red).AddTargetEntityTurret(group(c));
             controller(a).AddTargetEntityBlaster(group(red));
         },
         8},
        {"removing what a list lacks, then what it has",
         [&] {
             controller(red).RemoveTargetEntityCannon(group(b));
             controller(red).RemoveTargetEntityTurret(group(a));
         },
         7},
        {"a list cleared", [&] { controller(red).ClearTargetEntityTurretArray(); }, 5},
        {"saved and loaded", [&] { stage.SaveAndLoad(); }, 5},
        {"an entry leaves every list by dying",
         [&] {
             controller(red).AddTargetEntityCannon(group(c));
             group(a)->DeleteSelf();
         },
         2},
        {"a holder that ends takes its places away", [&] { group(other)->DeleteSelf(); }, 1},
        {"all lists cleared", [&] { controller(red).ClearAllTargetLists(); }, 0},
    };
    for (const auto& step : steps)
    {
        step.m_Do();
        ExpectHoldersAsListed(step.m_Step, step.m_Places);
    }
}
