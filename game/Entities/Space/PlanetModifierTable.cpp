#include "game/Entities/Space/PlanetModifierTable.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

#include <cmath>
#include <cstring>

namespace
{
using tShared = cPlanetModifierTable::tShared;

/// The column to hold from now on: the shared one handed in, the one held when its own values have its bits, or a
/// copy of them.
tShared Resolve(const tShared& held, const cPlanetModifierTable::cColumn& column)
{
    if (column.m_Shared)
        return *column.m_Shared;
    if (!column.m_Values)
        return cModifierSnapshot::Zeros();
    if (std::memcmp(held->data(), column.m_Values->data(), sizeof(tModifierColumn)) == 0)
        return held;
    return std::make_shared<const tModifierColumn>(*column.m_Values);
}
} // namespace

cPlanetModifierTable::cPlanetModifierTable()
{
    Take(cModifierSnapshot::Zeros(), cModifierSnapshot::Zeros(), cModifierSnapshot::Zeros());
}

bool cPlanetModifierTable::HasBitsOf(const tModifierColumn* held, const tModifierColumn& values)
{
    return std::memcmp(held->data(), values.data(), sizeof(tModifierColumn)) == 0;
}

bool cPlanetModifierTable::TakeNewColumns(const cColumn& local, const cColumn& empire, const cColumn& hero)
{
    tShared newLocal = Resolve(m_Local, local);
    tShared newEmpire = Resolve(m_Empire, empire);
    tShared newHero = Resolve(m_Hero, hero);
    bool changed = false;
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        changed |= (*newLocal)[type] + (*newEmpire)[type] + (*newHero)[type] != GetValue(type);
    Take(std::move(newLocal), std::move(newEmpire), std::move(newHero));
    FindNaN();
    return changed;
}

void cPlanetModifierTable::Take(tShared local, tShared empire, tShared hero)
{
    m_Local = std::move(local);
    m_Empire = std::move(empire);
    m_Hero = std::move(hero);
    m_LocalValues = m_Local.get();
    m_EmpireValues = m_Empire.get();
    m_HeroValues = m_Hero.get();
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
    {
        const cEntry entry = GetEntry(type);
        for (float word : {entry.m_Base, entry.m_Local, entry.m_Empire, entry.m_Hero})
            writer.Write(word);
    }
}

void cPlanetModifierTable::Load(cByteReader& reader)
{
    tModifierColumn local = *m_Local;
    tModifierColumn empire = *m_Empire;
    tModifierColumn hero = *m_Hero;
    // Entries past the types this game knows are read and dropped.
    const uint32_t entries = reader.ReadCount(4 * sizeof(float));
    for (uint32_t i = 0; i < entries; ++i)
        for (tModifierColumn* column : {&m_Base, &local, &empire, &hero})
        {
            const float word = reader.Read<float>();
            if (i < MODIFIER_TYPE_COUNT)
                (*column)[i] = word;
        }
    Take(std::make_shared<const tModifierColumn>(local), std::make_shared<const tModifierColumn>(empire),
         std::make_shared<const tModifierColumn>(hero));
    FindNaN();
}
