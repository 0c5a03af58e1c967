#include "game/GameLogic/ScriptCommands/ScriptGroupTests.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIEntityHolder.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
constexpr int RELATION_WAR = 0;
constexpr int NO_SOLAR_SYSTEM = -1;

bool IsEmpireInBattle(const cEmpire& empire)
{
    const cAIManager& ai = cAIManager::Get();
    for (int i = 0; i < ai.GetEmpireGroupCount(empire); ++i)
        if (ai.GetEmpireGroup(empire, i)->IsInBattle())
            return true;
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == &empire && planet.IsAlive() && planet.IsInBattle())
            return true;
    return false;
}

/// A group of an empire at war with the owner, operational, within the radius; the nearer end of the list first.
const cGroup* FindEnemyNear(const cSpaceEntity& entity, float radius)
{
    const cEmpire* owner = entity.GetOwner();
    const cAIGroupHolder* groups = cAIManager::Get().GetSystemGroups(entity.GetSolarSystemID());
    if (!owner || !groups)
        return nullptr;
    const float radiusSq = radius * radius;
    const tVec3<float> position = entity.GetPosition();
    for (int i = groups->GetCount(); i-- > 0;)
    {
        const cGroup* group = groups->GetEntity(i);
        const cEmpire* other = group->GetOwner();
        if (!other || other == owner || (group->GetPosition() - position).LengthSq() > radiusSq)
            continue;
        if (owner->GetRelation(*other) == RELATION_WAR && group->IsActiveForScript())
            return group;
    }
    return nullptr;
}

bool IsDetectedAt(const cSpaceEntity& entity, int solarSystemID, const CString& empire, const tVec3<float>& position,
                  float radius)
{
    if (entity.GetSolarSystemID() != solarSystemID || !entity.GetOwner() ||
        entity.GetOwner()->GetStringID() != empire || (position - entity.GetPosition()).Length() > radius)
        return false;
    const auto* group = KindCast<cGroup>(&entity);
    return !group || group->IsActiveForScript();
}
} // namespace

bool GroupAnswers::IsDeployed(const CString& name)
{
    const cGroup* group = FindNamed<cGroup>(name);
    return group && group->m_Deployed;
}

bool GroupAnswers::IsSelected(const CString& name)
{
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name);
    return entity && GameUI().IsInStarmapSelection(*entity);
}

bool GroupAnswers::IsSigned(const CString& name)
{
    const cGroup* group = FindNamed<cGroup>(name);
    return group && group->m_Signed;
}

bool GroupAnswers::IsSignedAll(const CString& name)
{
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name);
    return entity && entity->m_Signed;
}

bool GroupAnswers::IsUnderProduction(const CString& name)
{
    const cGroup* group = FindNamed<cGroup>(name);
    return group && group->m_ProductionTarget;
}

bool GroupAnswers::IsInBattle(const CString& name)
{
    if (const cGroup* group = FindNamed<cGroup>(name))
        return group->IsInBattle();
    if (const cPlanet* planet = FindNamed<cPlanet>(name))
        return planet->IsInBattle();
    if (const cEmpire* empire = FindNamed<cEmpire>(name))
        return IsEmpireInBattle(*empire);
    LogEntityNotFound(name, "Script\\ScriptIsInBattle");
    return false;
}

bool GroupAnswers::IsTravelling(const CString& name)
{
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (node.IsArriving(name))
            return true;
    return false;
}

bool GroupAnswers::IsTravellingIn(const CString& name, const CString& nodeName)
{
    const cJumpNode* node = FindNamed<cJumpNode>(nodeName);
    return node && node->IsArriving(name);
}

bool GroupAnswers::IsEnemyDetectedIn(const CString& name, float radius)
{
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name);
    if (!entity)
    {
        LogEntityNotFound(name, "Script\\ScriptIsEnemyDetectedIn");
        return false;
    }
    const cGroup* enemy = FindEnemyNear(*entity, radius);
    if (!enemy)
        return false;
    ScriptRunLog.Write("IsEnemyDetectedIn: talalt: %s", enemy->GetStringID());
    return true;
}

bool GroupAnswers::IsEntityDetectedIn(const tVec3<float>& position, float radius, const CString& empireName,
                                      const CString& systemName)
{
    int solarSystemID = NO_SOLAR_SYSTEM;
    if (const cSolarSystem* system = FindNamed<cSolarSystem>(systemName))
        solarSystemID = system->GetSolarSystemID();
    else
        LogEntityNotFound(systemName, "Script\\ScriptIsEntityDetectedIn");
    const CString empire = StringToLower(empireName.Str());
    for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        if (IsDetectedAt(entity, solarSystemID, empire, position, radius))
            return true;
    return false;
}
