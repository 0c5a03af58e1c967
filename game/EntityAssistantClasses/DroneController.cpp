#include "game/EntityAssistantClasses/DroneController.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Special/Drone.h"
#include "game/Entities/Special/Mine.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
/// The channel of the drones' random choices: their launch paths and the points they circle.
constexpr int DRONE_CHANNEL = 11;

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

/// Removes by moving the last element into the place.
template <class T> void RemoveSwapping(std::vector<T*>& list, const T* item)
{
    if (auto place = std::ranges::find(list, item); place != list.end())
    {
        *place = list.back();
        list.pop_back();
    }
}

tVec3<float> Normalised(const tVec3<float>& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? v / length : tVec3<float>{0, 0, 0};
}
} // namespace

void cBaseDroneController::ReadParameters(const cIASection& section)
{
    m_Drone = section.GetString("Drone");
    m_MaxDroneCount = section.GetInt("MaxDroneCount", DEFAULT_MAX_DRONE_COUNT);
    for (const cIASection& child : section.GetSections())
    {
        if (child.GetName() == "InDock")
            m_InDock.push_back(ReadDockPath(child));
        else if (child.GetName() == "OutDock")
            m_OutDock.push_back(ReadDockPath(child));
    }
}

// The command.

cDroneCommand::~cDroneCommand()
{
    for (cDrone* drone : m_Drones)
    {
        drone->m_Assigned = false;
        drone->m_Command = nullptr;
        drone->m_State = cDrone::STATE_IDLE;
    }
    SetTarget(nullptr);
}

void cDroneCommand::SetTarget(cSpaceEntity* target)
{
    if (m_Target)
    {
        cEventHolder& events = m_Target->GetEvents();
        for (const std::unique_ptr<cEvent>& event : events.GetEvents())
            if (event->m_ID == ENTITY_EVENT_DESTROYED &&
                event->Calls(this, cEventFunction::Of<&cDroneCommand::OnTargetDestroyed>()))
                event->m_Removed = true;
        events.Purge();
    }
    m_Target = target;
    if (m_Target)
        m_Target->GetEvents().Add(cEvent::Make<&cDroneCommand::OnTargetDestroyed>(ENTITY_EVENT_DESTROYED, this));
}

void cDroneCommand::OnTargetDestroyed()
{
    for (cDrone* drone : std::vector<cDrone*>(m_Drones))
        if (cDroneController* controller = drone->GetController())
            controller->SendDroneHome(drone);
    SetTarget(nullptr);
}

void cDroneCommand::RemoveDrone(cDrone* drone)
{
    RemoveSwapping(m_Drones, drone);
}

const cBaseDrone& cBaseDroneController::RequireDroneType(const CString& carrierFile) const
{
    if (m_Drone.IsEmpty())
        throw cFileException(carrierFile, "its DroneController names no Drone");
    try
    {
        return GetBaseByName<cBaseDrone>(m_Drone);
    }
    catch (const std::exception& error)
    {
        throw cFileException(carrierFile,
                             CStringFormat("its DroneController names as its Drone '%s', which is no drone or mine "
                                           "type: %s",
                                           m_Drone, error.what()));
    }
}

// The controller.

cDroneController::cDroneController(const cBaseDroneController& definition, cSpaceEntity& carrier)
    : m_Carrier(&carrier), m_Definition(&definition)
{
    // The faults of the section are the carrier type's, and are told when a carrier is made, not at its first launch.
    const CString carrierFile = carrier.GetBase() ? carrier.GetBase()->GetName() : CString("?");
    const auto fault = [&carrierFile](const CString& what) {
        return cException(CStringFormat("The DroneController section of '%s' %s", carrierFile, what));
    };
    definition.RequireDroneType(carrierFile);
    const cModel* model = carrier.GetModel();
    const auto findNode = [&](const cBaseDroneController::cDockPath& path) -> const c3dRoot* {
        if (!model || path.m_SubObjectName.IsEmpty())
            return model;
        const c3dRoot* node = model->FindNode(path.m_SubObjectName.View());
        if (!node)
            throw fault(
                CStringFormat("binds a dock path to the node '%s', which its model lacks", path.m_SubObjectName));
        return node;
    };
    for (const cBaseDroneController::cDockPath& path : definition.m_OutDock)
        m_OutDockNodes.push_back(findNode(path));
    for (const cBaseDroneController::cDockPath& path : definition.m_InDock)
        m_InDockNodes.push_back(findNode(path));
    AssignNewID();
}

cDroneController::~cDroneController()
{
    GameTimerServer().RemoveAll(this);
    m_Commands.clear();
    for (cDrone* drone : std::vector<cDrone*>(m_ActiveDrones))
        drone->SetController(nullptr);
    for (cDrone* drone : std::vector<cDrone*>(m_DockedDrones))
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

void cDroneController::Save(cByteWriter& writer) const
{
    cProduct::Save(writer);
    writer.Write<int32_t>(static_cast<int32_t>(m_Commands.size()));
    for (const std::unique_ptr<cDroneCommand>& command : m_Commands)
    {
        writer.Write<int32_t>(command->m_Target ? command->m_Target->GetID() : NO_ENTITY_ID);
        writer.Write<int32_t>(static_cast<int32_t>(command->m_Drones.size()));
        for (const cDrone* drone : command->m_Drones)
            writer.Write<int32_t>(drone ? drone->GetID() : NO_ENTITY_ID);
        writer.Write<int32_t>(command->m_Age);
        writer.Write(command->m_Position.x);
        writer.Write(command->m_Position.y);
        writer.Write(command->m_Position.z);
        writer.Write<int32_t>(command->m_Mode);
    }
}

void cDroneController::Load(cByteReader& reader)
{
    cProduct::Load(reader);
    m_Commands.clear();
    m_LoadedCommands.clear();
    constexpr size_t SMALLEST_COMMAND = 4 * sizeof(int32_t) + 3 * sizeof(float);
    const uint32_t count = reader.ReadCount(SMALLEST_COMMAND);
    for (uint32_t i = 0; i < count; ++i)
    {
        cLoadedCommand loaded;
        loaded.m_TargetID = reader.Read<int32_t>();
        loaded.m_DroneIDs = reader.ReadArray<int32_t>(reader.ReadCount(sizeof(int32_t)));
        auto command = std::make_unique<cDroneCommand>();
        command->m_Age = reader.Read<int32_t>();
        command->m_Position.x = reader.Read<float>();
        command->m_Position.y = reader.Read<float>();
        command->m_Position.z = reader.Read<float>();
        command->m_Mode = reader.Read<int32_t>();
        m_Commands.push_back(std::move(command));
        m_LoadedCommands.push_back(std::move(loaded));
    }
}

void cDroneController::Startup()
{
    cProduct::Startup();
    for (size_t i = 0; i < m_Commands.size() && i < m_LoadedCommands.size(); ++i)
    {
        cDroneCommand& command = *m_Commands[i];
        command.SetTarget(FindProductByID<cSpaceEntity>(m_LoadedCommands[i].m_TargetID));
        for (const int id : m_LoadedCommands[i].m_DroneIDs)
            if (auto* drone = FindProductByID<cDrone>(id))
            {
                command.m_Drones.push_back(drone);
                drone->m_Command = &command;
            }
    }
    m_LoadedCommands.clear();
    Start();
}

void cDroneController::Start()
{
    if (!GameTimerServer().IsRegistered(MakeCallback<&cDroneController::RareRefresh>(this)))
        GameTimerServer().Add(MakeCallback<&cDroneController::RareRefresh>(this), CHANNEL_GAME_2HZ);
}

tVec3<float> cDroneController::WorldPoint(const c3dRoot* node, const tVec3<float>& point) const
{
    return node ? node->GetWorldMatrix().TransformPoint(point) : m_Carrier->GetPosition() + point;
}

tVec3<float> cDroneController::RandomDirection() const
{
    float range = cGameParameters::Get().MineDeployRange;
    if (const auto* ship = KindCast<cShip>(m_Carrier))
        range = ship->Type().m_MineDeployRange;
    const int r = FloatToInt(range);
    const float x = static_cast<float>(Random(DRONE_CHANNEL, -r, r));
    const float y = static_cast<float>(Random(DRONE_CHANNEL, -r, r));
    const float z = static_cast<float>(Random(DRONE_CHANNEL, -r, r));
    return Normalised({x, y, z});
}

cDrone* cDroneController::LaunchDrone(int path)
{
    if (!m_Definition || m_Definition->m_OutDock.empty() || GetActiveDroneCount() >= m_Definition->m_MaxDroneCount)
        return nullptr;
    if (path < 0)
        path = Random(DRONE_CHANNEL, 0, static_cast<int>(m_OutDockNodes.size()) - 1);
    // A drone whose model cannot be read is not launched: play goes on without it.
    tProductPtr<> product = cFactory::Get().CreateProductInPlay(m_Definition->m_Drone);
    auto* drone = KindCast<cDrone>(product.get());
    if (!drone)
        return nullptr;
    product.release();
    drone->FinishCreation();
    drone->SetSolarSystem(m_Carrier->GetSolarSystemID());
    drone->StartScenario();
    const cBaseDroneController::cDockPath& dock = m_Definition->m_OutDock[path];
    const tVec3<float> start = WorldPoint(m_OutDockNodes[path], dock.m_StartPos);
    const tVec3<float> end = WorldPoint(m_OutDockNodes[path], dock.m_EndPos);
    drone->SetPosition(start);
    drone->SetTargetPosition(end);
    drone->m_State = cDrone::STATE_LAUNCHING;
    drone->SetController(this);
    drone->SetRotation(RotateToAxis(end - start, 0, {1, 0, 0}));
    drone->SetOwner(m_Carrier->GetOwner());
    cSpecialActs::Count(KindCast<cMine>(drone) ? cSpecialActs::MINE_LAID : cSpecialActs::DRONE_LAUNCH);
    return drone;
}

void cDroneController::AddDrone(cDrone* drone)
{
    drone->GetEvents().Add(cEvent::Make<&cDroneController::MovementFinished>(ENTITY_EVENT_MOVE_ENDED, this, drone));
    m_ActiveDrones.push_back(drone);
}

void cDroneController::UnsubscribeFrom(cDrone& drone) const
{
    for (const std::unique_ptr<cEvent>& event : drone.GetEvents().GetEvents())
        if (event->m_ID == ENTITY_EVENT_MOVE_ENDED && event->m_CallBack && event->m_CallBack->m_Target == this)
            event->m_Removed = true;
    drone.GetEvents().Purge();
}

void cDroneController::RemoveDrone(cDrone* drone)
{
    UnsubscribeFrom(*drone);
    RemoveSwapping(m_ActiveDrones, drone);
    RemoveSwapping(m_DockedDrones, drone);
    for (const std::unique_ptr<cDroneCommand>& command : m_Commands)
        command->RemoveDrone(drone);
}

void cDroneController::MovementFinished(cDrone* drone)
{
    if (!drone)
        return;
    cDroneCommand* command = drone->m_Command;
    const tVec3<float> direction = RandomDirection();
    if (drone->m_State == cDrone::STATE_WORKING && command && command->m_Mode != cDroneCommand::MODE_POSITION)
    {
        if (command->m_Target)
            drone->SetTargetPosition(command->m_Target->GetPosition() + direction * command->m_Target->GetRadius());
        return;
    }
    if (drone->m_State != cDrone::STATE_LAUNCHING && drone->m_State != cDrone::STATE_IDLE)
        return;
    if (!drone->m_Assigned || !command)
    {
        drone->SetTargetPosition(m_Carrier->GetPosition() + direction * m_Carrier->GetRadius());
        drone->m_State = cDrone::STATE_IDLE;
        return;
    }
    if (command->m_Mode == cDroneCommand::MODE_POSITION)
    {
        if (drone->m_State == cDrone::STATE_LAUNCHING)
            if (const auto* node = KindCast<cJumpNode>(drone->m_TargetJumpNode))
            {
                // A mine beyond a jump node goes through it at once.
                drone->SetSolarSystem(node->GetSolarSystemID());
                drone->SetPosition(node->GetPosition());
            }
        drone->SetTargetPosition(command->m_Position);
        drone->m_State = cDrone::STATE_WORKING;
        return;
    }
    if (cSpaceEntity* target = command->m_Target)
    {
        const tVec3<float> toTarget = Normalised(target->GetPosition() - drone->GetPosition());
        drone->SetTargetPosition(target->GetPosition() - toTarget * target->GetRadius());
        drone->m_State = cDrone::STATE_WORKING;
    }
}

void cDroneController::SendDroneHome(cDrone* drone)
{
    if (!m_Definition || m_Definition->m_InDock.empty() || drone->m_State == cDrone::STATE_RETURNING)
        return;
    UnsubscribeFrom(*drone);
    int nearest = 0;
    float nearestSq = 0;
    for (size_t i = 0; i < m_Definition->m_InDock.size(); ++i)
    {
        const float distanceSq =
            DistanceSq(WorldPoint(m_InDockNodes[i], m_Definition->m_InDock[i].m_StartPos), drone->GetPosition());
        if (i == 0 || distanceSq < nearestSq)
        {
            nearest = static_cast<int>(i);
            nearestSq = distanceSq;
        }
    }
    drone->SetTargetPosition(WorldPoint(m_InDockNodes[nearest], m_Definition->m_InDock[nearest].m_StartPos));
    drone->m_State = cDrone::STATE_RETURNING;
    drone->m_TargetDock = nearest;
    drone->GetEvents().Add(cEvent::Make<&cDroneController::OnHeadingToDockIn>(ENTITY_EVENT_MOVE_ENDED, this, drone));
}

void cDroneController::OnHeadingToDockIn(cDrone* drone)
{
    if (!drone || !m_Definition || drone->m_TargetDock < 0 ||
        drone->m_TargetDock >= static_cast<int>(m_Definition->m_InDock.size()))
        return;
    const int dock = drone->m_TargetDock;
    drone->SetTargetPosition(WorldPoint(m_InDockNodes[dock], m_Definition->m_InDock[dock].m_EndPos));
    UnsubscribeFrom(*drone);
    drone->GetEvents().Add(cEvent::Make<&cDroneController::OnDocked>(ENTITY_EVENT_MOVE_ENDED, this, drone));
}

void cDroneController::OnDocked(cDrone* drone)
{
    if (!drone)
        return;
    // A docked drone waits to be taken in: a later arrival of it must not enter it twice.
    UnsubscribeFrom(*drone);
    RemoveSwapping(m_ActiveDrones, drone);
    if (std::ranges::find(m_DockedDrones, drone) == m_DockedDrones.end())
        m_DockedDrones.push_back(drone);
}

uint32_t cDroneController::RareRefresh()
{
    PROFILE_SCOPE("Entity", "DroneController_RareRefresh");
    // The list is emptied first, so that each drone goes once whatever its end does to the list.
    for (cDrone* drone : std::exchange(m_DockedDrones, {}))
        drone->DeleteSelf();
    for (size_t i = 0; i < m_Commands.size();)
    {
        cDroneCommand& command = *m_Commands[i];
        if (command.m_Age == cDroneCommand::AGE_RENEWED)
        {
            command.m_Age = cDroneCommand::AGE_STALE;
            ++i;
        }
        else if (command.m_Age == cDroneCommand::AGE_STALE)
        {
            m_Commands[i] = std::move(m_Commands.back());
            m_Commands.pop_back();
        }
        else
            ++i;
    }
    return 0;
}

cDrone* cDroneController::GetFreeDrone()
{
    for (cDrone* drone : m_ActiveDrones)
        if (drone->m_State == cDrone::STATE_IDLE && !drone->m_Assigned)
            return drone;
    return LaunchDrone(-1);
}

void cDroneController::AssignDronesToTarget(cSpaceEntity* target, int count)
{
    for (const std::unique_ptr<cDroneCommand>& command : m_Commands)
        if (command->m_Target == target && command->m_Mode == cDroneCommand::MODE_TARGET)
        {
            command->m_Age = cDroneCommand::AGE_RENEWED;
            return;
        }
    auto command = std::make_unique<cDroneCommand>();
    command->SetTarget(target);
    for (int i = 0; i < count; ++i)
        if (cDrone* drone = GetFreeDrone())
        {
            command->m_Drones.push_back(drone);
            drone->m_Assigned = true;
            drone->m_Command = command.get();
        }
    m_Commands.push_back(std::move(command));
}

void cDroneController::SendDroneToPosition(const tVec3<float>& position)
{
    cDrone* drone = GetFreeDrone();
    if (!drone)
        return;
    auto command = std::make_unique<cDroneCommand>();
    command->m_Position = position;
    command->m_Mode = cDroneCommand::MODE_POSITION;
    command->m_Age = cDroneCommand::AGE_FOREVER;
    command->m_Drones.push_back(drone);
    drone->m_Assigned = true;
    drone->m_Command = command.get();
    m_Commands.push_back(std::move(command));
}

void cDroneController::RecallAll()
{
    m_State = 1;
    for (cDrone* drone : std::vector<cDrone*>(m_ActiveDrones))
        SendDroneHome(drone);
}

void cDroneController::DestroyAll()
{
    m_TargetJumpNode = nullptr;
    m_Commands.clear();
    for (cDrone* drone : std::exchange(m_ActiveDrones, {}))
        drone->DeleteSelf();
    for (cDrone* drone : std::exchange(m_DockedDrones, {}))
        drone->DeleteSelf();
    m_State = 1;
}
