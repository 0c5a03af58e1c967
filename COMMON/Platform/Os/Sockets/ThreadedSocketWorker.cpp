#include "COMMON/Platform/Os/Sockets/ThreadedSocketWorker.h"

#include "COMMON/Platform/Os/Errors.h"
#include "COMMON/Platform/Os/Sockets/RealSocket.h"

#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Network
{
namespace
{
/// One step, and only if the user is allowed to.
void RaiseThreadPriority()
{
    const auto thread = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) - 1);
}
} // namespace

cThreadedSocketWorker::cThreadedSocketWorker() : m_WakeSignal(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (!m_WakeSignal)
        Os::ThrowLastError("eventfd");
}

cThreadedSocketWorker::~cThreadedSocketWorker()
{
    Stop();
}

void cThreadedSocketWorker::Start(cPass pass)
{
    m_Thread = std::thread(&cThreadedSocketWorker::ThreadMain, this, std::move(pass));
}

void cThreadedSocketWorker::Wake()
{
    eventfd_write(m_WakeSignal.Get(), 1);
}

void cThreadedSocketWorker::Stop()
{
    if (!m_Thread.joinable())
        return;
    m_MustStop = true;
    Wake();
    m_Thread.join();
}

void cThreadedSocketWorker::ThreadMain(const cPass& pass)
{
    RaiseThreadPriority();
    cSocketWait wait;
    std::vector<pollfd> entries;
    while (!m_MustStop && pass(wait))
        Wait(wait, entries);
}

void cThreadedSocketWorker::Wait(const cSocketWait& wait, std::vector<pollfd>& entries)
{
    entries.assign({{m_WakeSignal.Get(), POLLIN, 0}});
    for (const cSocketWait::cWatch& watch : wait.m_Watches)
    {
        const auto& socket = static_cast<const cRealSocket&>(*watch.m_Socket);
        const bool awaitsWrite = watch.m_HasDataToSend || socket.IsConnecting();
        entries.push_back({socket.GetDescriptor(), static_cast<short>(awaitsWrite ? POLLIN | POLLOUT : POLLIN), 0});
    }

    // The next pass finds out for itself what happened, so an interrupted wait does no harm.
    poll(entries.data(), entries.size(), static_cast<int>(wait.m_Timeout.count()));
    if (entries.front().revents != 0)
    {
        eventfd_t wakeCount = 0;
        eventfd_read(m_WakeSignal.Get(), &wakeCount);
    }
}
} // namespace Network
