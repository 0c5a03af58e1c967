#include "COMMON/Platform/Os/ExitRedirect.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr int LEFT_AT_ONCE = 40;
constexpr int TAKEN_DOWN = 99;

void LeaveWithMark(int status)
{
    std::_Exit(LEFT_AT_ONCE + status);
}
} // namespace

// The display's library calls exit() from inside a call that is still running; what the program registered to take
// its state down, which would call that library again, must not run then, and the status must come through.
TEST(ExitRedirectDeathTest, AnExitLeavesThroughTheRedirectBeforeWhatWasRegisteredEarlier)
{
    EXPECT_EXIT(
        {
            std::atexit([] { std::_Exit(TAKEN_DOWN); });
            Os::RedirectExit(LeaveWithMark);
            std::exit(3);
        },
        testing::ExitedWithCode(LEFT_AT_ONCE + 3), "");
}
