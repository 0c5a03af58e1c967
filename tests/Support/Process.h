#pragma once

#include <functional>
#include <string>

namespace Testing
{
struct cCommandResult
{
    int m_Status = 0;     ///< The exit status, or 128 plus the signal that ended it.
    std::string m_Output; ///< Standard output and standard error together.
};

/// Runs a shell command to its end.
cCommandResult RunCommand(const std::string& command);

/// The same, for a command that the test needs but does not test: throws, with its output, unless it succeeds.
void RunOrThrow(const std::string& command);

/// Polls until the condition holds. False if it has not after a time that only a fault would take.
bool WaitUntil(const std::function<bool()>& condition);

/// A forked copy of the test that runs one function and exits with its result. Killed when it goes out of scope.
class cChildProcess
{
public:
    explicit cChildProcess(const std::function<int()>& body);
    ~cChildProcess();

    cChildProcess(const cChildProcess&) = delete;
    cChildProcess& operator=(const cChildProcess&) = delete;

    /// The exit status, or 128 plus the signal that ended it.
    int Wait();

    /// Ends it as a crash would, and waits until it is gone.
    void Kill();

    int GetId() const { return m_Id; }

private:
    int m_Id;
};
} // namespace Testing
