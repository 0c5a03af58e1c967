#pragma once

#include "game/EntityAssistantClasses/ModifierSnapshot.h"

#include <cstdint>
#include <memory>

class cByteReader;
class cByteWriter;

/// A planet's modifiers: one entry per modifier type with a base value, which the ticks write for the types they
/// scale, and three columns of sources: the planet itself, its owner empire and the owner's heroes. A modifier's
/// value is the sum of the three columns.
///
/// A column is a copy that others may share: the planets of an empire hold its one snapshot of its table, planets
/// without buildings or project that of their invention, and planets that no hero leads one column of zeros. So the
/// rebuild of a planet whose modifiers stand still compares a few pointers, and a world of many planets keeps few
/// columns in the caches.
class cPlanetModifierTable
{
public:
    using tShared = std::shared_ptr<const tModifierColumn>;

    /// One entry, as it is saved and shown.
    struct cEntry
    {
        float m_Base = 0;
        float m_Local = 0;
        float m_Empire = 0;
        float m_Hero = 0;

        float GetValue() const { return m_Local + m_Empire + m_Hero; }
    };

    /// A new column as a rebuild hands it in: a shared copy, or values of the planet's own, which the table copies
    /// only when they differ from what it holds. Neither stands for zeros. Both are borrowed for the call; the table
    /// takes its own hold on a shared copy only when it was not holding that one already.
    struct cColumn
    {
        const tShared* m_Shared = nullptr;
        const tModifierColumn* m_Values = nullptr;
    };

    cPlanetModifierTable();

    /// The type must be valid.
    float GetValue(int type) const { return (*m_LocalValues)[type] + (*m_EmpireValues)[type] + (*m_HeroValues)[type]; }
    cEntry GetEntry(int type) const
    {
        return {m_Base[type], (*m_LocalValues)[type], (*m_EmpireValues)[type], (*m_HeroValues)[type]};
    }

    float& Base(int type) { return m_Base[type]; }
    const float& GetBase(int type) const { return m_Base[type]; }

    /// Takes the new columns. True when the value of at least one type differs from what it was, compared as
    /// numbers: columns that shift against each other without changing a sum do not count, though they are taken.
    bool ReplaceColumns(const cColumn& local, const cColumn& empire, const cColumn& hero)
    {
        // The same copies give the same sums, which differ from themselves only where they are no number.
        if (Holds(m_LocalValues, local) && Holds(m_EmpireValues, empire) && Holds(m_HeroValues, hero))
            return m_HasNaN;
        return TakeNewColumns(local, empire, hero);
    }

    /// Entry by entry, the four words of each.
    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader);

private:
    /// The column that the table holds, when the one handed in is that same copy or has its bits.
    static bool Holds(const tModifierColumn* held, const cColumn& column)
    {
        if (column.m_Shared)
            return column.m_Shared->get() == held;
        if (!column.m_Values)
            return held == cModifierSnapshot::Zeros().get();
        return HasBitsOf(held, *column.m_Values);
    }
    static bool HasBitsOf(const tModifierColumn* held, const tModifierColumn& values);
    bool TakeNewColumns(const cColumn& local, const cColumn& empire, const cColumn& hero);
    void Take(tShared local, tShared empire, tShared hero);
    void FindNaN();

    // What the ticks read comes first: the columns, through plain pointers, and the bases, of which they write only
    // those of the first few types. The shared pointers that keep the columns alive follow the bases.
    const tModifierColumn* m_LocalValues = nullptr; ///< What m_Local holds; never null after construction.
    const tModifierColumn* m_EmpireValues = nullptr;
    const tModifierColumn* m_HeroValues = nullptr;
    bool m_HasNaN = false; ///< A value that is no number, which never equals itself.
    tModifierColumn m_Base{};
    tShared m_Local;
    tShared m_Empire;
    tShared m_Hero;
};
