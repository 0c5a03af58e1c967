#pragma once

#include "COMMON/Platform/Os/Descriptor.h"
#include "COMMON/Platform/Os/Sockets/SocketWorker.h"

#include <atomic>
#include <thread>

#include <poll.h>

namespace Network
{
/// Runs its passes on a thread of its own, which sleeps on the operating system's sockets in between.
class cThreadedSocketWorker final : public cSocketWorker
{
public:
    cThreadedSocketWorker();
    ~cThreadedSocketWorker() override;

    void Start(cPass pass) override;
    void Wake() override;
    void Stop() override;

private:
    void ThreadMain(const cPass& pass);
    void Wait(const cSocketWait& wait, std::vector<pollfd>& entries);

    Os::cDescriptor m_WakeSignal;
    std::atomic<bool> m_MustStop = false;
    std::thread m_Thread;
};
} // namespace Network
