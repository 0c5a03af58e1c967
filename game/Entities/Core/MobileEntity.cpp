#include "game/Entities/Core/MobileEntity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Invention.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/GameParameters.h"

#include <cmath>

namespace
{
// Orders within this of the present ones change nothing.
constexpr float ORDER_TOLERANCE = 0.05f;
constexpr float NEAR_TARGET_DISTANCE = 100.0f;

// The light group that the models of units are lit by.
constexpr uint32_t UNIT_LIGHT_GROUP = 1;

// Looping animations advance this much model time a second.
constexpr float LOOP_TIME_PER_SECOND = 10000.0f;

tVec3<float> UnitOrZero(const tVec3<float>& v)
{
    const float length = v.Length();
    return length == 0 ? v : v / length;
}
} // namespace

cMobileEntity::cMobileEntity()
{
    m_Stranded = false;
}

cMobileEntity::~cMobileEntity() = default;

void cMobileEntity::InitFromBase(const cBaseProduct& base)
{
    PROFILE_SCOPE("BModLoad", "LoadModel");
    const auto* type = dynamic_cast<const cBaseMobileEntity*>(&base);
    if (type && !type->m_Model.IsEmpty())
    {
        std::unique_ptr<cDynamicModel> model = cBMODLoader::Load<cDynamicModel>(type->m_Model);
        // Its bounds catch up once a second, in the rare refresh.
        model->SetBoundsLocked(true);
        model->SetLightGroup(UNIT_LIGHT_GROUP);
        m_Model = std::move(model);
    }
    cControllableEntity::InitFromBase(base);
    m_MaxSpeed = type ? type->m_Speed : 0;
}

void cMobileEntity::FinishCreation()
{
    cControllableEntity::FinishCreation();
    m_LoopTracks.clear();
    if (!m_Model || !GetBase())
        return;
    for (const CString& name : GetBase()->m_LoopAnimTrack)
        m_LoopTracks.push_back({.m_Animation = m_Model->GetBaseModel()->FindAnimationIndex(name), .m_Time = 0});
}

void cMobileEntity::ReadInstanceParameters(const cIASection& section)
{
    cControllableEntity::ReadInstanceParameters(section);
    if (m_Model && !GameUI().IsEditorActive())
        m_Model->SetHidden(true);
    SetVisibleTo(m_Owner, true);
    ShowToForcedEmpires();
    const float stopped = StartStopAnimLength();
    m_StartStopAnimFrame = stopped;
    m_StartStopAnimFrameTarget = stopped;
    if (m_Model && GetBase() && !GetBase()->m_StartStopAnim.IsEmpty())
        m_Model->PlayAnimation(GetBase()->m_StartStopAnim, stopped);
}

void cMobileEntity::StartScenario()
{
    m_ScenarioStarted = true;
    cControllableEntity::StartScenario();
    UpdateModel();
}

bool cMobileEntity::IsAlive() const
{
    return cControllableEntity::IsAlive() && !m_SelfDestroyAndLanding;
}

void cMobileEntity::SetOwner(cEmpire* owner)
{
    cControllableEntity::SetOwner(owner);
    BindInvention();
}

void cMobileEntity::UpdateHiddenState()
{
    if (!m_Model)
        return;
    const bool drawn =
        (!m_Hidden && !m_MapModeOnly && IsSeenBy(PlayerEmpire())) || cGameParameters::Get().ForceVisibleAllUnit;
    m_Model->SetHidden(!drawn);
    if (m_Effects)
        SetEffectsHidden(!drawn);
}

tVec3<float> cMobileEntity::GetVelocity() const
{
    if (!m_Model)
        return {0, 0, 0};
    return UnitOrZero(m_Model->GetWorldMatrix().Row(0)) * m_Speed;
}

float cMobileEntity::GetSpeed() const
{
    return m_Speed;
}

int cMobileEntity::ControllerChannel() const
{
    return IsSinglePlayerMode() ? CHANNEL_EVERY_FRAME : CHANNEL_SKIP_20HZ_C;
}

void cMobileEntity::SubscribeController()
{
    cControllableEntity::SubscribeController();
    GameTimerServer().Add(MakeCallback<&cMobileEntity::ControllerRefresh>(this), ControllerChannel());
}

void cMobileEntity::UnsubscribeController()
{
    cControllableEntity::UnsubscribeController();
    GameTimerServer().Remove(MakeCallback<&cMobileEntity::ControllerRefresh>(this), ControllerChannel());
}

bool cMobileEntity::IsNearTarget() const
{
    return (m_TargetPos - GetPosition()).Length() < NEAR_TARGET_DISTANCE;
}

bool cMobileEntity::IsNearTargetOrIdle() const
{
    return m_MoveMode == MOVE_MODE_IDLE || IsNearTarget();
}

bool cMobileEntity::HasArrived() const
{
    return m_MoveMode == MOVE_MODE_IDLE;
}

void cMobileEntity::SetVisibleTo(const cEmpire* empire, bool visible)
{
    const int index = EmpireIndex(empire);
    if (index < 0 || index >= static_cast<int>(m_VisibleArray.size()))
        return;
    m_VisibleArray[index] = visible && !m_Hidden ? 1 : 0;
    if (empire && empire == PlayerEmpire())
        UpdateHiddenState();
}

bool cMobileEntity::IsForcedVisibleTo(const cEmpire* /*empire*/) const
{
    return m_ForceVisible;
}

cMovementInputs cMobileEntity::GetMovementInputs() const
{
    return {};
}

bool cMobileEntity::SetTargetPosition(const tVec3<float>& target)
{
    m_FormationPosValid = false;
    if (m_MoveMode == MOVE_MODE_MOVING && Vec3IsEqual(target, m_TargetPos, ORDER_TOLERANCE))
        return false;
    if (m_MoveMode == MOVE_MODE_IDLE && m_Model && GetBase() && !GetBase()->m_StartStopAnim.IsEmpty())
        m_StartStopAnimFrameTarget = 0;
    m_TargetPos = target;
    m_MoveMode = MOVE_MODE_MOVING;
    return true;
}

bool cMobileEntity::SetTargetAndFormationPosition(const tVec3<float>& target, const tVec3<float>& formationPlace)
{
    SetTargetPosition(target);
    if (Vec3IsEqual(formationPlace, m_FormationPos, ORDER_TOLERANCE))
        return false;
    m_FormationPos = formationPlace;
    m_FormationPosValid = true;
    return true;
}

void cMobileEntity::ClearTargetPosition()
{
    m_MoveMode = MOVE_MODE_IDLE;
    m_FormationPosValid = false;
    if (GetBase() && !GetBase()->m_StartStopAnim.IsEmpty())
        m_StartStopAnimFrameTarget = StartStopAnimLength();
}

bool cMobileEntity::IsWithinTargetDistance(float distance) const
{
    return distance * distance >= DistanceSq(GetPosition(), m_TargetPos);
}

void cMobileEntity::SetMaxSpeed(float speed)
{
    m_MaxSpeed = speed;
    m_NoAccelerationMode = true;
}

float cMobileEntity::StartStopAnimLength() const
{
    if (!m_Model || !GetBase() || GetBase()->m_StartStopAnim.IsEmpty())
        return 0;
    return m_Model->GetBaseModel()->FindAnimation(GetBase()->m_StartStopAnim).m_Length;
}

uint32_t cMobileEntity::ControllerRefresh()
{
    return TIMER_KEEP;
}

void cMobileEntity::RegisterMembers(cMemberTable& members) const
{
    cControllableEntity::RegisterMembers(members);
    members.AddMember("LandingStartDistance", &cMobileEntity::m_LandingStartDistance);
    members.AddMember("LandingPlanetSize", &cMobileEntity::m_LandingPlanetSize);
    members.AddMember("LandingPlanetPos", &cMobileEntity::m_LandingPlanetPos);
    members.AddMember("SelfDestroyAndLanding", &cMobileEntity::m_SelfDestroyAndLanding);
    members.AddMember("ForceSelfDestroyAndLanding", &cMobileEntity::m_ForceSelfDestroyAndLanding);
    members.AddMember("UnderProduction", &cMobileEntity::m_UnderProduction);
    members.AddMember("Speed", &cMobileEntity::m_Speed);
    members.AddMember("TargetSpeed", &cMobileEntity::m_TargetSpeed);
    members.AddMember("WantedTargetSpeed", &cMobileEntity::m_WantedTargetSpeed);
    members.AddMember("Roll", &cMobileEntity::m_Roll);
    members.AddMember("RollTarget", &cMobileEntity::m_RollTarget);
    members.AddMember("StartStopAnimFrame", &cMobileEntity::m_StartStopAnimFrame);
    members.AddMember("StartStopAnimFrameTarget", &cMobileEntity::m_StartStopAnimFrameTarget);
    members.AddMember("TargetPos", &cMobileEntity::m_TargetPos);
    members.AddMember("MoveMode", &cMobileEntity::m_MoveMode);
    members.AddMember("FormationPos", &cMobileEntity::m_FormationPos);
    members.AddMember("FormationPosValid", &cMobileEntity::m_FormationPosValid);
    members.AddMember("TargetDirection", &cMobileEntity::m_TargetDirection);
    members.AddMember("SetDirectionNeeded", &cMobileEntity::m_SetDirectionNeeded);
    members.AddMember("Invention", &cMobileEntity::m_Invention);
    members.AddMember("SpeedMultiplier", &cMobileEntity::m_SpeedMultiplier);
    members.AddMember("MaxSpeed", &cMobileEntity::m_MaxSpeed);
    members.AddMember("NoAccelerationMode", &cMobileEntity::m_NoAccelerationMode);
}

void cMobileEntity::Save(cByteWriter& writer) const
{
    cControllableEntity::Save(writer);
    const bool running = GameTimerServer().IsRegistered(
        MakeCallback<&cMobileEntity::ControllerRefresh>(const_cast<cMobileEntity*>(this)));
    writer.Write<uint8_t>(running ? 1 : 0);
}

void cMobileEntity::Load(cByteReader& reader)
{
    cControllableEntity::Load(reader);
    if (reader.Read<uint8_t>() != 0)
        GameTimerServer().Add(MakeCallback<&cMobileEntity::ControllerRefresh>(this), CHANNEL_EVERY_FRAME);
}

// The world around it.

bool cMobileEntity::IsSinglePlayerMode()
{
    return false;
}

void cMobileEntity::ShowToForcedEmpires() {}

void cMobileEntity::BindInvention() {}
