#include "game/Entities/Special/Drone.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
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
    // A carrier is saved without its controller; it makes a fresh one, which the drone joins again.
    if (const auto* carrier = FindProductByID<cSpaceEntity>(m_LoadedCarrierID))
        SetController(carrier->GetDroneController());
    m_LoadedCarrierID = NO_ENTITY_ID;
    GameTimerServer().Add(MakeCallback<&cDrone::Refresh>(this), CHANNEL_GAME_1HZ);
}

void cDrone::StartScenario()
{
    cMobileEntity::StartScenario();
    GameTimerServer().Add(MakeCallback<&cDrone::Refresh>(this), CHANNEL_GAME_1HZ);
}

void cDrone::SetOwner(cEmpire* owner)
{
    cMobileEntity::SetOwner(owner);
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
    if (m_Controller)
        m_Controller->AddDrone(this);
}

uint32_t cDrone::Refresh()
{
    return 0;
}
