#include "game/GameLogic/ScriptCommands/ScriptOwnership.h"

#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptUnitOrders.h"

namespace
{
/// The record guards where the group stands, in mode 1, and does not scout.
void GuardHere(cGroup& group)
{
    if (cAIGroup* ai = group.GetAI())
    {
        ai->SetMode(1);
        ai->m_GuardedPos = group.GetPosition();
        ai->m_Scout = false;
    }
}

void HandOverByFunction(cGroup& group, cEmpire& empire)
{
    group.SetOwner(&empire);
    group.m_New4AI = true;
    if (cAIGroup* ai = group.GetAI())
        LeaveComputerFleet(*ai);
    GuardHere(group);
}

void HandOverByStatement(cGroup& group, cEmpire& empire)
{
    cAIGroup* ai = group.GetAI();
    if (group.GetOwner() == &empire && ai && ai->m_Fleet)
        return;
    if (ai)
    {
        ai->SetMode(1);
        ai->m_GuardedPos = group.GetPosition();
    }
    group.SetOwner(&empire);
    group.m_New4AI = true;
    if (ai)
    {
        ai->m_Scout = false;
        ai->m_InStoryAIMode = false;
    }
}
} // namespace

void OwnershipActions::SetEntityOwner(eScriptForm form, const CString& identifier, const CString& empireName)
{
    cEmpire* empire = FindNamed<cEmpire>(empireName);
    if (!empire)
        return;
    if (cGroup* group = FindNamed<cGroup>(identifier))
    {
        if (form == eScriptForm::Function)
            HandOverByFunction(*group, *empire);
        else
            HandOverByStatement(*group, *empire);
    }
    else if (cEntity* other = FindNamedIn<cHero, cPlanet, cSpaceEntity>(identifier))
        static_cast<cOwnedEntity*>(other)->SetOwner(empire);
}

void OwnershipActions::SetPlanetOwner(eScriptForm, const CString& identifier, const CString& empireName)
{
    cEmpire* empire = FindNamed<cEmpire>(empireName);
    cPlanet* planet = empire ? FindNamed<cPlanet>(identifier) : nullptr;
    if (planet)
        planet->SetOwner(empire);
}
