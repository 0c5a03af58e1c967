#pragma once

#include <cstddef>
#include <span>
#include <vector>

/// A member's note of where it stands in a tRoster. It must not move while the member is listed.
struct cRosterSlot
{
    size_t m_Index = 0;
};

/// A list of borrowed objects, any of which leaves in constant time, the last one taking its place.
template <class T> class tRoster
{
public:
    void Add(T& member, cRosterSlot& slot)
    {
        slot.m_Index = m_Members.size();
        m_Members.push_back(&member);
        m_Slots.push_back(&slot);
    }

    void Remove(const cRosterSlot& slot)
    {
        const size_t index = slot.m_Index;
        m_Members[index] = m_Members.back();
        m_Slots[index] = m_Slots.back();
        m_Slots[index]->m_Index = index;
        m_Members.pop_back();
        m_Slots.pop_back();
    }

    std::span<T* const> GetMembers() const { return m_Members; }

private:
    std::vector<T*> m_Members;
    std::vector<cRosterSlot*> m_Slots;
};
