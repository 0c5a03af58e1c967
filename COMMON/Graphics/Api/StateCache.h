#pragma once

#include "COMMON/Graphics/Api/States.h"

/// The values last sent for a number of states.
template <size_t COUNT> class tStateCache
{
public:
    /// Whether the value has to be sent.
    bool Update(size_t state, uint32_t value) { return std::exchange(m_Entries.at(state).m_Value, value) != value; }

    /// The same, but always true the first time after an invalidation.
    bool UpdateTracked(size_t state, uint32_t value)
    {
        const bool changed = Update(state, value);
        return !std::exchange(m_Entries[state].m_Tracked, true) || changed;
    }

    void Invalidate() { m_Entries.fill({}); }

    /// Calls `send(state, value)` for every known value, then invalidates.
    void Flush(auto send)
    {
        for (uint32_t state = 0; state < COUNT; ++state)
            if (const cEntry& entry = m_Entries[state]; entry.m_Tracked || entry.m_Value != cGfxApi::UNKNOWN_STATE)
                send(state, entry.m_Value);
        Invalidate();
    }

private:
    struct cEntry
    {
        uint32_t m_Value = cGfxApi::UNKNOWN_STATE;
        bool m_Tracked = false;
    };

    std::array<cEntry, COUNT> m_Entries{};
};
