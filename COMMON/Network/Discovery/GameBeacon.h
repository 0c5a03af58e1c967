#pragma once

#include "COMMON/Network/Discovery/Interface_Broadcast.h"

#include <string>
#include <string_view>

namespace Network
{
/// Announces a hosted game on the local network, about twenty times a second, for as long as it lives.
class cGameBeacon final : public cSocketUser
{
public:
    explicit cGameBeacon(cSocketSystem& sockets) : m_Sockets(sockets) {}
    ~cGameBeacon() override;

    /// Stays silent on a machine that cannot broadcast.
    void Start(std::string_view name, uint16_t port);

private:
    void Step() override;

    cSocketSystem& m_Sockets;
    std::string m_Announcement; ///< The name and a zero byte. Fixed before the worker starts, so it needs no lock.
    std::unique_ptr<cInterface_Broadcast> m_Interface;
};
} // namespace Network
