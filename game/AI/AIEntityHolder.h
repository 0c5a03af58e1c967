#pragma once

#include "COMMON/Reflection/Events/EventHolder.h"
#include "COMMON/System/Root.h"
#include "game/AI/AIWeaponFlags.h"
#include "game/Entities/Core/Entity.h"

#include <map>
#include <memory>
#include <vector>

class cByteReader;
class cByteWriter;
class cGroup;
class cPlanet;
class cSpaceEntity;
class cSpaceObject;
class cStrategicEntity;
class cWreckage;

/// One listed entity of a keyed holder, with its cached weapon flags.
struct cAIEntityRecord
{
    cSpaceEntity* m_Entity = nullptr;
    cAIWeaponFlags m_Weapons;
    bool m_WeaponFlagsCached = false; ///< Set once the summary was taken while the entity had ships.
};

/// The entities of one kind in one solar system (or of one empire) that the computer player searches, in the order
/// in which they were listed, with an index by entity identifier. Each listed entity carries a subscription to its
/// destroyed event, through which it leaves the list by itself.
template <class T> class tAIKeyedHolder : public cRoot
{
public:
    tAIKeyedHolder() = default;
    ~tAIKeyedHolder() override;
    tAIKeyedHolder(const tAIKeyedHolder&) = delete;
    tAIKeyedHolder& operator=(const tAIKeyedHolder&) = delete;

    /// Lists the entity and takes its weapon summary; an entity already listed stays as it is.
    void Add(T& entity);
    /// Unlists the entity, keeping the order of the others, as a destroyed entity leaves the list and a group leaves
    /// its empire's list; nothing for an entity not listed. The walks from the last entry meet the rest in the order
    /// in which they were listed.
    void Remove(T& entity);
    bool Contains(const T& entity) const { return Find(entity) >= 0; }
    /// The position of the entity, or -1.
    int Find(const T& entity) const;

    int GetCount() const { return static_cast<int>(m_Entities.size()); }
    T* GetEntity(int position) const { return m_Entities[position]; }
    const std::vector<T*>& GetEntities() const { return m_Entities; }
    const cAIEntityRecord& GetRecord(int position) const { return *m_Records[position]; }

    /// Leave the entity's weapon summary in the manager's targeting record and return its HasWeapon. The cached
    /// forms restore the flags taken once the entity had ships; the fresh forms sum the weapons up again.
    bool GetWeaponInfo(int position);
    bool UpdateWeaponInfo(int position);
    /// The same by entity; false for one that is not listed.
    bool GetWeaponInfoOf(const T& entity);
    bool UpdateWeaponInfoOf(const T& entity);

    /// The destroyed event of a listed entity.
    void OnEntityDestroyed(cRoot* entity);

    /// The records in their order: count, then each entity's identifier, whether its summary is cached, and the
    /// summary's flags.
    void SaveRecords(cByteWriter& writer) const;
    /// Puts the listed entities that saved records name first, in the saved order and with the saved summaries; the
    /// others follow in their order, and records of entities that are not listed are passed over. Throws cException
    /// for damaged data, before anything changes.
    void RestoreRecords(cByteReader& reader);

private:
    void Unsubscribe(T& entity);
    void ReindexFrom(int position);

    std::vector<std::unique_ptr<cAIEntityRecord>> m_Records;
    std::vector<T*> m_Entities; ///< Position i belongs to record i.
    std::map<int, int> m_Index; ///< Entity identifier to position.
};

/// A plain list of entities of one solar system without duplicates, kept current through their destroyed events.
template <class T> class tAIPlainHolder : public cRoot
{
public:
    tAIPlainHolder() = default;
    ~tAIPlainHolder() override;
    tAIPlainHolder(const tAIPlainHolder&) = delete;
    tAIPlainHolder& operator=(const tAIPlainHolder&) = delete;

    void Add(T& entity);
    /// Keeps the order of the others; nothing for an entity that is not listed.
    void Remove(T& entity);
    const std::vector<T*>& GetEntities() const { return m_Entities; }

    void OnEntityDestroyed(cRoot* entity);

private:
    std::vector<T*> m_Entities;
    std::vector<int> m_IDs; ///< Of the entities, by which the destructor finds those still alive.
};

using cAIGroupHolder = tAIKeyedHolder<cGroup>;
using cAIPlanetHolder = tAIKeyedHolder<cPlanet>;
using cAISpaceObjectHolder = tAIPlainHolder<cSpaceObject>;
using cAIWreckageHolder = tAIPlainHolder<cWreckage>;
using cAIStrategicEntityHolder = tAIPlainHolder<cStrategicEntity>;

extern template class tAIKeyedHolder<cGroup>;
extern template class tAIKeyedHolder<cPlanet>;
extern template class tAIPlainHolder<cSpaceObject>;
extern template class tAIPlainHolder<cWreckage>;
extern template class tAIPlainHolder<cStrategicEntity>;
