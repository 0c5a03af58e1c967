#include "game/MultiPlayer/Commands/GroupCommands.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/OwnedEntity.h"
#include "game/MultiPlayer/Commands/CommandSender.h"

namespace
{
constexpr int GROUP_CLASS = 40;

/// The group of the identifier, if the sender may order it; 0 is never looked up.
cOwnedEntity* FindOrderedGroup(int32_t id, Network::cClientNumber sender, const char* command)
{
    cOwnedEntity* group = id != 0 ? FindProductByID<cOwnedEntity>(id) : nullptr;
    if (!group || !cProductHolder::Get().IsWithinClass(group->GetClassID(), GROUP_CLASS))
        return nullptr;
    const cCommandSender from(sender);
    return from.Allows(from.MayOrder(group), command) ? group : nullptr;
}
} // namespace

void cCommandMessage::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cCommandMessage::Use");
    FindOrderedGroup(m_Group, sender, "cCommandMessage");
}

void cCommandWithPosMessage::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cCommandWithPosMessage::Use");
    FindOrderedGroup(m_Group, sender, "cCommandWithPosMessage");
}

void cCommandWithEntityMessage::Use(Network::cClientNumber sender)
{
    if (m_Target == 0 || !FindProductByID<cProduct>(m_Target))
        return;
    if (FindOrderedGroup(m_Group, sender, "cCommandWithEntityMessage"))
        MultiLog.Write("cCommandWithEntityMessage::Use");
}

void cCommandWithEntitySpyMessage::Use(Network::cClientNumber sender)
{
    if (m_Target == 0 || !FindProductByID<cProduct>(m_Target))
        return;
    if (FindOrderedGroup(m_Group, sender, "cCommandWithEntitySpyMessage"))
        MultiLog.Write("cCommandWithEntitySpyMessage::Use");
}

void cGroupSelfDeployHereMessage::Use(Network::cClientNumber sender)
{
    if (FindOrderedGroup(m_Group, sender, "cGroupSelfDeployHereMessage"))
        MultiLog.Write("cGroupSelfDeployHereMessage::Use");
}

template <uint8_t Type> void tGroupMessage<Type>::Use(Network::cClientNumber sender)
{
    if (FindOrderedGroup(m_Group, sender, "tGroupMessage") && Type != Network::MESSAGE_HOLD_POSITION)
        MultiLog.Write("tGroupMessage::Use %d", Type);
}

template class tGroupMessage<Network::MESSAGE_GROUP_DEPLOY_MINE_HERE>;
template class tGroupMessage<Network::MESSAGE_GROUP_DESTROY_MINES>;
template class tGroupMessage<Network::MESSAGE_GROUP_STOP_JUMP_NODE_INHIBITATION>;
template class tGroupMessage<Network::MESSAGE_HOLD_POSITION>;

void cGroupSetFormationMessage::Use(Network::cClientNumber sender)
{
    if (FindOrderedGroup(m_Group, sender, "cGroupSetFormationMessage"))
        MultiLog.Write("cGroupSetFormationMessage::Use");
}

void cGroupSetAttackTargetTypeMessage::Use(Network::cClientNumber sender)
{
    if (FindOrderedGroup(m_Group, sender, "cGroupSetAttackTargetTypeMessage"))
        MultiLog.Write("cGroupSetAttackTargetTypeMessage::Use");
}

void cGroupDestructMessage::Use(Network::cClientNumber sender)
{
    if (FindOrderedGroup(m_Group, sender, "cGroupDestructMessage"))
        MultiLog.Write("cGroupDestructMessage::Use");
}

void cSetMaxSpeed::Use(Network::cClientNumber sender)
{
    if (FindOrderedGroup(m_Group, sender, "cSetMaxSpeed"))
        MultiLog.Write("cSetMaxSpeed::Use");
}

void cChangeNameMessage::Use(Network::cClientNumber sender)
{
    FindOrderedGroup(m_Group, sender, "cChangeNameMessage");
}
