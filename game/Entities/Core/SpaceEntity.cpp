#include "game/Entities/Core/SpaceEntity.h"

#include "game/AI/AIManager.h"
#include "game/Entities/Space/Objects/SpaceObject.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/MobileEntity.h"
#include "game/Entities/Core/SolarSystemObstacles.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/Pod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Script/Script.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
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
    ForgetPodsByKind();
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
    m_ModelAnimator = std::make_unique<cVellocModelAnimator>(ModelAnimatorChannel(), true);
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
    ListPodsByKind();
    // Again, so that the new pods take the owner's colour.
    SetOwner(m_Owner);

    if (m_RotateNeeded || m_MoveNeeded)
        GameTimerServer().Add(MakeCallback<&cSpaceEntity::SpaceEntity_Refresh>(this), CHANNEL_SKIP_50HZ);
    GameTimerServer().Add(MakeCallback<&cSpaceEntity::RareRefresh>(this), CHANNEL_GAME_1HZ);
    UpdateHiddenState();
    if (const cBaseSpaceEntity* type = GetBase();
        type && (type->m_IconMode == IconModeShowInMap || type->m_IconMode == IconModeIconShowInMap))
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
    ListPodsByKind();
    AttachModelToScene();
    RejoinObstacleList();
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
    // The pods lie in this entity's record, so the load starts them here, once their owner stands.
    for (const tProductPtr<cPod>& pod : m_Pods)
    {
        if (pod)
            pod->Startup();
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

void cSpaceEntity::GetDebugInfo()
{
    GameUI().DrawEntityInfo(*this);
}

void cSpaceEntity::RecalculateSize()
{
    if (!m_Model)
    {
        m_CachedSize = 0;
        OnPlacementChanged();
        MultiLog.Write("RecalculateSize  EntityID: %x  StringID: %16s  NO MODEL!!!", GetID(), m_StringID);
        return;
    }
    m_CachedSize = m_Model->GetBoundingSphere().radius;
    OnPlacementChanged();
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

tVec3<float> cSpaceEntity::GetPosition() const
{
    return m_Model ? m_Model->GetPosition() : tVec3<float>{0, 0, 0};
}

void cSpaceEntity::SetPosition(const tVec3<float>& position)
{
    if (m_Model)
    {
        m_Model->SetPosition(position);
        OnPlacementChanged();
    }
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

void cSpaceEntity::SetModel(std::unique_ptr<cModel> model)
{
    m_Model = std::move(model);
    RecalculateSize();
    if (m_Effects)
        m_Effects->SetModel(m_Model.get());
}

void cSpaceEntity::SetModelAnimator(std::unique_ptr<cVellocModelAnimator> animator)
{
    m_ModelAnimator = std::move(animator);
}

void cSpaceEntity::ReleaseModel(int /*unused*/)
{
    m_ModelAnimator.reset();
    if (m_Effects)
        m_Effects->SetModel(nullptr);
    m_Model.reset();
    OnPlacementChanged();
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
    // A carrier that goes without dying (it lands, or is taken off the map) takes its drones with it, so that no
    // armed mine is left behind to go off.
    if (m_DroneController)
        DestroyDrones();
    DeleteDroneController();
    // Only the end of a dying leaves a wreck: a ship that lands, is taken off the map or goes with its group is
    // simply gone.
    cSpaceEntity::ReleaseModel();
}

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
    const float sine = Sin(half);
    const quat step{m_RotateAxis.x * sine, m_RotateAxis.y * sine, m_RotateAxis.z * sine, Cos(half)};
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

bool cSpaceEntity::IsPlainSpaceObject() const
{
    return IsKindOf<cSpaceObject>();
}

void cSpaceEntity::SetSolarSystem(int solarSystemID)
{
    const bool plainObject = IsPlainSpaceObject();
    auto* spaceObject = KindCast<cSpaceObject>(this);
    if (m_SolarSystemID != -1 && plainObject)
        cSolarSystemObstacles::Of(m_SolarSystemID).Remove(*this);
    if (cAISpaceObjectHolder* obstacles = cAIManager::Get().GetSystemSpaceObjects(m_SolarSystemID);
        obstacles && spaceObject)
        obstacles->Remove(*spaceObject);
    SetSolarSystemID(solarSystemID);
    if (solarSystemID != -1 && plainObject && GetBase() && GetBase()->m_Obstacle)
    {
        cSolarSystemObstacles::Of(solarSystemID).Add(*this);
        if (cAISpaceObjectHolder* obstacles = cAIManager::Get().GetSystemSpaceObjects(solarSystemID);
            spaceObject && obstacles)
            obstacles->Add(*spaceObject);
    }
    if (m_Model && solarSystemID >= 0)
    {
        AttachModelToScene();
        if (m_Effects)
            m_Effects->OnOwnerMoved();
    }
}

void cSpaceEntity::SetSolarSystemID(int solarSystemID)
{
    m_SolarSystemID = solarSystemID;
    OnSolarSystemIDChanged();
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
    const cWorld* world = cWorld::GetIfExists();
    return m_Stranded && world && world->IsAnimMode();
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
    // A node lists the ships it carries; a group is in transit while the node carries any of its ships.
    if (m_StringID.IsEmpty())
        return false;
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (node.m_Status == STATUS_ALIVE && !node.m_Hidden && node.IsArriving(m_StringID))
            return true;
    return false;
}

bool cSpaceEntity::IsUnderProduction() const
{
    const auto* ship = KindCast<cShip>(this);
    return ship && ship->m_UnderProduction;
}

int cSpaceEntity::ModelAnimatorChannel()
{
    return cGame::IsSinglePlayer() ? CHANNEL_EVERY_FRAME : CHANNEL_SKIP_50HZ_B;
}

bool cSpaceEntity::IsEditorActive()
{
    return ViewModes().m_EditorShown;
}

int cSpaceEntity::DebugDisplayLevel()
{
    return DebugDisplayMode;
}

void cSpaceEntity::AttachModelToScene()
{
    const cSolarSystem* system = GetSolarSystem();
    if (m_Model && system)
        m_Model->SetScene(system->GetScene());
}

void cSpaceEntity::RejoinObstacleList()
{
    // Shots keep out of a loaded obstacle as they did of the saved one. A saved solar system outside the world lists
    // it nowhere.
    if (IsPlainSpaceObject() && GetBase() && GetBase()->m_Obstacle && WorldSolarSystem(m_SolarSystemID))
        cSolarSystemObstacles::Of(m_SolarSystemID).Add(*this);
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
