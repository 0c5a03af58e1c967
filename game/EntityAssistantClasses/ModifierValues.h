#pragma once

#include "game/EntityAssistantClasses/ModifierSnapshot.h"

#include <cstddef>
#include <vector>

/// A modifier table that many readers hold a copy of, as the planets of an empire hold their owner's. It reads and
/// writes like the list of floats it keeps, and it notes every write, so that while nothing has been written a reader
/// gets the shared copy without comparing the values again.
///
/// No reference to a value ever leaves the table: the index hands out an entry that reads the value and notes a
/// write when one happens, however long the entry is kept. The table cannot be copied or moved, so its values never
/// change behind the note either.
class cModifierValues
{
public:
    /// One value of the table, as its non-const index hands it out.
    class cEntry
    {
    public:
        cEntry(const cEntry&) = default;

        operator float() const { return m_Table.m_Values[m_Index]; }

        cEntry& operator=(float value)
        {
            m_Table.Write(m_Index) = value;
            return *this;
        }
        /// Takes the other entry's value; an entry always stands for the value it was handed out for.
        cEntry& operator=(const cEntry& other) { return *this = static_cast<float>(other); }
        cEntry& operator+=(float value)
        {
            m_Table.Write(m_Index) += value;
            return *this;
        }
        cEntry& operator-=(float value)
        {
            m_Table.Write(m_Index) -= value;
            return *this;
        }

    private:
        friend class cModifierValues;
        cEntry(cModifierValues& table, size_t index) : m_Table(table), m_Index(index) {}

        cModifierValues& m_Table;
        size_t m_Index;
    };

    cModifierValues(size_t count, float value) : m_Values(count, value) {}
    cModifierValues(const cModifierValues&) = delete;
    cModifierValues& operator=(const cModifierValues&) = delete;

    size_t size() const { return m_Values.size(); }
    bool empty() const { return m_Values.empty(); }
    const float& operator[](size_t index) const { return m_Values[index]; }
    cEntry operator[](size_t index) { return {*this, index}; }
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
    float& Write(size_t index)
    {
        m_Written = true;
        return m_Values[index];
    }

    std::vector<float> m_Values;
    cModifierSnapshot m_Snapshot;
    bool m_Written = true; ///< Since the snapshot was last brought up to date.
};
