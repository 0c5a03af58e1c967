#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

class cEntity;

/// The advisor's queue of messages for the local player. The game decides what goes in, every machine alike for
/// its own player; the messages window shows it.
class cAdvisorMessages : public tSingleton<cAdvisorMessages>
{
public:
    static constexpr size_t ARGUMENT_COUNT = 10;

    struct cMessage
    {
        CString m_Key;                    ///< A game text whose ^0 to ^9 take the arguments.
        std::vector<CString> m_Arguments; ///< Always ARGUMENT_COUNT.
        int m_EntityID = -1;              ///< What the message is about, or -1.
        int m_Flag = 0;
    };

    /// Queues a message; missing arguments are empty.
    void Add(const CString& key, std::vector<CString> arguments, const cEntity* entity = nullptr, int flag = 0);

    /// Removes every queued message of that key, whose case does not count.
    void RemoveMessage(const CString& key);

    const std::vector<cMessage>& GetMessages() const { return m_Messages; }
    void Clear() { m_Messages.clear(); }

    /// A level's briefing replaces the last one and is to be shown again; a level without one keeps the last.
    void SetBriefing(std::vector<CString> keys);
    const std::vector<CString>& GetBriefing() const { return m_Briefing; }

    /// When a level ends: no queued messages and no briefing.
    void Reset();

    bool m_BriefingShown = false; ///< The messages window has shown the current briefing.

private:
    std::vector<cMessage> m_Messages;
    std::vector<CString> m_Briefing;
};
