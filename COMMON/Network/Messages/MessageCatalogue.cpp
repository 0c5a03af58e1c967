#include "COMMON/Network/Messages/MessageCatalogue.h"

#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/System/Version.h"

using namespace Network;

cMessageCatalogue::cMessageCatalogue() : m_VersionText(cVersion::GetFileVersion())
{
    m_NetworkMessageCreators[MESSAGE_EMPTY] = &Make<cNetworkMessage>;
    Add<cGameClientInit, cGameClientAdded, cGameClientDropped, cKicked, cGameSessionStarted, cSetAuxiliaryClientInfo,
        cKp5ClientInfo, cACK, cClientClose, cSysChat, cSysStat, cChangePar, cPing, cPause, cFACK, cJoinOffer,
        cJoinRequest>();
}

tRef<cNetworkMessage> cMessageCatalogue::Create(uint8_t type) const
{
    if (type >= m_NetworkMessageCreators.size() || !m_NetworkMessageCreators[type])
        return nullptr;
    return m_NetworkMessageCreators[type]();
}
