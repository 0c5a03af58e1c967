#include "game/Effects/Kinds/Particles/DepthOrder.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Scene/Cameras/Camera.h"

#include <algorithm>
#include <numeric>

namespace
{
constexpr int NO_PARTICLE = -1;
}

void cDepthOrder::Reserve(int count)
{
    m_Depths.reserve(count);
    m_FirstInBucket.reserve(count);
    m_NextInBucket.reserve(count);
    m_Order.reserve(count);
}

void cDepthOrder::Begin(cCamera& camera)
{
    camera.m_ViewDirection = (camera.m_Target - camera.m_Eye).Normalized();
    m_ViewDirection = camera.m_ViewDirection;
    m_Depths.clear();
}

std::span<const int> cDepthOrder::Arrange(bool sorted)
{
    m_Order.resize(m_Depths.size());
    if (!sorted || m_Depths.empty())
    {
        std::iota(m_Order.begin(), m_Order.end(), 0);
        return m_Order;
    }

    FillBuckets();
    auto place = m_Order.begin();
    for (const int first : m_FirstInBucket)
    {
        for (int particle = first; particle != NO_PARTICLE; particle = m_NextInBucket[particle])
            *place++ = particle;
    }
    return m_Order;
}

void cDepthOrder::FillBuckets()
{
    const int count = static_cast<int>(m_Depths.size());
    const auto [nearest, farthest] = std::ranges::minmax(m_Depths);
    const float bucketsPerUnit = farthest > nearest ? static_cast<float>(count - 1) / (farthest - nearest) : 0;

    m_FirstInBucket.assign(count, NO_PARTICLE);
    m_NextInBucket.resize(count);
    for (int particle = 0; particle < count; ++particle)
    {
        const float depth = m_Depths[particle];
        int* link = &m_FirstInBucket[std::clamp(FloatToInt<int>((farthest - depth) * bucketsPerUnit), 0, count - 1)];
        while (*link != NO_PARTICLE && m_Depths[*link] > depth)
            link = &m_NextInBucket[*link];
        m_NextInBucket[particle] = *link;
        *link = particle;
    }
}
