#include "game/GameLogic/StoredGroupSets.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Ships/Group.h"

void cStoredGroupSets::Clear()
{
    for (cGroupSelection& set : m_Sets)
        set.Clear();
    m_ZoomedOut = false;
}

void cStoredGroupSets::Save(cByteWriter& writer) const
{
    writer.Write<uint32_t>(SET_COUNT);
    for (const cGroupSelection& set : m_Sets)
    {
        writer.Write<uint32_t>(static_cast<uint32_t>(set.m_Groups.GetCount()));
        for (const cGroup* group : set.m_Groups)
            writer.Write<int32_t>(group->GetID());
    }
    writer.Write<uint8_t>(m_ZoomedOut ? 1 : 0);
}

void cStoredGroupSets::Load(cByteReader& reader, int version)
{
    // Older files have no toggle, and leave the one in force.
    const bool zoomedOut = m_ZoomedOut;
    Clear();
    m_ZoomedOut = zoomedOut;
    const uint32_t count = reader.ReadCount(sizeof(uint32_t));
    for (uint32_t index = 0; index < count; ++index)
    {
        const uint32_t members = reader.ReadCount(sizeof(int32_t));
        for (uint32_t member = 0; member < members; ++member)
        {
            cGroup* group = FindProductByID<cGroup>(reader.Read<int32_t>());
            if (group && index < SET_COUNT)
                m_Sets[index].Add(group);
        }
    }
    if (version >= VERSION_WITH_TOGGLE)
        m_ZoomedOut = reader.Read<uint8_t>() != 0;
}

void cStoredGroupSets::Check(cByteReader& reader, int version)
{
    const uint32_t count = reader.ReadCount(sizeof(uint32_t));
    for (uint32_t index = 0; index < count; ++index)
        reader.Skip(reader.ReadCount(sizeof(int32_t)) * sizeof(int32_t));
    if (version >= VERSION_WITH_TOGGLE)
        reader.Read<uint8_t>();
}
