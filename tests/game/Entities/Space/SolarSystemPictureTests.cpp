#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Lights/LightGroup.h"
#include "COMMON/Scene/Lights/PointLight.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/Support/Paths.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <numeric>

using namespace std::chrono_literals;

namespace
{
/// The starter content as the sandbox's program directory: the rules and levels copied, the rest linked.
void UseStarterContent()
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(Testing::DistDirectory()))
    {
        const fs::path name = entry.path().filename();
        if (name == "game_inf")
            fs::copy(entry.path(), name, fs::copy_options::recursive);
        else if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), name);
    }
}

class SolarSystemPicture : public cRealGraphicsTest
{
protected:
    SolarSystemPicture()
    {
        UseStarterContent();
        StartSimulation();
        m_World = std::make_unique<cWorld>();
        m_World->AnalyseLevel("game_inf/Levels/ThreeSystems/level.inf", "Blue", 0);
        m_World->MainScript();
        cGame::Get().Unfreeze();
        Play(2);
    }

    void Play(int seconds)
    {
        for (int step = 0; step < seconds * 10; ++step)
        {
            m_Clock.Advance(100ms);
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
        }
    }

    /// Places the game camera at once at the eye, looking at the point, as a script's camera command does; its next
    /// step places the scene camera.
    void Look(cCameraEntity& camera, const tVec3<float>& point, const tVec3<float>& eye)
    {
        camera.SetPointAndEye(point, eye);
        Fly(camera, 1);
    }

    /// Lets real time pass in frames of 40 ms, the camera moving a hundred times a second and its stars once a
    /// frame.
    void Fly(cCameraEntity& camera, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            m_Clock.Advance(40ms);
            AnimTimerServer().Refresh();
            camera.DrawStars();
        }
    }

    /// Draws the system's scene through its game camera, with the stars of one more frame of flight, and counts the
    /// pixels that are not black.
    size_t Shoot(cSolarSystem& system, const std::string& name)
    {
        m_Clock.Advance(40ms);
        AnimTimerServer().Refresh();
        cScene& scene = *system.GetScene();
        scene.Render();
        scene.Draw(true, true, true, ArgbBlack);
        system.GetCameraEntity()->DrawStars();
        const cPicture picture = TakePicture(name.empty() ? name : "Space." + name);
        return static_cast<size_t>(std::ranges::count_if(
            picture.m_Pixels, [](argb pixel) { return pixel.Red() + pixel.Green() + pixel.Blue() > 60; }));
    }

    /// Draws the system's scene as Shoot does, and keeps the picture.
    cPicture Picture(cSolarSystem& system, const std::string& name)
    {
        Shoot(system, name);
        return TakePicture();
    }

    /// The pixels of which some channel differs by more than a little.
    static size_t CountChanged(const cPicture& before, const cPicture& after)
    {
        constexpr int LITTLE = 8;
        size_t changed = 0;
        for (size_t i = 0; i < before.m_Pixels.size(); ++i)
            changed += !IsColor(before.m_Pixels[i], after.m_Pixels[i], LITTLE);
        return changed;
    }

    /// The skies of the systems shown or hidden, so that a count sees the bodies alone.
    static void ShowSkies(bool shown)
    {
        for (cBackgroundSphere& sky : AllProducts<cBackgroundSphere>())
            sky.GetModel()->SetHidden(!shown);
    }

    static constexpr size_t PIXELS = 800 * 600;

    cManualClock m_Clock;
    std::unique_ptr<cWorld> m_World;
};
} // namespace

TEST_F(SolarSystemPicture, TheCameraShowsASystemFromAboveAndFromBehindAGroup)
{
    cSolarSystem* found = ProductsNamed<cSolarSystem>("Solace").First();
    ASSERT_NE(found, nullptr);
    cSolarSystem& solace = *found;
    cCameraEntity& camera = *solace.GetCameraEntity();
    cGroup* guard = ProductsNamed<cGroup>("BlueGuard").First();
    ASSERT_NE(guard, nullptr);

    // Above the sun, with the planet, its moon, the gate and the guard in sight, before the sky; the sky fills the
    // rest of the frame.
    Look(camera, {2000, 0, 0}, {2200, -4000, 26000});
    EXPECT_GT(Shoot(solace, "Solace.Above"), PIXELS / 10);
    ShowSkies(false);
    EXPECT_GT(Shoot(solace, ""), 2000u);
    ShowSkies(true);

    // Behind the guard, looking past it towards the planet.
    const tVec3<float> group = guard->GetPosition();
    const tVec3<float> ahead = (tVec3<float>{7000, 0, 0} - group).Normalized();
    Look(camera, group + ahead * 400, group - ahead * 700 + tVec3<float>{0, 0, 250});
    EXPECT_GT(Shoot(solace, "Solace.BehindGuard"), PIXELS / 10);
    ShowSkies(false);
    EXPECT_GT(Shoot(solace, ""), 2000u);
}

TEST_F(SolarSystemPicture, TheGameCameraFliesToAGroupAndFollowsItFromAboveAndFromBehind)
{
    cSolarSystem& solace = *ProductsNamed<cSolarSystem>("Solace").First();
    cCameraEntity& camera = *solace.GetCameraEntity();
    cGroup& guard = *ProductsNamed<cGroup>("BlueGuard").First();
    const tVec3<float> group = guard.GetPosition();

    // High above the sun, then towards the guard, looking down on it: the stars streak past on the way.
    Look(camera, {2000, 0, 0}, {2000, -3000, 20000});
    camera.m_FollowMode = true;
    camera.SetPosTarget(group, 60);
    camera.SetDistanceTarget(1500, 60);
    Fly(camera, 6);
    EXPECT_GT(Shoot(solace, "Solace.FlyingToGuard"), 2000u);
    Fly(camera, 60);
    EXPECT_LT((camera.m_Pos - group).Length(), 5);
    EXPECT_GT(camera.m_Pitch, 60);
    EXPECT_GT(Shoot(solace, "Solace.AboveGuard"), 500u);

    // Down behind it, looking past it towards the planet, as the group moves on.
    const tVec3<float> ahead = (tVec3<float>{7000, 0, 0} - group).Normalized();
    camera.SetRotateTarget(RadToDeg(Atan2(-ahead.y, -ahead.x)), 60);
    camera.NormalizeRotateTarget();
    camera.SetPitchTarget(12, 60);
    Fly(camera, 60);
    camera.SetPosTarget(group + ahead * 300, 60);
    Fly(camera, 30);
    EXPECT_LT(camera.m_Pitch, 15);
    EXPECT_GT(Shoot(solace, "Solace.BehindGuardFollowed"), 2000u);
}

TEST_F(SolarSystemPicture, AnExplosionsLightOnTheShipsMakesNoDrawingProgram)
{
    cSolarSystem& solace = *ProductsNamed<cSolarSystem>("Solace").First();
    cCameraEntity& camera = *solace.GetCameraEntity();
    cGroup& guard = *ProductsNamed<cGroup>("BlueGuard").First();
    const tVec3<float> group = guard.GetPosition();
    const tVec3<float> ahead = (tVec3<float>{7000, 0, 0} - group).Normalized();
    Look(camera, group + ahead * 400, group - ahead * 700 + tVec3<float>{0, 0, 250});
    ShowSkies(false);
    const cPicture before = Picture(solace, "");
    const size_t programs = Device().CountPrograms();

    // An explosion's light, as the omni light effect makes one, in the ships' light group, reaching all of them.
    cPointLight blast("OmniSubEffect");
    blast.JoinGroup(guard.GetShip(0)->GetModel()->GetLightGroup()->GetKey());
    blast.SetPosition(group + tVec3<float>{0, 0, 100});
    blast.SetRange(1000);
    blast.SetDiffuse({1, 0.5f, 0, 1});
    blast.SetScene(solace.GetScene());
    EXPECT_GT(CountChanged(before, Picture(solace, "Solace.GuardInABlast")), 300u);
    EXPECT_EQ(Device().CountPrograms(), programs);

    // It dies away.
    blast.SetScene(nullptr);
    EXPECT_EQ(CountChanged(before, Picture(solace, "")), 0u);
    EXPECT_EQ(Device().CountPrograms(), programs);
}
