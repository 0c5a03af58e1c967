#include "COMMON/Network/Transport/Interface.h"

#include "COMMON/Network/NetworkException.h"

#include <algorithm>
#include <utility>

namespace Network
{
namespace
{
constexpr size_t RECEIVE_BUFFER_SIZE = 256 * 1024;
constexpr size_t MAX_WATCHED_SOCKETS = 64;
} // namespace

cInterface::cInterface(cSocketUser& owner, cSocketSystem& sockets)
    : m_Owner(owner), m_Sockets(sockets), m_ReceiveBuffer(RECEIVE_BUFFER_SIZE)
{
}

void cInterface::Start()
{
    try
    {
        OpenAndStartWorker();
    }
    catch (const cNetworkException& error)
    {
        SetRunning(false);
        OnError(error);
        throw cNetworkError(error);
    }
}

void cInterface::Stop()
{
    if (m_Worker)
        m_Worker->Stop();
    SetRunning(false);
}

int cInterface::RunInWorker(std::function<int()> command)
{
    const std::scoped_lock turn(m_CommandTurn);
    std::unique_lock lock(m_Mutex);
    m_Command = std::move(command);
    m_CommandResult.reset();
    Wake();
    m_CommandEnded.wait(lock, [this] { return m_CommandResult || !m_IsRunning; });
    m_Command = nullptr;
    return m_CommandResult.value_or(0);
}

std::shared_ptr<cSocket> cInterface::CreateSocket(const cSocketAddress& address)
{
    std::shared_ptr<cSocket> socket = m_Sockets.Create(GetSocketType());
    socket->Bind(address);
    AddEvent(socket);
    return socket;
}

bool cInterface::AddEvent(std::shared_ptr<cSocket> socket)
{
    const std::scoped_lock lock(m_Mutex);
    if (m_Watched.size() >= MAX_WATCHED_SOCKETS)
        return false;
    m_Watched.push_back(std::move(socket));
    return true;
}

void cInterface::RemoveEvent(const cSocket& socket)
{
    const std::scoped_lock lock(m_Mutex);
    std::erase_if(m_Watched, [&](const auto& watched) { return watched.get() == &socket; });
}

void cInterface::Wake()
{
    if (m_Worker)
        m_Worker->Wake();
}

cBytes cInterface::ReceiveStream(cSocket& socket)
{
    return cBytes(m_ReceiveBuffer).first(socket.Recv(m_ReceiveBuffer));
}

std::optional<cDatagram> cInterface::ReceiveDatagram(cSocket& socket)
{
    return socket.RecvFrom(m_ReceiveBuffer);
}

cBytes cInterface::GetBytes(const cDatagram& datagram) const
{
    return cBytes(m_ReceiveBuffer).first(datagram.m_Size);
}

bool cInterface::OnError(const cNetworkException& error)
{
    return m_Owner.OnFatalError(error, std::nullopt);
}

void cInterface::OpenAndStartWorker()
{
    try
    {
        m_Worker = m_Sockets.CreateWorker();
        Open();
        m_LastStep = Now();
        SetRunning(true);
        m_Worker->Start([this](cSocketWait& wait) { return RunPass(wait); });
    }
    catch (const std::system_error& error)
    {
        ReportLastSocketError(error);
    }
}

bool cInterface::RunPass(cSocketWait& wait)
{
    // Held through the pass, so that the socket which an error names outlives the error.
    CopyWatched();
    try
    {
        OnCommand();
        for (const std::shared_ptr<cSocket>& socket : m_PassSockets)
            Dispatch(*socket);
        StepIfDue();
    }
    catch (const cNetworkException& error)
    {
        if (!OnError(error))
        {
            SetRunning(false);
            return false;
        }
    }
    GetNextWait(wait);
    return true;
}

void cInterface::Dispatch(cSocket& socket)
{
    try
    {
        const cSocketEvents events = socket.EnumEvents();
        if (events.m_Read)
            OnRead(socket);
        if (events.m_Write)
            OnWrite(socket);
        if (events.m_Connect)
            OnConnect(socket);
        if (events.m_Close)
        {
            RemoveEvent(socket);
            OnClose(socket);
        }
        if (events.m_Accept)
            OnAccept(socket);
    }
    catch (const std::system_error& error)
    {
        ReportLastSocketError(error, &socket);
    }
}

void cInterface::OnCommand()
{
    std::unique_lock lock(m_Mutex);
    const std::function<int()> command = std::exchange(m_Command, nullptr);
    if (!command)
        return;

    lock.unlock();
    const int result = command();
    lock.lock();
    m_CommandResult = result;
    m_CommandEnded.notify_all();
}

void cInterface::StepIfDue()
{
    if (Now() - m_LastStep < STEP_PERIOD)
        return;
    m_Owner.Step();
    m_LastStep = Now();
}

void cInterface::GetNextWait(cSocketWait& wait)
{
    // The pass may have added a socket.
    CopyWatched();
    wait.m_Watches.clear();
    for (const std::shared_ptr<cSocket>& socket : m_PassSockets)
        wait.m_Watches.push_back({socket, HasPendingSends(*socket)});
    wait.m_Timeout = std::chrono::milliseconds(STEP_PERIOD - std::min(Now() - m_LastStep, STEP_PERIOD));
}

void cInterface::CopyWatched()
{
    const std::scoped_lock lock(m_Mutex);
    m_PassSockets = m_Watched;
}

void cInterface::SetRunning(bool isRunning)
{
    const std::scoped_lock lock(m_Mutex);
    m_IsRunning = isRunning;
    m_CommandEnded.notify_all();
}
} // namespace Network
