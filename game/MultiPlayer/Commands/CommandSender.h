#pragma once

#include "COMMON/Network/Messages/Kp5ClientInfo.h"

class cEmpire;
class cOwnedEntity;

/// The player who gave a command, and what that player may do. Every machine answers alike, from the client records
/// that the session shares and from the game state, so that a command is refused everywhere or nowhere.
///
/// A player leads the empire of its seat: seat n is the empire "Empire<n + 1>". The host also leads the empires
/// that the computer plays, and alone steers the game. A player who has left is judged by its last record, since
/// the machines learn of its leaving at different frames. Without a session the machine itself gives every command,
/// and may do all.
class cCommandSender
{
public:
    explicit cCommandSender(Network::cClientNumber sender);

    bool IsLocal() const { return m_IsLocal; }
    bool IsHost() const { return m_IsLocal || (m_HasRecord && m_Record.m_bHost); }

    /// Whether the number, as a command carries it, is the sender's own client number.
    bool IsClient(int32_t number) const;

    /// The empire of the sender's seat, or null.
    cEmpire* GetEmpire() const;

    /// Whether the sender may give orders for the empire, or for what it owns.
    bool Leads(const cEmpire* empire) const;
    bool MayOrder(const cOwnedEntity* entity) const;

    /// Null without a record, as without a session.
    const cKp5ClientInfo* GetRecord() const { return m_HasRecord ? &m_Record : nullptr; }

    /// Notes a refusal in the multiplayer log, so that a command that changed nothing can be traced, and returns
    /// whether the command may go on: `if (!sender.Allows(sender.IsHost(), "cForceWin")) return;`
    bool Allows(bool allowed, const char* command) const;

private:
    Network::cClientNumber m_Sender;
    bool m_IsLocal;
    bool m_HasRecord = false;
    cKp5ClientInfo m_Record;
};
