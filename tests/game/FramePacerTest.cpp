#include "game/FramePacer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using tClock = cFramePacer::tClock;

TEST(FramePacer, FramesAsFastAsTheLoopComesAreHeldToTheDisplaysRate)
{
    struct sCase
    {
        int m_Rate;
        int m_ExpectedFramesInASecond;
    };
    for (const sCase& test : {sCase{60, 60}, sCase{75, 75}, sCase{0, 60}, sCase{-1, 60}})
    {
        cFramePacer pacer(test.m_Rate);
        tClock::time_point now{};
        const tClock::time_point end = now + 1s;
        int frames = 0;
        // Every frame takes a millisecond to draw, far less than the display shows one.
        for (; now < end; ++frames)
            now += pacer.Wait(now) + 1ms;
        EXPECT_NEAR(frames, test.m_ExpectedFramesInASecond, 1) << "at a rate of " << test.m_Rate;
    }
}

TEST(FramePacer, AFrameThatTheSwapAlreadyHeldOrThatCameLateWaitsForNothing)
{
    cFramePacer pacer(50);
    tClock::time_point now{};
    EXPECT_EQ(pacer.Wait(now), tClock::duration::zero());

    // The swap waited for the display: the loop comes back after a whole display frame.
    now += 20ms;
    EXPECT_EQ(pacer.Wait(now), tClock::duration::zero());

    // A slow frame is not made up for by hurrying the next ones.
    now += 100ms;
    EXPECT_EQ(pacer.Wait(now), tClock::duration::zero());
    now += 5ms;
    EXPECT_EQ(pacer.Wait(now), 15ms);
}
