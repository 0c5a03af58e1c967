#include "game/Script/ScriptView.h"
#include "game/Settings/DebugSwitches.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <gmock/gmock.h>

using namespace ScriptTexts;
using testing::ElementsAre;

class ScriptView : public testing::Test
{
protected:
    ~ScriptView() override { cScriptView::Close(m_World); }

    std::vector<CString> Draw()
    {
        std::vector<CString> lines;
        cScriptView::Draw(m_World, [&](std::string_view text, float x, float y) {
            lines.push_back(CStringFormat("%g,%g %s", x, y, text));
        });
        return lines;
    }

    cTestWorld m_World;
};

TEST_F(ScriptView, ShowsTheCalledScriptWhileTheMainOneWaits)
{
    WriteScript("waves/sub.scp", Set("^b", "TRUE") + StartTimer("a", 0) + StartTimer("b", 0) +
                                     Element("Commands", Condition("FALSE") + Say("x") + "<InitUnitScript/>"));
    m_World.Run("<CallScript>waves/sub.scp</CallScript>");
    cScriptView::Step(m_World);
    cScriptView::Step(m_World);
    m_World.Tick();
    EXPECT_THAT(Draw(), ElementsAre());

    cScriptView::NextPage(m_World);
    EXPECT_THAT(Draw(), ElementsAre("1,1 waves/sub.scp", "1,48 Wait for next Command", "1,80 Variables",
                                    "1,96 ^B                             = TRUE", "1,112 Timervariables",
                                    "1,128 b = 0.000000", "1,144 a = 0.000000", "1,176 Commands ",
                                    "33,192 Condition FALSE", "33,208 Command Log", "33,224 text = \"x\""));
    EXPECT_EQ(m_World.m_StepCounter, 1);
    cScriptView::PreviousPage(m_World);
    EXPECT_EQ(m_World.m_StepCounter, 0);
}

TEST_F(ScriptView, NodeAtTheBottomIsRepeatedOnTheNextPageAfterWhichTheViewCloses)
{
    m_World.Run(Repeated("<Return/>", 31) + Set("%a", "1"));

    cScriptView::NextPage(m_World);
    EXPECT_EQ(Draw().back(), "1,593 value = 1");
    cScriptView::NextPage(m_World);
    EXPECT_THAT(Draw(), ElementsAre("1,1 Command Set", "1,17 variable = %a", "1,33 value = 1"));
    cScriptView::NextPage(m_World);
    EXPECT_EQ(ScriptDebugIndex, 0);
}
