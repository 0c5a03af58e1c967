#include "COMMON/Platform/Os/TerminationRequest.h"

#include <array>
#include <atomic>
#include <csignal>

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
constinit std::atomic<bool> isInstalled = false;

static_assert(std::atomic<bool>::is_always_lock_free, "read and written inside a signal handler");

bool IsFunction(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

void OnSignal(int signal, siginfo_t* info, void* context)
{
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
} // namespace Os
