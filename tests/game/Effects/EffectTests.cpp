#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "game/Effects/BaseEffect.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/EffectStage.h"
#include "tests/game/Effects/Support/ProbeKind.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
class RunningEffect : public testing::Test
{
protected:
    RunningEffect() { cProbe::Register(); }

    /// It lasts two seconds.
    cEffect& Load(const std::string& parameters = {}) { return m_Stage.Load(MakeEffect("probe", parameters, {}, 200)); }

    float TimeAfter(double seconds, cEffect& effect)
    {
        m_Stage.Advance(seconds);
        effect.Refresh();
        return cProbe::Of(effect).m_Time;
    }

    cEffectStage m_Stage;
};

TEST_F(RunningEffect, WaitsOutItsDelayRunsItsDurationAndStopsItself)
{
    cEffect& effect = Load();
    EXPECT_FALSE(effect.IsPlaying());

    effect.m_startDelay = 1;
    effect.Start(true);
    EXPECT_FLOAT_EQ(TimeAfter(0, effect), -0.5f);
    EXPECT_FLOAT_EQ(TimeAfter(1.5, effect), 0.25f);
    EXPECT_FLOAT_EQ(TimeAfter(1.5, effect), 1);
    EXPECT_TRUE(effect.IsPlaying());

    TimeAfter(0.01, effect);
    TimeAfter(0.01, effect);
    EXPECT_TRUE(effect.IsStopped());
    EXPECT_EQ(cProbe::Of(effect).m_Calls, "init start stop ");
}

TEST_F(RunningEffect, LoopKeepsItAliveAndNoDurationEndsItAtOnce)
{
    cEffect& looped = Load("Looped = 1");
    looped.Start(true);
    cEffect& instant = m_Stage.Play(MakeEffect("probe", {}, {}, -5));
    EXPECT_EQ(TimeAfter(0, instant), 0);
    EXPECT_TRUE(instant.IsPlaying());

    EXPECT_FLOAT_EQ(TimeAfter(5, looped), 2.5f);
    EXPECT_FALSE(instant.IsPlaying());
}

TEST_F(RunningEffect, ExtraDurationIsDrawnOncePerCopy)
{
    const std::string text = "DurationDiff = 50\n" + MakeEffect("probe", {});
    cEffect& first = m_Stage.Play(text);
    const float duration = first.GetDuration();
    first.Start(true);

    EXPECT_EQ(first.GetDuration(), duration);
    EXPECT_NEAR(duration, 125, 25);
    EXPECT_NE(m_Stage.Play(text).GetDuration(), duration);
}

TEST_F(RunningEffect, PauseFreezesGameTimeButNotRealTime)
{
    cEffect& onGameTime = Load();
    cEffect& onRealTime = Load();
    onRealTime.m_useGameTime = false;
    onGameTime.Start(true);
    onRealTime.Start(true);
    TimeAfter(0.5, onGameTime);

    GameTimerServer().Pause(TIMER_PAUSE_MENU);
    EXPECT_FLOAT_EQ(TimeAfter(1, onGameTime), 0.25f);
    EXPECT_FLOAT_EQ(TimeAfter(0, onRealTime), 0.75f);

    onGameTime.m_elapsed = 180;
    EXPECT_FLOAT_EQ(TimeAfter(0, onGameTime), 0.9f);

    GameTimerServer().Resume(TIMER_PAUSE_MENU);
    EXPECT_FLOAT_EQ(TimeAfter(0.5, onGameTime), 0.5f);
}

TEST_F(RunningEffect, InAPauseOnlyForceStartsOrStopsIt)
{
    cEffect& effect = Load();
    GameTimerServer().Pause(TIMER_PAUSE_MENU);

    effect.Start(false);
    EXPECT_TRUE(effect.IsStopped());
    effect.Start(true);
    effect.Stop(false);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(cProbe::Of(effect).m_Calls, "init start stop ");
}

TEST_F(RunningEffect, HeadStartShowsInAPauseAndLastsAfterIt)
{
    cEffect& effect = Load();
    GameTimerServer().Pause(TIMER_PAUSE_MENU);
    effect.Start(true);
    effect.AddHeadStart(1);
    EXPECT_FLOAT_EQ(TimeAfter(0, effect), 0.5f);

    GameTimerServer().Resume(TIMER_PAUSE_MENU);
    EXPECT_FLOAT_EQ(TimeAfter(0.5, effect), 0.75f);
}

TEST_F(RunningEffect, InputsGoThroughTheOffsetsAndStayInsideTheLists)
{
    cEffect& effect = Load("[Parameters]\n{\nValueOffset = 3\nVectorOffset = -4\nStrOffset = 1\nPosOffset = 9\n}");
    const cProbe& probe = cProbe::Of(effect);
    EXPECT_EQ(probe.GetValue(0), 0);
    EXPECT_EQ(probe.GetColor(0), FrgbaWhite);
    EXPECT_EQ(probe.GetString(0), "");
    EXPECT_EQ(probe.GetPosition(0), Vec3Zero);

    for (const float value : {10.0f, 11.0f, 12.0f, 13.0f, 14.0f})
    {
        effect.AddValue(value);
        effect.AddVector(Vec3One * value);
        effect.AddString(CStringFormat("%g", value));
    }
    effect.AddColor(0x00FF0000);

    EXPECT_THAT((std::array{probe.GetValue(0), probe.GetValue(1), probe.GetValue(9)}),
                testing::ElementsAre(13, 11, 14));
    EXPECT_EQ(probe.GetVector(0).x, 10);
    EXPECT_EQ(probe.GetString(0), "11");
    EXPECT_EQ(probe.GetColor(2), frgba(1, 0, 0, 0));
}

TEST_F(RunningEffect, AttachNodeIsFoundByNameAndCarriesTheLocalMatrix)
{
    cEffect& effect = Load();
    EXPECT_EQ(effect.GetAttachNode(), m_Stage.m_Owner.Model());

    effect.SetSubObject("Gun");
    EXPECT_FALSE(effect.GetAttachNode() || effect.GetWorldMatrix());

    m_Stage.m_Owner.AddDummy("gun", {1, 2, 3}).SetScale({2, 2, 2});
    effect.m_localMatrix = mat4x4::FromTranslation({10, 0, 0});
    EXPECT_TRUE(Near(effect.GetWorldMatrix().value().Translation(), tVec3<float>(21, 2, 3)));

    m_Stage.m_Owner.m_Model.reset();
    EXPECT_FALSE(effect.GetAttachNode() || effect.GetModel());
}

TEST_F(RunningEffect, SurfacePointsLieOnTheAttachedMesh)
{
    cEffect& effect = Load();
    EXPECT_EQ(cProbe::Of(effect).GetRandomSurfacePoint().m_Normal, Vec3UnitZ);

    m_Stage.m_Owner.AddMesh("Hull", {{0, 5, 0}, {4, 5, 0}, {0, 5, 4}, {7, 0, 0}, {7, 4, 0}, {7, 0, 4}});
    effect.SetSubObject("Hull");
    int onWall = 0;
    for (int draw = 0; draw < 100; ++draw)
    {
        const auto [point, normal] = cProbe::Of(effect).GetRandomSurfacePoint();
        const bool isWall = point.x == 7;
        onWall += isWall;
        EXPECT_TRUE(Near(normal, isWall ? Vec3UnitX : -Vec3UnitY));
        EXPECT_TRUE(isWall || point.y == 5);
        EXPECT_LE((isWall ? point.y : point.x) + point.z, 4.001f);
    }
    EXPECT_NEAR(onWall, 50, 20);
}
} // namespace
