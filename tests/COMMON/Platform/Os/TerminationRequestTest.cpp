#include "COMMON/Platform/Os/TerminationRequest.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <poll.h>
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
/// Long enough for any machine; only a fault waits it out.
constexpr int PATIENCE_MILLISECONDS = 20'000;

/// Whether every copy of the pipe's writing end has closed, as it does when the last process that holds it ends.
bool AllWritersHaveEnded(int readingEnd)
{
    pollfd wait = {.fd = readingEnd, .events = POLLIN, .revents = 0};
    int ready = 0;
    while ((ready = poll(&wait, 1, PATIENCE_MILLISECONDS)) < 0 && errno == EINTR)
        ;
    char byte = 0;
    return ready == 1 && read(readingEnd, &byte, 1) == 0;
}
} // namespace

// A message box of the window library is a child process that its caller waits for, and no loop then reads the
// request: the watch ends both. The child holds nothing of the test but one end of a pipe, which closes when it ends,
// so that a child left alive fails the test instead of keeping it waiting for its output.
TEST(TerminationRequestDeathTest, WhileAWatchStandsARequestEndsTheProcessAndItsChildren)
{
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    const auto [readingEnd, writingEnd] = pipeEnds;
    EXPECT_EXIT(
        {
            Os::InstallTerminationRequest();
            const pid_t child = fork();
            if (child == 0)
            {
                close_range(0, writingEnd - 1, 0);
                close_range(writingEnd + 1, ~0U, 0);
                for (;;)
                    pause();
            }
            close(writingEnd);
            std::ofstream file("child");
            file << child << std::endl;
            const Os::cTerminationWatch watch;
            std::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(PATIENCE_MILLISECONDS));
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    close(writingEnd);

    const bool childHasEnded = AllWritersHaveEnded(readingEnd);
    close(readingEnd);
    EXPECT_TRUE(childHasEnded);
    pid_t child = 0;
    std::ifstream file("child");
    file >> child;
    ASSERT_GT(child, 0);
    if (!childHasEnded)
        kill(child, SIGKILL);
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

// A program whose work runs on threads of its own sleeps until the signal, which none of those threads may take.
TEST(TerminationRequest, AWaitOverThreadsEndsOnTheSignalWhicheverThreadSendsIt)
{
    std::jthread worker;
    Os::WaitForTerminationRequest([&] {
        worker = std::jthread([] {
            sigset_t held;
            pthread_sigmask(SIG_BLOCK, nullptr, &held);
            EXPECT_EQ(sigismember(&held, SIGTERM), 1) << "the worker holds the signal back";
            // To the process, which the system may hand to any thread that does not hold it back.
            kill(getpid(), SIGTERM);
        });
    });
    EXPECT_FALSE(Os::TakeTerminationRequest()) << "the wait has taken it";
}
