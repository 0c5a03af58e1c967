#include "COMMON/Network/Transfer/SimpleTransfer_Client.h"

#include "COMMON/Network/NetworkException.h"

using namespace Network;

cSimpleTransfer_Client::cSimpleTransfer_Client(std::string_view address, uint16_t port, cSocketSystem& sockets,
                                               size_t maxRecordSize)
    : m_Interface(*this, sockets, maxRecordSize)
{
    try
    {
        if (const std::optional<cHostAddress> host = TextToAddress(address))
            m_Interface.Start({*host, port});
    }
    catch (const cNetworkError&)
    {
        // Whoever waits for a record has a deadline, and tells the player then.
    }
}

bool cSimpleTransfer_Client::Send(cBytes record)
{
    if (!m_IsConnected)
        return false;
    m_Interface.Send(record);
    return true;
}
