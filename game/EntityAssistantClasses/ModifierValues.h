#pragma once

#include "game/EntityAssistantClasses/ModifierSnapshot.h"

#include <cstddef>
#include <vector>

/// A modifier table that many readers hold a copy of, as the planets of an empire hold their owner's. It reads and
/// writes like the list of floats it keeps, and it notes every access that may write, so that while nothing has
/// been written a reader gets the shared copy without comparing the values again. A reference that a write hands
/// out serves that one statement.
class cModifierValues
{
public:
    cModifierValues(size_t count, float value) : m_Values(count, value) {}

    size_t size() const { return m_Values.size(); }
    bool empty() const { return m_Values.empty(); }
    const float& operator[](size_t index) const { return m_Values[index]; }
    float& operator[](size_t index)
    {
        m_Written = true;
        return m_Values[index];
    }
    std::vector<float>::const_iterator begin() const { return m_Values.begin(); }
    std::vector<float>::const_iterator end() const { return m_Values.end(); }

    void assign(size_t count, float value)
    {
        m_Written = true;
        m_Values.assign(count, value);
    }
    void resize(size_t count, float value)
    {
        m_Written = true;
        m_Values.resize(count, value);
    }

    const std::vector<float>& GetValues() const { return m_Values; }
    operator const std::vector<float>&() const { return m_Values; }

    /// The shared copy of the values: the one handed out before while they kept its bits, else a new one.
    const std::shared_ptr<const tModifierColumn>& GetSnapshot()
    {
        if (!m_Written)
            return m_Snapshot.GetCopy();
        m_Written = false;
        return m_Snapshot.Of(m_Values);
    }

private:
    std::vector<float> m_Values;
    cModifierSnapshot m_Snapshot;
    bool m_Written = true; ///< Since the snapshot was last brought up to date.
};
