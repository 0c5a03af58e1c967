#pragma once

#include <functional>
#include <thread>

namespace Os
{
/// Turns SIGTERM and SIGINT into a request that the program's loop reads, so that they end it the ordinary way
/// whatever else in the process claimed them first. A handler that was there before still runs, after ours. An
/// interrupt that the program was started to ignore stays ignored. Installing more than once changes nothing.
void InstallTerminationRequest();

/// True once for every arrival of those signals since the last call.
bool TakeTerminationRequest();

/// For a program whose work runs on threads of its own: starts them with the signals held back from them, so that
/// only this thread hears the signals, then sleeps until a request comes and takes it. Installs the request first.
/// A thread started earlier must hold them back itself.
void WaitForTerminationRequest(const std::function<void()>& startThreads);

/// While one stands, a request ends the process at once, if the request was installed: its children are killed,
/// and the process then dies of the signal that came, as if it had never claimed it. For a wait from
/// which the program's loop cannot come back to read the request, such as a message box that a window library
/// draws in a child process of its own and waits for.
class cTerminationWatch
{
public:
    cTerminationWatch();

    cTerminationWatch(const cTerminationWatch&) = delete;
    cTerminationWatch& operator=(const cTerminationWatch&) = delete;

private:
    std::jthread m_Watcher;
};
} // namespace Os
