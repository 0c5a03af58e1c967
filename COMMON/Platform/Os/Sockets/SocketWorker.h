#pragma once

#include "COMMON/Platform/Os/Sockets/Socket.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Network
{
/// What a worker waits for between two passes: any event of these sockets, or the end of the time.
struct cSocketWait
{
    struct cWatch
    {
        std::shared_ptr<cSocket> m_Socket;
        bool m_HasDataToSend = false; ///< Without it, being writable is no reason to wake.
    };

    std::vector<cWatch> m_Watches;
    std::chrono::milliseconds m_Timeout{};
};

/// Runs a pass over some sockets whenever there is something to do for it.
class cSocketWorker
{
public:
    /// Does what is due and fills in what to wait for, in a wait that the worker keeps from pass to pass so that
    /// steady work allocates nothing. False ends the work for good.
    using cPass = std::function<bool(cSocketWait& wait)>;

    /// Stops the work.
    virtual ~cSocketWorker() = default;

    virtual void Start(cPass pass) = 0;

    /// Cuts the present or the next wait short. For any thread.
    virtual void Wake() = 0;

    /// Returns once no pass runs any more, so the caller must hold no lock that a pass takes.
    virtual void Stop() = 0;
};
} // namespace Network
