#include "COMMON/Reflection/KeyedValue.h"
#include "COMMON/System/Random.h"

#include <gtest/gtest.h>

namespace
{
/// Draws what the program's generator is about to, for as long as both are asked the same.
struct cTwin
{
    int operator()(int max) { return m_Random.Next(KEYED_VALUE_RANDOM_CHANNEL, 0, max); }
    bool IsInStep() const
    {
        return m_Random.GetState(KEYED_VALUE_RANDOM_CHANNEL) == RandomGetState(KEYED_VALUE_RANDOM_CHANNEL);
    }

    cRandom m_Random;
};
} // namespace

TEST(KeyedValue, RunsStraightBetweenKeysAndLevelOutside)
{
    const cKeyedFloat keyed{.m_Keys = {{1, 10}, {3, 20}, {3, 50}, {5, 60}}};
    const std::pair<float, float> cases[] = {{0, 10}, {2, 15}, {3, 50}, {4, 55}, {9, 60}};
    for (const auto& [time, value] : cases)
        EXPECT_EQ(keyed.GetValue(time), value) << time;

    EXPECT_EQ((cKeyedFloat{.m_Default = 4, .m_RandomRanges = {100}}.GetValue(0)), 4);
}

TEST(KeyedValue, EachTypeRoundsInItsOwnWay)
{
    EXPECT_EQ((cKeyedInt{.m_Keys = {{0, 0}, {2, -3}}}.GetValue(1)), -1);
    EXPECT_EQ((cKeyedArgb{.m_Keys = {{0, argb(255, 1, 0, 10)}, {2, argb(255, 1, 255, 20)}}}.GetValue(1)),
              argb(254, 0, 127, 15));

    const cKeyedBool blink{.m_Keys = {{0, false}, {1, true}, {2, false}}};
    EXPECT_FALSE(blink.GetValue(0) || blink.GetValue(2));
    EXPECT_TRUE(blink.GetValue(0.01f) && blink.GetValue(1.99f));
}

TEST(KeyedValue, RangeIsThatOfTheNearestKey)
{
    cTwin twin;
    const cKeyedInt keyed{.m_Keys = {{0, 0}, {2, 0}, {4, 0}}, .m_RandomRanges = {0, 1000}};

    EXPECT_EQ(keyed.GetValue(0.9f), twin(0));
    EXPECT_EQ(keyed.GetValue(1), twin(1000));
    EXPECT_EQ(keyed.GetValue(7), twin(1000));
}

TEST(KeyedValue, OffsetsAreDrawnInAFixedOrder)
{
    cTwin twin;
    EXPECT_EQ((cKeyedFloat{.m_Keys = {{0, 1}}, .m_RandomRanges = {0}}.GetValue(0)), 1);
    EXPECT_TRUE(twin.IsInStep());
    EXPECT_FLOAT_EQ((cKeyedFloat{.m_Keys = {{0, 1}}, .m_RandomRanges = {9.25f}}.GetValue(0)), 1 + twin(92) / 10.0f);

    const int draws[] = {twin(100), twin(3000), twin(100), twin(3000)};
    EXPECT_EQ((cKeyedVec2{.m_Keys = {{0, {0, 0}}}, .m_RandomRanges = {{100.5f, 3000}}, .m_IsSigned = true}.GetValue(0)),
              tVec2<float>(draws[0] - draws[2], draws[1] - draws[3]));

    const int offsets[] = {twin(50), twin(200), twin(60), twin(70)};
    EXPECT_EQ((cKeyedArgb{.m_Keys = {{0, argb(0, 255, 0, 0)}}, .m_RandomRanges = {argb(50, 200, 60, 70)}}.GetValue(0)),
              argb(offsets[0], 255, offsets[2], offsets[3]));
    EXPECT_TRUE(twin.IsInStep());
}
