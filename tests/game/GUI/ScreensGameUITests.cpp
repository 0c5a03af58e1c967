#include "COMMON/Graphics/Images/Image3dServer.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/GUI/Support/MessageBoxScreen.h"

namespace
{
std::string Screens()
{
    return R"(
    [GameViewport] { [MainScene] { type = "Scene" Create = 0 } }
    [Starmap] { }
    [Options] { [Panel] { type = "Image" Visible = 0 Filename = "gfx/panel.tga" } })" +
           Testing::MessageBoxScreen();
}

class ScreensGameUI : public cVellocTest
{
protected:
    ScreensGameUI()
    {
        for (const std::unique_ptr<cVellocScreen>& screen : cVelloc::Get()->GetScreens())
            screen->Deactivate();
    }

    bool m_Loaded = (Testing::WriteTga("gfx/panel.tga", 8, 8), Load(Screens()), true);
    cScreensGameUI m_UI;
};
} // namespace

TEST_F(ScreensGameUI, FullScreensGoThroughTheHelperAndOthersBesideThem)
{
    m_UI.ActivateScreen(GAME_SCREEN_VIEWPORT);
    m_UI.ActivateScreen(GAME_SCREEN_STARMAP);
    EXPECT_TRUE(m_UI.IsScreenActive(GAME_SCREEN_VIEWPORT));
    EXPECT_TRUE(m_UI.IsScreenActive(GAME_SCREEN_STARMAP));
    EXPECT_EQ(cGuiHelper::Get().m_CurrentScreen, SCREEN_STARMAP);

    m_UI.RequestScreen(GAME_SCREEN_OPTIONS);
    EXPECT_FALSE(m_UI.IsScreenActive(GAME_SCREEN_STARMAP));
    EXPECT_TRUE(m_UI.IsScreenActive(GAME_SCREEN_OPTIONS));
    EXPECT_TRUE(m_UI.IsScreenActive(GAME_SCREEN_VIEWPORT));

    // A level that starts again shows the star map again, though it was the last one asked for.
    m_UI.RequestScreen(GAME_SCREEN_STARMAP);
    m_UI.DeactivateScreen(GAME_SCREEN_STARMAP);
    m_UI.ActivateScreen(GAME_SCREEN_STARMAP);
    EXPECT_TRUE(m_UI.IsScreenActive(GAME_SCREEN_STARMAP));
    EXPECT_FALSE(m_UI.IsScreenActive(GAME_SCREEN_START));
}

TEST_F(ScreensGameUI, OnlyALevelForPlayLoadsThePicturesOfItsScreensAhead)
{
    const size_t before = cImage3dServer::Get().GetCount();
    m_UI.PrepareLevelPictures(false);
    EXPECT_EQ(cImage3dServer::Get().GetCount(), before) << "a demo level shows none of the screens";
    m_UI.PrepareLevelPictures(true);
    EXPECT_EQ(cImage3dServer::Get().GetCount(), before + 1);
}

TEST_F(ScreensGameUI, MessageBoxTakesItsKindFromTheButtonsAndAnswersOnce)
{
    struct sCase
    {
        std::vector<CString> m_Buttons;
        int m_Kind;
    };
    const sCase cases[] = {{{}, cMessageScreen::KIND_NONE},
                           {{"#iOK#"}, cMessageScreen::KIND_OK},
                           {{"Cancel"}, cMessageScreen::KIND_CANCEL},
                           {{"Ok", "Cancel"}, cMessageScreen::KIND_OK_CANCEL},
                           {{"Yes", "No"}, cMessageScreen::KIND_YES_NO}};
    for (const sCase& test : cases)
    {
        std::vector<int> answers;
        m_UI.ShowMessageBox("Question", test.m_Buttons, [&](int answer) { answers.push_back(answer); });
        EXPECT_EQ(cMessageScreen::Get().m_Kind, test.m_Kind);
        m_UI.CloseMessageBox();
        m_UI.CloseMessageBox();
        EXPECT_EQ(answers, std::vector<int>{GAME_UI_CLOSED});
    }
}
