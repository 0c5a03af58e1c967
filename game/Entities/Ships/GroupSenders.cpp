#include "COMMON/Factory/Products.h"
#include "COMMON/Network/MPApi.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"

// Every sender hands its message to every machine, which carry it out in the same network frame.

namespace
{
template <class Message, class... Fields> void SendToAll(Fields&&... fields)
{
    cMPApi::Get().Send(MakeRef<Message>(std::forward<Fields>(fields)...));
}
} // namespace

void cGroup::SendDestruct()
{
    SendToAll<cGroupDestructMessage>(this, false);
}

void cGroup::SendDetonate()
{
    SendToAll<cGroupDestructMessage>(this, true);
}

void cGroup::SendSelfDeployHere()
{
    SendToAll<cGroupSelfDeployHereMessage>(this, true);
}

void cGroup::SendUndeploy()
{
    SendToAll<cGroupSelfDeployHereMessage>(this, false);
}

void cGroup::SendStopJumpNodeInhibitation()
{
    SendToAll<cGroupStopJumpNodeInhibitationMessage>(this);
}

void cGroup::SendSetFormation(const cFormation* formation)
{
    SendToAll<cGroupSetFormationMessage>(this, formation ? formation->m_Key : CString());
}

void cGroup::SendSetAttackTargetType(int type)
{
    SendToAll<cGroupSetAttackTargetTypeMessage>(this, type);
}

void cGroup::SendDeployMineHere()
{
    SendToAll<cGroupDeployMineHereMessage>(this);
}

void cGroup::SendDestroyMines()
{
    SendToAll<cGroupDestroyMinesMessage>(this);
}

void cGroup::SendSetMaxSpeed(float speed)
{
    SendToAll<cSetMaxSpeed>(this, speed);
}

void cGroup::SendDiplomatMission(int mission)
{
    if (cShip* first = GetFirstShip())
        SendToAll<cDiplomatSetMission>(first, mission);
}

void cGroup::SendDiplomatEnableJump()
{
    if (const auto* diplomat = KindCast<cDiplomat>(GetFirstShip()))
        SendToAll<cDiplomatEnableJump>(diplomat, !diplomat->m_EnableJump);
}

void cGroup::CancelProduction()
{
    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        cProduction* production = planet.IsAlive() ? planet.GetProduction() : nullptr;
        if (!production)
            continue;
        for (int i = 0; i < production->GetItemCount(); ++i)
            if (production->GetItem(i)->m_TargetGroup == this)
            {
                SendToAll<cDeleteProductionMessage>(&planet, i);
                return;
            }
    }
}
