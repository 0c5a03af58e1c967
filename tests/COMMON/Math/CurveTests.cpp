#include "COMMON/Math/Curves/AnimationTracks.h"
#include "COMMON/Math/Curves/TcbCurve.h"
#include "COMMON/Math/Rotation.h"

#include "tests/COMMON/Math/Support/Near.h"

namespace
{
using FloatKey = tSpline<float>::cKey;

tSpline<float> SplineOf(std::initializer_list<FloatKey> keys)
{
    tSpline<float> spline;
    for (const FloatKey& key : keys)
        spline.AddKey(key);
    return spline;
}

float ValueAt(tSpline<float>& spline, float t)
{
    float value = -99;
    spline.Evaluate(t, value);
    return value;
}
} // namespace

TEST(Curves, SplineAndTcbCurveFollowUnevenKeys)
{
    const tTrackKey<tVec3<float>> keys[] = {
        {0, {100, 100, 0}}, {10, {250, 300, 0}}, {100, {400, 200, 0}}, {150, {550, 250, 0}}};
    cVec3Track track;
    cTcbCurve curve;
    for (const auto& [time, value] : keys)
    {
        track.m_Spline.AddKey({time, value});
        curve.keys.Add({time, value});
    }
    curve.dirty = true;

    const tTrackKey<tVec3<float>> samples[] = {{-5, {100, 100, 0}},
                                               {5, {197.5f, 235.625f, 0}},
                                               {10, {250, 300, 0}},
                                               {55, {334.6429f, 265.2679f, 0}},
                                               {125, {466.9643f, 212.2768f, 0}},
                                               {200, {550, 250, 0}}};
    for (const auto& [time, value] : samples)
    {
        EXPECT_TRUE(Near(track.Evaluate(time), value, 1e-3f));
        EXPECT_TRUE(Near(curve.Evaluate(time), value, 1e-3f));
    }

    curve.clamp = true;
    curve.min = 10;
    curve.max = 200;
    EXPECT_TRUE(Near(curve.Evaluate(5), {197.5f, 200, 10}, 1e-3f));
}

TEST(Curves, TensionContinuityAndBiasShapeTheTangents)
{
    FloatKey key(1, 1, 0.5f, 0.5f, -0.5f);
    key.ComputeInnerTangents({0, 0}, {4, 3});
    EXPECT_FLOAT_EQ(key.m_TangentIn, 0.890625f);
    EXPECT_FLOAT_EQ(key.m_TangentOut, 0.703125f);
}

TEST(Curves, EasesBendTheParameter)
{
    const struct
    {
        float u, from, to, expected;
    } cases[] = {{0.25f, 0.5f, 0.5f, 0.125f}, {0.75f, 0.5f, 0.5f, 0.875f}, {0.25f, 0.8f, 0.8f, 0.125f},
                 {0.6f, 0.4f, 0, 0.5f},       {0.3f, 0, 0, 0.3f},          {1, 0.4f, 0, 1}};
    for (const auto& test : cases)
        EXPECT_FLOAT_EQ(cTcbCurve::Ease(test.u, test.from, test.to), test.expected);

    tSpline<float> spline = SplineOf({{0, 0, 0, 0, 0, 0, 1}, {1, 1}, {2, 2}});
    EXPECT_FLOAT_EQ(ValueAt(spline, 0.5f), 0.25f);
}

TEST(Spline, FewKeysNeedNoTangents)
{
    tSpline<float> spline;
    EXPECT_EQ(ValueAt(spline, 0), -99);
    spline.AddKey({0, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(ValueAt(spline, 4), 1);
    spline.AddKey({10, 6});
    EXPECT_FLOAT_EQ(ValueAt(spline, 4), 3);
}

TEST(Spline, RunsDoNotAffectEachOther)
{
    tSpline<float> spline = SplineOf({{0, 50}, {1, 90}, {2, 0}, {3, 1}, {4, 2}});
    spline.m_Keys[1].m_Kind = eKeyKind::Last;
    spline.m_Keys[2].m_Kind = eKeyKind::First;
    EXPECT_FLOAT_EQ(ValueAt(spline, 0.25f), 60);
    EXPECT_FLOAT_EQ(ValueAt(spline, 2.25f), 0.25f);
}

TEST(Spline, BadKeysAndTimesStillGiveNumbers)
{
    tSpline<float> splines[] = {SplineOf({{0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}}),
                                SplineOf({{0, 1}, {3, 2}, {1, 3}, {-1, 4}, {2, 5}}), SplineOf({{0, 1}})};
    for (tSpline<float>& spline : splines)
        for (const float t : {0.0f, 0.5f, 1.0f, 1.5f, std::nanf("")})
        {
            const int last = spline.m_Keys.GetCount() - 1;
            EXPECT_TRUE(std::isfinite(ValueAt(spline, t))) << t;
            EXPECT_TRUE(spline.m_Keys.IsValidIndex(spline.FindSegment(t, 0, last))) << t;
        }
}

TEST(Spline, RotationTracksSlerpEvenAfterBeingCopied)
{
    cQuatTrack track;
    EXPECT_EQ(track.Evaluate(1), QuatIdentity);
    for (const float angle : {0.0f, 1.0f, 3.0f})
        track.m_Spline.AddKey({angle, QuatFromAxAng(Vec3UnitZ, angle), 1, 1, 1, 1, 1});

    tArray<cQuatTrack> tracks;
    tracks.Add(track);
    tracks.SetCapacity(100);
    EXPECT_TRUE(Near(tracks[0].Evaluate(1.5f), QuatFromAxAng(Vec3UnitZ, 1.5f), 3e-4f));
}

TEST(Spline, RotationKeysGetControlsAThirdOfTheWayAlongTheirArcs)
{
    const auto turn = [](float angle) { return QuatFromAxAng(Vec3UnitZ, angle); };
    const struct
    {
        float tension;
        float in, out;
    } cases[] = {{0, 2.0f / 3, 4.0f / 3}, {1, 1, 1}};
    for (const auto& test : cases)
    {
        cQuaternionSpline spline;
        for (const float angle : {0.0f, 1.0f, 2.0f})
            spline.AddKey({angle, turn(angle), test.tension});
        spline.m_Keys[1].m_Kind = eKeyKind::Last;
        quat value;
        spline.Evaluate(0.5f, value);

        EXPECT_FALSE(spline.m_Dirty);
        EXPECT_EQ(spline.m_Keys[1].m_Kind, eKeyKind::Last);
        EXPECT_TRUE(Near(spline.m_Keys[1].m_TangentIn, turn(test.in), 1e-3f)) << test.tension;
        EXPECT_TRUE(Near(spline.m_Keys[1].m_TangentOut, turn(test.out), 1e-3f)) << test.tension;
    }

    cQuaternionSpline twoKeys;
    twoKeys.AddKey({0, turn(0)});
    twoKeys.AddKey({1, turn(1)});
    twoKeys.ComputeTangents();
    EXPECT_FALSE(twoKeys.m_Dirty);
    EXPECT_EQ(twoKeys.m_Keys[0].m_TangentOut, quat{});
}

TEST(Spline, KeyArraysShrinkToTheirFirstKeysAndGrowWithInnerKeys)
{
    tSpline<tVec2<float>> spline;
    for (const float time : {0.0f, 1.0f, 2.0f})
        spline.AddKey({time, {time, -time}, 0, 0, 0, 0, 0, eKeyKind::Last});
    spline.m_Keys.SetCapacity(2);
    ASSERT_EQ(spline.m_Keys.GetCount(), 2);
    EXPECT_EQ(spline.m_Keys[1].m_Value, tVec2<float>(1, -1));
    spline.m_Keys.SetSize(4);
    EXPECT_EQ(spline.m_Keys[3].m_Kind, eKeyKind::Inner);

    tArray<tTrackKey<tVec4>> colours(8);
    colours.Add({1, {1, 2, 3, 4}});
    colours.SetSize(1);
    EXPECT_EQ(colours[0].value, tVec4(1, 2, 3, 4));
    colours.SetSize(0);
    EXPECT_TRUE(colours.IsEmpty());
    EXPECT_EQ(colours.GetCapacity(), 8);
    colours.SetSize(9);
    EXPECT_EQ(colours.GetCapacity(), 9);
}

TEST(KeyTrack, FloatsHoldTheirEndsAndCurveBetween)
{
    const struct
    {
        tArray<tTrackKey<float>> keys;
        float t, expected;
    } cases[] = {{{}, 1, 0},
                 {{{2, 7}}, 1, 7},
                 {{{0, 0}, {1, 10}}, 0.25f, 2.5f},
                 {{{0, 0}, {1, 10}}, -5, 0},
                 {{{0, 0}, {1, 10}, {3, 30}}, 7, 30},
                 {{{0, 0}, {1, 10}, {3, 30}}, 0.5f, 5},
                 {{{0, 0}, {1, 8}, {3, 0}, {4, 4}}, 2, 4.5f},
                 {{{0, 0}, {1, 8}, {1, 3}}, 1, 8}};
    for (const auto& test : cases)
        EXPECT_FLOAT_EQ(EvaluateFloatKeys(test.keys, test.t), test.expected);
}

TEST(KeyTrack, IntegersTruncateAndFlagsStep)
{
    EXPECT_EQ(EvaluateIntKeys({{0, 0}, {1, 3}}, 0.5f), 1);
    EXPECT_EQ(EvaluateIntKeys({{0, 0}, {1, -3}}, 0.5f), -1);
    for (float t = 0; t < 2; t += 0.01f)
        EXPECT_EQ(EvaluateIntKeys({{0, 7}, {1, 7}, {2, 7}}, t), 7);

    const tArray<tTrackKey<bool>> flags{{0, true}, {0.5f, false}, {1, true}};
    for (const float t : {-1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 2.0f})
        EXPECT_EQ(EvaluateBoolKeys(flags, t), t < 0.5f || t >= 1) << t;
    EXPECT_FALSE(EvaluateBoolKeys({}, 0));
}

TEST(KeyTrack, MissingNeighboursAreNeverRead)
{
    const tTrackKey<tVec4> key{0, Vec4Half};
    EXPECT_EQ(EvaluateArgbKeys({}, 0), Vec4One);
    EXPECT_EQ(InterpolateVec4Keys(nullptr, nullptr, nullptr, nullptr, 0), Vec4Zero);
    EXPECT_EQ(InterpolateArgbKeys(&key, nullptr, nullptr, &key, 0), Vec4Half);
}

TEST(KeyTrack, StretchingCutsTheTrackAtTimeOne)
{
    using Keys = tArray<tTrackKey<tVec2<float>>>;
    Keys keys{{0, {0, 0}}, {0.5f, {8, 0}}, {1, {16, 0}}};
    ScaleVec2KeyTimes(keys, 0.5f);
    EXPECT_EQ(keys, (Keys{{0, {0, 0}}, {0.25f, {8, 0}}, {0.5f, {16, 0}}}));
    ScaleVec2KeyTimes(keys, 8);
    EXPECT_EQ(keys, (Keys{{0, {0, 0}}, {1, {4, 0}}}));
}
