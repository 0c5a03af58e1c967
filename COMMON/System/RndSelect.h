#pragma once

#include "COMMON/System/Random.h"

/// Chooses among candidates that come one at a time, each with a chance in proportion to its weight:
///
///     cRndSelect select(channel);
///     for (cShip* ship : ships)
///         if (select.Offer(ship->GetValue()))
///             chosen = ship;
class cRndSelect
{
public:
    explicit cRndSelect(int channel) : m_Channel(channel) {}

    void Reset() { *this = cRndSelect(m_Channel); }

    /// True if this candidate takes the place of the choice so far. Makes exactly one draw.
    bool Offer(int weight = 1)
    {
        ++m_Count;
        m_WeightSum = static_cast<int32_t>(int64_t{m_WeightSum} + weight);
        return Random(m_Channel, 1, m_WeightSum) <= weight;
    }

    /// Takes up a choice where a saved game left it.
    void Restore(int count, int weightSum)
    {
        m_Count = count;
        m_WeightSum = weightSum;
    }

    int GetCount() const { return m_Count; }
    int GetWeightSum() const { return m_WeightSum; }

private:
    int m_Channel;
    int m_Count = 0;
    int m_WeightSum = 0;
};
