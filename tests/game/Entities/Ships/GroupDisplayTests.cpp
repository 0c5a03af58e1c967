#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Math/Argb.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ViewModes.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// Keeps the colour of every order arrow drawn.
class cArrowRecorder : public cNullGameUI
{
public:
    cArrowRecorder()
    {
        SetGameUI(this);
        ViewModes().m_HPBarsShown = true;
    }
    ~cArrowRecorder() override
    {
        SetGameUI(nullptr);
        ResetViewModes();
    }

    void DrawProjectedArrow(const cEntity&, const tVec3<float>&, const tVec3<float>&, float, float, float,
                            uint32_t colour) override
    {
        m_Colours.push_back(colour);
    }

    std::vector<uint32_t> m_Colours;
};
} // namespace

TEST(GroupDisplay, EachCommandModeDrawsItsArrowTwiceInItsColourOrNone)
{
    Testing::cGroupStage stage;
    cArrowRecorder arrows;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& enemy = stage.MakeGroup(stage.Blue(), {20000, 0, 0}, 1);
    // A selected group's arrow fades in.
    group.StartHighlight();
    stage.Advance(0.5);
    ASSERT_GT(group.GetFadeValue(), 0);
    const auto FADE = static_cast<uint8_t>(FloatToInt(group.GetFadeValue()));
    group.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &enemy);
    ASSERT_TRUE(group.GetController().GetAttackTarget());
    const uint32_t NONE = 0;
    const struct
    {
        int m_Mode;
        uint32_t m_Colour;
    } cases[] = {
        {cGroupController::STOP, NONE},
        {cGroupController::MOVE, argb(FADE, 128, 255, 128).value},
        {cGroupController::GUARD, NONE},
        {cGroupController::ATTACK, argb(FADE, 255, 128, 128).value},
        {cGroupController::JUMP, argb(FADE, 128, 128, 255).value},
        {cGroupController::SIGNALLER_JUMP, NONE},
        {cGroupController::DIPLOMATIC_MISSION, argb(FADE, 128, 128, 255).value},
    };
    for (const auto& c : cases)
    {
        group.GetController().m_CommandMode = static_cast<cGroupController::eCommandMode>(c.m_Mode);
        arrows.m_Colours.clear();
        group.RefreshGfx();
        const std::vector<uint32_t> expected =
            c.m_Colour == NONE ? std::vector<uint32_t>{} : std::vector<uint32_t>{c.m_Colour, c.m_Colour};
        EXPECT_EQ(arrows.m_Colours, expected) << "mode " << c.m_Mode;
    }
    group.GetController().m_CommandMode = cGroupController::STOP;
}
