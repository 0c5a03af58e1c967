#include "COMMON/Platform/Os/TerminationRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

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

namespace
{
/// Gone, or a zombie that nobody waits for.
bool HasEnded(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string line(std::istreambuf_iterator<char>(stat), {});
    const size_t nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || line.substr(nameEnd + 2, 1) == "Z";
}
} // namespace

// A message box of the window library is a child process that its caller waits for, and no loop then reads the
// request: the watch ends both.
TEST(TerminationRequestDeathTest, WhileAWatchStandsARequestEndsTheProcessAndItsChildren)
{
    EXPECT_EXIT(
        {
            Os::InstallTerminationRequest();
            const pid_t child = fork();
            if (child == 0)
            {
                for (;;)
                    pause();
            }
            std::ofstream file("child");
            file << child << std::endl;
            const Os::cTerminationWatch watch;
            std::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(20));
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");

    pid_t child = 0;
    std::ifstream file("child");
    file >> child;
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!HasEnded(child) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(HasEnded(child));
}

TEST(TerminationRequest, AWatchThatHasGoneLeavesTheRequestToTheLoop)
{
    Os::InstallTerminationRequest();
    {
        const Os::cTerminationWatch watch;
    }
    std::raise(SIGTERM);
    EXPECT_TRUE(Os::TakeTerminationRequest());
}
