#include "COMMON/Network/DDEOptionsLink.h"

#include "COMMON/Platform/Os/Links/LinkClient.h"
#include "COMMON/Platform/Os/Links/LinkServer.h"

#include <system_error>
#include <utility>

namespace
{
/// The service, the topic and the item.
constexpr std::string_view LINK_NAME = "BRELLOMONT.MPLAYEROPTIONS.PARAM";
} // namespace

void cDDEOptionsLink::Create(eMode mode)
{
    Destroy();
    GetInstance().m_Mode = mode;
}

cDDEOptionsLink::cDDEOptionsLink() = default;

cDDEOptionsLink::cDDEOptionsLink(eMode mode) : m_Mode(mode) {}

cDDEOptionsLink::~cDDEOptionsLink() = default;

void cDDEOptionsLink::StartServer()
{
    if (m_Mode != eMode::Server || m_Server)
        return;
    try
    {
        m_Server = Os::cLinkServer::Listen(LINK_NAME);
    }
    catch (const std::system_error&)
    {
        // The game runs as well without.
    }
}

void cDDEOptionsLink::StopServer()
{
    Poll();
    m_Server.reset();
}

CString cDDEOptionsLink::GetParam()
{
    Poll();
    return std::exchange(m_Param, {});
}

void cDDEOptionsLink::SendParam(std::string_view text) const
{
    if (m_Mode != eMode::Client || text.empty())
        return;
    try
    {
        if (std::optional<Os::cLinkClient> link = Os::cLinkClient::Connect(LINK_NAME))
            link->Post(text);
    }
    catch (const std::system_error&)
    {
        // The second program ends either way.
    }
}

void cDDEOptionsLink::Poll()
{
    if (m_Server)
        m_Server->Poll(
            [this](std::string_view text) { m_Param = text.substr(0, std::min(text.find('\0'), MAX_PARAM_LENGTH)); });
}
