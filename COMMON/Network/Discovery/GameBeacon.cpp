#include "COMMON/Network/Discovery/GameBeacon.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Network/NetworkException.h"
#include "COMMON/Network/Transport/LocalAddresses.h"

namespace Network
{
cGameBeacon::~cGameBeacon()
{
    if (m_Interface)
        m_Interface->Stop();
}

void cGameBeacon::Start(std::string_view name, uint16_t port)
{
    if (cLocalAddresses::Collect(m_Sockets).m_Broadcast.empty())
        return;

    m_Announcement = std::string(name) + '\0';
    m_Interface = std::make_unique<cInterface_Broadcast>(*this, m_Sockets);
    try
    {
        m_Interface->Start(port);
    }
    catch (const cNetworkError&)
    {
        // The game can still be joined by its address.
        m_Interface.reset();
    }
}

void cGameBeacon::Step()
{
    m_Interface->SendToAll(AsBytes(m_Announcement));
}
} // namespace Network
