#include "COMMON/Platform/Os/TerminationRequest.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
volatile sig_atomic_t earlierHandlerRuns = 0;

void EarlierHandler(int)
{
    earlierHandlerRuns = earlierHandlerRuns + 1;
}
} // namespace

// A library loaded before the program, a profiler for one, may have taken SIGTERM already; the request must come
// through all the same, and that library must still hear of it.
TEST(TerminationRequest, BothSignalsRequestOnceAndTheEarlierHandlerStillRuns)
{
    std::signal(SIGTERM, EarlierHandler);
    std::signal(SIGINT, EarlierHandler);
    Os::InstallTerminationRequest();
    Os::InstallTerminationRequest();
    EXPECT_FALSE(Os::TakeTerminationRequest());

    for (const int signal : {SIGTERM, SIGINT})
    {
        earlierHandlerRuns = 0;
        std::raise(signal);
        EXPECT_TRUE(Os::TakeTerminationRequest()) << signal;
        EXPECT_FALSE(Os::TakeTerminationRequest()) << signal;
        EXPECT_EQ(earlierHandlerRuns, 1) << signal;
    }
}
