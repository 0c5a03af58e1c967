#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Random.h"
#include "COMMON/Velloc/KeyStates.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/InputRecording.h"
#include "game/Settings/ProgramFlags.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using enum cWindowEvent::eKind;

namespace
{
constexpr const char* TARROW = "game_inf/Levels/Tarrow/level.inf";
constexpr uint32_t SEED = 5;
constexpr int SETTLING_FRAMES = 50;
constexpr float CAMERA_DISTANCE = 3000;
constexpr float CAMERA_PITCH = 60;
constexpr int ORDER_FRAMES = 191;                 ///< Those of PlayTheOrders.
constexpr int RECORDED_FRAMES = ORDER_FRAMES + 1; ///< And the one in which the recording's keys stop it.
constexpr int TRAILING_FRAMES = 100;
constexpr std::chrono::milliseconds FRAME{10};

/// A starter level under the screens of the game, played frame by frame as the application plays it, on a manual
/// clock of 10 ms a frame: the window's events, the three timer servers, the screens and then the interface's input.
class InputReplay : public cVellocTest
{
protected:
    InputReplay()
    {
        SetGameUI(&m_UI);
        cText::Get().LoadFonts();
        cVelloc::Destroy();
        cVelloc::Create("inf/velloc/velloc.in2");
        StartSimulation();
        cStarmapScreen::Get();
        cMessageScreen::Get();
    }

    ~InputReplay() override
    {
        cMouseAnimator::Destroy();
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
        cStarmapScreen::Destroy();
        SetGameUI(nullptr);
    }

    void Frame(std::initializer_list<cWindowEvent> events = {})
    {
        for (const cWindowEvent& event : events)
            RecordInput(event);
        if (MouseInputEnabled)
            ApplyMouseMessages();
        Advance(FRAME);
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
        MPTimerServer().Refresh();
        cVelloc::Get()->Draw();
        cMouse::Get().Draw();
        cVelloc::Get()->ProcessInput();
        UpdateKeyStates();
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            Frame();
    }

    /// The level afresh, on the seed, as a single player's game under the star map, settled.
    void StartAfresh()
    {
        cGame& game = cGame::Get();
        game.CloseWorld();
        // As in a program that plays this level first.
        cProductHolder::Get().GetSequenceCounters() = {};
        RandomSeed(SEED);
        game.StartLevel(TARROW, cWorld::GAME_MODE_MULTI, 1, 0, "");
        game.StartWorld();
        game.StartPlay();
        GameUI().ActivateScreen(GAME_SCREEN_VIEWPORT);
        GameUI().ActivateScreen(GAME_SCREEN_STARMAP);
        // The pointer away from the edges, where it would scroll the camera, which looks down on the group, so that a
        // click can find it.
        Frame({At(MouseMove, 0, {400, 300})});
        auto& camera = *KindCast<cCameraEntity>(cWorld::Get().m_ActiveCamera);
        camera.SetPos(OwnGroup().GetFirstShip()->GetPosition());
        camera.SetDistance(CAMERA_DISTANCE);
        camera.SetPitch(CAMERA_PITCH);
        Frames(SETTLING_FRAMES);
    }

    /// The player's first group in the solar system shown.
    static cGroup& OwnGroup()
    {
        const cWorld& world = cWorld::Get();
        for (cGroup& group : AllProducts<cGroup>())
            if (group.IsAlive() && group.GetOwner() == world.GetOwnEmpire() && group.GetFirstShip() &&
                group.GetSolarSystemID() == world.m_ActSolarSystemID)
                return group;
        throw std::runtime_error("The player has no group in the solar system shown");
    }

    /// Where the group's first ship stands in the window.
    static cPixelPoint OnScreen(const cGroup& group)
    {
        const cScene& scene = *cWorld::Get().GetActiveSolarSystem()->GetScene();
        const tVec4 p = group.GetFirstShip()->GetModel()->ProjectOriginToScreen(scene);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    static cWindowEvent At(cWindowEvent::eKind kind, int button, cPixelPoint point) { return {kind, button, point}; }

    static uint64_t StateHash() { return cDesyncState::Hash(cDesyncState::Build()); }

    /// What a player does: a click that selects the group, a right click that sends it away, and a stop. The
    /// selection and the order are checked as they come, so that a replay that gave nothing could not pass.
    void PlayTheOrders(cGroup& group)
    {
        const cPixelPoint ship = OnScreen(group);
        ASSERT_TRUE(ship.m_X > 50 && ship.m_X < 750 && ship.m_Y > 50 && ship.m_Y < 550) << ship.m_X << ", " << ship.m_Y;
        const cPixelPoint away = {ship.m_X < 400 ? ship.m_X + 200 : ship.m_X - 200, ship.m_Y};

        Frame({At(MouseMove, 0, ship)});
        Frame({At(ButtonDown, KEY_LEFT_BUTTON, ship)});
        Frames(3);
        Frame({At(ButtonUp, KEY_LEFT_BUTTON, ship)});
        Frames(10);
        Frame({At(MouseMove, 0, away)});
        Frame({At(ButtonDown, KEY_RIGHT_BUTTON, away)});
        Frame({At(ButtonUp, KEY_RIGHT_BUTTON, away)});
        Frames(150);
        Frame({{KeyDown, 'S'}});
        Frame({{KeyUp, 'S'}});
        Frames(20);
    }

    /// The keys that stop a recording, Ctrl+Alt+M, pressed in one frame and let go in the next.
    void StopByItsKeys()
    {
        Frame({{KeyDown, KEY_CONTROL}, {KeyDown, KEY_ALT}, {KeyDown, 'M'}});
        EXPECT_FALSE(m_Recorder.m_Recording);
        Frame({{KeyUp, 'M'}, {KeyUp, KEY_ALT}, {KeyUp, KEY_CONTROL}});
    }

    bool m_Prepared = (Testing::UseStarterContent(), true);
    cScreensGameUI m_UI;
    cMouseAnimator& m_Recorder = cMouseAnimator::Get();
};

TEST_F(InputReplay, ARecordedStretchOfPlayReplayedOnTheSameStartEndsInTheSameState)
{
    // The same stretch without the orders, so that a recording that changed nothing could not pass.
    StartAfresh();
    const uint64_t untouched = [&] {
        Frames(ORDER_FRAMES + 2 + TRAILING_FRAMES);
        return StateHash();
    }();

    StartAfresh();
    cGroup& group = OwnGroup();
    const int groupID = group.GetID();
    const tVec3<float> start = group.GetFirstShip()->GetPosition();
    m_Recorder.StartRecording("orders.mou");
    PlayTheOrders(group);
    StopByItsKeys();
    ASSERT_EQ(m_Recorder.m_Frames.size(), static_cast<size_t>(RECORDED_FRAMES));
    EXPECT_TRUE(m_Recorder.m_Frames.back().m_Events.empty()) << "the keys that stopped the recording are left out";
    Frames(TRAILING_FRAMES);
    const uint64_t played = StateHash();
    const auto* moved = FindProductByID<cGroup>(groupID);
    ASSERT_TRUE(moved);
    EXPECT_GT((moved->GetFirstShip()->GetPosition() - start).Length(), 10) << "the right click sent the group away";
    EXPECT_NE(played, untouched);

    StartAfresh();
    m_Recorder.Play("orders.mou", false);
    // The frame after the last one replayed ends the replay.
    Frames(RECORDED_FRAMES + 1);
    EXPECT_FALSE(m_Recorder.m_Playing);
    Frames(TRAILING_FRAMES);
    EXPECT_EQ(StateHash(), played);
    for (const int key : {int{KEY_CONTROL}, int{KEY_ALT}, int{'M'}})
        EXPECT_FALSE(IsKeyDown(key)) << key;
    EXPECT_EQ(cStarmapScreen::Get().m_MouseMode, cStarmapScreen::MOUSE_PLAIN);
}

TEST_F(InputReplay, AReplayOverAQuickLoadEndsAlikeHoweverLateTheGameIsLoaded)
{
    StartAfresh();
    const std::unique_ptr<cGameSection> saved = cSaveGame::Get().Write(cSaveGame::MODE_FULL, cGame::Get().GetWorld());
    const int savedTime = GameTimerServer().m_Time;
    m_Recorder.StartRecording("orders.mou");
    PlayTheOrders(OwnGroup());
    StopByItsKeys();

    std::vector<std::pair<int, uint64_t>> ends;
    for (const int waited : {37, 111})
    {
        Frames(waited);
        cGame::Get().LoadGameImage(cGameSection(cSaveGame::MODE_FULL, saved->GetData()), 1, "quick save");
        EXPECT_EQ(GameTimerServer().m_Time, savedTime) << "the game goes on from the time of its save";
        m_Recorder.Play("orders.mou", false);
        Frames(ORDER_FRAMES + TRAILING_FRAMES);
        ends.emplace_back(GameTimerServer().m_Time, StateHash());
    }
    EXPECT_EQ(ends[0], ends[1]);
}
} // namespace
