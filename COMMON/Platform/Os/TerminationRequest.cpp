#include "COMMON/Platform/Os/TerminationRequest.h"

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace Os
{
namespace
{
struct cClaim
{
    int m_Signal;
    bool m_KeepIgnored; ///< A background job started from a script ignores interrupts, and is meant to.
    struct sigaction m_Previous;
};

constinit std::array<cClaim, 2> claims = {{{SIGTERM, false, {}}, {SIGINT, true, {}}}};
constinit std::atomic<bool> isRequested = false;
constinit std::atomic<int> lastSignal = SIGTERM;
constinit std::atomic<bool> isInstalled = false;

static_assert(std::atomic<bool>::is_always_lock_free, "read and written inside a signal handler");

bool IsFunction(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

void OnSignal(int signal, siginfo_t* info, void* context)
{
    lastSignal = signal;
    isRequested = true;
    for (const cClaim& claim : claims)
    {
        if (claim.m_Signal != signal || !IsFunction(claim.m_Previous))
            continue;
        if (claim.m_Previous.sa_flags & SA_SIGINFO)
            claim.m_Previous.sa_sigaction(signal, info, context);
        else
            claim.m_Previous.sa_handler(signal);
    }
}

void Claim(cClaim& claim)
{
    sigaction(claim.m_Signal, nullptr, &claim.m_Previous);
    if (claim.m_KeepIgnored && !(claim.m_Previous.sa_flags & SA_SIGINFO) && claim.m_Previous.sa_handler == SIG_IGN)
        return;

    struct sigaction action = {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(claim.m_Signal, &action, nullptr);
}

/// The parent's number is the fourth field of /proc/N/stat, after the name in brackets, which may hold anything.
std::vector<pid_t> FindChildren()
{
    std::vector<pid_t> children;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error))
    {
        const std::string name = entry->path().filename().native();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process that ends between the listing and the read fails the read, which a stream buffer's iterator
        // throws out of the watch; the stream's own getline takes it as an end.
        std::ifstream stat(entry->path() / "stat");
        std::string line;
        std::getline(stat, line);
        const size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos || nameEnd + 4 >= line.size())
            continue;
        const char* parent = line.data() + nameEnd + 4; // ") S "
        pid_t parentId = 0;
        if (std::from_chars(parent, line.data() + line.size(), parentId).ec == std::errc() && parentId == getpid())
            children.push_back(std::stoi(name));
    }
    return children;
}

[[noreturn]] void EndNow()
{
    // A child that a library forked, as for a message box, has our handler too, which there only notes a request
    // that nothing reads; so the children are not asked.
    for (const pid_t child : FindChildren())
        kill(child, SIGKILL);

    const int signal = lastSignal;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, signal);
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

void Watch(std::stop_token stop)
{
    constexpr auto PAUSE = std::chrono::milliseconds(20);
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    while (!stopped.wait_for(lock, stop, PAUSE, [] { return isRequested.load(); }))
    {
        if (stop.stop_requested())
            return;
    }
    EndNow();
}
} // namespace

void InstallTerminationRequest()
{
    if (isInstalled.exchange(true))
        return;
    for (cClaim& claim : claims)
        Claim(claim);
}

bool TakeTerminationRequest()
{
    return isRequested.exchange(false);
}

void WaitForTerminationRequest(const std::function<void()>& startThreads)
{
    InstallTerminationRequest();
    sigset_t signals;
    sigemptyset(&signals);
    for (const cClaim& claim : claims)
        sigaddset(&signals, claim.m_Signal);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &signals, &previous);
    startThreads();
    // The signals can come only inside the wait, so that none slips in between the test and the wait.
    while (!TakeTerminationRequest())
        sigsuspend(&previous);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

cTerminationWatch::cTerminationWatch()
{
    if (isInstalled)
        m_Watcher = std::jthread(Watch);
}
} // namespace Os
