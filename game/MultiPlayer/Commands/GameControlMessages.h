#pragma once

#include "COMMON/Network/Session/NetEvent.h"
#include "game/MultiPlayer/Commands/CommandMessage.h"

#include <vector>

// What steers a network game as a whole: leaving, handing an empire to the computer, the shared pause, the speed,
// winning, the transfer screen, chat, developer commands and the desync check. Every machine runs each Use in the
// same frame; it decides by local facts what to show, and changes the shared state alike everywhere. Game control
// comes only from the host, and what speaks for a player only from that player.

/// Notes its value in the program log; nothing sends it.
class cTestMessage final : public tCommandMessage<cTestMessage, Network::MESSAGE_TEST>
{
public:
    cTestMessage() = default;
    explicit cTestMessage(int32_t value) : m_Value(value) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive) { archive(self.m_Value); }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Value = 0;
};

/// The sender's desync state, for every machine to compare with its own.
class cSyncCheck final : public tGameMessage<Network::MESSAGE_SYNC_CHECK>
{
public:
    cSyncCheck() = default;
    cSyncCheck(int32_t client, std::span<const std::byte> state) : m_Client(client), m_State(state.begin(), state.end())
    {
    }

    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;
    void Use(Network::cClientNumber sender) override;

    int32_t m_Client = 0; ///< The sender's client number.
    std::vector<std::byte> m_State;
};

/// Does nothing; nothing sends it.
class cGetGameState final : public tCommandMessage<cGetGameState, Network::MESSAGE_GET_GAME_STATE>
{
public:
    template <class Self, class Archive> static void Fields(Self&, Archive& archive) { archive(); }
};

/// A player leaves: its own machine shows the statistics, the host removes it, and when the host has left the others
/// are told. Only a player's own machine may send it for that player.
class cExitGame final : public tCommandMessage<cExitGame, Network::MESSAGE_EXIT_GAME>
{
public:
    cExitGame() = default;
    cExitGame(int8_t client, int32_t empire, bool isHost) : m_Client(client), m_Empire(empire), m_IsHost(isHost) {}

    void Read(cMessageReader& reader) override;
    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Client, self.m_Empire, self.m_IsHost);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Client = 0; ///< A signed byte, widened to four on the wire.
    int32_t m_Empire = 0; ///< Carried, but of no use.
    uint8_t m_IsHost = 0;
};

/// The computer takes over the empire of a player who has dropped out, by the empire's string identifier.
class cSetAIControlled final : public tCommandMessage<cSetAIControlled, Network::MESSAGE_SET_AI_CONTROLLED>
{
public:
    cSetAIControlled() = default;
    explicit cSetAIControlled(CString empire, Network::Events::eDeparture departure = Network::Events::eDeparture::Left)
        : m_Empire(std::move(empire)), m_Departure(static_cast<int32_t>(departure))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Empire, self.m_Departure);
    }
    void Use(Network::cClientNumber sender) override;

    CString m_Empire;
    /// Why its player went, as the host knows it: an eDeparture, so that every machine reads the same reason.
    int32_t m_Departure = 0;
};

/// Removes the advisor's messages of that identifier on every machine.
class cRemoveMessageInMulti final
    : public tCommandMessage<cRemoveMessageInMulti, Network::MESSAGE_REMOVE_MESSAGE_IN_MULTI>
{
public:
    cRemoveMessageInMulti() = default;
    explicit cRemoveMessageInMulti(CString message) : m_Message(std::move(message)) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive) { archive(self.m_Message); }
    void Use(Network::cClientNumber sender) override;

    CString m_Message;
};

/// A chat line for all (0), for the sender's allies (1) or for the sender's own empire (2).
class cInGameChat final : public tCommandMessage<cInGameChat, Network::MESSAGE_IN_GAME_CHAT>
{
public:
    enum eAudience : int32_t
    {
        EVERYONE = 0,
        ALLIES = 1,
        OWN_EMPIRE = 2,
    };

    cInGameChat() = default;
    cInGameChat(CString name, CString empire, CString text, int32_t audience)
        : m_Name(std::move(name)), m_Empire(std::move(empire)), m_Text(std::move(text)), m_Audience(audience)
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Name, self.m_Empire, self.m_Text, self.m_Audience);
    }
    void Use(Network::cClientNumber sender) override;

    CString m_Name;
    CString m_Empire; ///< The sender's, by string identifier.
    CString m_Text;
    int32_t m_Audience = EVERYONE;
};

/// Pauses the game on every machine, or resumes it.
class cNetPause final : public tCommandMessage<cNetPause, Network::MESSAGE_NET_PAUSE>
{
public:
    template <class Self, class Archive> static void Fields(Self&, Archive& archive) { archive(); }
    void Use(Network::cClientNumber sender) override;
};

/// Action 0 or 1 toggles an entry of the transfer screen's first or second list; 2 finishes the transfer.
class cTransferMessage final : public tCommandMessage<cTransferMessage, Network::MESSAGE_TRANSFER>
{
public:
    cTransferMessage() = default;
    cTransferMessage(int32_t action, int32_t index) : m_Action(action), m_Index(index) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Action, self.m_Index);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Action = 0;
    int32_t m_Index = 0;
};

/// Opens the win screen.
class cWinMessage final : public tCommandMessage<cWinMessage, Network::MESSAGE_WIN>
{
public:
    template <class Self, class Archive> static void Fields(Self&, Archive& archive) { archive(); }
    void Use(Network::cClientNumber sender) override;
};

/// 1, 2 or 4 times the normal pace of the game clock.
class cSetGameSpeed final : public tCommandMessage<cSetGameSpeed, Network::MESSAGE_SET_GAME_SPEED>
{
public:
    cSetGameSpeed() = default;
    explicit cSetGameSpeed(int32_t speed) : m_Speed(speed) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive) { archive(self.m_Speed); }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Speed = 1;
};

/// The developer's shortcut to winning the level.
class cForceWin final : public tCommandMessage<cForceWin, Network::MESSAGE_FORCE_WIN>
{
public:
    template <class Self, class Archive> static void Fields(Self&, Archive& archive) { archive(); }
    void Use(Network::cClientNumber sender) override;
};

/// Runs a script of that name in the level's main script, from the developer's console.
class cScrMessage final : public tCommandMessage<cScrMessage, Network::MESSAGE_SCR>
{
public:
    cScrMessage() = default;
    explicit cScrMessage(CString script) : m_Script(std::move(script)) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive) { archive(self.m_Script); }
    void Use(Network::cClientNumber sender) override;

    CString m_Script;
};

/// A private chat line, shown only on the recipient's machine.
class cInGameUserChat final : public tCommandMessage<cInGameUserChat, Network::MESSAGE_IN_GAME_USER_CHAT>
{
public:
    cInGameUserChat() = default;
    cInGameUserChat(int32_t recipient, CString text, CString name)
        : m_Recipient(recipient), m_Text(std::move(text)), m_Name(std::move(name))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Recipient, self.m_Text, self.m_Name);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Recipient = 0;
    CString m_Text;
    CString m_Name;
};

/// An empire has won a network level; the host pauses the game at the first winner.
class cEmpireWin final : public tCommandMessage<cEmpireWin, Network::MESSAGE_EMPIRE_WIN>
{
public:
    cEmpireWin() = default;
    explicit cEmpireWin(int32_t empire) : m_Empire(empire) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive) { archive(self.m_Empire); }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Empire = 0;
};
