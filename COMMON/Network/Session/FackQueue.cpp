#include "COMMON/Network/Session/FackQueue.h"

#include <algorithm>

using namespace Network;

void cFackQueue::AddUnique(cFrameNumber frame, cTicks dueTime)
{
    if (std::ranges::find(m_Entries, frame, &cEntry::m_Frame) == m_Entries.end())
        m_Entries.push_back({frame, dueTime});
}

std::optional<cFrameNumber> cFackQueue::PopFirst()
{
    return Pop(m_Entries.begin());
}

std::optional<cFrameNumber> cFackQueue::PopDue(cTicks now)
{
    return Pop(std::ranges::find_if(m_Entries, [now](const cEntry& entry) { return HasPassed(entry.m_DueTime, now); }));
}

std::optional<cFrameNumber> cFackQueue::Pop(std::vector<cEntry>::iterator entry)
{
    if (entry == m_Entries.end())
        return std::nullopt;
    const cFrameNumber frame = entry->m_Frame;
    m_Entries.erase(entry);
    return frame;
}
