#include "game/Entities/Space/SolarSystem.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Frgba.h"
#include "COMMON/Math/StateChecksum.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Lights/SimulatedPointLight.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/GameLogic/GameUI.h"

#include <algorithm>

namespace
{
constexpr argb DEFAULT_AMBIENT{255, 100, 133, 160};
constexpr uint32_t SUN_LIGHT_GROUP = 1;
constexpr uint32_t PLANET_LIGHT_GROUP = 2;

// Colours given from 0 to 1 are scaled to bytes when every diffuse channel is below this.
constexpr float UNIT_COLOR_LIMIT = 4.0f;

constexpr float CAMERA_TARGET_SPEED = 60.0f;

// The free-space search leaves a place that an obstacle holds deeper than so many radii by the obstacle's rim, and not
// by shells that would grow with the obstacle; overlapping obstacles hand it on so many times at most.
constexpr float FREE_SPACE_ESCAPE_DEPTH = 8;
constexpr int FREE_SPACE_MAX_ESCAPES = 8;
// Ordinary placements find room in the second shell; beyond this many the search gives up on the lattice.
constexpr float FREE_SPACE_MAX_SHELLS = 32;

tVec4 ReadColor(const cIASection& section, std::string_view key)
{
    const cIAItem& item = section.RequireItem(key);
    return {item.GetFloat(0), item.GetFloat(1), item.GetFloat(2), 1.0f};
}

tVec3<float> ReadVector(const cIASection& section, std::string_view key)
{
    const cIAItem& item = section.RequireItem(key);
    return {item.GetFloat(0), item.GetFloat(1), item.GetFloat(2)};
}

// A light takes its colour through whole bytes, as the level gives it.
frgba LightColor(const tVec4& color)
{
    return frgba(argb(255, FloatToInt(color.x) & 0xFF, FloatToInt(color.y) & 0xFF, FloatToInt(color.z) & 0xFF));
}

void WriteVec4(cByteWriter& writer, const tVec4& v)
{
    writer.Write(v.x);
    writer.Write(v.y);
    writer.Write(v.z);
    writer.Write(v.w);
}

tVec4 ReadVec4(cByteReader& reader)
{
    tVec4 v;
    v.x = reader.Read<float>();
    v.y = reader.Read<float>();
    v.z = reader.Read<float>();
    v.w = reader.Read<float>();
    return v;
}
} // namespace

cSolarSystem::cSolarSystem()
{
    SizeEmpireArrays();
    SetVisibleRadarRange(true);
}

cSolarSystem::~cSolarSystem()
{
    GameTimerServer().RemoveAll(this);
    AnimTimerServer().RemoveAll(this);
    m_SunPointLight.reset();
    m_SunDirectionalLight.reset();
    m_PlanetSunLight.reset();
    m_Scene.reset();
}

void cSolarSystem::SizeEmpireArrays()
{
    const int empires = WorldEmpireCount();
    m_WhoCanSee_TimeArray.assign(empires, 0.0f);
    m_EmpirePlanetNumberArray.assign(empires, 0);
    m_EmpireCanSeeArray.assign(empires, 0);
    m_EmpireSeesEmpireTime.assign(empires, std::vector<float>(empires, 0.0f));
}

void cSolarSystem::RegisterMembers(cMemberTable& members) const
{
    cEntity::RegisterMembers(members);
    members.AddMember("SolarSystemID", &cSolarSystem::m_SolarSystemID);
    members.AddMember("Real", &cSolarSystem::m_Real);
    members.AddMember("WhoCanSee_TimeArray", &cSolarSystem::m_WhoCanSee_TimeArray);
    members.AddMember("SunStringID", &cSolarSystem::m_SunStringID);
    members.AddMember("Sun", &cSolarSystem::m_Sun);
    members.AddMember("EmpirePlanetNumberArray", &cSolarSystem::m_EmpirePlanetNumberArray);
    members.AddMember("EmpireCanSeeArray", &cSolarSystem::m_EmpireCanSeeArray);
    members.AddMember("PosTargetInZoomMode", &cSolarSystem::m_PosTargetInZoomMode);
    members.AddMember("DistanceTargetInZoomMode", &cSolarSystem::m_DistanceTargetInZoomMode);
    members.AddMember("RotateTargetInZoomMode", &cSolarSystem::m_RotateTargetInZoomMode);
    members.AddMember("PitchTargetInZoomMode", &cSolarSystem::m_PitchTargetInZoomMode);
    members.AddMember("VisibleRadarRange", &cSolarSystem::m_VisibleRadarRange);
    members.AddMember("CameraPosTargetBeforeZoomMode", &cSolarSystem::m_CameraPosTargetBeforeZoomMode);
    members.AddMember("CameraRotateTargetBeforeZoomMode", &cSolarSystem::m_CameraRotateTargetBeforeZoomMode);
    members.AddMember("CameraDistTargetBeforeZoomMode", &cSolarSystem::m_CameraDistTargetBeforeZoomMode);
    members.AddMember("CameraPitchTargetBeforeZoomMode", &cSolarSystem::m_CameraPitchTargetBeforeZoomMode);
    members.AddMember("HideRadarRange", &cSolarSystem::m_HideRadarRange);
}

uint32_t cSolarSystem::GetSyncChecksum() const
{
    uint32_t sum = 0;
    uint32_t rotate = 1;
    for (const std::vector<float>& row : m_EmpireSeesEmpireTime)
        for (float value : row)
        {
            sum ^= StateChecksum(value) * rotate;
            rotate = rotate * 31u + 7u;
        }
    for (float value : m_WhoCanSee_TimeArray)
    {
        sum ^= StateChecksum(value) * rotate;
        rotate = rotate * 31u + 7u;
    }
    for (int value : m_EmpirePlanetNumberArray)
    {
        sum ^= StateChecksum(value) * rotate;
        rotate = rotate * 31u + 7u;
    }
    return sum;
}

void cSolarSystem::InitFromBase(const cBaseProduct& base)
{
    cEntity::InitFromBase(base);
    m_Scene = std::make_unique<cScene>();
    m_Scene->m_AmbientColor = DEFAULT_AMBIENT;
    CreateCamera();
}

void cSolarSystem::CreateCamera()
{
    tProductPtr<> camera = cFactory::Get().CreateProduct("Camera");
    camera->FinishCreation();
    m_CameraEntity = KindCast<cCameraEntity>(camera.get());
    if (!m_CameraEntity)
        throw cException("The type definition \"Camera\" is of no camera class");
    camera.release();
}

void cSolarSystem::ReadInstanceParameters(const cIASection& section)
{
    cEntity::ReadInstanceParameters(section);
    if (const cIAItem* sun = section.GetItem("Sun"))
        m_SunStringID = sun->GetString(0);
    m_Real = true;
    if (const cIAItem* real = section.GetItem("Real"))
        m_Real = real->GetInt(0) != 0;
    if (const cIAItem* ambient = section.GetItem("Ambient"))
        m_Scene->m_AmbientColor =
            argb(255, FloatToInt(ambient->GetFloat(0)) & 0xFF, FloatToInt(ambient->GetFloat(1)) & 0xFF,
                 FloatToInt(ambient->GetFloat(2)) & 0xFF);
    if (const cIASection* light = section.GetSection("PointLight"))
        ReadPointLight(*light);
    else if (const cIASection* directional = section.GetSection("DirectionalLight"))
        ReadDirectionalLight(*directional);
    else
        CreateDefaultLight();
}

void cSolarSystem::ScaleSunColors()
{
    if (m_SunDiffuse.x < UNIT_COLOR_LIMIT && m_SunDiffuse.y < UNIT_COLOR_LIMIT && m_SunDiffuse.z < UNIT_COLOR_LIMIT)
        for (tVec4* color : {&m_SunDiffuse, &m_SunSpecular})
        {
            color->x *= 255;
            color->y *= 255;
            color->z *= 255;
        }
    for (tVec4* color : {&m_SunDiffuse, &m_SunSpecular})
    {
        color->x = std::min(color->x, 255.0f);
        color->y = std::min(color->y, 255.0f);
        color->z = std::min(color->z, 255.0f);
    }
}

void cSolarSystem::ReadPointLight(const cIASection& section)
{
    m_SunDiffuse = ReadColor(section, "Diffuse");
    m_SunSpecular = ReadColor(section, "Specular");
    m_SunPosition = ReadVector(section, "Position");
    ScaleSunColors();
    CreatePointLights();
}

void cSolarSystem::ReadDirectionalLight(const cIASection& section)
{
    m_SunDiffuse = ReadColor(section, "Diffuse");
    m_SunSpecular = ReadColor(section, "Specular");
    m_SunPosition = ReadVector(section, "Direction");
    ScaleSunColors();
    CreateDirectionalLight();
}

void cSolarSystem::CreatePointLights()
{
    CreateSunLights();
    m_SunPosition.z = 0;
}

void cSolarSystem::CreateSunLights()
{
    m_SunPointLight = std::make_unique<cSimulatedPointLight>("SUN");
    m_SunPointLight->SetDiffuse(LightColor(m_SunDiffuse));
    m_SunPointLight->SetSpecular(LightColor(m_SunSpecular));
    m_SunPointLight->SetPosition(m_SunPosition);
    m_SunPointLight->JoinGroup(SUN_LIGHT_GROUP);
    m_SunPointLight->SetScene(m_Scene.get());

    // The planets are lit from the sun's place dropped onto the plane in which they lie.
    m_PlanetSunLight = std::make_unique<cSimulatedPointLight>("SUN_FOR_PLANET");
    m_PlanetSunLight->SetDiffuse(LightColor(m_SunDiffuse));
    m_PlanetSunLight->SetSpecular(LightColor(m_SunSpecular));
    m_PlanetSunLight->SetPosition({m_SunPosition.x, m_SunPosition.y, 0});
    m_PlanetSunLight->JoinGroup(PLANET_LIGHT_GROUP);
    m_PlanetSunLight->SetScene(m_Scene.get());
}

void cSolarSystem::CreateDirectionalLight()
{
    m_SunDirectionalLight = std::make_unique<cDirectionalLight>("DIRECTIONAL");
    m_SunDirectionalLight->SetDiffuse(LightColor(m_SunDiffuse));
    m_SunDirectionalLight->SetSpecular(LightColor(m_SunSpecular));
    m_SunDirectionalLight->SetDirection(m_SunPosition.Normalized());
    // It lights the ships and the planets alike.
    m_SunDirectionalLight->JoinGroup(SUN_LIGHT_GROUP);
    m_SunDirectionalLight->JoinGroup(PLANET_LIGHT_GROUP);
    m_SunDirectionalLight->SetScene(m_Scene.get());
}

// The default sun lights the ships and the planets as a sun of a light section does, and as the same system does once
// it comes back from a save. Without a light in their group they would be drawn unlit, at twice their textures'
// brightness. Its position is kept as read, so that a save holds what it always held.
void cSolarSystem::CreateDefaultLight()
{
    m_SunDiffuse = {255, 255, 220, 1};
    m_SunSpecular = {255, 255, 255, 1};
    m_SunPosition = {0, 0, 20000};
    CreateSunLights();
}

void cSolarSystem::SetSolarSystemID(int id)
{
    m_SolarSystemID = id;
    if (m_CameraEntity)
        m_CameraEntity->AttachToSolarSystem(id);
}

void cSolarSystem::SetVisibleRadarRange(bool visible)
{
    m_VisibleRadarRange = visible;
    GameUI().UpdateEnemyMarkers();
}

void cSolarSystem::RegisterTicks()
{
    GameTimerServer().Add(MakeCallback<&cSolarSystem::Refresh>(this), CHANNEL_GAME_1HZ);
    AnimTimerServer().Add(MakeCallback<&cSolarSystem::Refresh_Anim>(this), CHANNEL_ANIM_10HZ);
}

void cSolarSystem::Startup()
{
    cEntity::Startup();
    SetSolarSystemID(m_SolarSystemID);
    RegisterTicks();
}

void cSolarSystem::StartScenario()
{
    m_ScenarioStarted = true;
    RegisterTicks();
    if (!m_SunStringID.IsEmpty())
    {
        m_Sun = ProductsNamed<cSpaceEntity>(m_SunStringID).First();
        if (!m_Sun)
            LogWarning("Sun '" + m_SunStringID + "' not found in entity '" + m_StringID + "'");
    }
    m_PosTargetInZoomMode = {0, 0, 0};
    m_DistanceTargetInZoomMode = 30000;
    m_RotateTargetInZoomMode = 0;
    m_PitchTargetInZoomMode = 90;
    m_OwnPlanetInBattle = false;
}

void cSolarSystem::Save(cByteWriter& writer) const
{
    cEntity::Save(writer);
    WriteVec4(writer, m_SunDiffuse);
    WriteVec4(writer, m_SunSpecular);
    writer.Write(m_SunPosition.x);
    writer.Write(m_SunPosition.y);
    writer.Write(m_SunPosition.z);
    writer.Write<uint8_t>(m_SunPointLight ? 1 : 0);
    writer.Write<int32_t>(static_cast<int32_t>(m_EmpireSeesEmpireTime.size()));
    for (const std::vector<float>& row : m_EmpireSeesEmpireTime)
    {
        writer.Write<int32_t>(static_cast<int32_t>(row.size()));
        writer.WriteArray(row);
    }
    m_CameraEntity->SaveMembers(writer);
}

void cSolarSystem::Load(cByteReader& reader)
{
    cEntity::Load(reader);
    m_SunDiffuse = ReadVec4(reader);
    m_SunSpecular = ReadVec4(reader);
    m_SunPosition.x = reader.Read<float>();
    m_SunPosition.y = reader.Read<float>();
    m_SunPosition.z = reader.Read<float>();
    m_SunPointLight.reset();
    m_PlanetSunLight.reset();
    m_SunDirectionalLight.reset();
    if (reader.Read<uint8_t>() != 0)
        CreatePointLights();
    else
        CreateDirectionalLight();
    const uint32_t rows = reader.ReadCount(sizeof(int32_t));
    m_EmpireSeesEmpireTime.assign(rows, {});
    for (std::vector<float>& row : m_EmpireSeesEmpireTime)
    {
        row.resize(reader.ReadCount(sizeof(float)));
        for (float& value : row)
            value = reader.Read<float>();
    }
    m_CameraEntity->LoadMembers(reader);
}

// Sight.

uint32_t cSolarSystem::Refresh()
{
    PROFILE_SCOPE("Entity", "SolarSystem_Refresh");
    const float step = GameTimerServer().GetFrameTime();
    const float dt = step > 0 ? step : 1.0f;
    for (std::vector<float>& row : m_EmpireSeesEmpireTime)
        for (float& time : row)
            time = std::max(time - dt, 0.0f);
    for (float& time : m_WhoCanSee_TimeArray)
        time = std::max(time - dt, 0.0f);
    UpdatePresence();
    if (m_BlinkTime < 0)
        m_BlinkTime = std::min(m_BlinkTime + dt, 0.0f);
    return TIMER_KEEP;
}

uint32_t cSolarSystem::Refresh_Anim()
{
    PROFILE_SCOPE("Entity", "SolarSystem_Refresh_Anim");
    if (m_BlinkTime > 0)
        m_BlinkTime = std::max(m_BlinkTime - std::max(AnimTimerServer().GetFrameTime(), 0.0f), 0.0f);
    return TIMER_KEEP;
}

void cSolarSystem::UpdatePresence()
{
    for (const cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsAlive() && empire.m_EmpireID >= 0 &&
            empire.m_EmpireID < static_cast<int>(m_EmpirePlanetNumberArray.size()))
            m_EmpirePlanetNumberArray[empire.m_EmpireID] = 0;
    m_OwnPlanetInBattle = false;
    const cEmpire* own = LocalPlayerEmpire();
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        const cEmpire* owner = planet.GetOwner();
        if (!planet.IsAlive() || planet.GetSolarSystemID() != m_SolarSystemID || !owner)
            continue;
        if (owner->m_EmpireID >= 0 && owner->m_EmpireID < static_cast<int>(m_EmpirePlanetNumberArray.size()))
            m_EmpirePlanetNumberArray[owner->m_EmpireID] += 1;
        MarkSeenBy(*owner);
        if (owner == own && planet.IsInBattle())
            m_OwnPlanetInBattle = true;
    }
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.IsAlive() && group.GetSolarSystemID() == m_SolarSystemID && group.GetOwner())
            MarkSeenBy(*group.GetOwner());
}

void cSolarSystem::MarkSeenBy(const cEmpire& empire)
{
    const int index = empire.m_EmpireID;
    if (empire.GetRelation(empire) != RELATION_ALLIANCE || index < 0 ||
        index >= static_cast<int>(m_EmpireCanSeeArray.size()))
        return;
    if (!m_EmpireCanSeeArray[index] && &empire == LocalPlayerEmpire() && m_BlinkTime == 0)
    {
        TurnCameraToGroupsOf(empire);
        m_BlinkTime = DISCOVERY_BLINK_TIME;
    }
    m_EmpireCanSeeArray[index] = 1;
}

void cSolarSystem::TurnCameraToGroupsOf(const cEmpire& empire)
{
    cCameraEntity* camera = m_CameraEntity;
    if (!camera)
        return;
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.GetOwner() == &empire && group.IsAlive() && group.GetSolarSystemID() == m_SolarSystemID)
        {
            camera->m_PosTargetFlag = false;
            camera->m_PosTargetSpeed = CAMERA_TARGET_SPEED;
            camera->SetPos(group.GetPosition());
        }
}

void cSolarSystem::ReconBy(const cEmpire& empire, float seconds)
{
    for (const cEmpire& ally : AllProducts<cEmpire>())
        if (ally.IsAlive() && empire.GetRelation(ally) == RELATION_ALLIANCE && ally.m_EmpireID >= 0 &&
            ally.m_EmpireID < static_cast<int>(m_WhoCanSee_TimeArray.size()))
        {
            m_WhoCanSee_TimeArray[ally.m_EmpireID] = seconds;
            MarkSeenBy(ally);
        }
}

void cSolarSystem::RevealEmpireTo(const cEmpire& observer, const cEmpire& observed, float seconds)
{
    const int seen = observed.m_EmpireID;
    for (const cEmpire& ally : AllProducts<cEmpire>())
    {
        const int index = ally.m_EmpireID;
        if (!ally.IsAlive() || observer.GetRelation(ally) != RELATION_ALLIANCE || index < 0 ||
            index >= static_cast<int>(m_EmpireSeesEmpireTime.size()))
            continue;
        std::vector<float>& row = m_EmpireSeesEmpireTime[index];
        if (seen >= 0 && seen < static_cast<int>(row.size()))
            row[seen] = seconds;
        MarkSeenBy(ally);
    }
}

bool cSolarSystem::CanSeeEmpire(const cEmpire& observer, const cEmpire& observed) const
{
    const int a = observer.m_EmpireID;
    const int b = observed.m_EmpireID;
    if (a < 0 || a >= static_cast<int>(m_WhoCanSee_TimeArray.size()))
        return false;
    // A saved game gives the table as many rows as it holds, which need not be one for every empire.
    if (a < static_cast<int>(m_EmpireSeesEmpireTime.size()))
    {
        const std::vector<float>& row = m_EmpireSeesEmpireTime[a];
        if (b >= 0 && b < static_cast<int>(row.size()) && row[b] > 0)
            return true;
    }
    return m_WhoCanSee_TimeArray[a] > 0;
}

int cSolarSystem::CountJumpNodes() const
{
    int count = 0;
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (node.IsAlive() && node.GetSolarSystemID() == m_SolarSystemID)
            ++count;
    return count;
}

// Placement.

bool cSolarSystem::IsSpaceFree(const tVec3<float>& centre, float radius, const cSpaceEntity* ignore) const
{
    for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (&entity == ignore || !entity.IsAlive() || entity.GetSolarSystemID() != m_SolarSystemID ||
            KindCast<cGroup>(&entity) || !entity.GetBase() || !entity.GetBase()->m_Selectable)
            continue;
        const float reach = entity.GetRadius() + radius;
        if ((entity.GetPosition() - centre).LengthSq() < reach * reach)
            return false;
    }
    return true;
}

namespace
{
struct cObstacle
{
    tVec3<float> m_Position;
    float m_Radius;
};

/// The place taken out, along the line from the obstacle's centre, to the rim of the room that it leaves a sphere of
/// that radius; straight up from a centre.
tVec3<float> ToRim(const cObstacle& obstacle, const tVec3<float>& place, float radius)
{
    const tVec3<float> away = place - obstacle.m_Position;
    const tVec3<float> direction = away.LengthSq() > 0 ? away.Normalized() : tVec3<float>{0, 0, 1};
    return obstacle.m_Position + direction * (obstacle.m_Radius + radius);
}

/// The obstacle that holds the place deepest, when that is deeper than the shells can cheaply leave; else null.
const cObstacle* DeepestHolder(const std::vector<cObstacle>& obstacles, const tVec3<float>& place, float radius)
{
    const cObstacle* deepest = nullptr;
    float depth = FREE_SPACE_ESCAPE_DEPTH * radius;
    for (const cObstacle& obstacle : obstacles)
        if (const float inside = obstacle.m_Radius + radius - (obstacle.m_Position - place).Length(); inside > depth)
        {
            deepest = &obstacle;
            depth = inside;
        }
    return deepest;
}
} // namespace

tVec3<float> cSolarSystem::SearchFreeSpace(const tVec3<float>& position, float radius, const cSpaceEntity* ignore) const
{
    PROFILE_SCOPE("SearchFreeSpace", "SearchFreeSpace");
    if (radius <= 0 || IsSpaceFree(position, radius, ignore))
        return position;
    // The obstacles are gathered once; the lattice is then tried against them alone, in the same order.
    std::vector<cObstacle> obstacles;
    for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        if (&entity != ignore && entity.IsAlive() && entity.GetSolarSystemID() == m_SolarSystemID &&
            !KindCast<cGroup>(&entity) && entity.GetBase() && entity.GetBase()->m_Selectable)
            obstacles.push_back({entity.GetPosition(), entity.GetRadius()});
    // Shells around a place deep inside a planet would grow with its diameter before one left it: such a place is
    // first taken to the planet's rim, and on from there while overlapping obstacles hold it.
    tVec3<float> start = position;
    for (int hop = 0; hop < FREE_SPACE_MAX_ESCAPES; ++hop)
    {
        const cObstacle* holder = DeepestHolder(obstacles, start, radius);
        if (!holder)
            break;
        start = ToRim(*holder, start, radius);
    }
    const auto isFree = [&](const tVec3<float>& point) {
        for (const cObstacle& obstacle : obstacles)
        {
            const float reach = obstacle.m_Radius + radius;
            if ((obstacle.m_Position - point).LengthSq() < reach * reach)
                return false;
        }
        return true;
    };
    if (start != position && isFree(start))
        return start;
    const float s = radius;
    const tVec3<float>& p = start;
    for (float n = 1; n <= FREE_SPACE_MAX_SHELLS; n += 1)
    {
        const float m = n - 1;
        for (float a = -n; a <= n; a += 1)
        {
            for (float b = -n; b <= n; b += 1)
                if (const tVec3<float> q{p.x + b * s, p.y + n * s, p.z + a * s}; isFree(q))
                    return q;
            for (float b = -n; b <= n; b += 1)
                if (const tVec3<float> q{p.x + b * s, p.y - n * s, p.z + a * s}; isFree(q))
                    return q;
            for (float c = -m; c <= m; c += 1)
                if (const tVec3<float> q{p.x + n * s, p.y + c * s, p.z + a * s}; isFree(q))
                    return q;
            for (float c = -m; c <= m; c += 1)
                if (const tVec3<float> q{p.x - n * s, p.y + c * s, p.z + a * s}; isFree(q))
                    return q;
        }
        for (float b = -m; b <= m; b += 1)
        {
            for (float c = -m; c <= m; c += 1)
                if (const tVec3<float> q{p.x + b * s, p.y + c * s, p.z + n * s}; isFree(q))
                    return q;
            for (float c = -m; c <= m; c += 1)
                if (const tVec3<float> q{p.x + b * s, p.y + c * s, p.z - n * s}; isFree(q))
                    return q;
        }
    }
    return start;
}
