#include "game/AI/AIEntityHolder.h"

#include "game/AI/AIManager.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"

#include <algorithm>

namespace
{
/// Whether the entity listed under the identifier is still the live product of that identifier. A holder that ends
/// with the level may outlive what it lists.
bool IsStillLive(const cRoot* entity, int id)
{
    return FindProductByID<cProduct>(id) == entity;
}
} // namespace

template <class T> tAIKeyedHolder<T>::~tAIKeyedHolder()
{
    for (const auto& [id, position] : m_Index)
        if (IsStillLive(m_Entities[position], id))
            Unsubscribe(*m_Entities[position]);
}

template <class T> int tAIKeyedHolder<T>::Find(const T& entity) const
{
    const auto found = m_Index.find(entity.GetID());
    if (found != m_Index.end() && m_Entities[found->second] == &entity)
        return found->second;
    // An identifier may have changed while the entity was listed, as a load sets the saved one.
    const auto place = std::ranges::find(m_Entities, &entity);
    return place == m_Entities.end() ? -1 : static_cast<int>(place - m_Entities.begin());
}

template <class T> void tAIKeyedHolder<T>::Add(T& entity)
{
    if (Contains(entity))
        return;
    auto record = std::make_unique<cAIEntityRecord>();
    record->m_Entity = &entity;
    cAIManager::Get().AI_GetWeaponInfo(&entity, false);
    record->m_Weapons = cAIManager::Get().m_Weapons;
    entity.GetEvents().Add(
        cEvent::Make<&tAIKeyedHolder::OnEntityDestroyed>(ENTITY_EVENT_DESTROYED, this, static_cast<cRoot*>(&entity)));
    m_Records.push_back(std::move(record));
    m_Entities.push_back(&entity);
    m_Index[entity.GetID()] = GetCount() - 1;
}

template <class T> void tAIKeyedHolder<T>::Remove(T& entity)
{
    Unsubscribe(entity);
    const int position = Find(entity);
    if (position < 0)
        return;
    m_Records.erase(m_Records.begin() + position);
    m_Entities.erase(m_Entities.begin() + position);
    ReindexFrom(0);
}

template <class T> void tAIKeyedHolder<T>::OnEntityDestroyed(cRoot* argument)
{
    // The entity may be half destroyed already, so it is found by address, not asked for its kind.
    const auto place =
        std::ranges::find_if(m_Entities, [&](const T* e) { return static_cast<const cRoot*>(e) == argument; });
    if (place == m_Entities.end())
        return;
    T& entity = **place;
    Unsubscribe(entity);
    const auto position = place - m_Entities.begin();
    m_Records.erase(m_Records.begin() + position);
    m_Entities.erase(place);
    ReindexFrom(0);
}

template <class T> void tAIKeyedHolder<T>::Unsubscribe(T& entity)
{
    entity.GetEvents().template Remove<&tAIKeyedHolder::OnEntityDestroyed>(ENTITY_EVENT_DESTROYED, this);
}

template <class T> void tAIKeyedHolder<T>::ReindexFrom(int position)
{
    if (position == 0)
        m_Index.clear();
    for (int i = position; i < GetCount(); ++i)
        m_Index[m_Entities[i]->GetID()] = i;
}

template <class T> bool tAIKeyedHolder<T>::UpdateWeaponInfo(int position)
{
    cAIManager& manager = cAIManager::Get();
    manager.AI_GetWeaponInfo(m_Entities[position], false);
    m_Records[position]->m_Weapons = manager.m_Weapons;
    return manager.m_Weapons.m_HasWeapon;
}

template <class T> bool tAIKeyedHolder<T>::GetWeaponInfo(int position)
{
    cAIEntityRecord& record = *m_Records[position];
    if (record.m_WeaponFlagsCached)
    {
        cAIManager::Get().m_Weapons = record.m_Weapons;
        return record.m_Weapons.m_HasWeapon;
    }
    const bool armed = UpdateWeaponInfo(position);
    if constexpr (std::is_same_v<T, cGroup>)
        record.m_WeaponFlagsCached = m_Entities[position]->GetShipCount() != 0;
    return armed;
}

template <class T> bool tAIKeyedHolder<T>::GetWeaponInfoOf(const T& entity)
{
    const int position = Find(entity);
    return position >= 0 && GetWeaponInfo(position);
}

template <class T> bool tAIKeyedHolder<T>::UpdateWeaponInfoOf(const T& entity)
{
    const int position = Find(entity);
    return position >= 0 && UpdateWeaponInfo(position);
}

namespace
{
constexpr int WEAPON_FLAG_COUNT = 7;

uint8_t PackFlags(const cAIWeaponFlags& flags)
{
    const bool values[WEAPON_FLAG_COUNT] = {flags.m_IsCannon, flags.m_IsTurret,  flags.m_IsBlaster, flags.m_IsMissile,
                                            flags.m_CanKill,  flags.m_HasWeapon, flags.m_IsArmed};
    uint8_t packed = 0;
    for (int bit = 0; bit < WEAPON_FLAG_COUNT; ++bit)
        packed |= static_cast<uint8_t>(values[bit] ? 1u << bit : 0u);
    return packed;
}

cAIWeaponFlags UnpackFlags(uint8_t packed)
{
    cAIWeaponFlags flags;
    bool* values[WEAPON_FLAG_COUNT] = {&flags.m_IsCannon, &flags.m_IsTurret,  &flags.m_IsBlaster, &flags.m_IsMissile,
                                       &flags.m_CanKill,  &flags.m_HasWeapon, &flags.m_IsArmed};
    for (int bit = 0; bit < WEAPON_FLAG_COUNT; ++bit)
        *values[bit] = (packed >> bit & 1u) != 0;
    return flags;
}

/// Identifier, cached mark and flags.
constexpr size_t SAVED_RECORD_SIZE = sizeof(int32_t) + 2 * sizeof(uint8_t);
} // namespace

template <class T> void tAIKeyedHolder<T>::SaveRecords(cByteWriter& writer) const
{
    writer.Write<uint32_t>(static_cast<uint32_t>(m_Records.size()));
    for (size_t i = 0; i < m_Records.size(); ++i)
    {
        writer.Write<int32_t>(m_Entities[i]->GetID());
        writer.Write<uint8_t>(m_Records[i]->m_WeaponFlagsCached ? 1 : 0);
        writer.Write<uint8_t>(PackFlags(m_Records[i]->m_Weapons));
    }
}

template <class T> void tAIKeyedHolder<T>::RestoreRecords(cByteReader& reader)
{
    struct cSaved
    {
        int32_t m_ID;
        bool m_Cached;
        cAIWeaponFlags m_Weapons;
    };
    std::vector<cSaved> saved(reader.ReadCount(SAVED_RECORD_SIZE));
    for (cSaved& record : saved)
    {
        record.m_ID = reader.Read<int32_t>();
        record.m_Cached = reader.Read<uint8_t>() != 0;
        record.m_Weapons = UnpackFlags(reader.Read<uint8_t>());
    }

    std::vector<std::unique_ptr<cAIEntityRecord>> records;
    std::vector<T*> entities;
    for (const cSaved& record : saved)
    {
        const auto found = m_Index.find(record.m_ID);
        if (found == m_Index.end() || !m_Records[found->second])
            continue;
        std::unique_ptr<cAIEntityRecord>& taken = m_Records[found->second];
        taken->m_WeaponFlagsCached = record.m_Cached;
        taken->m_Weapons = record.m_Weapons;
        entities.push_back(m_Entities[found->second]);
        records.push_back(std::move(taken));
    }
    for (size_t i = 0; i < m_Records.size(); ++i)
        if (m_Records[i])
        {
            entities.push_back(m_Entities[i]);
            records.push_back(std::move(m_Records[i]));
        }
    m_Records = std::move(records);
    m_Entities = std::move(entities);
    ReindexFrom(0);
}

template <class T> tAIPlainHolder<T>::~tAIPlainHolder()
{
    for (size_t i = 0; i < m_Entities.size(); ++i)
        if (IsStillLive(m_Entities[i], m_IDs[i]))
            m_Entities[i]->GetEvents().template Remove<&tAIPlainHolder::OnEntityDestroyed>(ENTITY_EVENT_DESTROYED,
                                                                                           this);
}

template <class T> void tAIPlainHolder<T>::Add(T& entity)
{
    if (std::ranges::find(m_Entities, &entity) != m_Entities.end())
        return;
    entity.GetEvents().Add(
        cEvent::Make<&tAIPlainHolder::OnEntityDestroyed>(ENTITY_EVENT_DESTROYED, this, static_cast<cRoot*>(&entity)));
    m_Entities.push_back(&entity);
    m_IDs.push_back(entity.GetID());
}

template <class T> void tAIPlainHolder<T>::Remove(T& entity)
{
    OnEntityDestroyed(&entity);
}

template <class T> void tAIPlainHolder<T>::OnEntityDestroyed(cRoot* argument)
{
    const auto place =
        std::ranges::find_if(m_Entities, [&](const T* e) { return static_cast<const cRoot*>(e) == argument; });
    if (place == m_Entities.end())
        return;
    (*place)->GetEvents().template Remove<&tAIPlainHolder::OnEntityDestroyed>(ENTITY_EVENT_DESTROYED, this);
    m_IDs.erase(m_IDs.begin() + (place - m_Entities.begin()));
    m_Entities.erase(place);
}

template class tAIKeyedHolder<cGroup>;
template class tAIKeyedHolder<cPlanet>;
template class tAIPlainHolder<cSpaceObject>;
template class tAIPlainHolder<cWreckage>;
template class tAIPlainHolder<cStrategicEntity>;
