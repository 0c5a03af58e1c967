#include "game/Entities/Special/Drone.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/EntityAssistantClasses/DroneController.h"

cDrone::~cDrone()
{
    SetController(nullptr);
}

void cDrone::RegisterMembers(cMemberTable& members) const
{
    cMobileEntity::RegisterMembers(members);
    members.AddMember("State", &cDrone::m_State);
    members.AddMember("Assigned", &cDrone::m_Assigned);
    members.AddMember("TargetDock", &cDrone::m_TargetDock);
    members.AddMember("TargetJumpNode", &cDrone::m_TargetJumpNode);
}

void cDrone::Save(cByteWriter& writer) const
{
    cMobileEntity::Save(writer);
    const cSpaceEntity* carrier = m_Controller ? m_Controller->GetCarrier() : nullptr;
    writer.Write<int32_t>(carrier ? carrier->GetID() : NO_ENTITY_ID);
}

void cDrone::Load(cByteReader& reader)
{
    cMobileEntity::Load(reader);
    m_LoadedCarrierID = reader.Read<int32_t>();
}

void cDrone::Startup()
{
    cMobileEntity::Startup();
    // The controller's own lists came back with its record; the drone only points at it again.
    if (const auto* carrier = FindProductByID<cSpaceEntity>(m_LoadedCarrierID))
        m_Controller = carrier->GetDroneController();
    m_LoadedCarrierID = NO_ENTITY_ID;
    GameTimerServer().Add(MakeCallback<&cDrone::Refresh>(this), CHANNEL_GAME_1HZ);
}

void cDrone::StartScenario()
{
    m_ScenarioStarted = true;
    cMobileEntity::StartScenario();
    ResetForceVisible();
    UpdateModel();
    GameTimerServer().Add(MakeCallback<&cDrone::Refresh>(this), CHANNEL_GAME_1HZ);
}

void cDrone::SetOwner(cEmpire* owner)
{
    cMobileEntity::SetOwner(owner);
    SetVisibleTo(owner, true);
}

void cDrone::Death()
{
    SetController(nullptr);
    cMobileEntity::Death();
}

float cDrone::GetMaxHP() const
{
    return GetBase()->m_MaxHP;
}

void cDrone::SetController(cDroneController* controller)
{
    if (controller == m_Controller)
        return;
    if (m_Controller)
        m_Controller->RemoveDrone(this);
    m_Controller = controller;
    if (!m_Controller)
        return;
    m_Controller->AddDrone(this);
    // A mine laid beyond a jump node passes into the node's far end.
    if (const auto* node = KindCast<cJumpNode>(m_Controller->m_TargetJumpNode))
        m_TargetJumpNode = node->GetOtherNode();
}

uint32_t cDrone::Refresh()
{
    if (!m_Controller)
        return TIMER_REMOVE_ALL | TIMER_DESTROY_TARGET;
    // A drone is seen by exactly the empires that see its carrier.
    const cSpaceEntity* carrier = m_Controller->GetCarrier();
    for (cEmpire* empire : WorldEmpires())
        SetVisibleTo(empire, carrier && carrier->IsVisibleTo(empire));
    return 0;
}
