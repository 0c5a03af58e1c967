#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using testing::ElementsAre;

/// Notes what the star map is asked to show of the animation mode.
class cStarmapLog : public cNullGameUI
{
public:
    void SetStarmapAnimMode(int mode, int restoreView) override { m_Calls.push_back(mode * 10 + restoreView); }
    void EnableDemoModeLogos() override { m_Calls.push_back(LOGOS); }

    static constexpr int LOGOS = -1;
    std::vector<int> m_Calls;
};

std::vector<CString> QueuedIdentifiers()
{
    std::vector<CString> identifiers;
    for (const auto& entry : cMessages::Get().GetNormalQueue())
        identifiers.push_back(entry->m_Definition->m_Identifier);
    return identifiers;
}

TEST(ChangeObjective, TheBriefingStaysFirstEvenWhenALaterEntryRepeatsIt)
{
    Testing::cGroupStage stage;
    Testing::WriteAdvisorMessages({"ING_4", "intro", "obj1", "obj2"});
    const Testing::cScriptCommandStage script(stage.GetWorld());
    std::vector<CString>& objectives = cMessages::Get().m_Objectives;

    objectives = {"intro", "intro", "obj1"};
    script.Statement("CHANGEOBJECTIVE", {"messageid", "'OBJ2'"});
    EXPECT_THAT(objectives, ElementsAre("intro", "obj2"));
    EXPECT_THAT(QueuedIdentifiers(), ElementsAre("ING_4"));

    objectives.clear();
    script.Call("CHANGEOBJECTIVE('obj1')");
    EXPECT_THAT(objectives, ElementsAre("obj1")) << "an empty list takes it as the briefing";

    const cLogCapture log(ScriptLog);
    objectives = {"intro", "obj1"};
    script.Statement("CHANGEOBJECTIVE", {"messageid", "'Nowhere'"});
    EXPECT_THAT(objectives, ElementsAre("intro"));
    EXPECT_THAT(log.GetLines(), ElementsAre("Missing BriefingText for nowhere"));
}

/// Plays ANIMMODEON, then ANIMMODEOFF, on a stage whose groups are forced visible, and answers the state that the
/// machines of a network game compare, with or without a save and load between the two.
uint64_t StateAfterAnimation(cGameUI& ui, bool saveBetween)
{
    SetGameUI(&ui);
    // Each run numbers its products from the start, as a new program would.
    cProductHolder::Get().GetSequenceCounters() = {};
    uint64_t hash = 0;
    {
        Testing::cGroupStage stage;
        RandomSeed(1);
        // The check is that the mode does the same to the game whether or not a star map shows it.
        for (cGroup* group :
             {&stage.MakeGroup(stage.Red(), {0, 0, 0}, 2), &stage.MakeGroup(stage.Blue(), {900, 0, 0}, 1)})
            group->m_ForceVisible = true;
        Testing::cScriptCommandStage(stage.GetWorld()).Call("ANIMMODEON()");
        EXPECT_TRUE(stage.GetWorld().IsAnimMode());
        if (saveBetween)
            stage.SaveAndLoad();
        EXPECT_TRUE(stage.GetWorld().IsAnimMode());
        Testing::cScriptCommandStage(stage.GetWorld()).Statement("ANIMMODEOFF", {});
        for (const cGroup& group : AllProducts<cGroup>())
            EXPECT_FALSE(group.m_ForceVisible);
        hash = cDesyncState::Hash(cDesyncState::Build());
    }
    SetGameUI(nullptr);
    return hash;
}

TEST(AnimationModeCommands, LeaveTheSameStateWithAndWithoutScreensAndAcrossASave)
{
    cNullGameUI null;
    cStarmapLog starmap;
    const uint64_t withoutScreens = StateAfterAnimation(null, false);
    ASSERT_EQ(StateAfterAnimation(null, false), withoutScreens) << "the runs must be alike to compare";
    EXPECT_EQ(StateAfterAnimation(starmap, false), withoutScreens);
    EXPECT_THAT(starmap.m_Calls, ElementsAre(10, 0));
    EXPECT_EQ(StateAfterAnimation(starmap, true), withoutScreens);
}

TEST(DemoModeLogos, FreezeTheGameForGoodAndTellTheStarmap)
{
    Testing::cGroupStage stage;
    cStarmapLog starmap;
    SetGameUI(&starmap);
    Testing::cScriptCommandStage(stage.GetWorld()).Statement("ENABLEDEMOMODELOGOS", {"anything", "((("});
    SetGameUI(nullptr);
    EXPECT_TRUE(cGame::Get().m_Frozen);
    EXPECT_THAT(starmap.m_Calls, ElementsAre(cStarmapLog::LOGOS));
}

TEST(Wormholes, TheStatementChangesEveryNodeOfTheNameOrAllAndTheFunctionTheFirst)
{
    Testing::cGroupStage stage;
    auto [here, there] = stage.MakeJumpNodes({0, 0, 0}, 1, {0, 0, 0});
    here->SetStringID("gate");
    there->SetStringID("gate");
    const Testing::cScriptCommandStage script(stage.GetWorld());

    script.Statement("DISABLEWORMHOLE", {"wormholeid", "'GATE'"});
    EXPECT_FALSE(here->m_Active || there->m_Active);
    script.Call("ENABLEWORMHOLE('gate')");
    EXPECT_NE(here->m_Active, there->m_Active);
    script.Statement("ENABLEWORMHOLE", {});
    EXPECT_TRUE(here->m_Active && there->m_Active);
    script.Call("DISABLEWORMHOLE('gate')");
    EXPECT_FALSE(here->IsUsable() || there->IsUsable()) << "one closed end closes the passage";
}

TEST(Signing, TheFunctionFormOfSignedOffLooksAtGroupsOnly)
{
    Testing::cGroupStage stage;
    cSpaceEntity& rock = stage.MakeAsteroid({0, 0, 0});
    rock.SetStringID("rock");
    const Testing::cScriptCommandStage script(stage.GetWorld());

    script.Call("ENTITYSETSIGNEDON('rock')");
    EXPECT_TRUE(rock.m_Signed);
    script.Call("ENTITYSETSIGNEDOFF('rock')");
    EXPECT_TRUE(rock.m_Signed);
    script.Statement("ENTITYSETSIGNEDOFF", {"entityid", "'rock'"});
    EXPECT_FALSE(rock.m_Signed);
}
} // namespace
