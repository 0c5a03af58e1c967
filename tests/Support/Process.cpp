#include "tests/Support/Process.h"

#include "COMMON/Platform/Os/Errors.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace std::chrono_literals;

namespace Testing
{
namespace
{
constexpr int SIGNAL_STATUS_BASE = 128;

int ShellStatus(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : SIGNAL_STATUS_BASE + WTERMSIG(waitStatus);
}

/// An exception must not unwind into the parent's copy of the test.
[[noreturn]] void RunChild(const std::function<int()>& body) noexcept
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    _exit(body());
}
} // namespace

cCommandResult RunCommand(const std::string& command)
{
    FILE* pipe = popen(("exec 2>&1; " + command).c_str(), "r");
    if (!pipe)
        Os::ThrowLastError(command);

    cCommandResult result;
    char buffer[4096];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        result.m_Output.append(buffer, count);
    result.m_Status = ShellStatus(pclose(pipe));
    return result;
}

void RunOrThrow(const std::string& command)
{
    const cCommandResult result = RunCommand(command);
    if (result.m_Status != 0)
        throw std::runtime_error(command + ": " + result.m_Output);
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

cChildProcess::cChildProcess(const std::function<int()>& body) : m_Id(fork())
{
    if (m_Id < 0)
        Os::ThrowLastError("fork");
    if (m_Id == 0)
        RunChild(body);
}

cChildProcess::~cChildProcess()
{
    Kill();
}

int cChildProcess::Wait()
{
    int status = 0;
    if (m_Id > 0)
        waitpid(std::exchange(m_Id, 0), &status, 0);
    return ShellStatus(status);
}

void cChildProcess::Kill()
{
    if (m_Id > 0)
        kill(m_Id, SIGKILL);
    Wait();
}
} // namespace Testing
