#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Effects/Effect.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The weapon's periodic work: aiming error, lock, return to rest, turning and firing; and its hit points.

namespace
{
constexpr float STEPS_PER_SECOND = 50;
constexpr float ACCURACY_PERIOD = 1.0f;
constexpr float LOCK_PERIOD = 0.2f;
constexpr int WEAPON_RANDOM_CHANNEL = 14;
constexpr float RELOAD_SPREAD_DIVISOR = 163840;
constexpr double TWO_PI_D = 2 * 3.14159265358979323846;

float RandomUnit()
{
    return static_cast<float>(Random(WEAPON_RANDOM_CHANNEL, 0, cRandom::MAX_DRAW)) / 32767.0f;
}

#ifndef NDEBUG
[[noreturn]] void ReportKeptDifference(const char* what)
{
    std::fprintf(stderr, "Weapon: the kept %s rotation differs from the one that the angles make\n", what);
    std::abort();
}
#endif

float RestAngle(float angle)
{
    return static_cast<float>(TWO_PI_D * std::trunc(angle / TWO_PI_D));
}

bool IsSameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool IsSameBits(const quat& a, const quat& b)
{
    return std::memcmp(&a, &b, sizeof(quat)) == 0;
}

/// Moves an angle toward the wanted one, damped and limited to the speed; false when nothing moved.
bool MoveAngle(float& angle, float wanted, float speed, float steps, float damper)
{
    const float limit = steps * speed;
    float change = (wanted - angle) * damper;
    if (limit == 0 || change == 0)
        return false;
    change = std::clamp(change, -std::abs(limit), std::abs(limit));
    angle += change;
    return true;
}

/// Whether the move leaves the angle with the bits it has.
bool IsMoveBelowLastBit(float angle, float wanted, float speed, float steps, float damper)
{
    const float before = angle;
    MoveAngle(angle, wanted, speed, steps, damper);
    return IsSameBits(angle, before);
}
} // namespace

uint32_t cWeaponPod::Refresh20()
{
    PROFILE_SCOPE("POD", "WeaponPod");
    if (!IsWorking())
        return TIMER_KEEP;
    const float dt = GameTimerServer().GetFrameTime();
    const float steps = STEPS_PER_SECOND * dt;
    m_TimeAbsolute += dt;

    if (m_VisibleTarget && m_TimeAbsolute - m_TimeAccuracy >= ACCURACY_PERIOD)
        RollAimingError();
    if (m_TimeAbsolute - m_TimeLockTarget > LOCK_PERIOD)
        LockTarget();
    // Nearly every call finds the weapon waiting: its lost-target count-down run out or not begun, its angles standing
    // and its reload running or its target unseen. Each step asks that in place first.
    if (!m_VisibleTarget && m_DelayForLostTarget != 0)
        CountDownLostTarget();
    if (!IsTurnIdle(steps))
        Turn(steps);
#ifndef NDEBUG
    else
        CheckIdleTurn(steps);
#endif
    TryFire(steps);
    return TIMER_KEEP;
}

void cWeaponPod::RollAimingError()
{
    m_TimeAccuracy = m_TimeAbsolute;
    m_TargetTurretAngle -= m_TurretAccuracy;
    m_TargetBarellAngle -= m_BarellAccuracy;
    MultiLog.Write("WP WeaponPod CalcAccuracy");
    if (RandomUnit() < m_ShotParameters.m_MissChance)
    {
        const float width = cGameParameters::Get().WeaponAccuracyAngle * Pi / 180;
        m_TurretAccuracy = (0.5f - RandomUnit()) * width;
        m_BarellAccuracy = (0.5f - RandomUnit()) * width;
    }
    else
    {
        m_TurretAccuracy = 0;
        m_BarellAccuracy = 0;
    }
    m_TargetTurretAngle += m_TurretAccuracy;
    m_TargetBarellAngle += m_BarellAccuracy;
}

void cWeaponPod::CountDownLostTarget()
{
    if (m_VisibleTarget || m_DelayForLostTarget == 0)
        return;
    if (--m_DelayForLostTarget == 0)
    {
        m_TargetTurretAngle = RestAngle(m_TurretAngle);
        m_TargetBarellAngle = RestAngle(m_BarellAngle);
    }
}

const quat& cWeaponPod::KeptTurn(cKeptTurn& kept, const tVec3<float>& axis, float angle)
{
    // Bit for bit, so that the kept turn is the very one that the angle gives.
    if (!kept.m_Known || !IsSameBits(kept.m_Angle, angle))
        kept = {true, angle, QuatFromAxAng(axis, angle)};
    return kept.m_Turn;
}

cWeaponPod::cRotationSource cWeaponPod::TurretRotationSource(bool oneNode) const
{
    // The barrel's angle does not turn a turret node of its own.
    return {oneNode ? 1.0f : 0.0f, m_TurretAngle, oneNode ? m_BarellAngle : 0, m_TurretRestRotation};
}

cWeaponPod::cRotationSource cWeaponPod::BarellRotationSource() const
{
    return {0, 0, m_BarellAngle, m_BarellRestRotation};
}

bool cWeaponPod::IsKeptFor(const cKeptRotation& kept, const cRotationSource& source)
{
    return kept.m_Known && IsSameBytes(kept.m_Source, source);
}

const quat& cWeaponPod::TurretNodeRotation(bool oneNode) const
{
    const cRotationSource source = TurretRotationSource(oneNode);
    if (!IsKeptFor(m_TurretRotation, source))
    {
        quat rotation = QuatMultiply(KeptTurn(m_TurretTurn, Vec3UnitZ, m_TurretAngle), m_TurretRestRotation);
        if (oneNode)
            rotation = QuatMultiply(KeptTurn(m_BarellTurn, Vec3UnitY, m_BarellAngle), rotation);
        m_TurretRotation = {true, source, rotation};
    }
#ifndef NDEBUG
    // The checked build makes the rotation again each time.
    quat fresh = QuatMultiply(QuatFromAxAng(Vec3UnitZ, m_TurretAngle), m_TurretRestRotation);
    if (oneNode)
        fresh = QuatMultiply(QuatFromAxAng(Vec3UnitY, m_BarellAngle), fresh);
    if (!IsSameBits(fresh, m_TurretRotation.m_Rotation))
        ReportKeptDifference("turret");
#endif
    return m_TurretRotation.m_Rotation;
}

const quat& cWeaponPod::BarellNodeRotation() const
{
    const cRotationSource source = BarellRotationSource();
    if (!IsKeptFor(m_BarellRotation, source))
        m_BarellRotation = {true, source,
                            QuatMultiply(KeptTurn(m_BarellTurn, Vec3UnitY, m_BarellAngle), m_BarellRestRotation)};
#ifndef NDEBUG
    if (!IsSameBits(QuatMultiply(QuatFromAxAng(Vec3UnitY, m_BarellAngle), m_BarellRestRotation),
                    m_BarellRotation.m_Rotation))
        ReportKeptDifference("barrel");
#endif
    return m_BarellRotation.m_Rotation;
}

const mat4x4& cWeaponPod::KeptRestMatrix(cKeptRestMatrix& kept, const quat& rest)
{
    if (!kept.m_Known || !IsSameBits(kept.m_Rest, rest))
        kept = {true, rest, Mat4x4FromQuat(rest)};
#ifndef NDEBUG
    if (const mat4x4 fresh = Mat4x4FromQuat(rest); std::memcmp(&fresh, &kept.m_Matrix, sizeof fresh) != 0)
        ReportKeptDifference("rest");
#endif
    return kept.m_Matrix;
}

void cWeaponPod::ApplyAngles()
{
    const bool oneNode = HasOneAimNode();
    if (c3dNode* node = m_Turret.Get())
        node->SetRotation(TurretNodeRotation(oneNode));
    if (c3dNode* node = m_Barell.Get(); node && !oneNode)
        node->SetRotation(BarellNodeRotation());
}

quat cWeaponPod::MakeRotation(const c3dNode& node) const
{
    if (&node == m_Turret.Get())
        return TurretNodeRotation(HasOneAimNode());
    return BarellNodeRotation();
}

template <class MakeSource>
void cWeaponPod::FollowAngles(c3dNode& node, const cKeptRotation& kept, MakeSource makeSource)
{
    // A node that follows the angles either makes its rotation at its next read, or holds the kept rotation, which it
    // made last. The damped turn keeps nudging an angle that has come to rest by less than its last bit: the node is
    // told only of a rotation made from something else, since telling it makes its matrices, and those of everything
    // on it, be worked out again. What the rotation is made from, which lies in a line of its own with the kept one,
    // is read only for a node that still follows this weapon: one that another weapon on the same turret took is told
    // in any case.
    if (!node.IsRotationDeferredTo(*this) || !IsKeptFor(kept, makeSource()))
        node.DeferRotation(*this);
}

void cWeaponPod::EndFollowing()
{
    m_NodesFollowAngles = false;
    for (c3dNode* node : {m_Turret.Get(), m_Barell.Get()})
        if (node)
            node->EndDeferredRotation(*this);
}

bool cWeaponPod::IsTurnIdle(float steps) const
{
    // A turn whose angles stand where they are wanted moves nothing; one whose moves leave their bits as they are tells
    // the nodes nothing while they follow the angles.
    const bool toMove = m_TurretAngle != m_TargetTurretAngle || m_BarellAngle != m_TargetBarellAngle;
    if (toMove && !m_NodesFollowAngles)
        return false;
    const float damper = cGameParameters::Get().WeaponTurretDamper;
    // Angles where they are wanted move by nothing times the damper, which is nothing while all three are finite.
    if (!toMove && std::isfinite(damper) && std::isfinite(m_TurretAngle) && std::isfinite(m_BarellAngle))
        return true;
    return IsMoveBelowLastBit(m_TurretAngle, m_TargetTurretAngle, m_ShotParameters.m_TurretSpeed, steps, damper) &&
           IsMoveBelowLastBit(m_BarellAngle, m_TargetBarellAngle, m_ShotParameters.m_BarellSpeed, steps, damper);
}

#ifndef NDEBUG
void cWeaponPod::CheckIdleTurn(float steps)
{
    const float turret = m_TurretAngle;
    const float barell = m_BarellAngle;
    const bool followed = m_NodesFollowAngles;
    Turn(steps);
    if (!IsSameBits(turret, m_TurretAngle) || !IsSameBits(barell, m_BarellAngle) || followed != m_NodesFollowAngles)
    {
        std::fprintf(stderr, "Weapon: a turn found idle moved the angles or changed whether the nodes follow them\n");
        std::abort();
    }
}
#endif

void cWeaponPod::Turn(float steps)
{
    const float turretSpeed = m_ShotParameters.m_TurretSpeed;
    const float barellSpeed = m_ShotParameters.m_BarellSpeed;
    const float damper = cGameParameters::Get().WeaponTurretDamper;

    // The nodes are read far less often than the angles move, so they make their rotations only when read. Each node's
    // rotation is made from its own angles alone, so both angles may move before either node is told; a weapon at rest,
    // as most are, then reads neither node nor the line that holds them.
    const bool toMove = m_TurretAngle != m_TargetTurretAngle || m_BarellAngle != m_TargetBarellAngle;
    const float turretBefore = m_TurretAngle;
    const float barellBefore = m_BarellAngle;
    const bool turretMoved = MoveAngle(m_TurretAngle, m_TargetTurretAngle, turretSpeed, steps, damper);
    const bool barellMoved = MoveAngle(m_BarellAngle, m_TargetBarellAngle, barellSpeed, steps, damper);
    if (!toMove && !turretMoved && !barellMoved)
        return;
    // Nor does a weapon whose moves leave its angles as they were, as those of one that waits for its target nearly
    // always do, while its nodes follow them.
    if (m_NodesFollowAngles && IsSameBits(m_TurretAngle, turretBefore) && IsSameBits(m_BarellAngle, barellBefore))
    {
#ifndef NDEBUG
        CheckNodesFollowAngles(HasOneAimNode() ? toMove : turretMoved, !HasOneAimNode() && barellMoved);
#endif
        return;
    }

    // A node that the turn tells of the angles follows them from then on; one that it does not tell follows them still
    // if it did before, since its angles stand.
    const bool followed = m_NodesFollowAngles;
    c3dNode* turret = m_Turret.Get();
    if (HasOneAimNode())
    {
        if (turret && toMove)
            FollowAngles(*turret, m_TurretRotation, [this] { return TurretRotationSource(true); });
        m_NodesFollowAngles = !turret || toMove || followed;
        return;
    }
    if (turret && turretMoved)
        FollowAngles(*turret, m_TurretRotation, [this] { return TurretRotationSource(false); });
    c3dNode* barell = m_Barell.Get();
    if (barell && barellMoved)
        FollowAngles(*barell, m_BarellRotation, [this] { return BarellRotationSource(); });
    m_NodesFollowAngles = (!turret || turretMoved || followed) && (!barell || barellMoved || followed);
}

#ifndef NDEBUG
void cWeaponPod::CheckNodesFollowAngles(bool turretMoved, bool barellMoved) const
{
    const auto check = [this](const c3dNode* node, bool moved, const char* what) {
        if (!node || !moved)
            return;
        if (!node->IsRotationDeferredTo(*this))
            ReportKeptDifference(what);
        quat fresh = QuatMultiply(QuatFromAxAng(Vec3UnitZ, m_TurretAngle), m_TurretRestRotation);
        if (HasOneAimNode())
            fresh = QuatMultiply(QuatFromAxAng(Vec3UnitY, m_BarellAngle), fresh);
        if (node != m_Turret.Get())
            fresh = QuatMultiply(QuatFromAxAng(Vec3UnitY, m_BarellAngle), m_BarellRestRotation);
        if (!IsSameBits(node->GetRotation(), fresh))
            ReportKeptDifference(what);
    };
    check(m_Turret.Get(), turretMoved, "followed turret");
    check(m_Barell.Get(), barellMoved, "followed barrel");
}
#endif

void cWeaponPod::SetTurretRestRotation(const quat& rest)
{
    m_TurretRestRotation = rest;
    m_NodesFollowAngles = false;
}

void cWeaponPod::SetBarellRestRotation(const quat& rest)
{
    m_BarellRestRotation = rest;
    m_NodesFollowAngles = false;
}

void cWeaponPod::TryFire(float steps)
{
    if (m_DelayForFire > 0)
        m_DelayForFire -= steps;
    else if (m_VisibleTarget)
        TryFireReady();
}

void cWeaponPod::TryFireReady()
{
    if (m_ShotParameters.m_Unset || m_ShotParameters.m_BulletName.IsEmpty())
        return;
    if (const cShip* ship = KindCast<cShip>(m_OwnerEntity); ship && ship->m_AutoAttackTargetBlocked)
        return;
    // A weapon without muzzles never fires.
    if (m_NoMoneyForUpkeep || m_Muzzles.empty())
        return;
    m_SelectMuzzle = (m_SelectMuzzle + 1) % static_cast<int>(m_Muzzles.size());
    const float tolerance = m_ShotParameters.m_ShootAngle;
    if (std::abs(m_TargetTurretAngle - m_TurretAngle) < tolerance &&
        std::abs(m_TargetBarellAngle - m_BarellAngle) < tolerance)
        Fire();
}

void cWeaponPod::Fire()
{
    PROFILE_SCOPE("Weapon", "Fire");
    cBulletEntity* bullet = CreateBullet();
    if (!bullet || !m_TargetEntity || !m_TargetPod)
        return;
    const cShotParameters& shot = m_ShotParameters;
    const cBaseSpaceEntity* ownerType = m_OwnerEntity->GetBase();

    bullet->SetSolarSystem(m_OwnerEntity->GetSolarSystemID());
    bullet->SetSource(m_OwnerEntity, m_Muzzles[static_cast<size_t>(m_SelectMuzzle)].Get());
    bullet->SetTarget(m_TargetEntity, m_TargetPod->GetSubObjectNode());
    bullet->m_StartSpeed = shot.m_StartSpeed;
    bullet->m_MaxSpeed = shot.m_MaxSpeed;
    bullet->m_Acceleration = shot.m_Acceleration;
    bullet->m_MaxAngular = shot.m_MaxAngular;
    bullet->m_FireRange = cGameParameters::Get().BulletFireRangeFactor * shot.m_Range;
    bullet->m_Kill = std::max(0.0f, shot.m_Kill * ownerType->m_HitFactorForKill);
    bullet->m_Damage = shot.m_Damage * ownerType->m_HitFactor;
    bullet->m_AreaEffect = shot.m_AreaEffect;
    bullet->m_StunChance = shot.m_StunChance;
    bullet->m_ECMResistance = shot.m_ECMResistance;
    bullet->SetEffectVisible(ViewModes().m_ZoomOut);
    bullet->Shoot();
    MultiLog.Write("WP Weapon Refresh20");
    m_DelayForFire =
        (shot.m_ReloadTime * STEPS_PER_SECOND) *
        (1 + static_cast<float>(Random(WEAPON_RANDOM_CHANNEL, 0, cRandom::MAX_DRAW)) / RELOAD_SPREAD_DIVISOR);
}

void cWeaponPod::Kill()
{
    if (m_HP <= 0)
        return;
    m_HP = 0;
    OnDestroyed();
}

void cWeaponPod::RepairHP(float hp, float maxHpPercent)
{
    if (!m_Enable || hp <= 0 || !m_OwnerEntity)
        return;
    if (const cShip* ship = KindCast<cShip>(m_OwnerEntity))
        if (const cGroup* group = ship->GetGroup(); group && group->IsInBattle())
            return;
    const float max = GetMaxHP();
    if (max > 0 && !(m_HP / max < maxHpPercent))
        return;
    const float ownerMax = m_OwnerEntity->GetMaxHP();
    // An owner without hit points gives no share to repair by.
    if (ownerMax <= 0)
        return;
    m_HP = std::min(max, m_HP + max * hp / ownerMax);
}

void cWeaponPod::DamageHP(float amount, cBulletEntity* source)
{
    if (!m_OwnerEntity || m_OwnerEntity->m_Invulnerable || amount <= 0 || m_HP <= 0)
        return;
    if (!m_ShotParameters.m_Unset)
        amount *= m_ShotParameters.m_PodDamageFactor;
    m_HP = std::max(0.0f, m_HP - amount);
    if (m_HP == 0)
        OnDestroyed();
    m_OwnerEntity->DamageHP1(amount, source);
}

void cWeaponPod::ScriptDamageHP(float amount, bool /*withEffect*/)
{
    if (!IsWorking() || amount <= 0)
        return;
    m_HP = std::max(0.0f, m_HP - amount);
    if (!IsWorking())
        OnDestroyed();
}

void cWeaponPod::OnDestroyed()
{
    ChangeTarget(nullptr, nullptr);
    cEffect* effect = PlayIdleEffect(GetWeaponDescription()->m_DeathEffectSlot);
    if (!effect)
        return;
    c3dNode* node = m_SubObjectNode.Get();
    effect->SetSubObject(node ? node->GetName() : CString());
    effect->ClearVectors();
    AddNodeAxes(*effect, node);
    StartEffectAt(*effect, node);
}
