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
    std::erase_if(m_Records,
                  [frame](const cRecord& record) { return FrameDistance(record.m_Frame, frame) >= LONG_PAST_FRAMES; });
    m_Records.push_back({.m_Frame = frame, .m_Payload = {payload.begin(), payload.end()}, .m_Deadline = deadline});
}

const cResendList::cRecord* cResendList::NextDue(cTicks now, cTicks timeout)
{
    const auto due =
        std::ranges::find_if(m_Records, [now](const cRecord& record) { return HasPassed(record.m_Deadline, now); });
    if (due == m_Records.end())
        return nullptr;
    ++due->m_Resends;
    due->m_Deadline = now + timeout;
    return &*due;
}

void cResendList::Remove(cFrameNumber frame)
{
    const auto record = std::ranges::find(m_Records, frame, &cRecord::m_Frame);
    if (record != m_Records.end())
        m_Records.erase(record);
}
