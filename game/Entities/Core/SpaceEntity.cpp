#include "game/Entities/Core/SpaceEntity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Math/Sphere3.h"
#include "COMMON/Scene/Animation/ModelAnimator.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/EffectServer.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/GameUI.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/Pod.h"
#include "game/Settings/GameParameters.h"

#include <bit>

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
            if (!pod)
            {
                ProgLog.Write("Pod creation Error. %s Pod: %s", m_StringID, description->m_InventionID);
                continue;
            }
            pod->RestoreHP();
            m_Pods.push_back(std::move(pod));
        }
    // Again, so that the new pods take the owner's colour.
    cEmpire* owner = m_Owner;
    m_Owner = nullptr;
    SetOwner(owner);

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
    if (m_ScenarioStarted && !m_RotateNeeded && !m_MoveNeeded)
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
    if (m_MoveNeeded)
        MovementStep(dt);
    // Subscribed exactly while one of the two runs; an arrival listener may have started a new move meanwhile.
    return m_RotateNeeded || m_MoveNeeded ? TIMER_KEEP : TIMER_REMOVE;
}

void cSpaceEntity::RotationStep(float dt)
{
    const float angle = dt * m_RotateSpeed;
    const float half = angle / 2;
    const quat step{m_RotateAxis.x * Sin(half), m_RotateAxis.y * Sin(half), m_RotateAxis.z * Sin(half), Cos(half)};
    SetRotation(DivideByLength(QuatMultiply(GetRotation(), step)));
}

void cSpaceEntity::MovementStep(float dt)
{
    const tVec3<float> toTarget = m_MoveTarget - GetPosition();
    const float stepLength = dt * m_MoveSpeed;
    if (toTarget.LengthSq() <= stepLength * stepLength)
    {
        SetPosition(m_MoveTarget);
        m_MoveNeeded = false;
        if (!GetEvents().Fire(ENTITY_EVENT_MOVE_ENDED, ENTITY_PARAM_ALL))
            return;
        GetEvents().Fire(ENTITY_EVENT_ARRIVED, ENTITY_PARAM_ALL);
        NotifyScriptOfArrival();
        return;
    }
    const tVec3<float> step = UnitOrZero(toTarget) * m_MoveSpeed * dt;
    SetPosition(GetPosition() + step);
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

uint32_t cSpaceEntity::GetSyncChecksum() const
{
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

cPod* cSpaceEntity::FindPodAt(const tVec3<float>& /*point*/)
{
    return nullptr;
}

cPod* cSpaceEntity::FindPodHitByRay(const line3& /*ray*/, tVec3<float>* /*point*/, tVec3<float>* /*normal*/)
{
    return nullptr;
}

void cSpaceEntity::OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile)
{
    DamageHP2(m_Pods, blast, damage, projectile);
}

void cSpaceEntity::DamageHP2(const std::vector<tProductPtr<cPod>>& /*pods*/, const sphere3& /*blast*/, float damage,
                             cBulletEntity* /*projectile*/)
{
    ProgLog.Write("cSpaceEntity::DamageHP2  iHP:%f", damage);
}

void cSpaceEntity::DamageHP1(float damage, cBulletEntity* /*projectile*/)
{
    ProgLog.Write("cSpaceEntity::DamageHP1  iHP:%f", damage);
    if (m_Status == STATUS_DYING || m_Invulnerable)
        return;
    AddHP(-damage);
    SetLastAttacker(nullptr);
    if (m_Status == STATUS_ALIVE && m_HP <= 0)
        Death();
    MultiLog.Write("EID:%d  HP: %f  DELTA: %f", GetID(), m_HP, damage);
}

void cSpaceEntity::ScriptDamageHP(float hullDamage, float podMin, float podMax, bool withEffect, cSpaceEntity* attacker)
{
    ProgLog.Write("cSpaceEntity::ScriptDamageHP  iHullHP:%f iPodMinHP:%f iPodMaxHP:%f iWithEffect:%d", hullDamage,
                  podMin, podMax, withEffect ? 1 : 0);
    if (m_Invulnerable || m_Status == STATUS_DYING)
        return;
    MultiLog.Write("WP ScriptDamageHP En:%x Dm:%f %f %f", GetID(), hullDamage, podMin, podMax);
    SetLastAttacker(attacker);
    DamageHP1(hullDamage, nullptr);
}

void cSpaceEntity::RepairHP(float amount, float maxHPPercentage)
{
    ProgLog.Write("cSpaceEntity::RepairHP  iHP:%f MaxHpPercentage:%f", amount, maxHPPercentage);
    if (m_Status == STATUS_DYING)
        return;
    if (maxHPPercentage < 0 || maxHPPercentage > GetHPPercent() + 0.01f)
        AddHP(amount);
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
    if (!GetEvents().Fire(ENTITY_EVENT_DESTROYED, ENTITY_PARAM_ALL))
        return;
    GetEvents().Remove(ENTITY_EVENT_DESTROYED);
    m_Status = STATUS_DYING;
    if (m_Effects)
        m_Effects->StopAll();
    m_HP = 0;
    GameTimerServer().RemoveAll(this);
    constexpr float LONG_DEATH = 25.0f;
    constexpr float SHORT_DEATH = 0.01f;
    m_DyingCountDown = LONG_DEATH;
    m_DyingSpeed = GetVelocity().Length();
    GameTimerServer().Add(MakeCallback<&cSpaceEntity::DyingRefresh>(this), CHANNEL_SKIP_50HZ);
    (void)SHORT_DEATH;
}

// Pods.

void cSpaceEntity::StopPods() {}

float cSpaceEntity::ComputeShieldReservePercent(const std::vector<tProductPtr<cPod>>& /*pods*/) const
{
    return 0;
}

float cSpaceEntity::GetShieldReservePercent() const
{
    return ComputeShieldReservePercent(m_Pods);
}

float cSpaceEntity::GetShieldPercent() const
{
    return 0;
}

float cSpaceEntity::GetDrivePercent() const
{
    return 100;
}

int cSpaceEntity::CountDrivePods() const
{
    return 0;
}

bool cSpaceEntity::HasECMPod() const
{
    return false;
}

float cSpaceEntity::GetECMRadius() const
{
    return 0;
}

float cSpaceEntity::GetECMChancePercent() const
{
    return 0;
}

void cSpaceEntity::SortIdleWeaponPods(std::vector<cPod*>& /*cannons*/, std::vector<cPod*>& /*turrets*/,
                                      std::vector<cPod*>& /*blasters*/,
                                      const std::vector<tProductPtr<cPod>>& /*pods*/) const
{
}

void cSpaceEntity::AssignWeaponTargets(const std::vector<cPod*>& /*weapons*/,
                                       const std::vector<cSpaceEntity*>& /*candidates*/, cPod* /*targetPod*/)
{
}

void cSpaceEntity::UpdatePodNodes() {}

void cSpaceEntity::FlagModelObjects() {}

void cSpaceEntity::ColourDrives() {}

std::optional<tVec3<float>> cSpaceEntity::IntersectRay(const line3& ray)
{
    tVec3<float> point;
    if (FindPodHitByRay(ray, &point))
        return point;
    return std::nullopt;
}

// Solar systems and the screen.

void cSpaceEntity::SetSolarSystem(int solarSystemID)
{
    m_SolarSystemID = solarSystemID;
}

cSolarSystem* cSpaceEntity::GetSolarSystem() const
{
    return nullptr;
}

bool cSpaceEntity::IsInShownSolarSystem() const
{
    return false;
}

bool cSpaceEntity::IsStrandedInAnimMode() const
{
    return false;
}

tVec2<float> cSpaceEntity::GetScreenPosition(const cScene& /*scene*/) const
{
    constexpr float OFF_SCREEN = 1000000.0f;
    return {OFF_SCREEN, OFF_SCREEN};
}

bool cSpaceEntity::FindJumpNodeFor() const
{
    return false;
}

// Saving.

void cSpaceEntity::Save(cByteWriter& writer) const
{
    cOwnedEntity::Save(writer);
    writer.Write<uint8_t>(m_Model ? 1 : 0);
    if (m_Model)
        m_Model->WriteState(writer);
    writer.Write<uint8_t>(0);
    writer.Write<int32_t>(0);
}

void cSpaceEntity::Load(cByteReader& reader)
{
    cOwnedEntity::Load(reader);
    if (reader.Read<uint8_t>() != 0)
    {
        if (!m_Model)
            reader.Fail("A space entity without a model has a saved model state");
        m_Model->ReadState(reader);
    }
    if (reader.Read<uint8_t>() != 0)
        reader.Fail("A space entity without a drone controller has saved one");
    if (reader.Read<int32_t>() != 0)
        reader.Fail("A space entity has saved pods that it cannot read");
}

// The world around it.

bool cSpaceEntity::IsUnderProduction() const
{
    return false;
}

int cSpaceEntity::ModelAnimatorChannel()
{
    return CHANNEL_SKIP_50HZ_B;
}

bool cSpaceEntity::IsEditorActive()
{
    return GameUI().IsEditorActive();
}

int cSpaceEntity::DebugDisplayLevel()
{
    return GameUI().GetDebugDisplayMode();
}

void cSpaceEntity::AttachModelToScene() {}

void cSpaceEntity::StartDroneController() {}

void cSpaceEntity::DeleteDroneController()
{
    m_DroneController.reset();
}

void cSpaceEntity::NotifyScriptOfArrival() {}

void cSpaceEntity::NotifyScriptOfDeath() {}
