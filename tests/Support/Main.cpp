#include "COMMON/Datatypes/AtExit.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Profiler.h"
#include "tests/Support/FatalError.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <optional>

namespace
{
/// Keeps one test from leaving anything to the next, or to the user.
class cTestIsolation : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        m_Sandbox.emplace();
        cLogFile::SetFatalHandler([](const CString& message) { throw cFatalError(message.Str()); });
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        AtExitRun();
        ResetLogs();
        cProfiler::SetEnabled(false);
        m_Sandbox.reset();
    }

    std::optional<cSandbox> m_Sandbox;
};
} // namespace

/// Nothing is ever unloaded: what a graphics driver keeps in its globals would then look like a leak.
extern "C" [[gnu::visibility("default")]] int dlclose(void*) noexcept
{
    return 0;
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new cTestIsolation); // The list owns it.
    return RUN_ALL_TESTS();
}
