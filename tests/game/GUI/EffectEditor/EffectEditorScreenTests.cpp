#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/EffectEditor/EffectEditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr const char* TARROW = "game_inf/Levels/Tarrow/level.inf";

/// The star map of Tarrow with the effect editor above it, on the interface of the starter content.
class EffectEditorScreen : public cVellocTest
{
protected:
    EffectEditorScreen()
    {
        SetGameUI(&m_UI);
        cText::Get().LoadFonts();
        cVelloc::Destroy();
        cVelloc::Create("inf/velloc/velloc.in2");
        StartSimulation();
        cStarmapScreen::Get();
        cMessageScreen::Get();
        cGame::Get().StartLevel(TARROW, cWorld::GAME_MODE_MULTI, 1, 0, "");
        cGame::Get().StartPlay();
        Screen("Starmap").Activate();
        NextFrame(2);
    }

    ~EffectEditorScreen() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
        cEffectEditorScreen::Destroy();
        cEditorScreen::Destroy();
        cStarmapScreen::Destroy();
        SetGameUI(nullptr);
    }

    void PressKey()
    {
        Press({KEY_CONTROL, KEY_ALT, 'F'});
        NextFrame(2);
    }

    static cEffectEditorScreen& Editor() { return cEffectEditorScreen::Get(); }

    static bool Said(const CString& text)
    {
        const auto& lines = cGuiHelper::Get().m_MessageCopy;
        return std::ranges::any_of(lines, [&](const cGuiHelper::sMessageLine& line) { return line.m_Text == text; });
    }

    /// Whether every effect server of the world's space entities has the flag set as asked.
    static bool AllDebugDisplays(bool on)
    {
        int servers = 0;
        for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
            if (const cEffectServer* server = entity.GetEffects())
            {
                ++servers;
                if (server->GetDebugDisplay() != on)
                    return false;
            }
        return servers > 0;
    }

    static cCameraEntity& Camera() { return *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity(); }

    bool m_Prepared = (Testing::UseStarterContent(), true);
    cScreensGameUI m_UI;
};
} // namespace

TEST_F(EffectEditorScreen, KeyOpensItOverThePausedMapAndClosesIntoPlay)
{
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
    PressKey();
    ASSERT_TRUE(Editor().IsActive());
    EXPECT_TRUE(Screen("Starmap").m_Active) << "the map stays beneath";
    EXPECT_TRUE(cGame::Get().m_MenuPaused);
    EXPECT_FALSE(Camera().m_CollisionEnabled);
    EXPECT_TRUE(AllDebugDisplays(true));
    EXPECT_TRUE(
        Said(CString(std::string(cEffectEditorScreen::MESSAGE_INDENT, ' ')) + cEffectEditorScreen::ACTIVATED_MESSAGE));

    PressKey();
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_TRUE(Screen("Starmap").m_Active);
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
    EXPECT_TRUE(Camera().m_CollisionEnabled);
    EXPECT_TRUE(AllDebugDisplays(false));
}

TEST_F(EffectEditorScreen, KeyIsRefusedInANetworkGameAndUnderTheSolarSystemEditor)
{
    cGame::Get().m_SinglePlayer = 0;
    PressKey();
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
    cGame::Get().m_SinglePlayer = 1;

    Press({KEY_CONTROL, KEY_ALT, 'E'});
    NextFrame(2);
    ASSERT_TRUE(cEditorScreen::Get().IsActive());
    PressKey();
    EXPECT_FALSE(Editor().IsActive());
}

// With nothing chosen the buttons that act on an effect or a sub-effect are hidden and the file line is bare.
TEST_F(EffectEditorScreen, PanelsShowOnlyWhatTheCurrentStateCanUse)
{
    PressKey();
    for (std::string_view name :
         {"SESPlayButton", "SESStopImage", "SESRepeatButton", "SESSaveButton", "SESReloadImage", "SESDeleteButton",
          "SESCreateButton", "SESLibImage", "SESVisibleButton", "SESTimeScaleOnImage", "KFLockImage"})
        EXPECT_FALSE(Editor().Control(name)->m_bVisible) << name;
    EXPECT_EQ(KindCast<cVellocText>(Editor().Control("ActualFileText"))->GetText(), CString("FileName: "));
}
