#include "game/Entities/Space/PlanetModifierTable.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

#include <cmath>
#include <cstring>

namespace
{
bool IsSame(const cPlanetModifierTable::tColumn& column, const float* values)
{
    return std::memcmp(column.data(), values, sizeof(column)) == 0;
}

const cPlanetModifierTable::tColumn NO_MODIFIERS{};
} // namespace

bool cPlanetModifierTable::ReplaceColumns(const tColumn& local, const float* empire, const tColumn& hero)
{
    if (!empire)
        empire = NO_MODIFIERS.data();
    // Equal bits give equal sums, which differ from themselves only where they are no number.
    if (IsSame(m_Local, local.data()) && IsSame(m_Empire, empire) && IsSame(m_Hero, hero.data()))
        return m_HasNaN;
    bool changed = false;
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        changed |= local[type] + empire[type] + hero[type] != GetValue(type);
    std::memcpy(m_Local.data(), local.data(), sizeof(tColumn));
    std::memcpy(m_Empire.data(), empire, sizeof(tColumn));
    std::memcpy(m_Hero.data(), hero.data(), sizeof(tColumn));
    FindNaN();
    return changed;
}

void cPlanetModifierTable::FindNaN()
{
    m_HasNaN = false;
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        m_HasNaN |= std::isnan(GetValue(type));
}

void cPlanetModifierTable::Save(cByteWriter& writer) const
{
    writer.Write<int32_t>(MODIFIER_TYPE_COUNT);
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        for (const tColumn* column : {&m_Base, &m_Local, &m_Empire, &m_Hero})
            writer.Write((*column)[type]);
}

void cPlanetModifierTable::Load(cByteReader& reader)
{
    // Entries past the types this game knows are read and dropped.
    const uint32_t entries = reader.ReadCount(4 * sizeof(float));
    for (uint32_t i = 0; i < entries; ++i)
        for (tColumn* column : {&m_Base, &m_Local, &m_Empire, &m_Hero})
        {
            const float word = reader.Read<float>();
            if (i < MODIFIER_TYPE_COUNT)
                (*column)[i] = word;
        }
    FindNaN();
}
