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

const cGroup* FindGroup(std::span<const cScriptValue> arguments)
{
    return FindNamed<cGroup>(arguments[0].GetString());
}

const cSpaceEntity* FindSpaceEntity(std::span<const cScriptValue> arguments)
{
    return FindNamed<cSpaceEntity>(arguments[0].GetString());
}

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

bool cScriptIsDeployed::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cGroup* group = FindGroup(arguments);
    result = group && group->m_Deployed;
    return true;
}

bool cScriptIsSelected::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cSpaceEntity* entity = FindSpaceEntity(arguments);
    result = entity && GameUI().IsInStarmapSelection(*entity);
    return true;
}

bool cScriptIsSigned::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cGroup* group = FindGroup(arguments);
    result = group && group->m_Signed;
    return true;
}

bool cScriptIsSignedAll::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cSpaceEntity* entity = FindSpaceEntity(arguments);
    result = entity && entity->m_Signed;
    return true;
}

bool cScriptIsUnderProduction::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cGroup* group = FindGroup(arguments);
    result = group && group->m_ProductionTarget;
    return true;
}

bool cScriptIsInBattle::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const CString& name = arguments[0].GetString();
    bool inBattle = false;
    if (const cGroup* group = FindNamed<cGroup>(name))
        inBattle = group->IsInBattle();
    else if (const cPlanet* planet = FindNamed<cPlanet>(name))
        inBattle = planet->IsInBattle();
    else if (const cEmpire* empire = FindNamed<cEmpire>(name))
        inBattle = IsEmpireInBattle(*empire);
    else
        LogEntityNotFound(name, "Script\\ScriptIsInBattle");
    result = inBattle;
    return true;
}

bool cScriptIsTravelling::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    bool travelling = false;
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (node.IsArriving(arguments[0].GetString()))
        {
            travelling = true;
            break;
        }
    result = travelling;
    return true;
}

bool cScriptIsTravellingIn::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cJumpNode* node = FindNamed<cJumpNode>(arguments[1].GetString());
    result = node && node->IsArriving(arguments[0].GetString());
    return true;
}

bool cScriptIsEnemyDetectedIn::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = false;
    const CString& name = arguments[0].GetString();
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name);
    if (!entity)
    {
        LogEntityNotFound(name, "Script\\ScriptIsEnemyDetectedIn");
        return true;
    }
    if (const cGroup* enemy = FindEnemyNear(*entity, arguments[1].GetNumber()))
    {
        ScriptRunLog.Write("IsEnemyDetectedIn: talalt: %s", enemy->GetStringID());
        result = true;
    }
    return true;
}

bool cScriptIsEntityDetectedIn::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const CString& systemName = arguments[3].GetString();
    int solarSystemID = NO_SOLAR_SYSTEM;
    if (const cSolarSystem* system = FindNamed<cSolarSystem>(systemName))
        solarSystemID = system->GetSolarSystemID();
    else
        LogEntityNotFound(systemName, "Script\\ScriptIsEntityDetectedIn");
    const CString empire = StringToLower(arguments[2].GetString().Str());
    bool detected = false;
    for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        if (IsDetectedAt(entity, solarSystemID, empire, arguments[0].GetVector(), arguments[1].GetNumber()))
        {
            detected = true;
            break;
        }
    result = detected;
    return true;
}
