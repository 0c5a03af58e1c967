#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Animation/3dNodeKeyframer.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>

namespace
{

/// Animation 0 moves the child along x and hides it at time 5; 1 turns it; 2 has no keys.
struct Keyframer : testing::Test
{
    Keyframer()
    {
        for (int i = 0; i < 3; ++i)
            m_Keys->AddAnimationTracks();
        m_Keys->m_PositionTracks[0].m_Spline.AddKey({0, {0, 0, 0}});
        m_Keys->m_PositionTracks[0].m_Spline.AddKey({10, {10, 0, 0}});
        m_Keys->m_VisibilityTracks[0].m_Keys = {{1, false}, {5, true}};
        m_Keys->m_PositionTracks[1].m_Value = {0, 8, 0};
        m_Keys->m_RotationTracks[1].m_Spline.AddKey({0, m_Turn});

        Testing::AddBase<cBasePlainNode>(*m_Base).m_MoverPrototype = m_Keys;
        m_Root = CloneOf(*Testing::Instantiate(*m_Base));
    }

    c3dNode& Child() { return *m_Root->GetNodes()[0]; }

    const quat m_Turn = QuatFromAxAng(Vec3UnitZ, 1);
    tRef<cBase3dNodeKeyframer> m_Keys = MakeRef<cBase3dNodeKeyframer>();
    tRef<cBasePlainNode> m_Base = MakeRef<cBasePlainNode>();
    std::unique_ptr<c3dNode> m_Root;
};

TEST_F(Keyframer, PlaysItsKeysAndHoldsTheEnds)
{
    const std::tuple<float, float, bool> cases[] = {{-3, 0, false}, {4, 4, false}, {5, 5, true}, {25, 10, true}};
    for (const auto& [time, x, hidden] : cases)
    {
        m_Root->SetFrame(0, time, 0.5f);
        EXPECT_FLOAT_EQ(Child().GetPosition().x, x) << time;
        EXPECT_EQ(Child().IsHidden(), hidden) << time;
    }
}

TEST_F(Keyframer, AnimationsLeaveAloneWhatTheyHaveNoKeysFor)
{
    for (const int animation : {0, 1, 2, 3, -1})
        m_Root->SetFrame(animation, 6, 1);

    EXPECT_TRUE(Near(Child().GetPosition(), tVec3<float>(6, 0, 0)));
    EXPECT_EQ(Child().GetRotation(), m_Turn);
    EXPECT_TRUE(Child().IsHidden());
}

TEST_F(Keyframer, BlendsWithTheDefaultOfASideWithoutKeys)
{
    Child().SetScale({2, 2, 2});
    m_Root->SetFrameBlend(0, 8, 1, 0, 0.25f);
    EXPECT_TRUE(Near(Child().GetPosition(), tVec3<float>(6, 2, 0)));
    EXPECT_NEAR(AxAngFromQuat(QuatNormalize(Child().GetRotation())).w, 0.25f, 0.001f);
    EXPECT_EQ(Child().GetScale().x, 2);
    EXPECT_TRUE(Child().IsHidden());

    m_Root->SetFrameBlend(0, 8, 1, 0, 0.5f);
    EXPECT_FALSE(Child().IsHidden());

    m_Root->SetFrameBlend(0, 8, 1, 0, 1);
    EXPECT_TRUE(Near(Child().GetPosition(), tVec3<float>(4, 4, 0)));
    EXPECT_EQ(Child().GetRotation(), m_Turn);
}

TEST_F(Keyframer, LiveNodesSeeTracksThatAreAddedLater)
{
    m_Keys->AddAnimationTracks();
    m_Keys->m_ScaleTracks[3].m_Spline.AddKey({0, {3, 3, 3}});

    m_Base->m_AnimatedBelow = false;
    m_Root->SetFrame(3, 0, 1);
    EXPECT_EQ(Child().GetScale().x, 1);

    m_Base->m_AnimatedBelow = true;
    m_Root->SetFrame(3, 0, 1);
    EXPECT_EQ(Child().GetScale().x, 3);
}

} // namespace
