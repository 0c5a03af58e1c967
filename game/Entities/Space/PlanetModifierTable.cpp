#include "game/Entities/Space/PlanetModifierTable.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

#include <cstring>

namespace
{
/// Copies only when a bit differs: a column that stands still stays clean.
void Take(cPlanetModifierTable::tColumn& column, const float* values)
{
    if (std::memcmp(column.data(), values, sizeof(column)) != 0)
        std::memcpy(column.data(), values, sizeof(column));
}

const cPlanetModifierTable::tColumn NO_MODIFIERS{};
} // namespace

bool cPlanetModifierTable::ReplaceColumns(const tColumn& local, const float* empire, const tColumn& hero)
{
    if (!empire)
        empire = NO_MODIFIERS.data();
    bool changed = false;
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        changed |= local[type] + empire[type] + hero[type] != GetValue(type);
    Take(m_Local, local.data());
    Take(m_Empire, empire);
    Take(m_Hero, hero.data());
    return changed;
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
}
