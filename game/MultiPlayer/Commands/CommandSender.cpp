#include "game/MultiPlayer/Commands/CommandSender.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/OwnedEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/MultiPlayer/Players.h"

cCommandSender::cCommandSender(Network::cClientNumber sender)
    : m_Sender(sender), m_IsLocal(sender == Network::LOCAL_SENDER)
{
    if (!m_IsLocal)
        m_HasRecord = cPlayers::Get().GetSenderInfo(sender, m_Record);
}

bool cCommandSender::IsClient(int32_t number) const
{
    return m_IsLocal || (Network::IsMemberNumber(m_Sender) && number == m_Sender);
}

cEmpire* cCommandSender::GetEmpire() const
{
    if (!m_HasRecord)
        return nullptr;
    const CString seat = CStringFormat("Empire%d", m_Record.m_nEmpire + 1);
    for (cEmpire& empire : ProductsNamed<cEmpire>(seat))
    {
        if (empire.IsAlive())
            return &empire;
    }
    return nullptr;
}

bool cCommandSender::Leads(const cEmpire* empire) const
{
    if (m_IsLocal)
        return true;
    if (!empire)
        return false;
    return empire == GetEmpire() || (IsHost() && empire->IsComputerPlayer());
}

bool cCommandSender::MayOrder(const cOwnedEntity* entity) const
{
    return entity && Leads(entity->GetOwner());
}

bool cCommandSender::Allows(bool allowed, const char* command) const
{
    if (!allowed)
        MultiLog.Write("%s::Use refused for client %d", command, m_Sender);
    return allowed;
}
