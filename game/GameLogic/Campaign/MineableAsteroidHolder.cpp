#include "game/GameLogic/Campaign/MineableAsteroidHolder.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Campaign/RecordBytes.h"

cGameDataHolder::cMineableAsteroidHolder::cMineableAsteroidHolder(const cMineableAsteroid& asteroid)
    : m_StringID(asteroid.GetStringID()), m_Capacity(asteroid.m_Capacity)
{
    ScriptRunLog.Write("Save MineableAsteroid Start");
    if (const cSolarSystem* system = asteroid.GetSolarSystem())
        m_SolarSystemStringID = system->GetStringID();
    ScriptRunLog.Write("ID %s", m_StringID);
    ScriptRunLog.Write("Capacity %f", static_cast<double>(m_Capacity));
    ScriptRunLog.Write("Save MineableAsteroid End");
}

cMineableAsteroid* cGameDataHolder::cMineableAsteroidHolder::Restore(const cSolarSystem* system) const
{
    if (!system || !StringEqualsNoCase(system->GetStringID(), m_SolarSystemStringID))
        return nullptr;
    cMineableAsteroid* match = nullptr;
    for (cMineableAsteroid& asteroid : AllProducts<cMineableAsteroid>())
        if (asteroid.IsAlive() && asteroid.GetSolarSystem() == system &&
            StringEqualsNoCase(asteroid.GetStringID(), m_StringID))
            match = &asteroid;
    if (match)
        match->m_Capacity = m_Capacity;
    return match;
}

void cGameDataHolder::cMineableAsteroidHolder::Save(cByteWriter& writer) const
{
    writer.WriteZString(m_StringID);
    writer.Write(m_Capacity);
    writer.WriteZString(m_SolarSystemStringID);
}

void cGameDataHolder::cMineableAsteroidHolder::Load(cByteReader& reader, int version)
{
    constexpr int SOLAR_SYSTEM_VERSION = 43;

    m_StringID = reader.ReadZString();
    m_Capacity = reader.Read<float>();
    m_SolarSystemStringID = version >= SOLAR_SYSTEM_VERSION ? reader.ReadZString() : CString();
}
