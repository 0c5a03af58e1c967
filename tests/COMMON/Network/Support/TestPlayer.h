#pragma once

#include "COMMON/Network/MPApi.h"

#include <string>

/// A command that notes its execution with the player whose timers are running. On the wire: 10, a 32-bit
/// value, and a text.
class cProbeCommand final : public tGameMessage<Network::MESSAGE_TEST>
{
public:
    explicit cProbeCommand(int32_t value = 0, CString padding = {}) : m_Value(value), m_Padding(std::move(padding)) {}

    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;
    void Use(Network::cClientNumber sender) override;

    int32_t m_Value;
    CString m_Padding;
};

/// Knows cProbeCommand.
cMessageCatalogue MakeProbeCatalogue();

/// One machine's main thread: a multiplayer front with timer servers of its own, and a diary of what it reported.
class cTestPlayer
{
public:
    /// A frame as it was executed.
    struct cExecutedFrame
    {
        int m_Number = 0;
        int m_GameTime = 0; ///< Since the first frame.
        std::vector<int32_t> m_Values;
        int m_PlayerCount = 0; ///< As the front counts the players of the frame.

        bool operator==(const cExecutedFrame&) const = default;
    };

    cTestPlayer(Network::cSocketSystem& sockets, const cMPSettings& settings);

    /// Sends a record with that name and the right version.
    void Introduce(const CString& name);

    void Command(int32_t value, size_t paddingSize = 0, Network::cClientNumber target = Network::EVERYBODY);

    /// One turn of the main loop.
    void Refresh();

    /// Every value so far, in the order of execution.
    std::vector<int32_t> GetExecutedValues() const;

    bool HasReported(const std::string& line) const;

    cTimerServer m_GameTimer{TIMER_KIND_GAME};
    cTimerServer m_NetworkTimer{TIMER_KIND_MP};
    cMPApi m_Api;

    bool m_IsStopped = false; ///< Its main loop stands still, as in a program that is stopped.
    std::vector<std::string> m_Diary;
    std::vector<std::string> m_Games; ///< The list of found games.
    std::vector<cExecutedFrame> m_Frames;
    std::function<void(int32_t value)> m_OnUse;
    std::vector<std::pair<int32_t, Network::cClientNumber>> m_Senders; ///< Of every value, as executed.

private:
    friend cProbeCommand;

    void OnFrame(int number);

    static inline cTestPlayer* m_Running = nullptr;

    std::vector<int32_t> m_ValuesOfFrame;
    int m_FirstFrameTime = 0;
};
