#include "game/Entities/Space/SatelliteEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/Weapon/WeaponPod.h"

#include <algorithm>
#include <numbers>

namespace
{
// Satellites draw their directions and speeds on a channel of their own.
constexpr int SATELLITE_CHANNEL = 14;
constexpr int DRAW_MAX = 32767;
constexpr int DRAW_CENTRE = 16384;
constexpr float PI = std::numbers::pi_v<float>;

// Degrees a second become radians a step of 1/50 s.
constexpr float DEGREES_PER_SECOND_TO_STEP = PI / 9000.0f;

float DrawSpeed(float low, float high)
{
    const int draw = Random(SATELLITE_CHANNEL, 0, DRAW_MAX);
    return (low + (high - low) * static_cast<float>(draw) / DRAW_MAX) * DEGREES_PER_SECOND_TO_STEP;
}

float AngleBetween(const tVec3<float>& a, const tVec3<float>& b)
{
    return Acos(std::clamp(Dot(a, b), -1.0f, 1.0f));
}

float LargestComponent(const tVec3<float>& v)
{
    return std::max({v.x, v.y, v.z});
}
} // namespace

tVec3<float> cSatelliteEntity::TurnAbout(const tVec3<float>& v, const tVec3<float>& axis, float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    return v * c - Cross(axis, v) * s + axis * (Dot(axis, v) * (1 - c));
}

cSatelliteEntity::cSatelliteEntity()
{
    MultiLog.Write("WP cSatelliteEntity");
    tVec3<float> direction;
    direction.z = static_cast<float>(Random(SATELLITE_CHANNEL, 0, DRAW_MAX) - DRAW_CENTRE);
    direction.y = static_cast<float>(Random(SATELLITE_CHANNEL, 0, DRAW_MAX) - DRAW_CENTRE);
    direction.x = static_cast<float>(Random(SATELLITE_CHANNEL, 0, DRAW_MAX) - DRAW_CENTRE);
    m_ActualDir = direction.Normalized();
    m_TargetDir = m_ActualDir;
}

cSatelliteEntity::~cSatelliteEntity()
{
    GameTimerServer().RemoveAll(this);
    m_TargetEntity.Clear();
}

void cSatelliteEntity::RegisterMembers(cMemberTable& members) const
{
    cSpaceEntity::RegisterMembers(members);
    members.AddMember("WingStatus", &cSatelliteEntity::m_WingStatus);
    members.AddMember("Altitude", &cSatelliteEntity::m_Altitude);
    members.AddMember<cSatelliteEntity>("TargetEntity",
                                        [](cSatelliteEntity& s) -> auto& { return s.m_TargetEntity.Raw(); });
    members.AddMember("TargetDir", &cSatelliteEntity::m_TargetDir);
    members.AddMember("ActualDir", &cSatelliteEntity::m_ActualDir);
    members.AddMember("RollVelocity", &cSatelliteEntity::m_RollVelocity);
    members.AddMember("Roll", &cSatelliteEntity::m_Roll);
    members.AddMember("AngularVelocity", &cSatelliteEntity::m_AngularVelocity);
    members.AddCallback<&cSatelliteEntity::OnTargetDeath>("OnTargetDeath");
}

void cSatelliteEntity::InitFromBase(const cBaseProduct& base)
{
    const auto& definition = static_cast<const cBaseSatelliteEntity&>(base);
    std::unique_ptr<cDynamicModel> model;
    {
        PROFILE_SCOPE("BModLoad", "LoadModel");
        model = LoadTypeModel(definition, definition.m_Model);
    }
    if (model)
    {
        model->SetLightGroup(1);
        model->SetHidden(true);
        if (!definition.m_BaseObjName.IsEmpty())
        {
            m_SubObject = dynamic_cast<c3dNode*>(model->FindNode(definition.m_BaseObjName));
            if (m_SubObject)
                m_SubObjectName = definition.m_BaseObjName;
            else
                LogAssertion("SubObject(" + definition.m_BaseObjName + ") not found in " + definition.m_Model);
        }
    }
    cSpaceEntity::InitFromBase(base);
    if (model)
        SetModel(std::move(model));
    if (!definition.m_WingAnimTrack.IsEmpty() && GetModel())
    {
        if (!GetModelAnimator())
            SetModelAnimator(std::make_unique<cVellocModelAnimator>(CHANNEL_ANIM_30HZ, true));
        GetModelAnimator()->AddTrack(GetModel(), definition.m_WingAnimTrack);
    }
    MultiLog.Write("WP cSatelliteEntity Load");
    m_RollVelocity = DrawSpeed(definition.m_MinRoll, definition.m_MaxRoll);
    m_AngularVelocity = DrawSpeed(definition.m_MinAngularVelocity, definition.m_MaxAngularVelocity);
}

int cSatelliteEntity::GetOrbitChannel()
{
    return IsNetworkSession() ? CHANNEL_SKIP_20HZ_B : CHANNEL_SKIP_50HZ_C;
}

void cSatelliteEntity::SetHost(cSatelliteControllerPod* host)
{
    m_HostPod = host;
    if (GetModel())
        GetModel()->SetHidden(false);
    GameTimerServer().Add(MakeCallback<&cSatelliteEntity::Refresh1>(this), CHANNEL_GAME_1HZ);
    GameTimerServer().Add(MakeCallback<&cSatelliteEntity::Refresh50>(this), GetOrbitChannel());
}

cPlanet* cSatelliteEntity::GetHostPlanet() const
{
    return m_HostPod ? KindCast<cPlanet>(m_HostPod->GetOwner()) : nullptr;
}

void cSatelliteEntity::SetTarget(cSpaceEntity* target)
{
    m_TargetEntity.Set(target);
}

void cSatelliteEntity::ChooseNearestTarget(const std::vector<cSpaceEntity*>& candidates)
{
    const tVec3<float> here = GetWorldPosition();
    cSpaceEntity* nearest = nullptr;
    float best = 0;
    for (cSpaceEntity* candidate : candidates)
    {
        if (!candidate)
            continue;
        const float distance = (candidate->GetWorldPosition() - here).LengthSq();
        if (!nearest || distance < best)
        {
            nearest = candidate;
            best = distance;
        }
    }
    if (cGroup* group = KindCast<cGroup>(nearest))
    {
        nearest = nullptr;
        for (cShip* member : group->GetMembers())
        {
            if (!member || !member->IsAlive())
                continue;
            const float distance = (member->GetWorldPosition() - here).LengthSq();
            if (!nearest || distance < best)
            {
                nearest = member;
                best = distance;
            }
        }
    }
    SetTarget(nearest);
}

float cSatelliteEntity::GetMaxWeaponRange() const
{
    float best = 0;
    for (const tProductPtr<cPod>& pod : GetPods())
        if (const auto* weapon = KindCast<cWeaponPod>(pod.get()); weapon && !weapon->GetShotParameters().m_Unset)
            best = std::max(best, weapon->GetShotParameters().m_Range);
    return best;
}

float cSatelliteEntity::GetModifier(int modifierType) const
{
    const cSpaceEntity* host = m_HostPod ? m_HostPod->GetOwner() : nullptr;
    return host ? host->GetModifier(modifierType) : 0.0f;
}

void cSatelliteEntity::DamageHP1(float damage, cBulletEntity* projectile)
{
    cSpaceEntity::DamageHP1(damage, projectile);
    const cSpaceEntity* source = projectile ? projectile->GetSourceEntity() : nullptr;
    if (cPlanet* planet = GetHostPlanet(); planet && source && source->GetOwner() != GetOwner())
        planet->ColonyAttack();
}

void cSatelliteEntity::OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile)
{
    cSpaceEntity::OnDamageHP2(blast, damage, projectile);
    if (cPlanet* planet = GetHostPlanet())
        planet->ColonyAttack();
}

void cSatelliteEntity::Death()
{
    cSpaceEntity::Death();
    SetTarget(nullptr);
}

bool cSatelliteEntity::IsHealthBarShown()
{
    const sViewModes& view = ViewModes();
    return view.m_HPBarsShown && !cWorld::IsAnyInAnimMode() && !view.m_ZoomOut;
}

std::array<cSatelliteEntity::cScreenRect, 3> cSatelliteEntity::GetHealthBar(const tVec2<float>& screenPosition) const
{
    const uint32_t color = GetOwner() ? static_cast<uint32_t>(GetOwner()->m_Color) : 0xFF000000u;
    const uint32_t halved = (color & 0xFF000000u) | (((color >> 16 & 0xFF) / 2) << 16) |
                            (((color >> 8 & 0xFF) / 2) << 8) | ((color & 0xFF) / 2);
    const tVec2<float> place = screenPosition + tVec2<float>{-10, -5};
    const float percent = GetMaxHP() > 0 ? 100 * GetHP() / GetMaxHP() : 0;
    return {{{place + tVec2<float>{-3, -3}, {26, 7}, halved},
             {place + tVec2<float>{-2, -2}, {24, 5}, 0xFF000000u},
             {place, {20 * percent / 100, 1}, color}}};
}

// Targets and wings.

uint32_t cSatelliteEntity::Refresh1()
{
    PROFILE_SCOPE("Entity", "Satellite_Refresh1");
    const cPlanet* planet = GetHostPlanet();
    const cAIPlanet* ai = planet ? planet->GetAIPlanet() : nullptr;
    if (!ai)
        return TIMER_KEEP;
    if (m_Altitude >= 1.0f)
        GiveWeaponsTargets(*ai);
    if (!m_TargetEntity)
    {
        if (!ai->m_TargetEntityBlasterArray.empty())
            ChooseNearestTarget(ai->m_TargetEntityBlasterArray);
        else if (!ai->m_TargetEntityTurretArray.empty())
            ChooseNearestTarget(ai->m_TargetEntityTurretArray);
        else if (!ai->m_TargetEntityCannonArray.empty())
            ChooseNearestTarget(ai->m_TargetEntityCannonArray);
        if (!m_TargetEntity && m_WingStatus == 0 && PlayWings(false))
            m_WingStatus = 1;
    }
    else
    {
        if (ai->m_TargetEntityBlasterArray.empty() && ai->m_TargetEntityTurretArray.empty() &&
            ai->m_TargetEntityCannonArray.empty())
            SetTarget(nullptr);
        if (m_TargetEntity && m_WingStatus == 1 && PlayWings(true))
            m_WingStatus = 0;
    }
    return TIMER_KEEP;
}

void cSatelliteEntity::GiveWeaponsTargets(const cAIPlanet& ai)
{
    std::vector<cWeaponPod*> cannons;
    std::vector<cWeaponPod*> turrets;
    std::vector<cWeaponPod*> blasters;
    SortIdleWeaponPods(cannons, turrets, blasters, GetPods());
    AssignWeaponTargets(cannons, ai.m_TargetEntityCannonArray, cWeaponPod::TARGET_ANY);
    AssignWeaponTargets(turrets, ai.m_TargetEntityTurretArray, cWeaponPod::TARGET_ANY);
    AssignWeaponTargets(blasters, ai.m_TargetEntityBlasterArray, cWeaponPod::TARGET_ANY);
}

bool cSatelliteEntity::PlayWings(bool reversed)
{
    cVellocModelAnimator* animator = GetModelAnimator();
    const CString& track = GetBase()->GetWingAnimTrack();
    if (!animator || animator->IsPlaying(track))
        return false;
    if (reversed)
        animator->PlayTrackReversed(track);
    else
        animator->PlayTrack(track);
    return true;
}

// The orbit.

uint32_t cSatelliteEntity::Refresh50()
{
    PROFILE_SCOPE("Entity", "Satellite_Refresh50");
    const cPlanet* planet = GetHostPlanet();
    if (!planet)
        return TIMER_KEEP;
    const float step = GameTimerServer().GetFrameTime();
    const float k = step > 0 ? cBaseSatelliteEntity::STEPS_PER_SECOND * step : IsNetworkSession() ? 2.5f : 1.0f;
    m_Roll += k * m_RollVelocity;
    bool leader = false;
    if (m_Altitude < 1.0f)
    {
        m_Altitude += k * GetBase()->m_Launch;
        for (const tProductPtr<cPod>& building : planet->GetBuildings())
            if (const auto* controller = KindCast<cSatelliteControllerPod>(building.get()))
                leader = controller == m_HostPod ? true : controller->GetSatelliteHP() > 0 ? false : leader;
    }
    else
    {
        m_Altitude = 1.0f;
        m_TargetDir = ComputeWantedDirection(*planet, leader);
    }
    if (leader)
        PlaceSiblings(*planet, k);
    return TIMER_KEEP;
}

tVec3<float> cSatelliteEntity::ComputeWantedDirection(const cPlanet& planet, bool& leader) const
{
    const tVec3<float>& a = m_ActualDir;
    float n = (planet.GetModel() ? LargestComponent(planet.GetSize()) : 0.0f) / 0.25f;
    tVec3<float> push{0, 0, 0};
    for (const tProductPtr<cPod>& building : planet.GetBuildings())
    {
        const auto* controller = KindCast<cSatelliteControllerPod>(building.get());
        if (!controller)
            continue;
        if (controller == m_HostPod)
        {
            leader = true;
            continue;
        }
        const cSatelliteEntity* sibling = controller->GetSatellite();
        if (!sibling || controller->GetSatelliteHP() <= 0)
            continue;
        const tVec3<float> c = Cross(a, sibling->m_ActualDir);
        if (c.LengthSq() != 0)
            push += c.Normalized() * (sibling->m_Altitude * (PI - AngleBetween(a, sibling->m_ActualDir)));
        n += 1;
        leader = false;
    }
    if (n != 0)
        push /= n;
    if (const cSpaceEntity* target = m_TargetEntity.Get())
    {
        const tVec3<float> v = (target->GetWorldPosition() - planet.GetWorldPosition()).Normalized();
        const tVec3<float> c = Cross(v, a);
        if (c.LengthSq() != 0)
            push += c.Normalized() * AngleBetween(v, a);
    }
    const float length = push.Length();
    return length == 0 ? a : TurnAbout(a, push / length, length);
}

quat cSatelliteEntity::FacingRotation(const tVec3<float>& direction)
{
    const tVec3<float> axis = Cross(direction, tVec3<float>{1, 0, 0}).Normalized();
    const float angle = Acos(std::clamp(direction.x, -1.0f, 1.0f));
    if (axis.LengthSq() != 0)
        return QuatFromAxAng(axis, angle);
    // Along x the axis vanishes: facing +x needs no turn, and facing straight back any half turn does.
    return direction.x > 0 ? QuatFromAxAng(tVec3<float>{1, 0, 0}, 0) : QuatFromAxAng(tVec3<float>{0, 0, 1}, PI);
}

void cSatelliteEntity::PlaceSiblings(const cPlanet& planet, float k) const
{
    for (const tProductPtr<cPod>& building : planet.GetBuildings())
        if (const auto* controller = KindCast<cSatelliteControllerPod>(building.get()))
            if (cSatelliteEntity* satellite = controller->GetSatellite())
                satellite->UpdatePlacement(k);
}

void cSatelliteEntity::UpdatePlacement(float k)
{
    const cPlanet* planet = GetHostPlanet();
    if (!planet || !GetModel())
        return;
    const tVec3<float> c = Cross(m_TargetDir, m_ActualDir);
    if (c.LengthSq() != 0)
    {
        const float angle = AngleBetween(m_TargetDir, m_ActualDir);
        if (angle > m_AngularVelocity)
            m_ActualDir = TurnAbout(m_ActualDir, c.Normalized(), k * m_AngularVelocity).Normalized();
    }
    const float s = Sin(m_Altitude * m_Altitude * PI / 2);
    if (m_SubObject)
        m_SubObject->SetRotation(QuatFromAxAng(tVec3<float>{1, 0, 0}, m_Roll));
    SetRotation(FacingRotation(m_ActualDir));
    const float m = LargestComponent(planet->GetSize());
    const float radius = (GetBase()->m_MinRadius + (GetBase()->m_MaxRadius - GetBase()->m_MinRadius) * s) * m;
    SetPosition(planet->GetWorldPosition() + m_ActualDir * radius);
    SetSize({s, s, s});
}
