#pragma once

#include "game/MultiPlayer/Commands/CommandMessage.h"

// Decisions about heroes, diplomatic relations and diplomat ships. Each Use finds its objects again by identifier,
// and does nothing when they are gone or belong to an empire that the sender does not lead.

class cHeroCommandMessage final : public tCommandMessage<cHeroCommandMessage, Network::MESSAGE_HERO_COMMAND>
{
public:
    enum eCommand : int32_t
    {
        UNASSIGN = 0,
        ASSIGN_TO_PLANET = 1,
        ASSIGN_TO_GROUP = 2,
        DISMISS = 3,
        UNASSIGN_EVEN_INJURED = 4,
        DESTROY = 5,
    };

    cHeroCommandMessage() = default;
    cHeroCommandMessage(const cProduct* hero, int32_t command, const cProduct* target)
        : m_Hero(MessageID(hero)), m_Command(command), m_Target(MessageID(target))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Hero, self.m_Command, self.m_Target);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Hero = 0;
    int32_t m_Command = 0;
    int32_t m_Target = 0; ///< A planet or a group; 0 for none.
};

/// The first empire proposes a relation to the second: 0 war, 1 neutral, 2 alliance.
class cDiplomacyMessage final : public tCommandMessage<cDiplomacyMessage, Network::MESSAGE_DIPLOMACY>
{
public:
    cDiplomacyMessage() = default;
    cDiplomacyMessage(const cProduct* empire, const cProduct* other, int32_t relation)
        : m_Empire(MessageID(empire)), m_Other(MessageID(other)), m_Relation(relation)
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Empire, self.m_Other, self.m_Relation);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Empire = 0;
    int32_t m_Other = 0;
    int32_t m_Relation = 0;
};

class cDiplomatEnableJump final : public tCommandMessage<cDiplomatEnableJump, Network::MESSAGE_DIPLOMAT_ENABLE_JUMP>
{
public:
    cDiplomatEnableJump() = default;
    cDiplomatEnableJump(const cProduct* diplomat, bool enable) : m_Diplomat(MessageID(diplomat)), m_Enable(enable) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Diplomat, self.m_Enable);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Diplomat = 0;
    uint8_t m_Enable = 0;
};

class cDiplomatSetMission final : public tCommandMessage<cDiplomatSetMission, Network::MESSAGE_DIPLOMAT_SET_MISSION>
{
public:
    cDiplomatSetMission() = default;
    cDiplomatSetMission(const cProduct* diplomat, int32_t mission) : m_Diplomat(MessageID(diplomat)), m_Mission(mission)
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Diplomat, self.m_Mission);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Diplomat = 0;
    int32_t m_Mission = 0;
};

/// The invention that the empire's diplomats work for, by its string identifier.
class cDiplomatMissionInvention final
    : public tCommandMessage<cDiplomatMissionInvention, Network::MESSAGE_DIPLOMAT_MISSION_INVENTION>
{
public:
    cDiplomatMissionInvention() = default;
    cDiplomatMissionInvention(const cProduct* empire, CString invention)
        : m_Empire(MessageID(empire)), m_Invention(std::move(invention))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Empire, self.m_Invention);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Empire = 0;
    CString m_Invention;
};
