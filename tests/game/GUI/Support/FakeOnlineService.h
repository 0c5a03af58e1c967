#pragma once

#include "COMMON/Network/Lobby/OnlineService.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Testing
{
/// An online service that answers as a test tells it. Each operation is written down in `m_Calls`; the answers that
/// the test queues with Later are given at the next Think, as the real service gives them during its turn.
class cFakeOnlineService : public Network::Lobby::cOnlineService
{
public:
    struct cMember
    {
        CString m_Nick;
        int m_Flags = 0;
    };

    void SetNotices(cNotices notices) override { m_Notices = std::move(notices); }
    void SetTitle(const CString& game) override { Call("title " + std::string(game.Str())); }
    void Connect(const CString& nick, cNickRefused refused, cConnected connected) override
    {
        Call("connect " + std::string(nick.Str()));
        m_Refused = std::move(refused);
        m_Connected = std::move(connected);
    }
    /// As the lobby client does, the attempt fails at once.
    void GiveUpNick() override
    {
        Call("give up nick");
        if (const cConnected connected = std::exchange(m_Connected, {}))
            connected(false);
    }
    bool IsConnected() const override { return m_IsConnected; }
    void Disconnect() override
    {
        Call("disconnect");
        m_IsConnected = false;
    }
    void Think() override
    {
        ++m_Turns;
        std::deque<std::function<void()>> due;
        due.swap(m_Due);
        for (std::function<void()>& answer : due)
            answer();
    }
    void JoinTitleRoom(cRoomJoined joined) override
    {
        Call("join title");
        m_Joined = std::move(joined);
    }
    void CreateStagingRoom(const CString& name, int maxPlayers, cRoomJoined joined) override
    {
        Call("create " + std::string(name.Str()) + " " + std::to_string(maxPlayers));
        m_Joined = std::move(joined);
    }
    void JoinStagingRoom(uint32_t room, cRoomJoined joined) override
    {
        Call("join room " + std::to_string(room));
        m_Joined = std::move(joined);
    }
    void LeaveRoom(int kind) override { Call("leave " + std::to_string(kind)); }
    int GetRoomRefusal() const override { return m_RoomRefusal; }
    void StartListingGames(cGameListed listed) override
    {
        Call("list");
        m_Listed = std::move(listed);
    }
    void StopListingGames() override { Call("stop list"); }
    void MessageRoom(int kind, const CString& text) override
    {
        Call("say " + std::to_string(kind) + " " + std::string(text.Str()));
    }
    void EnumPlayers(int kind, const cPlayerListed& listed) override
    {
        ++m_Enumerations;
        const std::vector<cMember>& members = kind == Network::Lobby::ROOM_TITLE ? m_Title : m_Staging;
        for (size_t index = 0; index < members.size(); ++index)
            listed(true, kind, static_cast<int>(index), members[index].m_Nick, members[index].m_Flags);
        listed(true, kind, -1, "", 0);
    }
    /// The one that the test sets; without one, a new number at each call.
    uint32_t GetMembersRevision(int) const override { return m_Revision ? *m_Revision : ++m_NextRevision; }
    void SetReady(bool ready) override { Call(ready ? "ready" : "not ready"); }
    uint32_t GetOwnAddress() const override { return m_IsConnected ? m_OwnAddress : 0; }
    void StartGame(const CString& text) override { Call("start " + std::string(text.Str())); }
    void StopGame() override { Call("stop game"); }

    /// An answer or notice for the next turn.
    void Later(std::function<void()> answer) { m_Due.push_back(std::move(answer)); }
    void AnswerConnect(bool success)
    {
        Later([this, success] {
            m_IsConnected = success;
            if (m_Connected)
                m_Connected(success);
        });
    }
    void AnswerJoin(bool success, int kind)
    {
        Later([this, success, kind] { m_Joined(success, kind); });
    }

    std::vector<std::string> TakeCalls() { return std::exchange(m_Calls, {}); }

    cNotices m_Notices;
    cNickRefused m_Refused;
    cConnected m_Connected;
    cRoomJoined m_Joined;
    int m_RoomRefusal = Network::Lobby::ROOM_REFUSED;
    cGameListed m_Listed;
    std::vector<cMember> m_Title;
    std::vector<cMember> m_Staging;
    std::vector<std::string> m_Calls;
    std::deque<std::function<void()>> m_Due;
    bool m_IsConnected = false;
    uint32_t m_OwnAddress = 0x0A000005;
    int m_Turns = 0;
    int m_Enumerations = 0;
    std::optional<uint32_t> m_Revision;

private:
    mutable uint32_t m_NextRevision = 0;

    void Call(std::string call) { m_Calls.push_back(std::move(call)); }
};
} // namespace Testing
