#include "COMMON/GameEngine/Time.h"

#include "COMMON/Platform/Os/Clock.h"

cTime::cTime() : m_Start(Os::Now()) {}

int cTime::GetMilliseconds() const
{
    return static_cast<int>((Os::Now() - m_Start) / std::chrono::milliseconds(1));
}

float cTime::GetSeconds() const
{
    return static_cast<float>(std::chrono::duration<double>(Os::Now() - m_Start).count());
}

uint32_t cTime::GetSystemMilliseconds()
{
    return Os::NowMilliseconds();
}
