#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GameLogic/LanguageServer.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Velloc/Support/VellocDriver.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono_literals;

// The options screen over the starter content's interface and its model, on the null device.
class OptionsContent : public testing::Test
{
protected:
    ~OptionsContent() override
    {
        if (m_Screen.m_Screen->m_Active)
            m_Screen.m_Screen->Deactivate();
        cOptionsScreen::Destroy();
        cVelloc::Destroy();
        cText::Destroy();
    }

    /// How far the model's light of that name is lit, 0.01 being out and 1 full.
    float Light(const char* name) const
    {
        return KindCast<c3dNode>(m_Screen.m_Screen->GetModel()->FindNode(name))->GetScale().x;
    }

    static bool Prepare()
    {
        Testing::UseStarterContent();
        std::filesystem::create_directories("Save");
        cText::Get().LoadFonts();
        cLanguageServer::Get().Load("English");
        cVelloc::Destroy();
        cVelloc::Create("inf/velloc/velloc.in2");
        return true;
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    cVellocDriver m_Driver{m_Clock};
    bool m_Prepared = Prepare();
    cOptionsScreen& m_Screen = cOptionsScreen::Get();
};

// The menu's light stood lit over an empty menu while a save's name was typed, and the exit button's over the start
// screen, which offers no exit button: each light now follows its buttons.
TEST_F(OptionsContent, TheMenusLightsFollowTheButtonsThatTheScreenShows)
{
    m_Screen.m_Screen->Activate();
    m_Driver.Move({790, 590});
    m_Driver.Wait(3s);
    ASSERT_EQ(m_Screen.m_nPage, cOptionsScreen::OptionsPage_LoadSave);
    EXPECT_GT(Light("MenuLight"), 0.9F) << "lit once the screen is in";
    EXPECT_GT(Light("ExitLight"), 0.9F) << "over a game the exit button is offered";

    m_Screen.m_pSaveList->m_Cursor = 3;
    m_Screen.OnSaveListClick();
    m_Screen.OnSaveButton();
    ASSERT_TRUE(m_Screen.m_bEnteringSaveName);
    m_Driver.Wait(500ms);
    EXPECT_LT(Light("MenuLight"), 0.1F) << "the menu's buttons stepped aside for the name";
    EXPECT_LT(Light("ExitLight"), 0.1F);

    m_Screen.CancelSaveNameEntry();
    m_Driver.Wait(500ms);
    EXPECT_GT(Light("MenuLight"), 0.9F) << "and came back";
    EXPECT_GT(Light("ExitLight"), 0.9F);

    // Opened again as over the start screen, where the exit button never shows, its light never comes up.
    m_Screen.m_Screen->Deactivate();
    m_Screen.m_Screen->Activate();
    m_Screen.m_bFromStartScreen = true;
    float brightest = 0;
    for (int frame = 0; frame < 150; ++frame)
    {
        m_Driver.NextFrame();
        brightest = std::max(brightest, Light("ExitLight"));
    }
    EXPECT_EQ(m_Screen.m_nPage, cOptionsScreen::OptionsPage_LoadSave);
    EXPECT_LT(brightest, 0.1F);
    EXPECT_GT(Light("MenuLight"), 0.9F);
}
