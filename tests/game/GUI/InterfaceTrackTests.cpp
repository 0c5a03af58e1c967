#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "game/GUI/GuiHelper.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

namespace
{
/// The test ship's "Raise" lasts 4000 and lifts "Turret1" from 1.5 to 3.5.
class InterfaceTrack : public cNullGraphicsTest
{
protected:
    float Raised() const { return (Testing::GetNode(*m_Ship, "Turret1").GetPosition().z - 1.5f) / 2; }

    std::unique_ptr<cDynamicModel> m_Ship = Testing::LoadShipModel();
    const CString m_Raise = "Raise";
};
} // namespace

TEST_F(InterfaceTrack, StepShowsTheTimeBeforeTheStepAndClampsAtTheEnds)
{
    float time = 1000;
    EXPECT_FALSE(cGuiHelper::StepTrack(*m_Ship, m_Raise, time, 1000, false));
    EXPECT_FLOAT_EQ(Raised(), 0.25f);
    EXPECT_FLOAT_EQ(time, 2000);

    time = 3500;
    EXPECT_TRUE(cGuiHelper::StepTrack(*m_Ship, m_Raise, time, 1000, false));
    EXPECT_FLOAT_EQ(time, 4000);
    EXPECT_FLOAT_EQ(Raised(), 1);

    // From the end onwards a forward step touches nothing.
    m_Ship->PlayAnimation("Raise", 0);
    EXPECT_TRUE(cGuiHelper::StepTrack(*m_Ship, m_Raise, time, 1000, false));
    EXPECT_FLOAT_EQ(Raised(), 0);

    time = 500;
    EXPECT_TRUE(cGuiHelper::StepTrack(*m_Ship, m_Raise, time, -1000, false));
    EXPECT_FLOAT_EQ(time, 0);
    time = 500;
    EXPECT_FALSE(cGuiHelper::StepTrack(*m_Ship, m_Raise, time, -1000, true));
    EXPECT_FLOAT_EQ(time, 4000);
    EXPECT_FALSE(cGuiHelper::StepTrack(*m_Ship, m_Raise, time, 0, false));
}

TEST_F(InterfaceTrack, RecordsPlayForwardsBackwardsAndThereAndBack)
{
    using enum cInterfaceTrack::eMode;
    std::array<cInterfaceTrack, 3> tracks;
    for (cInterfaceTrack& track : tracks)
        track.m_Name = m_Raise;

    cGuiHelper::SetTrack(tracks, m_Ship.get(), 0, FORWARD | LOOP, 1);
    cGuiHelper::SetTrack(tracks, m_Ship.get(), 1, BACKWARD, 1);
    tracks[2].m_Time = 1500;
    cGuiHelper::SetTrack(tracks, m_Ship.get(), 2, BACKWARD | KEEP_TIME, 1);
    EXPECT_FLOAT_EQ(tracks[1].m_Time, 4000);
    EXPECT_FLOAT_EQ(tracks[2].m_Time, 1500);

    cGuiHelper::UpdateTracks(tracks, 3000);
    EXPECT_FLOAT_EQ(tracks[0].m_Time, 3000);
    EXPECT_FLOAT_EQ(tracks[1].m_Time, 1000);
    EXPECT_TRUE(cGuiHelper::IsTrackIdle(tracks, 2));

    // A looping track that passes its end shows the end once and starts again.
    cGuiHelper::UpdateTracks(std::span(tracks).first(1), 3000);
    EXPECT_FLOAT_EQ(tracks[0].m_Time, 0);
    EXPECT_FLOAT_EQ(Raised(), 1);
    EXPECT_FALSE(cGuiHelper::IsTrackIdle(tracks, 0));

    cGuiHelper::SetTrack(tracks, m_Ship.get(), 2, THERE_AND_BACK, 2);
    cGuiHelper::UpdateTracks(std::span(tracks).subspan(2), 2500);
    EXPECT_TRUE(cGuiHelper::IsTrackAtEnd(tracks, 2));
    EXPECT_FALSE(tracks[2].m_Forward);
    cGuiHelper::UpdateTracks(std::span(tracks).subspan(2), 2500);
    EXPECT_TRUE(cGuiHelper::IsTrackIdle(tracks, 2));
    EXPECT_FLOAT_EQ(tracks[2].m_Time, 0);
}

TEST_F(InterfaceTrack, ModelStateKeepsWhatItsMarkersSayToKeep)
{
    cGuiHelper& helper = cGuiHelper::Get();
    const tVec3<float> keep = {666, 666, 666};
    m_Ship->SetScale({2, 2, 2});
    helper.SetModelState(*m_Ship, {1, 2, 3}, keep, false, 300);
    EXPECT_EQ(m_Ship->GetScale(), (tVec3<float>{2, 2, 2}));
    EXPECT_EQ(m_Ship->GetPosition(), (tVec3<float>{1, 2, 3}));
    EXPECT_EQ(m_Ship->GetMaterial(0)->GetPass(0)->TextureFactor, argb(255, 255, 255, 255));

    helper.SetModelState(*m_Ship, {}, {1, 1, 1}, false, 100.7f);
    EXPECT_EQ(m_Ship->GetMaterial(0)->GetPass(0)->TextureFactor, argb(100, 255, 255, 255));
    helper.SetModelState(*m_Ship, {}, {1, 1, 1}, true, -6666);
    EXPECT_EQ(m_Ship->GetMaterial(0)->GetPass(0)->TextureFactor, argb(100, 255, 255, 255));
    EXPECT_TRUE(m_Ship->IsHiddenInTree());

    bool screenshot = true;
    helper.m_Starmap.m_IsScreenshotMode = [&] { return screenshot; };
    helper.SetModelState(*m_Ship, {}, keep, false, -6666);
    EXPECT_TRUE(m_Ship->IsHiddenInTree());
}

TEST(InterfaceCursor, EdgesOfTheSquareAreOutside)
{
    MouseState().SetVirtualPosition(110, 200);
    EXPECT_TRUE(cGuiHelper::IsMouseNearPoint(100, 200, 11));
    EXPECT_FALSE(cGuiHelper::IsMouseNearPoint(100, 200, 10));
    EXPECT_FALSE(cGuiHelper::IsMouseNearPoint(120, 200, 10));
    EXPECT_TRUE(cGuiHelper::IsMouseNearPoint(119, 205, 10));
}
