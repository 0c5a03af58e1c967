#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/Weapon/WeaponPod.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Choosing a target, following its death and locking on with lead.

namespace
{
constexpr float LEAD_SPEED_FACTOR = 100;
constexpr float FULL_CIRCLE_TOLERANCE = 0.0001f;
constexpr double PI_D = 3.14159265358979323846;
constexpr double TWO_PI_D = 2 * PI_D;

tVec3<float> NodePosition(const c3dNode* node)
{
    return node ? node->GetWorldMatrix().Translation() : tVec3<float>();
}

tVec3<float> UnitOrZero(const tVec3<float>& v)
{
    const float length = v.Length();
    return length == 0 ? tVec3<float>() : v * (1.0f / length);
}

/// The angle of a direction in a plane, from its first axis: acos of the first component, negated by the sign rule.
float PlaneAngle(float along, float across, bool negateWhenAcrossPositive)
{
    const float length = std::sqrt(along * along + across * across);
    const float cosine = length == 0 ? 0 : along * (1.0f / length);
    const float angle = Acos(cosine);
    const float side = length == 0 ? 0 : across * (1.0f / length);
    if (negateWhenAcrossPositive)
        return side > 0 ? -angle : angle;
    return side < 0 ? -angle : angle;
}

mat4x4 FrameOf(const mat4x4& rotation, const c3dNode& node)
{
    mat4x4 local = rotation;
    local.SetTranslation(node.GetPosition());
    const c3dNode* parent = node.GetParent();
    return Concatenate(local, parent ? parent->GetWorldMatrix() : IdentityMat4x4);
}

#ifndef NDEBUG
void CheckKeptFrame(const mat4x4& fresh, const mat4x4& kept, const char* what)
{
    if (std::memcmp(&fresh, &kept, sizeof fresh) == 0)
        return;
    std::fprintf(stderr, "Weapon: the kept %s frame differs from the one that its nodes make\n", what);
    std::abort();
}
#endif

bool IsCandidate(const cPod& pod, int targetPart)
{
    switch (targetPart)
    {
    case cWeaponPod::TARGET_WEAPONS:
        return pod.IsKindOf<cWeaponPod>() || pod.IsKindOf<cSatelliteControllerPod>();
    case cWeaponPod::TARGET_DRIVES:
        return pod.IsKindOf<cDrivePod>();
    default:
        return false;
    }
}

/// Takes a working pod that is the first or strictly nearer to the position than the one chosen so far.
void ConsiderPod(cSurfacePod& pod, const tVec3<float>& position, cSurfacePod*& chosen, float& chosenDistanceSq)
{
    if (!pod.IsWorking())
        return;
    const float distanceSq = DistanceSq(position, NodePosition(pod.GetSubObjectNode()));
    if (!chosen || distanceSq < chosenDistanceSq)
    {
        chosen = &pod;
        chosenDistanceSq = distanceSq;
    }
}

void ChooseNearest(const std::vector<tProductPtr<cPod>>& pods, int targetPart, bool bodies,
                   const tVec3<float>& position, cSurfacePod*& chosen, float& chosenDistanceSq)
{
    for (const tProductPtr<cPod>& pod : pods)
    {
        cSurfacePod* surface = KindCast<cSurfacePod>(pod.get());
        if (surface && (bodies ? surface->IsKindOf<cBodyPod>() : IsCandidate(*surface, targetPart)))
            ConsiderPod(*surface, position, chosen, chosenDistanceSq);
    }
}

/// The drives in pod order, from the entity's list of them instead of the kind of every pod.
void ChooseNearestDrive(const cSpaceEntity& entity, const tVec3<float>& position, cSurfacePod*& chosen,
                        float& chosenDistanceSq)
{
    for (cDrivePod* drive : entity.GetDrivePods())
        ConsiderPod(*drive, position, chosen, chosenDistanceSq);
#ifndef NDEBUG
    cSurfacePod* walked = nullptr;
    float walkedDistanceSq = 0;
    ChooseNearest(entity.GetPods(), cWeaponPod::TARGET_DRIVES, false, position, walked, walkedDistanceSq);
    assert(walked == chosen);
#endif
}

/// One of the weapon's subscriptions to its target.
bool IsSubscriptionOf(const cEvent& event, const cWeaponPod& weapon)
{
    return (event.m_ID == ENTITY_EVENT_DESTROYED || event.m_ID == ENTITY_EVENT_BUILDINGS_CHANGED) &&
           event.Calls(&weapon, cEventFunction::Of<&cWeaponPod::OnTargetDeath>());
}
} // namespace

bool FitAngleToRange(float& angle, float current, float minAngle, float maxAngle, bool allowHalfTurn)
{
    double x = angle;
    const double a = current;
    const auto moveTowardCurrent = [&] {
        if (std::abs(x - a) > PI_D)
            x = x >= a ? x - TWO_PI_D : x + TWO_PI_D;
    };

    if (static_cast<double>(maxAngle) - minAngle >= static_cast<double>(2 * Pi - FULL_CIRCLE_TOLERANCE))
    {
        x = TWO_PI_D * std::trunc(a / TWO_PI_D) + x;
        moveTowardCurrent();
        angle = static_cast<float>(x);
        return true;
    }

    moveTowardCurrent();
    const double low = minAngle;
    const double high = maxAngle;
    if (x < low)
    {
        if (x + TWO_PI_D <= high)
            x += TWO_PI_D;
        else if (allowHalfTurn && x + PI_D < high)
            x += PI_D;
        else
            return false;
    }
    else if (x > high)
    {
        if (x - TWO_PI_D >= low)
            x -= TWO_PI_D;
        else if (allowHalfTurn && x - PI_D > low)
            x -= PI_D;
        else
            return false;
    }
    angle = static_cast<float>(x);
    return true;
}

cSurfacePod* cWeaponPod::ChooseTargetPod(cSpaceEntity* entity, int targetPart, const tVec3<float>& position)
{
    if (!entity)
        return nullptr;
    cSurfacePod* chosen = nullptr;
    float chosenDistanceSq = 0;
    // Any other part names no kind of its own: only the body pods are searched.
    if (targetPart == TARGET_WEAPONS)
        ChooseNearest(entity->GetPods(), targetPart, false, position, chosen, chosenDistanceSq);
    else if (targetPart == TARGET_DRIVES)
        ChooseNearestDrive(*entity, position, chosen, chosenDistanceSq);
    if (const cPlanet* planet = KindCast<cPlanet>(entity); planet && targetPart == TARGET_WEAPONS)
        ChooseNearest(planet->GetBuildings(), targetPart, false, position, chosen, chosenDistanceSq);
    if (!chosen)
        ChooseNearest(entity->GetPods(), targetPart, true, position, chosen, chosenDistanceSq);
    return chosen;
}

void cWeaponPod::Subscribe(cSpaceEntity& target)
{
    target.GetEvents().Add(cEvent::Make<&cWeaponPod::OnTargetDeath>(ENTITY_EVENT_DESTROYED, this, &target));
    if (target.IsKindOf<cPlanet>())
        target.GetEvents().Add(cEvent::Make<&cWeaponPod::OnTargetDeath>(ENTITY_EVENT_BUILDINGS_CHANGED, this, &target));
}

void cWeaponPod::ReleaseSubscriptions()
{
    if (!m_TargetEntity)
        return;
    m_TargetEntity->GetEvents().RemoveIf([this](const cEvent& event) { return IsSubscriptionOf(event, *this); });
}

void cWeaponPod::Engage(cSpaceEntity& target)
{
    cEventHolder& events = target.GetEvents();
    // During a firing the holder keeps removed subscriptions until the firing ends: take the plain way there.
    if (events.IsFiring())
    {
        Subscribe(target);
        LockTarget();
        return;
    }
    // Subscribing before a lock that fails would only remove the subscriptions again at once, walking every
    // subscription of a target that many weapons hold. So the subscriptions follow a lock that holds.
    assert(std::ranges::none_of(events.GetEvents(),
                                [this](const auto& event) { return IsSubscriptionOf(*event, *this); }));
    if (Lock())
    {
        Subscribe(target);
        return;
    }
    m_TargetEntity = nullptr;
    m_TargetPod = nullptr;
}

bool cWeaponPod::SetTarget(cSpaceEntity* entity, int targetPart)
{
    if (m_TargetEntity)
    {
        ReleaseSubscriptions();
        m_TargetEntity = nullptr;
        m_TargetPod = nullptr;
        m_VisibleTarget = false;
    }
    // A weapon without muzzles has nowhere to fire from, and takes no target.
    if (!IsWorking() || m_Muzzles.empty() || !entity)
        return false;
    m_TargetPod = ChooseTargetPod(entity, targetPart, NodePosition(m_Muzzles.front().Get()));
    if (!m_TargetPod)
    {
        m_VisibleTarget = false;
        return false;
    }
    m_TargetEntity = entity;
    Engage(*entity);
    return m_VisibleTarget;
}

bool cWeaponPod::ChangeTarget(cSpaceEntity* entity, cSurfacePod* pod)
{
    ReleaseSubscriptions();
    m_VisibleTarget = false;
    m_TargetEntity = entity;
    m_TargetPod = pod;
    if (entity)
    {
        if (!pod || pod->GetOwner() != entity)
        {
            LogAssertion("Invalid parameter(s)");
            // Without its own pod the target cannot be aimed at: hold nothing.
            m_TargetEntity = nullptr;
            m_TargetPod = nullptr;
            return false;
        }
        Engage(*entity);
    }
    return m_VisibleTarget;
}

void cWeaponPod::OnTargetDeath(cRoot* /*argument*/)
{
    ChangeTarget(nullptr, nullptr);
    m_VisibleTarget = false;
}

tVec3<float> cWeaponPod::LeadAimPoint(const tVec3<float>& targetPosition) const
{
    const float speed = m_ShotParameters.m_StartSpeed * LEAD_SPEED_FACTOR;
    const tVec3<float> velocity = m_TargetEntity->GetVelocity();
    const tVec3<float> offset = targetPosition - NodePosition(m_SubObjectNode.Get());
    const float velocitySq = velocity.LengthSq();
    const float a = speed * speed - velocitySq;
    if (velocitySq == 0 || a == 0)
        return targetPosition;
    const float ve = Dot(velocity, offset);
    const float disc = 4 * ve * ve + 4 * a * offset.LengthSq();
    if (disc < 0)
        return targetPosition;
    const float root = std::sqrt(disc);
    float t1 = (2 * ve + root) / (2 * a);
    float t2 = (2 * ve - root) / (2 * a);
    if (t2 < t1)
        std::swap(t1, t2);
    const float t = t1 >= 0 ? t1 : t2;
    return t >= 0 ? targetPosition + velocity * t : targetPosition;
}

bool cWeaponPod::FitAngles(const tVec3<float>& aimPoint, float& turretAngle, float& barellAngle) const
{
    const c3dNode* turret = m_Turret.Get();
    const c3dNode* barell = m_Barell.Get();
    if (!turret || !barell)
        return false;
    const cBaseWeaponPod* description = GetWeaponDescription();

    const tVec3<float> inTurret = TurretFrameFromWorld(*turret).TransformPoint(aimPoint);
    turretAngle = PlaneAngle(inTurret.x, inTurret.y, true);
    if (!FitAngleToRange(turretAngle, m_TurretAngle, description->m_TurretMinAngle, description->m_TurretMaxAngle,
                         true))
        return false;

    const tVec3<float> inBarell = BarellFrameFromWorld(*turret, *barell, turretAngle).TransformPoint(aimPoint);
    barellAngle = PlaneAngle(inBarell.x, inBarell.z, false);
    return FitAngleToRange(barellAngle, m_BarellAngle, description->m_BarellMinAngle, description->m_BarellMaxAngle,
                           false);
}

const mat4x4& cWeaponPod::TurretFrameFromWorld(const c3dNode& turret) const
{
    const c3dNode* carrier = turret.GetParent();
    const cTurretFrameSource source{carrier ? carrier->GetWorldMatrix() : IdentityMat4x4, turret.GetPosition(),
                                    m_TurretRestRotation};
    cKeptAimFrame& kept = m_TurretAimFrame;
    if (!kept.m_Known || !IsSameBytes(kept.m_Source, source))
    {
        mat4x4 frame = FrameOf(KeptRestMatrix(m_TurretRestMatrix, m_TurretRestRotation), turret);
        kept = {true, source, frame.InvertOrthogonal()};
    }
#ifndef NDEBUG
    // The checked build makes the frame again each time.
    mat4x4 fresh = FrameOf(Mat4x4FromQuat(m_TurretRestRotation), turret);
    CheckKeptFrame(fresh.InvertOrthogonal(), kept.m_FromWorld, "turret");
#endif
    return kept.m_FromWorld;
}

mat4x4 cWeaponPod::BarellFrameFromWorld(const c3dNode& turret, const c3dNode& barell, float turretAngle) const
{
    // Worked out at every lock: it turns with the turret's angle, which follows the target.
    const quat turned = QuatMultiply(QuatFromAxAng(Vec3UnitZ, turretAngle), m_TurretRestRotation);
    mat4x4 frame = FrameOf(Mat4x4FromQuat(turned), turret);
    if (!HasOneAimNode())
    {
        mat4x4 barellLocal = KeptRestMatrix(m_BarellRestMatrix, m_BarellRestRotation);
        barellLocal.SetTranslation(barell.GetPosition());
        frame = Concatenate(barellLocal, frame);
    }
    return frame.InvertOrthogonal();
}

bool cWeaponPod::IsLineOfFireBlocked(const tVec3<float>& muzzle, const tVec3<float>& direction) const
{
    return cBulletEntity::IsLineOfFireBlocked(line3(muzzle, direction), m_TargetEntity, m_OwnerEntity,
                                              m_OwnerEntity->GetSolarSystemID());
}

void cWeaponPod::LockTarget()
{
    if (!Lock() && m_TargetEntity)
        ChangeTarget(nullptr, nullptr);
}

bool cWeaponPod::Lock()
{
    PROFILE_SCOPE("Weapon", "LockTarget");
    m_TimeLockTarget = m_TimeAbsolute;
    m_VisibleTarget = false;

    const bool canLock = !m_ShotParameters.m_Unset && IsWorking() && m_TargetEntity && m_TargetEntity->IsAlive() &&
                         m_TargetPod && m_TargetPod->IsWorking() && !m_Muzzles.empty();
    if (canLock)
    {
        const size_t muzzleIndex = static_cast<size_t>(m_SelectMuzzle) % m_Muzzles.size();
        const tVec3<float> muzzle = NodePosition(m_Muzzles[muzzleIndex].Get());
        const tVec3<float> target = NodePosition(m_TargetPod->GetSubObjectNode());
        const tVec3<float> offset = target - muzzle;
        const float reach = m_TargetEntity->GetRadius() + m_ShotParameters.m_Range;
        float turretAngle = 0, barellAngle = 0;
        if (offset.LengthSq() < reach * reach && FitAngles(LeadAimPoint(target), turretAngle, barellAngle))
        {
            m_VisibleTarget = true;
            m_DelayForLostTarget = GetWeaponDescription()->m_DelayForLostTarget;
            if (IsLineOfFireBlocked(muzzle, UnitOrZero(offset)))
                m_VisibleTarget = false;
            else
            {
                m_TargetTurretAngle = turretAngle + m_TurretAccuracy;
                m_TargetBarellAngle = barellAngle + m_BarellAccuracy;
                return true;
            }
        }
    }
    m_VisibleTarget = false;
    return false;
}
