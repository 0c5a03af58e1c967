#include "COMMON/Datatypes/AtExit.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <optional>

namespace
{
/// Keeps one test from leaving anything to the next, or to the user.
class cTestIsolation : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { m_Sandbox.emplace(); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        AtExitRun();
        m_Sandbox.reset();
    }

    std::optional<cSandbox> m_Sandbox;
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new cTestIsolation); // The list owns it.
    return RUN_ALL_TESTS();
}
