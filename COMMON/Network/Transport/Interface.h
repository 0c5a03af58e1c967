#pragma once

#include "COMMON/Network/Ticks.h"
#include "COMMON/Network/Transport/SocketUser.h"
#include "COMMON/Platform/Os/Sockets/SocketSystem.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Network
{
/// Some sockets and the worker that serves them: it turns their events into calls of the handlers below
/// and steps the owner. The owner may hold its own lock while it calls the interface, but not to stop it,
/// and must stop it before either of them is destroyed.
class cInterface : public cNetBase
{
public:
    static constexpr cTicks STEP_PERIOD = 50;

    /// Ends the worker and waits for it. Does nothing when there is none.
    void Stop();

    /// Runs a function on the worker and returns its result, or 0 when the worker has ended.
    int RunInWorker(std::function<int()> command);

protected:
    cInterface(cSocketUser& owner, cSocketSystem& sockets);

    /// Opens the sockets and starts the worker. Throws cNetworkError.
    void Start();

    /// A new socket of the interface's type, bound and watched.
    std::shared_ptr<cSocket> CreateSocket(const cSocketAddress& address = {});

    /// Has the worker watch a socket; false when it watches too many already.
    bool AddEvent(std::shared_ptr<cSocket> socket);
    void RemoveEvent(const cSocket& socket);

    /// Makes the worker ask HasPendingSends again.
    void Wake();

    cSocketSystem& GetSocketSystem() const { return m_Sockets; }

    /// These two are for the worker. What they received lasts until the next call of either.
    cBytes ReceiveStream(cSocket& socket);
    std::optional<cDatagram> ReceiveDatagram(cSocket& socket);
    cBytes GetBytes(const cDatagram& datagram) const;

    virtual eSocketType GetSocketType() const = 0;

    /// Creates the interface's sockets.
    virtual void Open() = 0;

    virtual bool HasPendingSends(const cSocket&) const { return false; }

    virtual void OnRead(cSocket&) {}
    virtual void OnWrite(cSocket&) {}
    virtual void OnConnect(cSocket&) {}
    virtual void OnAccept(cSocket&) {}

    /// The socket is no longer watched when this is called.
    virtual void OnClose(cSocket&) {}

    /// True when the worker can go on. Unless overridden, the owner decides.
    virtual bool OnError(const cNetworkException& error);

private:
    void OpenAndStartWorker();
    bool RunPass(cSocketWait& wait);
    void Dispatch(cSocket& socket);
    void OnCommand();
    void StepIfDue();
    void GetNextWait(cSocketWait& wait);
    void CopyWatched();
    void SetRunning(bool isRunning);

    cSocketUser& m_Owner;
    cSocketSystem& m_Sockets;
    std::vector<std::byte> m_ReceiveBuffer;
    cTicks m_LastStep = 0;
    std::vector<std::shared_ptr<cSocket>> m_PassSockets; ///< The worker's copy of m_Watched.

    std::mutex m_CommandTurn; ///< Lets one caller of RunInWorker in at a time.

    mutable std::mutex m_Mutex; ///< Guards the members down to the worker.
    std::vector<std::shared_ptr<cSocket>> m_Watched;
    bool m_IsRunning = false;
    std::function<int()> m_Command;
    std::optional<int> m_CommandResult;
    std::condition_variable m_CommandEnded;

    std::unique_ptr<cSocketWorker> m_Worker;
};
} // namespace Network
