#include "COMMON/Network/Transport/Interface_TSP_Client.h"

#include <system_error>

namespace Network
{
cInterface_TSP_Client::cInterface_TSP_Client(cSocketUser_Client& owner, cSocketSystem& sockets)
    : cInterface_Simple(owner, sockets), m_Client(owner)
{
}

void cInterface_TSP_Client::Connect(std::string_view address, uint16_t port)
{
    Connect(TextToAddress(address).value_or(ANY_HOST), port);
}

void cInterface_TSP_Client::Connect(cHostAddress host, uint16_t port)
{
    m_Server = {host, port};
    Start();
}

std::string cInterface_TSP_Client::GetServerAddressText() const
{
    return AddressToText(m_Server) + ':' + std::to_string(m_Server.m_Port);
}

void cInterface_TSP_Client::Open()
{
    if (m_Server.m_Host == ANY_HOST)
        throw std::system_error(std::make_error_code(std::errc::address_not_available));
    m_Socket = CreateSocket();
    CallServer();
}

void cInterface_TSP_Client::OnRecord(cBytes payload)
{
    m_Client.OnReceive(payload);
}
} // namespace Network
