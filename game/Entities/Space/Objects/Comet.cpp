#include "game/Entities/Space/Objects/Comet.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Ribbons/Ribbon.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Space/KindModel.h"
#include "game/Entities/Space/SolarSystem.h"

namespace
{
// Comets are obstacles that steer groups, so their orbits are drawn on a channel that every machine keeps alike, that
// of the level's planets. The looks channel 0 is not: what the screens draw from it differs between machines.
constexpr int ORBIT_CHANNEL = 10;
constexpr float TAIL_HALF_WIDTH = cComet::TAIL_LENGTH / 10;
constexpr const char* TAIL_TEXTURE = "gfx/textures/comet.tga";
constexpr const char* TAIL_MATERIAL = "shaders/materials/linetexture.mat";

tRef<cTexture> LoadTailTexture()
{
    tRef<cTexture> texture = cGfxApi::GetTexture(TAIL_TEXTURE);
    if (texture)
        texture->CreateDeviceTextureDefault();
    return texture;
}
} // namespace

cComet::~cComet()
{
    GameTimerServer().RemoveAll(this);
}

void cComet::InitFromBase(const cBaseProduct& base)
{
    if (const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base))
        m_Model = LoadKindModel(*type);
    m_TailMaterial.Load(TAIL_MATERIAL, LoadTailTexture());
    cSpaceEntity::InitFromBase(base);
    m_SunValid = false;
}

void cComet::ReadInstanceParameters(const cIASection& section)
{
    cSpaceEntity::ReadInstanceParameters(section);
    MakeOrbit();
}

void cComet::MakeOrbit()
{
    m_Angle = static_cast<float>(Random(ORBIT_CHANNEL, 0, 314)) / 100;
    m_OrigPos = GetWorldPosition();
    m_Around = {0, 0, 0};
    m_Speed = static_cast<float>(Random(ORBIT_CHANNEL, 100, 200)) / 500000;
}

void cComet::StartScenario()
{
    cSpaceEntity::StartScenario();
    SubscribeRefresh();
}

void cComet::Startup()
{
    cSpaceEntity::Startup();
    if (m_ScenarioStarted)
        SubscribeRefresh();
}

void cComet::SubscribeRefresh()
{
    GameTimerServer().Add(MakeCallback<&cComet::Refresh>(this), CHANNEL_GAME_20HZ);
}

uint32_t cComet::Refresh()
{
    PROFILE_SCOPE("Entity", "Comet_Refresh");
    if (!m_SunValid)
        if (const cSolarSystem* system = GetSolarSystem(); system && system->GetSun())
        {
            m_Around = system->GetSun()->GetWorldPosition();
            m_SunValid = true;
        }
    m_Angle += m_Speed;
    const float r = m_OrigPos.Length();
    const tVec3<float> onEllipse = m_OrigPos + tVec3<float>{2 * r * Sin(m_Angle), r * Cos(m_Angle), 0};
    // The ellipse's long axis is turned towards the sun, about the world's origin.
    const tVec3<float> towardsSun = m_Around - m_OrigPos;
    const tVec3<float> position =
        towardsSun.LengthSq() == 0
            ? onEllipse
            : Mat4x4FromQuat(RotateToAxis(towardsSun.Normalized(), 0, {1, 0, 0})).TransformDirection(onEllipse);
    SetPosition(position);
    return 0;
}

std::pair<tVec3<float>, tVec3<float>> cComet::GetTail() const
{
    const tVec3<float> position = GetPosition();
    const tVec3<float> away = position - m_Around;
    const tVec3<float> direction = away.LengthSq() == 0 ? away : away.Normalized();
    return {position, position + direction * TAIL_LENGTH};
}

void cComet::RefreshGfx()
{
    const cSolarSystem* system = GetSolarSystem();
    const cCamera* camera = system && system->GetScene() ? system->GetScene()->GetCamera() : nullptr;
    if (!camera)
        return;
    // The picture runs along the tail from the comet's centre to its end, and across it from edge to edge.
    const auto [head, end] = GetTail();
    const cBatchPoint tail[] = {{head, ArgbWhite, TAIL_HALF_WIDTH, 0}, {end, ArgbWhite, TAIL_HALF_WIDTH, 1}};
    cGfxApi::DrawBatch(tail, camera->GetView(), &m_TailMaterial);
}

void cComet::RegisterMembers(cMemberTable& members) const
{
    cSpaceEntity::RegisterMembers(members);
    members.AddMember("Angle", &cComet::m_Angle);
    members.AddMember("Speed", &cComet::m_Speed);
    members.AddMember("OrigPos", &cComet::m_OrigPos);
    members.AddMember("Around", &cComet::m_Around);
    members.AddMember("SunValid", &cComet::m_SunValid);
}
