#include "game/Entities/Core/SpaceEntity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Math/Sphere3.h"
#include "COMMON/Scene/Animation/ModelAnimator.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/Version.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/MobileEntity.h"
#include "game/Entities/Core/SolarSystemObstacles.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Script/Script.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <ranges>

namespace
{
// The drift of a dying entity slows by this share of itself, and by a fixed amount, every second.
constexpr float DYING_DRAG = 0.3f;
constexpr float DYING_BRAKE = 5.0f;

// A highlight fades in or out in 25 steps of the real-time server, a hover marker in 100.
constexpr float HIGHLIGHT_STEP = 0.04f;
constexpr float HOVER_STEP = 0.01f;

tVec3<float> ReadVec3(const cIAItem& item)
{
    return {item.GetFloat(0), item.GetFloat(1), item.GetFloat(2)};
}

tVec3<float> UnitOrZero(const tVec3<float>& v)
{
    const float length = v.Length();
    return length == 0 ? v : v / length;
}

quat DivideByLength(const quat& q)
{
    const float length = std::sqrt(Dot(q, q));
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
} // namespace

cSpaceEntity::cSpaceEntity()
{
    StopHighlight();
}

cSpaceEntity::~cSpaceEntity()
{
    if (m_RotateNeeded || m_MoveNeeded || m_Status == STATUS_DYING)
        GameTimerServer().RemoveAll(this);
    GameTimerServer().Remove(MakeCallback<&cSpaceEntity::RareRefresh>(this), CHANNEL_GAME_1HZ);
    if (m_GfxRefreshActive)
        AnimTimerServer().RemoveAll(this);
    m_Pods.clear();
    m_Effects.reset();
    GameUI().ForgetEntity(*this);
}

void cSpaceEntity::DeleteSelf()
{
    LogDestructData();
    cOwnedEntity::DeleteSelf();
}

void cSpaceEntity::InitFromBase(const cBaseProduct& base)
{
    cOwnedEntity::InitFromBase(base);
    const cBaseSpaceEntity* type = GetBase();
    m_HP = GetMaxHP();
    if (type && type->m_AutoRotation)
    {
        m_RotateNeeded = true;
        m_RefreshNeededOnce = true;
        m_RotateSpeed = type->m_RotateSpeed;
        m_RotateAxis = type->m_RotateAxis;
    }
    if (type && type->m_EffectDefinitions)
        m_Effects = std::make_unique<cEffectServer>(*type->m_EffectDefinitions);
    m_Signed = type && type->m_IsSigned;
    m_ModelAnimator = std::make_unique<cModelAnimator>(ModelAnimatorChannel(), true);
    if (const auto* drones = type ? dynamic_cast<const cBaseDroneController*>(type->m_DroneController.get()) : nullptr)
        m_DroneController = tProductPtr<cDroneController>(new cDroneController(*drones, *this));
    RecalculateSize();
}

void cSpaceEntity::ReadInstanceParameters(const cIASection& section)
{
    cOwnedEntity::ReadInstanceParameters(section);
    if (const cIAItem* pos = section.GetItem("Pos"))
        SetPosition(ReadVec3(*pos));
    if (const cIAItem* scale = section.GetItem("Scale"))
        SetSize(ReadVec3(*scale));
    if (const cIAItem* rot = section.GetItem("Rot"))
    {
        // A zero axis is used as it stands.
        tVec3<float> axis = ReadVec3(*rot);
        if (axis.Length() != 0)
            axis = axis / axis.Length();
        SetRotation(QuatFromAxAng(axis, rot->GetFloat(3) / 180.0f * Pi));
    }
    if (const cIASection* rotation = section.GetSection("AutoRotation"))
    {
        m_RotateNeeded = true;
        m_RefreshNeededOnce = true;
        m_RotateSpeed = rotation->RequireItem("RotateSpeed").GetFloat() * Pi / 180.0f;
        m_RotateAxis = ReadVec3(rotation->RequireItem("RotateAxis"));
    }
    if (const cIASection* move = section.GetSection("AutoMove"))
        if (const cIAItem* speed = move->GetItem("MoveSpeed"))
        {
            m_MoveSpeed = speed->GetFloat();
            m_DefMoveSpeed = m_MoveSpeed;
        }
    if (const cIAItem* hidden = section.GetItem("Hidden"); hidden && !IsEditorActive())
        SetHidden(hidden->GetBool());
    if (const cIAItem* isSigned = section.GetItem("IsSigned"); isSigned && isSigned->GetInt() == 1)
        m_Signed = true;
    RecalculateSize();
}

void cSpaceEntity::StartScenario()
{
    cOwnedEntity::StartScenario();
    if (const cBaseSpaceEntity* type = GetBase())
        for (const std::unique_ptr<cBasePod>& description : type->m_PodDescriptions)
        {
            tProductPtr<cPod> pod = CreatePodFromDescription(*description, *this);
            // A description without a pod keeps its place, so that the later pods stay beside their descriptions.
            if (!pod)
                ProgLog.Write("Pod creation Error. %s Pod: %s", m_StringID, description->m_InventionID);
            else
                pod->RestoreHP();
            m_Pods.push_back(std::move(pod));
        }
    // Again, so that the new pods take the owner's colour.
    SetOwner(m_Owner);

    if (m_RotateNeeded || m_MoveNeeded)
        GameTimerServer().Add(MakeCallback<&cSpaceEntity::SpaceEntity_Refresh>(this), CHANNEL_SKIP_50HZ);
    GameTimerServer().Add(MakeCallback<&cSpaceEntity::RareRefresh>(this), CHANNEL_GAME_1HZ);
    UpdateHiddenState();
    if (const cBaseSpaceEntity* type = GetBase();
        type && (type->m_IconMode == ICON_MODE_SHOW_IN_MAP || type->m_IconMode == ICON_MODE_ICON_SHOW_IN_MAP))
    {
        if (m_Model)
            m_Model->SetHidden(true);
        m_MapModeOnly = true;
    }
    UpdateGfxRefresh();
    StartDroneController();
    if (m_Effects)
        m_Effects->StartAutoEffects();
    RecalculateSize();
}

void cSpaceEntity::Startup()
{
    cOwnedEntity::Startup();
    if (const cBaseSpaceEntity* type = GetBase())
    {
        const size_t count = type->m_PodDescriptions.size();
        if (m_Pods.size() < count)
            m_Pods.resize(count);
        for (size_t i = 0; i < count; ++i)
            if (!m_Pods[i])
                m_Pods[i] = CreatePodFromDescription(*type->m_PodDescriptions[i], *this);
    }
    AttachModelToScene();
    RecalculateSize();
    if (m_Status == STATUS_DYING)
        GameTimerServer().Add(MakeCallback<&cSpaceEntity::DyingRefresh>(this), CHANNEL_SKIP_50HZ);
    else if (m_RotateNeeded || m_MoveNeeded)
        GameTimerServer().Add(MakeCallback<&cSpaceEntity::SpaceEntity_Refresh>(this), CHANNEL_SKIP_50HZ);
    GameTimerServer().Add(MakeCallback<&cSpaceEntity::RareRefresh>(this), CHANNEL_GAME_1HZ);
    UpdateHiddenState();
    UpdatePodNodes();
    ColourDrives();
    if (m_Effects)
    {
        m_Effects->SetModel(m_Model.get());
        m_Effects->StartAutoEffects();
    }
}

void cSpaceEntity::FinishCreation()
{
    cOwnedEntity::FinishCreation();
    if (m_Model && m_Effects)
        m_Effects->SetModel(m_Model.get());
}

bool cSpaceEntity::IsAlive() const
{
    return m_Status == STATUS_ALIVE && !m_Hidden;
}

void cSpaceEntity::SetOwner(cEmpire* owner)
{
    cOwnedEntity::SetOwner(owner);
    ColourDrives();
}

void cSpaceEntity::SetLastAttacker(cSpaceEntity* attacker)
{
    m_LastAttacker.Set(attacker);
}

void cSpaceEntity::RestoreHP()
{
    m_HP = GetMaxHP();
}

float cSpaceEntity::GetHPPercent() const
{
    return 100 * m_HP / GetMaxHP();
}

float cSpaceEntity::GetMaxHP() const
{
    return GetBase() ? GetBase()->m_MaxHP : 0;
}

float cSpaceEntity::GetHP() const
{
    return m_HP;
}

void cSpaceEntity::NotifyEntity(cSpaceEntity* /*entity*/) {}

void cSpaceEntity::OnPodUpdated() {}

void cSpaceEntity::OnEnemyKilled(cSpaceEntity* /*victim*/) {}

void cSpaceEntity::UpdateWeaponRange() {}

CString cSpaceEntity::GetStatusText() const
{
    return {};
}

float cSpaceEntity::GetModifier(int /*modifierType*/) const
{
    return 0;
}

void cSpaceEntity::SetStranded(bool stranded)
{
    m_Stranded = stranded;
}

void cSpaceEntity::SetInvulnerable(bool invulnerable)
{
    m_Invulnerable = invulnerable;
}

void cSpaceEntity::StartHighlight()
{
    m_HighlightOn = true;
    UpdateGfxRefresh();
}

void cSpaceEntity::StopHighlight()
{
    m_HighlightOn = false;
    UpdateGfxRefresh();
}

void cSpaceEntity::RefreshEffects()
{
    if (m_Effects)
        m_Effects->Refresh();
}

void cSpaceEntity::RefreshGfx()
{
    if (m_Effects)
        m_Effects->Render();
    constexpr int DEBUG_INFO_LEVEL = 2;
    if (m_HighlightOn && DebugDisplayLevel() >= DEBUG_INFO_LEVEL)
        GetDebugInfo();
}

void cSpaceEntity::GetDebugInfo() {}

void cSpaceEntity::RecalculateSize()
{
    if (!m_Model)
    {
        m_CachedSize = 0;
        MultiLog.Write("RecalculateSize  EntityID: %x  StringID: %16s  NO MODEL!!!", GetID(), m_StringID);
        return;
    }
    m_CachedSize = m_Model->GetBoundingSphere().radius;
    const tVec3<float> position = GetPosition();
    MultiLog.Write("RecalculateSize  EntityID: %x  StringID: %16s  CachedSize: %.10f  x: %.10f  y: %.10f  z: %.10f",
                   GetID(), m_StringID, m_CachedSize, position.x, position.y, position.z);
}

float cSpaceEntity::GetRadius() const
{
    return m_CachedSize;
}

float cSpaceEntity::GetOuterRadius() const
{
    return m_CachedSize;
}

bool cSpaceEntity::IsAttackable() const
{
    return GetBase() && GetBase()->m_Attackable && !m_Freezed;
}

cSpaceEntity* cSpaceEntity::GetControlUnit()
{
    return this;
}

void cSpaceEntity::UpdateHiddenState()
{
    if (!m_Model)
        return;
    const bool hidden = (m_Hidden || m_MapModeOnly) && !cGameParameters::Get().ForceVisibleAllUnit;
    m_Model->SetHidden(hidden);
    if (m_Effects)
        m_Effects->SetHidden(hidden);
}

void cSpaceEntity::SetHidden(bool hidden)
{
    if (m_Hidden == hidden)
        return;
    m_Hidden = hidden;
    UpdateHiddenState();
    if (hidden)
        FireChanged(ENTITY_PARAM_ALL);
}

void cSpaceEntity::SetMapModeOnly(bool mapModeOnly)
{
    if (m_MapModeOnly == mapModeOnly)
        return;
    m_MapModeOnly = mapModeOnly;
    UpdateHiddenState();
}

void cSpaceEntity::SetEffectsHidden(bool hidden)
{
    if (m_Effects)
        m_Effects->SetHidden(hidden);
}

bool cSpaceEntity::IsVisibleTo(const cEmpire* /*empire*/) const
{
    return !m_Hidden;
}

CString cSpaceEntity::GetDisplayName() const
{
    if (!m_Name.IsEmpty())
        return m_Name;
    return GetBase() ? GetBase()->m_Class : CString();
}

CString cSpaceEntity::GetFullName() const
{
    const CString typeClass = GetBase() ? GetBase()->m_Class : CString();
    if (m_Name.IsEmpty())
        return typeClass;
    return m_Name + " - " + typeClass;
}

tVec3<float> cSpaceEntity::GetCenterPosition() const
{
    return GetPosition();
}

// Placement.

tVec3<float> cSpaceEntity::GetPosition() const
{
    return m_Model ? m_Model->GetPosition() : tVec3<float>{0, 0, 0};
}

void cSpaceEntity::SetPosition(const tVec3<float>& position)
{
    if (m_Model)
        m_Model->SetPosition(position);
}

const quat& cSpaceEntity::GetRotation() const
{
    static const quat identity;
    return m_Model ? m_Model->GetRotation() : identity;
}

void cSpaceEntity::SetRotation(const quat& rotation)
{
    if (m_Model)
        m_Model->SetRotation(rotation);
}

const tVec3<float>& cSpaceEntity::GetSize() const
{
    static const tVec3<float> unit{1, 1, 1};
    return m_Model ? m_Model->GetScale() : unit;
}

void cSpaceEntity::SetSize(const tVec3<float>& size)
{
    if (m_Model)
        m_Model->SetScale(size);
}

tVec3<float> cSpaceEntity::GetWorldPosition() const
{
    return m_Model ? m_Model->GetWorldMatrix().Translation() : tVec3<float>{0, 0, 0};
}

tVec3<float> cSpaceEntity::GetPredictedPosition() const
{
    return GetPosition();
}

tVec3<float> cSpaceEntity::GetVelocity() const
{
    if (!m_MoveNeeded)
        return {0, 0, 0};
    return UnitOrZero(m_MoveTarget - GetPosition()) * m_MoveSpeed;
}

float cSpaceEntity::GetSpeed() const
{
    return m_MoveNeeded ? m_MoveSpeed : 0;
}

void cSpaceEntity::SetMoveSpeed(float speed)
{
    if (std::bit_cast<uint32_t>(speed) == std::bit_cast<uint32_t>(-1.0f))
    {
        m_MoveSpeed = m_DefMoveSpeed;
        m_MoveSpeedOverloaded = false;
        return;
    }
    m_MoveSpeed = speed;
    m_MoveSpeedOverloaded = true;
}

void cSpaceEntity::SetFreezed(bool freezed)
{
    m_Freezed = freezed;
    if (freezed)
        SetStranded(true);
    else if (!IsStrandedInAnimMode())
        SetStranded(false);
}

void cSpaceEntity::MoveTo(const tVec3<float>& target)
{
    MoveTo(target, m_DefMoveSpeed);
    m_MoveSpeedOverloaded = false;
}

void cSpaceEntity::MoveTo(const tVec3<float>& target, float speed)
{
    if (m_ScenarioStarted && !m_RotateNeeded && !m_MoveNeeded && !m_InRefresh)
        GameTimerServer().Add(MakeCallback<&cSpaceEntity::SpaceEntity_Refresh>(this), CHANNEL_SKIP_50HZ);
    m_MoveNeeded = true;
    m_MoveSpeed = speed;
    m_MoveSpeedOverloaded = speed != m_DefMoveSpeed;
    m_MoveTarget = target;
}

// Models.

void cSpaceEntity::SetModel(std::unique_ptr<cModel> model)
{
    m_Model = std::move(model);
    RecalculateSize();
    if (m_Effects)
        m_Effects->SetModel(m_Model.get());
}

void cSpaceEntity::SetModelAnimator(std::unique_ptr<cModelAnimator> animator)
{
    m_ModelAnimator = std::move(animator);
}

void cSpaceEntity::ReleaseModel(int /*unused*/)
{
    m_ModelAnimator.reset();
    if (m_Effects)
        m_Effects->SetModel(nullptr);
    m_Model.reset();
}

void cSpaceEntity::LogDestructData()
{
    if (m_Model)
    {
        const tVec3<float> position = GetPosition();
        MultiLog.Write("DestructData  EntityID: %x  StringID: %16s  CachedSize: %.10f  x: %.10f  y: %.10f  z: %.10f",
                       GetID(), m_StringID, m_CachedSize, position.x, position.y, position.z);
    }
    m_Status = STATUS_DYING;
    DeleteDroneController();
    ReleaseModel();
}

// Timer callbacks.

uint32_t cSpaceEntity::SpaceEntity_Refresh()
{
    PROFILE_SCOPE("Entity", "SpaceEntity_Refresh");

    const float dt = GameTimerServer().GetFrameTime();
    if (m_RefreshNeededOnce)
    {
        m_RotateAxis = Mat4x4FromQuat(GetRotation()).TransformPoint(m_RotateAxis);
        m_RefreshNeededOnce = false;
    }
    if (m_RotateNeeded)
        RotationStep(dt);
    // Subscribed exactly while one of the two runs. A listener of the arrival may start a new move, which this
    // refresh then carries on, or may end the entity, which takes its callbacks along.
    m_InRefresh = true;
    if (m_MoveNeeded && !MovementStep(dt))
        return TIMER_KEEP;
    m_InRefresh = false;
    return m_RotateNeeded || m_MoveNeeded ? TIMER_KEEP : TIMER_REMOVE;
}

void cSpaceEntity::RotationStep(float dt)
{
    const float angle = dt * m_RotateSpeed;
    const float half = angle / 2;
    const quat step{m_RotateAxis.x * Sin(half), m_RotateAxis.y * Sin(half), m_RotateAxis.z * Sin(half), Cos(half)};
    SetRotation(DivideByLength(QuatMultiply(GetRotation(), step)));
}

bool cSpaceEntity::MovementStep(float dt)
{
    const tVec3<float> toTarget = m_MoveTarget - GetPosition();
    const float stepLength = dt * m_MoveSpeed;
    if (toTarget.LengthSq() <= stepLength * stepLength)
    {
        SetPosition(m_MoveTarget);
        m_MoveNeeded = false;
        if (!GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED, ENTITY_PARAM_ALL) ||
            !GetEvents().Fire(ENTITY_EVENT_ARRIVED, ENTITY_PARAM_ALL))
            return false;
        NotifyScriptOfArrival();
        return true;
    }
    const tVec3<float> step = UnitOrZero(toTarget) * m_MoveSpeed * dt;
    SetPosition(GetPosition() + step);
    return true;
}

uint32_t cSpaceEntity::RareRefresh()
{
    if (m_Model)
        m_Model->ApplyRequestedBoundsRefresh();
    return TIMER_KEEP;
}

uint32_t cSpaceEntity::SpaceEntity_RefreshGfx()
{
    PROFILE_SCOPE("Entity", "SpaceEntity_RefreshGfx");

    if (m_HighlightOn)
    {
        if (m_HighlightLevel < 1)
            m_HighlightLevel = std::min(m_HighlightLevel + HIGHLIGHT_STEP, 1.0f);
    }
    else if (m_HighlightLevel > 0)
        m_HighlightLevel = std::max(m_HighlightLevel - HIGHLIGHT_STEP, 0.0f);
    if (m_HoverLevel > 0)
        m_HoverLevel = std::max(m_HoverLevel - HOVER_STEP, 0.0f);
    UpdateGfxRefresh();
    return TIMER_KEEP;
}

void cSpaceEntity::UpdateGfxRefresh()
{
    const bool was = m_GfxRefreshActive;
    const bool needed = (m_HighlightOn ? m_HighlightLevel < 1 : m_HighlightLevel > 0) || m_HoverLevel > 0;
    m_GfxRefreshActive = needed;
    if (needed && !was)
        AnimTimerServer().Add(MakeCallback<&cSpaceEntity::SpaceEntity_RefreshGfx>(this), CHANNEL_ANIM_100HZ);
    else if (was && !needed)
        AnimTimerServer().Remove(MakeCallback<&cSpaceEntity::SpaceEntity_RefreshGfx>(this), CHANNEL_ANIM_100HZ);
}

uint32_t cSpaceEntity::DyingRefresh()
{
    const float dt = GameTimerServer().GetFrameTime();
    m_DyingSpeed = std::max(m_DyingSpeed - dt * (DYING_DRAG * m_DyingSpeed + DYING_BRAKE), 0.0f);
    if (m_DyingSpeed > 0 && m_Model)
    {
        const tVec3<float> direction = UnitOrZero(m_Model->GetWorldMatrix().Row(0));
        SetPosition(GetPosition() + direction * m_DyingSpeed * dt);
    }
    m_DyingCountDown -= dt;
    if (m_DyingCountDown >= 0)
        return TIMER_KEEP;
    if (m_Model && !IsUnderProduction())
        ReleaseModel();
    DeleteSelf();
    return TIMER_REMOVE;
}

// Saving.

void cSpaceEntity::RegisterMembers(cMemberTable& members) const
{
    cOwnedEntity::RegisterMembers(members);
    members.AddMember("Status", &cSpaceEntity::m_Status);
    members.AddMember("RefreshNeededOnce", &cSpaceEntity::m_RefreshNeededOnce);
    members.AddMember("DyingCountDown", &cSpaceEntity::m_DyingCountDown);
    members.AddMember("DyingSpeed", &cSpaceEntity::m_DyingSpeed);
    members.AddMember("RotateNeeded", &cSpaceEntity::m_RotateNeeded);
    members.AddMember("RotateSpeed", &cSpaceEntity::m_RotateSpeed);
    members.AddMember("RotateAxis", &cSpaceEntity::m_RotateAxis);
    members.AddMember("MoveSpeed", &cSpaceEntity::m_MoveSpeed);
    members.AddMember("DefMoveSpeed", &cSpaceEntity::m_DefMoveSpeed);
    members.AddMember("MoveSpeedOverloaded", &cSpaceEntity::m_MoveSpeedOverloaded);
    members.AddMember("Invulnerable", &cSpaceEntity::m_Invulnerable);
    members.AddMember("MoveNeeded", &cSpaceEntity::m_MoveNeeded);
    members.AddMember("MoveTarget", &cSpaceEntity::m_MoveTarget);
    members.AddMember("SolarSystemID", &cSpaceEntity::m_SolarSystemID);
    members.AddMember("HP", &cSpaceEntity::m_HP);
    members.AddMember("Hidden", &cSpaceEntity::m_Hidden);
    members.AddMember("Signed", &cSpaceEntity::m_Signed);
    members.AddMember("Stranded", &cSpaceEntity::m_Stranded);
    members.AddMember("Freezed", &cSpaceEntity::m_Freezed);
    members.AddMember("EnemyMissiles", &cSpaceEntity::m_EnemyMissiles);
}

bool cSpaceEntity::IsBackgroundSphere() const
{
    // The sky around a solar system is the same on every machine and moves with the camera.
    return IsKindOf<cBackgroundSphere>();
}

uint32_t cSpaceEntity::GetSyncChecksum() const
{
    if (IsBackgroundSphere())
        return 0;
    const tVec3<float> position = GetPosition();
    const quat& rotation = GetRotation();
    const float radius = GetRadius();
    uint32_t sum = 0;
    for (const float value :
         {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, radius})
        sum ^= std::bit_cast<uint32_t>(value);
    return sum;
}

CString cSpaceEntity::GetStateText() const
{
    if (IsBackgroundSphere())
        return {};
    const tVec3<float> position = GetPosition();
    const quat& rotation = GetRotation();
    return CStringFormat("Pos: %.25f %.25f %.25f\nRot: %.25f %.25f %.25f %.25f\nSize: %.25f\n", position.x, position.y,
                         position.z, rotation.x, rotation.y, rotation.z, rotation.w, GetRadius());
}

// Damage, repair and death.

void cSpaceEntity::AddHP(float amount)
{
    if (m_Status == STATUS_DYING)
        return;
    m_HP += amount;
    const float maxHP = GetMaxHP();
    if (maxHP <= m_HP)
        m_HP = maxHP;
    if (m_HP < 0)
        m_HP = 0;
}

template <class Pod> auto cSpaceEntity::PodsView() const
{
    return m_Pods | std::views::transform([](const tProductPtr<cPod>& pod) { return KindCast<Pod>(pod.get()); }) |
           std::views::filter([](const Pod* pod) { return pod != nullptr; });
}

template <class Pod> std::vector<Pod*> cSpaceEntity::PodsOfKind() const
{
    std::vector<Pod*> pods;
    for (const tProductPtr<cPod>& pod : m_Pods)
        if (Pod* kind = KindCast<Pod>(pod.get()))
            pods.push_back(kind);
    return pods;
}

cPod* cSpaceEntity::FindPodAt(const tVec3<float>& point)
{
    if (m_Status == STATUS_DYING)
        return nullptr;
    // A shield only catches what no other pod holds; the last of those shields counts.
    cPod* shield = nullptr;
    for (cSurfacePod* pod : PodsView<cSurfacePod>())
    {
        if (!pod->IsPointInside(point))
            continue;
        if (!pod->IsKindOf<cShieldPod>())
            return pod;
        shield = pod;
    }
    return shield;
}

cPod* cSpaceEntity::FindPodHitByRay(const line3& ray, tVec3<float>* point, tVec3<float>* normal)
{
    if (m_Status == STATUS_DYING)
        return nullptr;
    const auto found = [&](cPod* pod, const tVec3<float>& hitPoint, const tVec3<float>& hitNormal) {
        if (pod && point)
            *point = hitPoint;
        if (pod && normal)
            *normal = hitNormal;
        return pod;
    };
    // A pod that the ray starts in wins at once, unless it is a shield; a shield that it meets wins at once too.
    // Among the other hits the nearest wins, the earlier of two at the same distance.
    cPod* nearest = nullptr;
    float nearestDistanceSq = 0;
    tVec3<float> nearestPoint;
    tVec3<float> nearestNormal;
    for (cSurfacePod* pod : PodsView<cSurfacePod>())
    {
        tVec3<float> hitPoint;
        tVec3<float> hitNormal;
        const int answer = pod->IntersectRay(&hitPoint, normal ? &hitNormal : nullptr, ray);
        const bool isShield = pod->IsKindOf<cShieldPod>();
        if (answer == cSurfacePod::RAY_MISS || (answer == cSurfacePod::RAY_STARTS_INSIDE && isShield))
            continue;
        if (answer == cSurfacePod::RAY_STARTS_INSIDE || isShield)
            return found(pod, hitPoint, hitNormal);
        const float distanceSq = DistanceSq(ray.point, hitPoint);
        if (!nearest || distanceSq < nearestDistanceSq)
        {
            nearest = pod;
            nearestDistanceSq = distanceSq;
            nearestPoint = hitPoint;
            nearestNormal = hitNormal;
        }
    }
    return found(nearest, nearestPoint, nearestNormal);
}

void cSpaceEntity::OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile)
{
    DamageHP2(m_Pods, blast, damage, projectile);
}

bool cSpaceEntity::IgnoresDamageFrom(const cSpaceEntity* shooter) const
{
    return m_Status == STATUS_DYING || (shooter && shooter->m_Owner == m_Owner) || m_Invulnerable;
}

void cSpaceEntity::CountDamageDealt(const cSpaceEntity* shooter, float damage) const
{
    if (shooter && shooter->m_Owner)
        shooter->m_Owner->GetStatistics().m_DamageDealt += damage;
}

void cSpaceEntity::DamageHP2(const std::vector<tProductPtr<cPod>>& pods, const sphere3& blast, float damage,
                             cBulletEntity* projectile)
{
    ProgLog.Write("cSpaceEntity::DamageHP2  iHP:%f", damage);
    cSpaceEntity* shooter = ShooterOf(projectile);
    if (IgnoresDamageFrom(shooter))
        return;
    CountDamageDealt(shooter, damage);
    for (const tProductPtr<cPod>& owned : pods)
    {
        auto* pod = KindCast<cSurfacePod>(owned.get());
        if (!pod || pod->IsKindOf<cShieldPod>())
            continue;
        const float distance = pod->GetDistance(blast.center);
        if (distance <= blast.radius)
            pod->DamageHP(distance <= 0 ? damage : damage * (1 - distance / blast.radius), projectile);
    }
    RevealShooterToAllies(shooter);
}

void cSpaceEntity::DamageHP1(float damage, cBulletEntity* projectile)
{
    ProgLog.Write("cSpaceEntity::DamageHP1  iHP:%f", damage);
    cSpaceEntity* shooter = ShooterOf(projectile);
    if (IgnoresDamageFrom(shooter))
        return;
    CountDamageDealt(shooter, damage);
    AddHP(-damage);
    SetLastAttacker(shooter);
    if (m_Status == STATUS_ALIVE && m_HP <= 0)
    {
        Death();
        PlayEnemyDestroyedReply(shooter);
    }
    LogHit(damage);
    RevealShooterToAllies(shooter);
}

void cSpaceEntity::ScriptDamageHP(float hullDamage, float podMin, float podMax, bool withEffect, cSpaceEntity* attacker)
{
    ProgLog.Write("cSpaceEntity::ScriptDamageHP  iHullHP:%f iPodMinHP:%f iPodMaxHP:%f iWithEffect:%d", hullDamage,
                  podMin, podMax, withEffect ? 1 : 0);
    if (m_Invulnerable || m_Status == STATUS_DYING)
        return;
    MultiLog.Write("WP ScriptDamageHP En:%x Dm:%f %f %f", GetID(), hullDamage, podMin, podMax);
    SetLastAttacker(attacker);
    constexpr int SCRIPT_DAMAGE_CHANNEL = 14;
    constexpr int RANDOM_RANGE = 32767;
    // One draw for every pod, in pod order, even where the minimum is the maximum: the machines must stay in step.
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
    {
        const int draw = Random(SCRIPT_DAMAGE_CHANNEL, 0, RANDOM_RANGE);
        pod->ScriptDamageHP(static_cast<float>(podMin + (podMax - podMin) * draw / 32767.0), withEffect);
    }
    DamageHP1(hullDamage, nullptr);
}

void cSpaceEntity::RepairHP(float amount, float maxHPPercentage)
{
    ProgLog.Write("cSpaceEntity::RepairHP  iHP:%f MaxHpPercentage:%f", amount, maxHPPercentage);
    if (m_Status == STATUS_DYING)
        return;
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
        pod->RepairHP(amount, maxHPPercentage);
    if (maxHPPercentage < 0 || maxHPPercentage > GetHPPercent() + 0.01f)
        AddHP(amount);
    // A negative repair can kill.
    if (m_Status == STATUS_ALIVE && m_HP <= 0)
        Death();
}

void cSpaceEntity::Death()
{
    if (m_Model)
    {
        const tVec3<float> position = GetPosition();
        MultiLog.Write("Death  EntityID: %x  StringID: %16s  CachedSize: %.10f  x: %.10f  y: %.10f  z: %.10f", GetID(),
                       m_StringID, m_CachedSize, position.x, position.y, position.z);
    }
    if (m_Status == STATUS_DYING)
        return;
    NotifyScriptOfDeath();
    // The listeners still see the entity alive; afterwards nobody waits for its death any more.
    if (!GetEvents().Fire(ENTITY_EVENT_DESTROYED, ENTITY_PARAM_ALL))
        return;
    GetEvents().Remove(ENTITY_EVENT_DESTROYED);
    m_Status = STATUS_DYING;
    if (m_Effects)
        m_Effects->StopAll();
    const bool longDeath = CanDieLong();
    if (longDeath)
        LetPodsDie();
    if (m_Model)
        SwitchOffAlphaGlow();
    m_HP = 0;
    if (m_DroneController)
        DestroyDrones();
    GameTimerServer().RemoveAll(this);
    constexpr float LONG_DEATH = 25.0f;
    constexpr float SHORT_DEATH = 0.01f;
    m_DyingCountDown = longDeath ? LONG_DEATH : SHORT_DEATH;
    m_DyingSpeed = GetVelocity().Length();
    GameTimerServer().Add(MakeCallback<&cSpaceEntity::DyingRefresh>(this), CHANNEL_SKIP_50HZ);
}

void cSpaceEntity::LetPodsDie()
{
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
    {
        if (auto* body = KindCast<cBodyPod>(pod))
            body->m_DeathEffectIndex = m_DeathEffectIndex;
        pod->Kill();
    }
}

void cSpaceEntity::SwitchOffAlphaGlow()
{
    // A layer that added the texture's alpha to the diffuse colour lit the hull from within; the dead hull passes
    // the diffuse colour alone.
    constexpr auto TEXTURE_ALPHA = static_cast<eTextureArg>(static_cast<uint32_t>(eTextureArg::Texture) |
                                                            static_cast<uint32_t>(eTextureArg::AlphaReplicate));
    for (const tRef<cMaterial>& material : m_Model->m_Materials)
    {
        if (!material)
            continue;
        for (cMaterialPass& pass : material->GetPasses())
            for (int index = 0; index < pass.GetLayerCount(); ++index)
            {
                cMaterialLayer& layer = pass.GetLayer(index);
                if (layer.ColorArg1 == TEXTURE_ALPHA && layer.ColorArg2 == eTextureArg::Diffuse &&
                    layer.ColorOp == eTextureOp::Add)
                    layer.ColorOp = eTextureOp::SelectArg2;
            }
    }
}

void cSpaceEntity::LogHit(float damage) const
{
    // A ship is logged by its group, and not at all without one.
    if (const CString* group = FindGroupStringID())
        MultiLog.Write("SID:%s  HP: %f  DELTA: %f", *group, m_HP, damage);
    else if (!IsShip())
        MultiLog.Write("EID:%d  HP: %f  DELTA: %f", GetID(), m_HP, damage);
}

// Pods.

void cSpaceEntity::StopPods()
{
    for (cWeaponPod* weapon : PodsOfKind<cWeaponPod>())
        weapon->SetTarget(nullptr, cWeaponPod::TARGET_ANY);
}

float cSpaceEntity::GetDrivePercent() const
{
    float total = 0;
    float working = 0;
    for (const cDrivePod* drive : PodsView<cDrivePod>())
    {
        total += drive->GetMaxHP();
        if (drive->IsWorking())
            working += drive->m_HP;
    }
    return total == 0 ? 100 : working * 100 / total;
}

float cSpaceEntity::ComputeShieldReservePercent(const std::vector<tProductPtr<cPod>>& pods) const
{
    for (const tProductPtr<cPod>& pod : pods)
    {
        auto* shield = KindCast<cShieldPod>(pod.get());
        if (!shield || !shield->IsWorking())
            continue;
        const cSpaceEntity* owner = shield->GetOwner() ? shield->GetOwner() : this;
        const float maxHP = owner->GetMaxHP();
        const float threshold = maxHP * shield->m_GoesUp;
        const float range = maxHP - threshold;
        const float reserve = owner->GetHP() - threshold;
        return reserve <= 0 || range == 0 ? 0 : reserve * 100 / range;
    }
    return 0;
}

float cSpaceEntity::GetShieldReservePercent() const
{
    return ComputeShieldReservePercent(m_Pods);
}

float cSpaceEntity::GetShieldPercent() const
{
    auto shields = PodsView<cShieldPod>();
    return shields.empty() ? 0 : 100 - 100 * shields.front()->m_Absorb;
}

int cSpaceEntity::CountDrivePods() const
{
    return static_cast<int>(std::ranges::distance(PodsView<cDrivePod>()));
}

bool cSpaceEntity::HasECMPod() const
{
    return !PodsView<cECMPod>().empty();
}

float cSpaceEntity::GetECMRadius() const
{
    const cECMPod* widest = nullptr;
    for (const cECMPod* ecm : PodsView<cECMPod>())
        if (!widest || ecm->m_RadiusFactor > widest->m_RadiusFactor)
            widest = ecm;
    return widest && widest->GetECMDescription() ? widest->m_RadiusFactor * widest->GetECMDescription()->m_MaxRadius
                                                 : 0;
}

float cSpaceEntity::GetECMChancePercent() const
{
    const cECMPod* likeliest = nullptr;
    for (const cECMPod* ecm : PodsView<cECMPod>())
        if (!likeliest || ecm->m_Chance > likeliest->m_Chance)
            likeliest = ecm;
    return likeliest ? likeliest->m_Chance * 100 : 0;
}

namespace
{
bool IsIdle(const cWeaponPod& weapon)
{
    return !(weapon.m_VisibleTarget && weapon.GetTargetEntity() && weapon.GetTargetPod());
}

// The pod types of the three weapon groups that the group controller keeps its target lists by.
constexpr std::array CANNON_TYPES{39, 44, 51, 54, 65, 79, 93};
constexpr std::array TURRET_TYPES{40, 45, 52, 55, 66, 80, 94};
constexpr std::array BLASTER_TYPES{41, 42, 46, 47, 48, 49, 50, 53, 56, 67, 81, 95};

template <size_t N> bool IsOneOf(const std::array<int, N>& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
} // namespace

void cSpaceEntity::SortIdleWeaponPods(std::vector<cWeaponPod*>& cannons, std::vector<cWeaponPod*>& turrets,
                                      std::vector<cWeaponPod*>& blasters, const std::vector<tProductPtr<cPod>>& pods)
{
    for (const tProductPtr<cPod>& pod : pods)
    {
        auto* weapon = KindCast<cWeaponPod>(pod.get());
        if (!weapon || !IsIdle(*weapon))
            continue;
        const int code = weapon->GetPodTypeID();
        if (IsOneOf(CANNON_TYPES, code))
            cannons.push_back(weapon);
        else if (IsOneOf(TURRET_TYPES, code))
            turrets.push_back(weapon);
        else if (IsOneOf(BLASTER_TYPES, code))
            blasters.push_back(weapon);
    }
}

void cSpaceEntity::AssignWeaponTargets(const std::vector<cWeaponPod*>& weapons,
                                       const std::vector<cSpaceEntity*>& candidates, int targetPart)
{
    for (cSpaceEntity* candidate : candidates)
    {
        if (candidate->m_SolarSystemID != m_SolarSystemID)
            continue;
        cSpaceEntity* target = candidate->NearestActiveMemberTo(GetWorldPosition());
        if (target && !target->IsAlive())
            continue;
        for (cWeaponPod* weapon : weapons)
            if (IsIdle(*weapon))
                weapon->SetTarget(target, targetPart);
    }
}

void cSpaceEntity::UpdatePodNodes()
{
    for (cSurfacePod* pod : PodsOfKind<cSurfacePod>())
    {
        if (pod->m_Enable)
            continue;
        auto* body = KindCast<cBodyPod>(pod);
        if (!body || !body->IsHullPod())
        {
            HidePodNode(*pod);
            continue;
        }
        for (const cBaseBodyPod::cAnimationPair& pair : body->GetBodyDescription()->m_DeathAndWreckageAnims)
        {
            if (pair.m_WreckageAnim.IsEmpty())
            {
                HidePodNode(*pod);
                break;
            }
            if (pair.m_WreckageAnim != "Empty" && m_ModelAnimator)
                m_ModelAnimator->PlayTrack(pair.m_WreckageAnim.View());
        }
    }
    HideModelOfInactiveShip();
}

void cSpaceEntity::HidePodNode(cSurfacePod& pod)
{
    if (c3dNode* node = pod.GetSubObjectNode())
        node->SetHidden(true);
}

void cSpaceEntity::ColourDrives()
{
    constexpr uint32_t WHITE = 0xFFFFFFFF;
    const argb colour = m_Owner ? argb(static_cast<uint32_t>(m_Owner->m_Color)) : argb(WHITE);
    for (cDrivePod* drive : PodsOfKind<cDrivePod>())
        drive->SetEngineColor(colour);
}

std::optional<tVec3<float>> cSpaceEntity::IntersectRay(const line3& ray)
{
    tVec3<float> point;
    if (FindPodHitByRay(ray, &point))
        return point;
    return std::nullopt;
}

// Solar systems and the screen.

bool cSpaceEntity::IsPlainSpaceObject() const
{
    return IsKindOf<cSpaceObject>();
}

void cSpaceEntity::SetSolarSystem(int solarSystemID)
{
    const bool plainObject = IsPlainSpaceObject();
    if (m_SolarSystemID != -1 && plainObject)
        cSolarSystemObstacles::Of(m_SolarSystemID).Remove(*this);
    m_SolarSystemID = solarSystemID;
    if (solarSystemID != -1 && plainObject && GetBase() && GetBase()->m_Obstacle)
        cSolarSystemObstacles::Of(solarSystemID).Add(*this);
    if (m_Model && solarSystemID >= 0)
    {
        AttachModelToScene();
        if (m_Effects)
            m_Effects->OnOwnerMoved();
    }
}

cSolarSystem* cSpaceEntity::GetSolarSystem() const
{
    return WorldSolarSystem(m_SolarSystemID);
}

bool cSpaceEntity::IsInShownSolarSystem() const
{
    const cWorld* world = cWorld::GetIfExists();
    return world && m_SolarSystemID == world->m_ActSolarSystemID && !m_Hidden;
}

bool cSpaceEntity::IsStrandedInAnimMode() const
{
    return false;
}

tVec2<float> cSpaceEntity::GetScreenPosition(const cScene& scene) const
{
    constexpr float OFF_SCREEN = 1000000.0f;
    constexpr float HALF_WIDTH = 400.0f;
    constexpr float HALF_HEIGHT = 300.0f;
    const cCamera* camera = scene.GetCamera();
    if (!camera)
        return {OFF_SCREEN, OFF_SCREEN};
    const tVec3<float> position = GetPosition();
    const tVec4 projected = camera->GetViewProjection().Transform({position.x, position.y, position.z, 1});
    if (projected.z <= 0)
        return {OFF_SCREEN, OFF_SCREEN};
    return {(projected.x / projected.w + 1) * HALF_WIDTH, (1 - projected.y / projected.w) * HALF_HEIGHT};
}

bool cSpaceEntity::FindJumpNodeFor() const
{
    for (const cJumpNode& node : AllProducts<cJumpNode>())
    {
        if (node.m_Status != STATUS_ALIVE || node.m_Hidden)
            continue;
        for (const cMobileEntity* arriving : node.m_ArrivingShips)
            if (arriving && arriving->GetStringID() == m_StringID)
                return true;
    }
    return false;
}

// Saving.

void cSpaceEntity::Save(cByteWriter& writer) const
{
    cOwnedEntity::Save(writer);
    // A wreck keeps its model itself.
    const bool savesModel = m_Model && !IsKindOf<cWreckage>();
    writer.Write<uint8_t>(savesModel ? 1 : 0);
    if (savesModel)
        m_Model->WriteState(writer);
    writer.Write<uint8_t>(m_DroneController ? 1 : 0);
    if (m_DroneController)
        m_DroneController->SaveMembers(writer);
    SavePods(writer);
}

void cSpaceEntity::SavePods(cByteWriter& writer) const
{
    writer.Write<int32_t>(static_cast<int32_t>(m_Pods.size()));
    for (const tProductPtr<cPod>& pod : m_Pods)
    {
        // Each pod is saved under the identifier of its description and with its length, so that a reader whose
        // type no longer has that description can pass over it. An empty place matches no description.
        cByteWriter block;
        if (pod)
            pod->SaveMembers(block);
        writer.WriteZString(pod ? pod->m_BaseUID.View() : std::string_view());
        writer.Write<int32_t>(static_cast<int32_t>(block.GetSize()));
        writer.WriteBytes(block.GetBytes());
    }
}

void cSpaceEntity::Load(cByteReader& reader)
{
    cOwnedEntity::Load(reader);
    // The record is checked against the type that the entity is bound to: a damaged or foreign file is refused
    // before it can make the entity read what it does not have.
    if (reader.Read<uint8_t>() != 0)
    {
        if (!m_Model)
            reader.Fail(CStringFormat("Entity %x has a saved model but its type makes none", GetID()));
        m_Model->ReadState(reader);
    }
    if (reader.Read<uint8_t>() != 0)
    {
        if (!m_DroneController)
            reader.Fail(CStringFormat("Entity %x has a saved drone controller but its type has none", GetID()));
        m_DroneController->LoadMembers(reader);
    }
    constexpr int FIRST_VERSION_WITH_POD_NAMES = 8;
    if (LoadedSaveVersion() < FIRST_VERSION_WITH_POD_NAMES)
        LoadPodsByPlace(reader);
    else
        LoadPodsByName(reader);
}

void cSpaceEntity::LoadPodsByPlace(cByteReader& reader)
{
    const cBaseSpaceEntity* type = GetBase();
    const size_t descriptions = type ? type->m_PodDescriptions.size() : 0;
    m_Pods.clear();
    for (size_t i = 0; i < descriptions; ++i)
        m_Pods.push_back(CreatePodFromDescription(*type->m_PodDescriptions[i], *this));
    const uint32_t count = reader.ReadCount(sizeof(uint32_t));
    if (count > descriptions)
        reader.Fail(
            CStringFormat("Entity %x has %u saved pods but its type describes %zu", GetID(), count, descriptions));
    m_Pods.resize(count);
    for (tProductPtr<cPod>& pod : m_Pods)
    {
        if (!pod)
            reader.Fail(CStringFormat("A saved pod of entity %x has no pod of its type to load into", GetID()));
        pod->LoadMembers(reader);
    }
}

void cSpaceEntity::LoadPodsByName(cByteReader& reader)
{
    const cBaseSpaceEntity* type = GetBase();
    const size_t descriptions = type ? type->m_PodDescriptions.size() : 0;
    m_Pods.clear();
    m_Pods.resize(descriptions);
    constexpr size_t SMALLEST_RECORD = 1 + sizeof(int32_t);
    const uint32_t count = reader.ReadCount(SMALLEST_RECORD);
    for (uint32_t i = 0; i < count; ++i)
    {
        const CString name = reader.ReadZString();
        cByteReader block = reader.ReadBlock(reader.ReadCount(1));
        const auto place = FindPodPlace(name);
        if (!place)
            continue;
        // A second record for the same place replaces the first, which is freed with it.
        tProductPtr<cPod> pod = CreatePodFromDescription(*type->m_PodDescriptions[*place], *this);
        if (!pod)
            continue;
        pod->LoadMembers(block);
        m_Pods[*place] = std::move(pod);
    }
}

std::optional<size_t> cSpaceEntity::FindPodPlace(const CString& id) const
{
    const cBaseSpaceEntity* type = GetBase();
    if (!type)
        return std::nullopt;
    for (size_t i = 0; i < type->m_PodDescriptions.size(); ++i)
        if (type->m_PodDescriptions[i]->m_ID == id)
            return i;
    return std::nullopt;
}

// The world around it.

int cSpaceEntity::LoadedSaveVersion()
{
    // Outside the reading of a saved game (a copy of the state, a test) the record is of today's form.
    const int version = cSaveGame::Get().GetLoadedVersion();
    return version != 0 ? version : cVersion::SAVE_VERSION;
}

bool cSpaceEntity::IsUnderProduction() const
{
    const auto* ship = KindCast<cShip>(this);
    return ship && ship->m_UnderProduction;
}

bool cSpaceEntity::CanDieLong() const
{
    const auto* ship = KindCast<cShip>(this);
    return !ship || ship->m_CanMakeWreck || ship->m_DestructedByScript;
}

cSpaceEntity* cSpaceEntity::NearestActiveMemberTo(const tVec3<float>& point)
{
    const auto* group = KindCast<cGroup>(this);
    if (!group)
        return this;
    cShip* nearest = nullptr;
    float nearestDistanceSq = 0;
    for (cShip* ship : group->GetMembers())
    {
        if (!ship->IsAlive())
            continue;
        const float distanceSq = DistanceSq(ship->GetWorldPosition(), point);
        if (!nearest || distanceSq < nearestDistanceSq)
        {
            nearest = ship;
            nearestDistanceSq = distanceSq;
        }
    }
    return nearest;
}

int cSpaceEntity::ModelAnimatorChannel()
{
    return cGame::IsSinglePlayer() ? CHANNEL_EVERY_FRAME : CHANNEL_SKIP_50HZ_B;
}

bool cSpaceEntity::IsEditorActive()
{
    return GameUI().IsEditorActive();
}

int cSpaceEntity::DebugDisplayLevel()
{
    return GameUI().GetDebugDisplayMode();
}

void cSpaceEntity::AttachModelToScene()
{
    const cSolarSystem* system = GetSolarSystem();
    if (m_Model && system)
        m_Model->SetScene(system->GetScene());
}

void cSpaceEntity::StartDroneController()
{
    if (m_DroneController)
        m_DroneController->Start();
}

void cSpaceEntity::DeleteDroneController()
{
    m_DroneController.reset();
}

void cSpaceEntity::NotifyScriptOfArrival()
{
    if (const cWorld* world = cWorld::GetIfExists(); world && world->GetMainScript())
        world->GetMainScript()->OnDestinationReached(m_StringID);
}

cSpaceEntity* cSpaceEntity::ShooterOf(const cBulletEntity* projectile)
{
    return projectile ? projectile->GetSourceEntity() : nullptr;
}

bool cSpaceEntity::IsShip() const
{
    return IsKindOf<cShip>();
}

const CString* cSpaceEntity::FindGroupStringID() const
{
    const auto* ship = KindCast<cShip>(this);
    return ship && ship->GetGroup() ? &ship->GetGroup()->GetStringID() : nullptr;
}

void cSpaceEntity::RevealShooterToAllies(cSpaceEntity* shooter)
{
    constexpr int ALLIANCE = 2;
    const auto* ship = KindCast<cShip>(shooter);
    cGroup* group = ship ? ship->GetGroup() : nullptr;
    if (!group || !m_Owner)
        return;
    const int count = WorldEmpireCount();
    for (int index = 0; index < count; ++index)
        if (const cEmpire* empire = WorldEmpire(index); empire && m_Owner->GetRelation(*empire) == ALLIANCE)
            group->SetVisibleTo(empire, true);
}

void cSpaceEntity::PlayEnemyDestroyedReply(const cSpaceEntity* shooter)
{
    // The player hears it when a ship of the player's destroys an enemy ship that has a voice.
    constexpr float REPLY_VOLUME = 80.0f;
    const auto* ship = KindCast<cShip>(this);
    const cEmpire* player = LocalPlayerEmpire();
    if (!ship || !ship->HasSelectionSound() || !shooter || !player || m_Owner == player || shooter->m_Owner != player)
        return;
    cReplyingUnit unit;
    unit.m_InShownSystem = IsInShownSolarSystem();
    unit.m_Male = ship->GetGroup() && ship->GetGroup()->m_Gender;
    unit.m_UnderProduction = ship->m_UnderProduction;
    cSoundServer::Get().PlayUnitReply("EnemyDestroyed", unit, REPLY_VOLUME);
}

void cSpaceEntity::DestroyDrones()
{
    m_DroneController->DestroyAll();
}

void cSpaceEntity::HideModelOfInactiveShip()
{
    // A small ship that was loaded dead and leaves no wreck is not drawn any more.
    constexpr int LARGEST_HIDDEN_CLASS_SIZE = 2;
    const auto* ship = KindCast<cShip>(this);
    if (!ship || IsAlive() || !m_Model || ship->GetClassSize() > LARGEST_HIDDEN_CLASS_SIZE || !ship->m_CanMakeWreck ||
        ship->IsMineBase())
        return;
    HideTree(*m_Model);
    m_Model->SetHidden(true);
}

void cSpaceEntity::HideTree(c3dNode& node)
{
    for (c3dNode* child : node.GetNodes())
    {
        child->SetHidden(true);
        HideTree(*child);
    }
}

void cSpaceEntity::NotifyScriptOfDeath()
{
    // The group loses its last ship.
    const auto* ship = KindCast<cShip>(this);
    const cWorld* world = cWorld::GetIfExists();
    if (ship && ship->GetGroup() && ship->GetGroup()->GetShipCount() == 1 && world && world->GetMainScript())
        world->GetMainScript()->OnDeath(ship->GetGroup()->GetStringID());
}
