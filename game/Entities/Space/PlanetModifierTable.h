#pragma once

#include "game/EntityAssistantClasses/ModifierServer.h"

#include <array>
#include <cstdint>

class cByteReader;
class cByteWriter;

/// A planet's modifiers: one entry per modifier type with a base value, which the ticks write for the types they
/// scale, and three columns of sources: the planet itself, its owner empire and the owner's heroes. A modifier's
/// value is the sum of the three columns.
///
/// The table keeps each word in an array of its own, so that rebuilding the columns reads only the columns, and a
/// rebuild that brings the same columns compares them and writes nothing, so that the slow tick of a planet whose
/// modifiers stand still leaves its table clean in the caches.
class cPlanetModifierTable
{
public:
    using tColumn = std::array<float, MODIFIER_TYPE_COUNT>;

    /// One entry, as it is saved and shown.
    struct cEntry
    {
        float m_Base = 0;
        float m_Local = 0;
        float m_Empire = 0;
        float m_Hero = 0;

        float GetValue() const { return m_Local + m_Empire + m_Hero; }
    };

    /// The type must be valid.
    float GetValue(int type) const { return m_Local[type] + m_Empire[type] + m_Hero[type]; }
    cEntry GetEntry(int type) const { return {m_Base[type], m_Local[type], m_Empire[type], m_Hero[type]}; }

    float& Base(int type) { return m_Base[type]; }

    /// Takes new columns; the empire's may be null for none. True when the value of at least one type differs
    /// from what it was, compared as numbers: columns that shift against each other without changing a sum do not
    /// count, though they are taken.
    bool ReplaceColumns(const tColumn& local, const float* empire, const tColumn& hero);

    /// Entry by entry, the four words of each.
    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader);

private:
    void FindNaN();

    tColumn m_Base{};
    tColumn m_Local{};
    tColumn m_Empire{};
    tColumn m_Hero{};
    bool m_HasNaN = false; ///< A value that is no number, which never equals itself.
};
