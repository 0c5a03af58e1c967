#include "COMMON/GameEngine/TimerServer.h"
#include "game/GUI/GeneralMessages.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/GameDataHolder.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"

namespace
{
class GeneralMessages : public cVellocTest
{
protected:
    GeneralMessages()
    {
        Load(R"([Chat] { } [Start] { } [Floating] { [SystemMessage] { type = "Text" } })");
        Screen("Chat").Deactivate();
        Screen("Start").Deactivate();
        Testing::WriteAdvisorMessages({"OF_TERRA_END", "OM_TERRA_END", "COLONY"}, "    Voice = \"terra.mp2\"\n");
    }

    const CString& LastLine() const { return cGuiHelper::Get().m_MessageLines.back().m_Text; }

    cGeneralMessages& m_Messages = cGeneralMessages::Get();
};
} // namespace

TEST_F(GeneralMessages, PrefixedMessagesFollowTheCampaign)
{
    const std::pair<int, const char*> cases[] = {
        {0, "OF_TERRA_END Ada "}, {1, "OM_TERRA_END Ada "}, {2, "OM_TERRA_END Ada "}};
    for (const auto& [campaign, text] : cases)
    {
        cGameDataHolder::Get().m_SelectedCampaign = campaign;
        m_Messages.ShowPrefixedMessage("TERRA_END", {"Ada"});
        EXPECT_EQ(LastLine(), text) << campaign;
        EXPECT_EQ(cGuiHelper::Get().m_MessageLines.back().m_Colour, 0xFFFFFFFF);
    }
    m_Messages.ShowText("^0 -> ^1 ^", {"3", "4"});
    EXPECT_EQ(LastLine(), "3 -> 4 ^");
    EXPECT_EQ(cGuiHelper::Get().m_MessageLines.back().m_Colour, 0xFFC8C8FF);
}

TEST_F(GeneralMessages, TheLineFadesInAndOutAndHidesUnderTheChat)
{
    m_Messages.ShowLine("COLONY", {"Vesta"});
    EXPECT_EQ(m_Messages.m_LineText, "COLONY Vesta ");
    m_Messages.Draw();
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(m_Messages.m_LineFade, 255);
    EXPECT_EQ(m_Messages.m_ScreenFade, 255);
    EXPECT_GE(m_Messages.GetLineAlpha(), 100);

    // Another line replaces it at once, without a fade between.
    m_Messages.ShowLine("OF_TERRA_END", {});
    EXPECT_EQ(m_Messages.m_LineFade, 255);

    Screen("Chat").Activate();
    m_Messages.Draw();
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(m_Messages.GetLineAlpha(), 0);

    Screen("Chat").Deactivate();
    m_Messages.Draw();
    m_Messages.HideLine();
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(m_Messages.m_LineFade, 0);
    EXPECT_EQ(m_Messages.m_LineText, "OF_TERRA_END  ") << "the text stays while it fades out";
}

// The demo level behind the start screen is played by an empire of its own; its news must not scroll over the menus.
TEST_F(GeneralMessages, NothingIsPostedWhileTheStartScreenIsUp)
{
    Screen("Start").Activate();
    m_Messages.ShowPrefixedMessage("TERRA_END", {"Ada"});
    m_Messages.ShowMessage("COLONY", {"Vesta"});
    m_Messages.ShowText("#iING_17# (1 -> 2)", {"Ada"});
    EXPECT_EQ(cGuiHelper::Get().CountHistoryLines(), 0);
    EXPECT_TRUE(LastLine().IsEmpty());

    Screen("Start").Deactivate();
    m_Messages.ShowMessage("COLONY", {"Vesta"});
    EXPECT_EQ(LastLine(), "COLONY Vesta ");
}
