#pragma once

#include "game/EntityAssistantClasses/GroupController/MoveFlags.h"
#include "game/MultiPlayer/Commands/CommandMessage.h"

// Orders to one group, given by its controller, its own senders, the star map and the squad screen. Each Use finds
// the group again by identifier, and does nothing when it is gone or belongs to an empire that the sender does not
// lead.

/// A plain command of the group controller.
class cCommandMessage final : public tCommandMessage<cCommandMessage, Network::MESSAGE_COMMAND>
{
public:
    cCommandMessage() = default;
    cCommandMessage(const cProduct* group, int32_t command) : m_Group(MessageID(group)), m_Command(command) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Command);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    int32_t m_Command = 0;
};

/// A command towards a position; a move also keeps the group's patrol route.
class cCommandWithPosMessage final : public tCommandMessage<cCommandWithPosMessage, Network::MESSAGE_COMMAND_WITH_POS>
{
public:
    cCommandWithPosMessage() = default;
    cCommandWithPosMessage(const cProduct* group, int32_t command, float x, float y, float z, cMoveFlags flags)
        : m_Group(MessageID(group)),
          m_Command(command),
          m_X(x),
          m_Y(y),
          m_Z(z),
          m_HoldForPatrol(flags.m_HoldForPatrol),
          m_QueueOnly(flags.m_QueueOnly)
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Command, self.m_X, self.m_Y, self.m_Z, self.m_HoldForPatrol, self.m_QueueOnly);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    int32_t m_Command = 0;
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    uint8_t m_HoldForPatrol = 0; ///< cMoveFlags on the wire.
    uint8_t m_QueueOnly = 0;

    cMoveFlags GetFlags() const { return {.m_HoldForPatrol = m_HoldForPatrol != 0, .m_QueueOnly = m_QueueOnly != 0}; }
};

/// A command on a target; guarding goes through the group's computer-player record alone.
class cCommandWithEntityMessage final
    : public tCommandMessage<cCommandWithEntityMessage, Network::MESSAGE_COMMAND_WITH_ENTITY>
{
public:
    cCommandWithEntityMessage() = default;
    cCommandWithEntityMessage(const cProduct* group, int32_t command, const cProduct* target)
        : m_Group(MessageID(group)), m_Command(command), m_Target(MessageID(target))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Command, self.m_Target);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    int32_t m_Command = 0;
    int32_t m_Target = 0;
};

/// A spy's command on a target, with the spy mission by its place in the mission table.
class cCommandWithEntitySpyMessage final
    : public tCommandMessage<cCommandWithEntitySpyMessage, Network::MESSAGE_COMMAND_WITH_ENTITY_SPY>
{
public:
    cCommandWithEntitySpyMessage() = default;
    cCommandWithEntitySpyMessage(const cProduct* group, int32_t command, const cProduct* target, int32_t mission)
        : m_Group(MessageID(group)), m_Command(command), m_Target(MessageID(target)), m_Mission(mission)
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Command, self.m_Target, self.m_Mission);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    int32_t m_Command = 0;
    int32_t m_Target = 0;
    int32_t m_Mission = 0;
};

/// Flag 1: the group deploys where it stands and guards that place; 0: it undeploys.
class cGroupSelfDeployHereMessage final
    : public tCommandMessage<cGroupSelfDeployHereMessage, Network::MESSAGE_GROUP_SELF_DEPLOY_HERE>
{
public:
    cGroupSelfDeployHereMessage() = default;
    cGroupSelfDeployHereMessage(const cProduct* group, bool deploy) : m_Group(MessageID(group)), m_Deploy(deploy) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Deploy);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    uint8_t m_Deploy = 0;
};

/// The commands whose only field is the group.
template <uint8_t Type> class tGroupMessage : public tCommandMessage<tGroupMessage<Type>, Type>
{
public:
    tGroupMessage() = default;
    explicit tGroupMessage(const cProduct* group) : m_Group(MessageID(group)) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive) { archive(self.m_Group); }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
};

using cGroupDeployMineHereMessage = tGroupMessage<Network::MESSAGE_GROUP_DEPLOY_MINE_HERE>;
using cGroupDestroyMinesMessage = tGroupMessage<Network::MESSAGE_GROUP_DESTROY_MINES>;
using cGroupStopJumpNodeInhibitationMessage = tGroupMessage<Network::MESSAGE_GROUP_STOP_JUMP_NODE_INHIBITATION>;

/// Looks the group up and changes nothing; nothing sends it.
using cHoldPosition = tGroupMessage<Network::MESSAGE_HOLD_POSITION>;

/// The formation travels by name and is looked up on use; an unknown name gives the group none.
class cGroupSetFormationMessage final
    : public tCommandMessage<cGroupSetFormationMessage, Network::MESSAGE_GROUP_SET_FORMATION>
{
public:
    cGroupSetFormationMessage() = default;
    cGroupSetFormationMessage(const cProduct* group, CString formation)
        : m_Group(MessageID(group)), m_Formation(std::move(formation))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Formation);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    CString m_Formation;
};

/// 0 hull, 1 weapons, 2 engines.
class cGroupSetAttackTargetTypeMessage final
    : public tCommandMessage<cGroupSetAttackTargetTypeMessage, Network::MESSAGE_GROUP_SET_ATTACK_TARGET_TYPE>
{
public:
    cGroupSetAttackTargetTypeMessage() = default;
    cGroupSetAttackTargetTypeMessage(const cProduct* group, int32_t type) : m_Group(MessageID(group)), m_Type(type) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Type);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    int32_t m_Type = 0;
};

/// Scuttles the group for its worth, or with the flag set detonates its devastation probes.
class cGroupDestructMessage final : public tCommandMessage<cGroupDestructMessage, Network::MESSAGE_GROUP_DESTRUCT>
{
public:
    cGroupDestructMessage() = default;
    cGroupDestructMessage(const cProduct* group, bool detonate) : m_Group(MessageID(group)), m_Detonate(detonate) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Detonate);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    uint8_t m_Detonate = 0;
};

class cSetMaxSpeed final : public tCommandMessage<cSetMaxSpeed, Network::MESSAGE_SET_MAX_SPEED>
{
public:
    cSetMaxSpeed() = default;
    cSetMaxSpeed(const cProduct* group, float speed) : m_Group(MessageID(group)), m_Speed(speed) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Speed);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    float m_Speed = 0;
};

class cChangeNameMessage final : public tCommandMessage<cChangeNameMessage, Network::MESSAGE_CHANGE_NAME>
{
public:
    cChangeNameMessage() = default;
    cChangeNameMessage(const cProduct* group, CString name) : m_Group(MessageID(group)), m_Name(std::move(name)) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Group, self.m_Name);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Group = 0;
    CString m_Name;
};
