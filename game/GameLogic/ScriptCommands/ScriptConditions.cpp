#include "game/GameLogic/ScriptCommands/ScriptConditions.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIEntityHolder.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
/// A deployed military base no longer threatens anyone; any other fighter or coloniser keeps its empire alive.
bool KeepsEmpireAlive(const cGroup& group)
{
    return (group.m_Colonization || group.m_AttackCapable) && !(group.m_MilitaryBase && group.m_Deployed);
}

bool HasLivingPlanet(const cEmpire& empire)
{
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == &empire && planet.IsAlive())
            return true;
    return false;
}

/// At or below the percentage; nothing is no more than it.
bool IsWornDown(const cSpaceEntity* entity, float percent)
{
    return !entity || !(entity->GetHPPercent() > percent);
}
} // namespace

bool ConditionAnswers::AllDestroyed(const CString& identifier)
{
    const cEmpire* empire = FindLiveNamed<cEmpire>(identifier);
    if (!empire)
        return true;
    const cAIManager& ai = cAIManager::Get();
    for (int i = 0, count = ai.GetEmpireGroupCount(*empire); i < count; ++i)
        if (const cGroup* group = ai.GetEmpireGroup(*empire, i); group && KeepsEmpireAlive(*group))
            return false;
    return !HasLivingPlanet(*empire);
}

bool ConditionAnswers::AllUnitDestroyed(const CString& identifier)
{
    const cEmpire* empire = FindLiveNamed<cEmpire>(identifier);
    return !empire || cAIManager::Get().GetEmpireGroupCount(*empire) == 0;
}

bool ConditionAnswers::Damaged(const CString& identifier, float percent)
{
    const cSpaceEntity* entity = FindNamed<cGroup>(identifier);
    if (!entity)
        entity = FindNamed<cSpaceEntity>(identifier);
    return IsWornDown(entity, percent);
}

bool ConditionAnswers::Destroyed(const CString& identifier, float percent)
{
    return IsWornDown(FindNamed<cSpaceEntity>(identifier), percent);
}

bool ConditionAnswers::Detected(const CString& identifier, const CString& empireIdentifier)
{
    const cEmpire* empire = FindNamed<cEmpire>(empireIdentifier);
    const cSpaceEntity* entity = empire ? FindNamed<cSpaceEntity>(identifier) : nullptr;
    return entity && entity->IsVisibleTo(empire);
}

bool ConditionAnswers::AnyDetected(const CString& ownerIdentifier, const CString& empireIdentifier,
                                   const CString& systemIdentifier)
{
    const cSolarSystem* system = FindNamed<cSolarSystem>(systemIdentifier);
    if (!system)
        ScriptRunLog.Write("Entity Not Found: \"%s\" %s", systemIdentifier, "Script/ScriptAnyDetected");
    const cEmpire* empire = FindNamed<cEmpire>(empireIdentifier);
    if (!empire)
        ScriptRunLog.Write("Entity Not Found: \"%s\" %s", empireIdentifier, "Script/ScriptAnyDetected");
    const cAIGroupHolder* groups =
        system && empire ? cAIManager::Get().GetSystemGroups(system->m_SolarSystemID) : nullptr;
    const CString owner = StringToLower(ownerIdentifier);
    for (int i = groups ? groups->GetCount() - 1 : -1; i >= 0; --i)
    {
        const cGroup* group = groups->GetEntity(i);
        if (!group || !group->GetOwner() || group->GetOwner()->GetStringID() != owner)
            continue;
        if (group->IsVisibleTo(empire))
        {
            ScriptRunLog.Write("AnyDetected: talalt: %s", group->GetStringID());
            return true;
        }
    }
    ScriptRunLog.Write("AnyDetected: nem talalt");
    return false;
}
