#include "COMMON/System/RndSelect.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Random, SequencesArePinned)
{
    EXPECT_EQ(RandomGetState(0), 38);
    EXPECT_EQ(RandomGetState(1), 7719);
    for (const int expected : {-33, -627, -341, -354})
        EXPECT_EQ(Random(0, -1000, 1000), expected);
    EXPECT_EQ(RandomGetState(1), 7719);

    RandomSeedChannel(1, 0);
    EXPECT_EQ(RandomGetState(1), 38);
}

TEST(Random, EveryRangeCostsOneStep)
{
    cRandom reference;
    EXPECT_EQ(Random(3, 5, 4), 5);
    reference.Next(3, 0, 1);
    EXPECT_EQ(Random(3, INT_MIN, INT_MAX), INT_MIN + reference.Next(3, 0, cRandom::MAX_DRAW));
    EXPECT_EQ(RandomGetState(3), reference.GetState(3));
}

TEST(RndSelect, ChoosesInProportionToTheWeights)
{
    constexpr int WEIGHTS[] = {1, 0, 6, 3};
    int chosenCount[4] = {};
    cRndSelect select(13);
    for (int round = 0; round < 5000; ++round)
    {
        int chosen = -1;
        select.Reset();
        for (int i = 0; i < 4; ++i)
            chosen = select.Offer(WEIGHTS[i]) ? i : chosen;
        ASSERT_GE(chosen, 0);
        ++chosenCount[chosen];
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(chosenCount[i], 500 * WEIGHTS[i], 50 * WEIGHTS[i]);
}
