#include "game/GameLogic/WorldScriptHost.h"

#include "COMMON/Factory/ProductHolder.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"

namespace
{
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr int GROUP_CLASS_ID = 40;

int ClassOfKind(eSelectKind kind)
{
    switch (kind)
    {
    case eSelectKind::Squad:
        return GROUP_CLASS_ID;
    case eSelectKind::SpaceEntity:
        return 22;
    case eSelectKind::SolarSystem:
        return 15;
    case eSelectKind::Planet:
        return 34;
    case eSelectKind::JumpNode:
        return 33;
    case eSelectKind::Hero:
        return 20;
    case eSelectKind::Invention:
        return 21;
    case eSelectKind::Empire:
        return 11;
    }
    return 22;
}

/// Walks the live products of one class and its subclasses, reading each as it comes.
class cProductCursor : public cSelectCursor
{
public:
    explicit cProductCursor(int classID) : m_Iterator(cProductHolder::iterator::Begin(classID)) {}

    std::optional<cSelectCandidate> Next() override
    {
        for (cProduct* product = m_Iterator.Current(); product; product = m_Iterator.Current())
        {
            m_Iterator.Next();
            if (const cEntity* entity = KindCast<cEntity>(product))
                return Describe(*entity);
        }
        return std::nullopt;
    }

private:
    static cSelectCandidate Describe(const cEntity& entity)
    {
        cSelectCandidate candidate;
        candidate.m_StringID = entity.GetStringID();
        if (const cOwnedEntity* owned = KindCast<cOwnedEntity>(&entity); owned && owned->GetOwner())
            candidate.m_Owner = owned->GetOwner()->GetStringID();
        if (const cSpaceEntity* space = KindCast<cSpaceEntity>(&entity))
        {
            if (const cSolarSystem* system = WorldSolarSystemOf(*space))
                candidate.m_SolarSystem = system->GetStringID();
            candidate.m_Position = space->GetPosition();
            candidate.m_Size = space->GetRadius();
            candidate.m_Status = space->m_Status;
            candidate.m_Hidden = space->m_Hidden;
        }
        return candidate;
    }

    static const cSolarSystem* WorldSolarSystemOf(const cSpaceEntity& entity)
    {
        const cWorld* world = cWorld::GetIfExists();
        const int id = entity.GetSolarSystemID();
        if (!world || id < 0 || static_cast<size_t>(id) >= world->m_SolarSystems.size())
            return nullptr;
        return world->m_SolarSystems[static_cast<size_t>(id)];
    }

    cProductHolder::iterator m_Iterator;
};
} // namespace

cWorldScriptHost::cWorldScriptHost(cWorld& world) : cScriptHost(GameScriptCommands()), m_World(world) {}

CScript* cWorldScriptHost::MainScript()
{
    return m_World.GetMainScript();
}

bool cWorldScriptHost::GroupExists(const CString& name)
{
    for (auto walk = cProductHolder::NameIterator::Begin(GROUP_CLASS_ID, name); walk.Current(); walk.Next())
        if (const cEntity* group = KindCast<cEntity>(walk.Current()); group && group->IsAlive())
            return true;
    return false;
}

std::unique_ptr<cSelectCursor> cWorldScriptHost::Select(eSelectKind kind)
{
    return std::make_unique<cProductCursor>(ClassOfKind(kind));
}

bool cWorldScriptHost::IsKeyDown(uint8_t code)
{
    return GameUI().IsKeyDown(code);
}

void cWorldScriptHost::ShowSystemMessage(const CString& text)
{
    GameUI().AddSystemMessage(text, WHITE, {});
}
