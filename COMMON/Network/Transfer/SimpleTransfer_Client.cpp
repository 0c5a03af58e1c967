#include "COMMON/Network/Transfer/SimpleTransfer_Client.h"

#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/NetworkException.h"

using namespace Network;

cSimpleTransfer_Client::cSimpleTransfer_Client(std::string_view address, uint16_t port, cSocketSystem& sockets,
                                               size_t maxRecordSize)
    : m_Server(std::string(address.substr(0, address.rfind(':'))) + ":" + std::to_string(port)),
      m_Interface(*this, sockets, maxRecordSize)
{
    try
    {
        if (const std::optional<cHostAddress> host = TextToAddress(address))
            m_Interface.Start({*host, port});
        else
            GetClientNetLog().Write("The level transfer has no address to reach: '%s'", address);
    }
    catch (const cNetworkError& error)
    {
        // Whoever waits for a record has a deadline, and tells the player then.
        GetClientNetLog().Write("The level transfer cannot reach %s: %s", m_Server, error.what());
    }
}

void cSimpleTransfer_Client::OnConnected()
{
    m_IsConnected = true;
    GetClientNetLog().Write("The level transfer is connected to %s", m_Server);
}

void cSimpleTransfer_Client::OnDisconnected()
{
    m_IsConnected = false;
    GetClientNetLog().Write("The level transfer from %s has ended", m_Server);
}

bool cSimpleTransfer_Client::Send(cBytes record)
{
    if (!m_IsConnected)
        return false;
    m_Interface.Send(record);
    return true;
}
