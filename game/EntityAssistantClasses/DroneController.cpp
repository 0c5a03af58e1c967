#include "game/EntityAssistantClasses/DroneController.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Special/Drone.h"

#include <algorithm>

namespace
{
cBaseDroneController::cDockPath ReadDockPath(const cIASection& section)
{
    cBaseDroneController::cDockPath path;
    if (const cIAItem* start = section.GetItem("StartPos"))
        path.m_StartPos = {start->GetFloat(0), start->GetFloat(1), start->GetFloat(2)};
    if (const cIAItem* end = section.GetItem("EndPos"))
        path.m_EndPos = {end->GetFloat(0), end->GetFloat(1), end->GetFloat(2)};
    path.m_SubObjectName = section.GetString("SubObjectName");
    return path;
}
} // namespace

void cBaseDroneController::ReadParameters(const cIASection& section)
{
    m_Drone = section.GetString("Drone");
    m_MaxDroneCount = section.GetInt("MaxDroneCount", DEFAULT_MAX_DRONE_COUNT);
    for (const cIASection& child : section.GetSections())
    {
        if (StringEqualsNoCase(child.GetName().Str(), "InDock"))
            m_InDock.push_back(ReadDockPath(child));
        else if (StringEqualsNoCase(child.GetName().Str(), "OutDock"))
            m_OutDock.push_back(ReadDockPath(child));
    }
}

cDroneController::cDroneController(const cBaseDroneController& definition, cSpaceEntity& carrier)
    : m_Carrier(&carrier), m_Definition(&definition)
{
}

cDroneController::~cDroneController()
{
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
    for (cDrone* drone : m_ActiveDrones)
        drone->SetController(nullptr);
    for (cDrone* drone : m_DockedDrones)
        drone->SetController(nullptr);
}

void cDroneController::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("State", &cDroneController::m_State);
    members.AddMember("DeployTimer", &cDroneController::m_DeployTimer);
    members.AddMember("ActiveDrones", &cDroneController::m_ActiveDrones);
    members.AddMember("DockedDrones", &cDroneController::m_DockedDrones);
    members.AddMember("TargetJumpNode", &cDroneController::m_TargetJumpNode);
    members.AddCallback<&cDroneController::OnHeadingToDockIn>("OnHeadingToDockIn");
    members.AddCallback<&cDroneController::OnDocked>("OnDocked");
    members.AddCallback<&cDroneController::MovementFinished>("&cDroneController::MovementFinished");
}

void cDroneController::Start()
{
    GameTimerServer().Add(MakeCallback<&cDroneController::RareRefresh>(this), CHANNEL_GAME_2HZ);
}

void cDroneController::AddDrone(cDrone* drone)
{
    if (std::ranges::find(m_ActiveDrones, drone) == m_ActiveDrones.end())
        m_ActiveDrones.push_back(drone);
}

void cDroneController::RemoveDrone(cDrone* drone)
{
    std::erase(m_ActiveDrones, drone);
    std::erase(m_DockedDrones, drone);
    for (const std::unique_ptr<cDroneCommand>& command : m_Commands)
        std::erase(command->m_Drones, drone);
}

void cDroneController::RecallAll()
{
    m_State = 1;
}

void cDroneController::DestroyAll()
{
    m_State = 1;
    m_TargetJumpNode = nullptr;
}

void cDroneController::AssignDronesToTarget(cSpaceEntity* /*target*/, int /*count*/) {}

void cDroneController::SendDroneToPosition(const tVec3<float>& /*position*/) {}

void cDroneController::MovementFinished(cDrone* /*drone*/) {}

void cDroneController::OnHeadingToDockIn(cDrone* /*drone*/) {}

void cDroneController::OnDocked(cDrone* /*drone*/) {}

uint32_t cDroneController::RareRefresh()
{
    return 0;
}
