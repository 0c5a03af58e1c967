#pragma once

#include "COMMON/Platform/Os/Sockets/SocketSystem.h"

namespace Network
{
/// The operating system's sockets, with a thread for each worker.
class cRealSocketSystem : public cSocketSystem
{
public:
    /// It has no state, so one serves everybody.
    static cRealSocketSystem& Get();

    std::unique_ptr<cSocket> Create(eSocketType type) override;
    std::unique_ptr<cSocketWorker> CreateWorker() override;
    std::vector<cNetworkAdapter> GetAdapters() override;
};
} // namespace Network
