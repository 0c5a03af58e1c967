#include "COMMON/Network/Session/ResendList.h"

#include <algorithm>

using namespace Network;

namespace
{
constexpr int LONG_PAST_FRAMES = 32;
static_assert(LONG_PAST_FRAMES > MAX_FRAME_DELAY, "a frame so far back must have been executed everywhere");
} // namespace

void cResendList::Add(cFrameNumber frame, std::span<const std::byte> payload, cTicks deadline)
{
    const auto isLongPast = [frame](const cRecord& record) {
        return FrameDistance(record.m_Frame, frame) >= LONG_PAST_FRAMES;
    };
    for (cRecord& record : m_Records)
    {
        if (isLongPast(record))
            Recycle(record);
    }
    std::erase_if(m_Records, isLongPast);
    m_Cursor = NO_SCAN;

    cRecord& record = m_Records.emplace_back(cRecord{.m_Frame = frame, .m_Deadline = deadline});
    if (!m_Spares.empty())
    {
        record.m_Payload = std::move(m_Spares.back());
        m_Spares.pop_back();
    }
    record.m_Payload.assign(payload.begin(), payload.end());
}

const cResendList::cRecord* cResendList::FirstDue(cTicks now, cTicks timeout)
{
    m_Cursor = 0;
    return NextDue(now, timeout);
}

const cResendList::cRecord* cResendList::NextDue(cTicks now, cTicks timeout)
{
    for (; m_Cursor < m_Records.size(); ++m_Cursor)
    {
        cRecord& record = m_Records[m_Cursor];
        if (HasPassed(record.m_Deadline, now))
        {
            ++m_Cursor;
            ++record.m_Resends;
            record.m_Deadline = now + timeout;
            return &record;
        }
    }
    return nullptr;
}

void cResendList::Remove(cFrameNumber frame)
{
    const auto record = std::ranges::find(m_Records, frame, &cRecord::m_Frame);
    if (record != m_Records.end())
    {
        Recycle(*record);
        m_Records.erase(record);
        m_Cursor = NO_SCAN;
    }
}
