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

/// Satellite controllers count as weapons only among the pods that a planet has built.
bool IsCandidate(const cPod& pod, int targetPart, bool built)
{
    switch (targetPart)
    {
    case cWeaponPod::TARGET_WEAPONS:
        return pod.IsKindOf<cWeaponPod>() || (built && pod.IsKindOf<cSatelliteControllerPod>());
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
                   const tVec3<float>& position, cSurfacePod*& chosen, float& chosenDistanceSq, bool built = false)
{
    for (const tProductPtr<cPod>& pod : pods)
    {
        cSurfacePod* surface = KindCast<cSurfacePod>(pod.get());
        if (surface && (bodies ? surface->IsKindOf<cBodyPod>() : IsCandidate(*surface, targetPart, built)))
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
        ChooseNearest(planet->GetBuildings(), targetPart, false, position, chosen, chosenDistanceSq, true);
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
    if (Lock(true))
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

bool cWeaponPod::FitTurretAngle(const tVec3<float>& aimPoint, cTurretAim& aim) const
{
    const c3dNode* turret = m_Turret.Get();
    if (!turret || !m_Barell.Get())
        return false;
    return FitTurretAngleIn(TurretFrameFromWorld(*turret), aimPoint, aim);
}

bool cWeaponPod::FitTurretAngleIn(const mat4x4& fromWorld, const tVec3<float>& aimPoint, cTurretAim& aim) const
{
    const cBaseWeaponPod* description = GetWeaponDescription();
    aim.m_InTurret = fromWorld.TransformPoint(aimPoint);
    aim.m_Unfitted = PlaneAngle(aim.m_InTurret.x, aim.m_InTurret.y, true);
    aim.m_Angle = aim.m_Unfitted;
    return FitAngleToRange(aim.m_Angle, m_TurretAngle, description->m_TurretMinAngle, description->m_TurretMaxAngle,
                           true);
}

bool cWeaponPod::FitBarellAngle(const tVec3<float>& aimPoint, const cTurretAim& aim, float& barellAngle) const
{
    return FitBarellAngleIn(BarellFrameFromWorld(*m_Turret.Get(), *m_Barell.Get(), aim.m_Angle), aimPoint, barellAngle);
}

bool cWeaponPod::FitBarellAngleIn(const mat4x4& fromWorld, const tVec3<float>& aimPoint, float& barellAngle) const
{
    const cBaseWeaponPod* description = GetWeaponDescription();
    const tVec3<float> inBarell = fromWorld.TransformPoint(aimPoint);
    barellAngle = PlaneAngle(inBarell.x, inBarell.z, false);
    return FitAngleToRange(barellAngle, m_BarellAngle, description->m_BarellMinAngle, description->m_BarellMaxAngle,
                           false);
}

namespace
{
/// The rounding of every float step between the world and the barrel's frame, and what a quaternion a little off unit
/// length or a frame a little off square adds, taken many times over: the quick fit decides only where the barrel's
/// angle lies farther from a limit than all of that could move it.
constexpr double PLACE_ERROR_SHARE = 1e-4;
/// The arc cosine of a float, of a cosine rounded to float, is off by less than this.
constexpr double ANGLE_ERROR = 1e-3;
/// How far off unit length or square a quaternion or a frame may be for the quick fit.
constexpr float SQUARE_TOLERANCE = 1e-5f;
/// Limits nearer a half turn than this leave the whole-turn moves of the fit in play.
constexpr double HALF_TURN_EDGE = 0.01;
/// Beyond so many half turns the fitted angle is too coarse a float to tell the half turns apart.
constexpr double MAX_HALF_TURNS = 1e4;
/// Frames scaled beyond these, and places this far out, come near the ends of the floats that the frames are worked
/// out in, where their rounding is no longer relative.
constexpr float LEAST_SCALE_SQ = 1e-6f;
constexpr float MOST_SCALE_SQ = 1e6f;
constexpr double LARGEST_WORLD_SIZE = 1e12;
/// At least the rounding of a float, twice over, relative to its size.
constexpr double WHOLE_TURN_ROUNDING = 0x1p-22;

double Magnitude(const tVec3<float>& v)
{
    return std::abs(double(v.x)) + std::abs(double(v.y)) + std::abs(double(v.z));
}

bool IsNearUnit(const quat& q)
{
    return std::abs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1) <= SQUARE_TOLERANCE;
}

tVec3<double> ToDouble(const tVec3<float>& v)
{
    return {v.x, v.y, v.z};
}

/// The squared length of the frame's axes, when they are square to each other and of one length; 0 otherwise.
float UniformScaleSq(const mat4x4& frame)
{
    const tVec3<float> x = frame.Row(0), y = frame.Row(1), z = frame.Row(2);
    const float scaleSq = x.LengthSq();
    const float tolerance = SQUARE_TOLERANCE * scaleSq;
    const bool square = std::abs(y.LengthSq() - scaleSq) <= tolerance &&
                        std::abs(z.LengthSq() - scaleSq) <= tolerance && std::abs(Dot(x, y)) <= tolerance &&
                        std::abs(Dot(x, z)) <= tolerance && std::abs(Dot(y, z)) <= tolerance;
    return square && scaleSq > 0 ? scaleSq : 0;
}
} // namespace

tVec3<double> cWeaponPod::PlaceInTurret(const tVec3<float>& aimPoint, const c3dNode& turret, const mat4x4& carrierWorld,
                                        float scaleSq) const
{
    // The carrier's axes are square and of one length, and the rest frame's of unit length, so each inverse is the
    // transposed axes over their squared length.
    const tVec3<float> carrierPlace = carrierWorld.Translation();
    const double dx = double(aimPoint.x) - carrierPlace.x;
    const double dy = double(aimPoint.y) - carrierPlace.y;
    const double dz = double(aimPoint.z) - carrierPlace.z;
    const tVec3<float> turretPlace = turret.GetPosition();
    const auto inCarrier = [&](int axis, float place) {
        const tVec3<float> row = carrierWorld.Row(axis);
        return (dx * row.x + dy * row.y + dz * row.z) / scaleSq - place;
    };
    const double cx = inCarrier(0, turretPlace.x);
    const double cy = inCarrier(1, turretPlace.y);
    const double cz = inCarrier(2, turretPlace.z);
    const mat4x4& rest = KeptRestMatrix(m_TurretRestMatrix, m_TurretRestRotation);
    const auto inRest = [&](int axis) {
        const tVec3<float> row = rest.Row(axis);
        return cx * row.x + cy * row.y + cz * row.z;
    };
    return {inRest(0), inRest(1), inRest(2)};
}

bool cWeaponPod::TurnsAllRound() const
{
    const cBaseWeaponPod* description = GetWeaponDescription();
    return m_Turret.Get() && m_Barell.Get() &&
           static_cast<double>(description->m_TurretMaxAngle) - description->m_TurretMinAngle >=
               static_cast<double>(2 * Pi - FULL_CIRCLE_TOLERANCE);
}

auto cWeaponPod::SureBarellFit(const tVec3<float>& aimPoint, const cTurretAim* aim) const -> eSureFit
{
    const cBaseWeaponPod* description = GetWeaponDescription();
    const double low = description->m_BarellMinAngle;
    const double high = description->m_BarellMaxAngle;
    if (high - low >= static_cast<double>(2 * Pi - FULL_CIRCLE_TOLERANCE))
        return eSureFit::FITS;
    // With the limits well inside half a turn each way and the barrel between them, the fit takes an angle between
    // the limits as it stands and refuses any other: no whole turn toward the barrel's angle can bring one in.
    if (!(low > -PI_D + HALF_TURN_EDGE && high < PI_D - HALF_TURN_EDGE && m_BarellAngle >= low &&
          m_BarellAngle <= high))
        return eSureFit::UNKNOWN;
    const c3dNode& turret = *m_Turret.Get();
    const c3dNode& barell = *m_Barell.Get();
    const bool oneNode = HasOneAimNode();
    const c3dNode* carrier = turret.GetParent();
    const mat4x4& carrierWorld = carrier ? carrier->GetWorldMatrix() : IdentityMat4x4;
    const float scaleSq = UniformScaleSq(carrierWorld);
    if (!(scaleSq >= LEAST_SCALE_SQ && scaleSq <= MOST_SCALE_SQ) || !IsNearUnit(m_TurretRestRotation) ||
        (!oneNode && !IsNearUnit(m_BarellRestRotation)))
        return eSureFit::UNKNOWN;

    // The turret's angle turns its frame so that the aim point lies on the frame's x axis, or on the axis's far side
    // for the half-turn fit; a whole turn changes nothing. The fitted angle differs from that by the rounding of the
    // turns added to it, which moves the point by at most that angle times its distance from the axis of turning.
    const tVec3<double> inTurret =
        aim ? ToDouble(aim->m_InTurret) : PlaceInTurret(aimPoint, turret, carrierWorld, scaleSq);
    const double across = std::sqrt(inTurret.x * inTurret.x + inTurret.y * inTurret.y);
    double side = 1;
    double turnError = 0;
    if (!aim)
        // A turret that turns all round is fitted by whole turns toward its angle, each rounded to a float.
        turnError = across * (std::abs(double(m_TurretAngle)) + 4 * PI_D) * WHOLE_TURN_ROUNDING;
    else if (aim->m_Angle != aim->m_Unfitted)
    {
        const double halfTurns = (double(aim->m_Angle) - double(aim->m_Unfitted)) / PI_D;
        if (!(std::abs(halfTurns) < MAX_HALF_TURNS))
            return eSureFit::UNKNOWN;
        const auto whole = static_cast<long long>(halfTurns < 0 ? halfTurns - 0.5 : halfTurns + 0.5);
        side = whole % 2 == 0 ? 1 : -1;
        turnError = across * std::abs(halfTurns - static_cast<double>(whole)) * PI_D * 2;
    }
    double x = side * across;
    double z = inTurret.z;
    if (!oneNode)
    {
        // The barrel's rest frame below the turned turret: its axes are square to each other and of unit length.
        const mat4x4& rest = KeptRestMatrix(m_BarellRestMatrix, m_BarellRestRotation);
        const tVec3<float> place = barell.GetPosition();
        const double dx = x - place.x;
        const double dy = -double(place.y);
        const double dz = z - place.z;
        const auto along = [&](int axis) {
            const tVec3<float> row = rest.Row(axis);
            return dx * row.x + dy * row.y + dz * row.z;
        };
        x = along(0);
        z = along(2);
    }
    const double scale = std::sqrt(double(scaleSq));
    const double worldSize = Magnitude(aimPoint) + Magnitude(carrierWorld.Translation()) +
                             scale * (Magnitude(turret.GetPosition()) + Magnitude(barell.GetPosition()));
    const double error =
        PLACE_ERROR_SHARE * (worldSize / scale + std::abs(inTurret.x) + std::abs(inTurret.y) + std::abs(inTurret.z)) +
        turnError;
    const double distance = std::sqrt(x * x + z * z);
    if (!(distance > 4 * error) || !(worldSize < LARGEST_WORLD_SIZE))
        return eSureFit::UNKNOWN;
    // An error e in the place turns the direction by less than 2 e / distance.
    const float cosine = static_cast<float>(x / distance);
    const double angle = z < 0 ? -double(Acos(cosine)) : double(Acos(cosine));
    const double margin = 2 * error / distance + ANGLE_ERROR;
    if (angle >= low + margin && angle <= high - margin)
        return eSureFit::FITS;
    if (angle < low - margin || angle > high + margin)
        return eSureFit::FAILS;
    return eSureFit::UNKNOWN;
}

auto cWeaponPod::WeighFits(const tVec3<float>& aimPoint) const -> cFitAnswers
{
    cFitAnswers answers;
    cTurretAim kept;
    answers.m_KeptFits = FitAngles(aimPoint, kept, answers.m_KeptBarellAngle);
    answers.m_KeptTurretAngle = kept.m_Angle;
    cTurretAim aim;
    if (!FitTurretAngle(aimPoint, aim))
        return answers;
    answers.m_TurretFits = true;
    answers.m_TurretAngle = aim.m_Angle;
    answers.m_BarellFits = FitBarellAngle(aimPoint, aim, answers.m_BarellAngle);
    answers.m_FreshBarellFits = FitBarellAngleIn(
        MakeBarellFrameFromWorld(*m_Turret.Get(), *m_Barell.Get(), aim.m_Angle), aimPoint, answers.m_FreshBarellAngle);
    answers.m_Sure = SureBarellFit(aimPoint, TurnsAllRound() ? nullptr : &aim);
    return answers;
}

bool cWeaponPod::FitAngles(const tVec3<float>& aimPoint, cTurretAim& aim, float& barellAngle) const
{
    const c3dNode* turret = m_Turret.Get();
    const c3dNode* barell = m_Barell.Get();
    if (!turret || !barell)
        return false;
    // The turret's frame first: made anew, it forgets the kept fit.
    const mat4x4& fromWorld = TurretFrameFromWorld(*turret);
    const cBaseWeaponPod* description = GetWeaponDescription();
    const cFitSource source{aimPoint,
                            m_TurretAngle,
                            m_BarellAngle,
                            description->m_TurretMinAngle,
                            description->m_TurretMaxAngle,
                            description->m_BarellMinAngle,
                            description->m_BarellMaxAngle,
                            HasOneAimNode() ? 1.0f : 0.0f,
                            barell->GetPosition(),
                            m_BarellRestRotation};
    cKeptFit& kept = m_KeptFit;
    if (!kept.m_Known || !IsSameBytes(kept.m_Source, source))
    {
        kept = {true, source};
        kept.m_TurretFits = FitTurretAngleIn(fromWorld, aimPoint, kept.m_Aim);
        kept.m_BarellFits = kept.m_TurretFits && FitBarellAngle(aimPoint, kept.m_Aim, kept.m_BarellAngle);
    }
#ifndef NDEBUG
    // The checked build fits both again each time.
    cTurretAim fresh;
    float freshBarell = 0;
    const bool turretFits = FitTurretAngle(aimPoint, fresh);
    const bool barellFits = turretFits && FitBarellAngle(aimPoint, fresh, freshBarell);
    if (turretFits != kept.m_TurretFits || barellFits != kept.m_BarellFits ||
        (turretFits && !IsSameBytes(fresh, kept.m_Aim)) ||
        (barellFits && !IsSameBytes(freshBarell, kept.m_BarellAngle)))
    {
        std::fprintf(stderr, "Weapon: the kept fit differs from the fit of the present frames\n");
        std::abort();
    }
#endif
    aim = kept.m_Aim;
    barellAngle = kept.m_BarellAngle;
    return kept.m_TurretFits && kept.m_BarellFits;
}

const mat4x4& cWeaponPod::TurretFrameFromWorld(const c3dNode& turret) const
{
    const c3dNode* carrier = turret.GetParent();
    const cTurretFrameSource source{carrier ? carrier->GetWorldMatrix() : IdentityMat4x4, turret.GetPosition(),
                                    m_TurretRestRotation};
    auto& kept = m_TurretAimFrame;
    if (!kept.m_Known || !IsSameBytes(kept.m_Source, source))
    {
        mat4x4 frame = FrameOf(KeptRestMatrix(m_TurretRestMatrix, m_TurretRestRotation), turret);
        kept = {true, source, frame.InvertOrthogonal()};
        m_KeptFit.m_Known = false;
        m_BarellAimFrame.m_Known = false;
    }
#ifndef NDEBUG
    // The checked build makes the frame again each time.
    mat4x4 fresh = FrameOf(Mat4x4FromQuat(m_TurretRestRotation), turret);
    CheckKeptFrame(fresh.InvertOrthogonal(), kept.m_FromWorld, "turret");
#endif
    return kept.m_FromWorld;
}

const mat4x4& cWeaponPod::BarellFrameFromWorld(const c3dNode& turret, const c3dNode& barell, float turretAngle) const
{
    // The turret's frame first, which the barrel's is made in: made anew, it forgets the kept barrel frame.
    TurretFrameFromWorld(turret);
    const cBarellFrameSource source{turretAngle, HasOneAimNode() ? 1.0f : 0.0f, barell.GetPosition(),
                                    m_BarellRestRotation};
    auto& kept = m_BarellAimFrame;
    if (!kept.m_Known || !IsSameBytes(kept.m_Source, source))
        kept = {true, source, MakeBarellFrameFromWorld(turret, barell, turretAngle)};
#ifndef NDEBUG
    // The checked build makes the frame again each time.
    CheckKeptFrame(MakeBarellFrameFromWorld(turret, barell, turretAngle), kept.m_FromWorld, "barrel");
#endif
    return kept.m_FromWorld;
}

mat4x4 cWeaponPod::MakeBarellFrameFromWorld(const c3dNode& turret, const c3dNode& barell, float turretAngle) const
{
    // It turns with the turret's angle, which follows the target.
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

bool cWeaponPod::IsLineOfFireShownBlocked(const tVec3<float>& muzzle, const tVec3<float>& offset)
{
    const line3 ray(muzzle, UnitOrZero(offset));
    const int solarSystemID = m_OwnerEntity->GetSolarSystemID();
    if (!m_LineOfFireBlockers.ShowBlocked(ray, *m_TargetEntity, *m_OwnerEntity, solarSystemID))
        return false;
#ifndef NDEBUG
    // The checked build looks along the whole line as well.
    if (!cBulletEntity::IsLineOfFireBlocked(ray, m_TargetEntity, m_OwnerEntity, solarSystemID))
    {
        std::fprintf(stderr, "Weapon: a ship of its owner's list showed a clear line of fire blocked\n");
        std::abort();
    }
#endif
    return true;
}

bool cWeaponPod::IsLineOfFireBlocked(const tVec3<float>& muzzle, const tVec3<float>& offset, bool askBlockers)
{
    if (askBlockers && IsLineOfFireShownBlocked(muzzle, offset))
        return true;
    cSpaceEntity* blocker = cBulletEntity::FindLineOfFireBlocker(line3(muzzle, UnitOrZero(offset)), m_TargetEntity,
                                                                 m_OwnerEntity, m_OwnerEntity->GetSolarSystemID());
    if (blocker)
        for (cWeaponPod* weapon : m_OwnerEntity->GetWeaponPods())
            weapon->m_LineOfFireBlockers.Note(*blocker);
    return blocker != nullptr;
}

void cWeaponPod::LockTarget()
{
    if (!Lock(false) && m_TargetEntity)
        ChangeTarget(nullptr, nullptr);
}

bool cWeaponPod::Lock(bool offered)
{
    PROFILE_SCOPE("Weapon", "LockTarget");
    m_TimeLockTarget = m_TimeAbsolute;
    m_VisibleTarget = false;

    const bool canLock = !m_ShotParameters.m_Unset && IsWorking() && m_TargetEntity && m_TargetEntity->IsAlive() &&
                         m_TargetPod && m_TargetPod->IsWorking() && !m_Muzzles.empty();
    if (!canLock)
        return false;
    const size_t muzzleIndex = static_cast<size_t>(m_SelectMuzzle) % m_Muzzles.size();
    const tVec3<float> muzzle = NodePosition(m_Muzzles[muzzleIndex].Get());
    const tVec3<float> target = NodePosition(m_TargetPod->GetSubObjectNode());
    const tVec3<float> offset = target - muzzle;
    const float reach = m_TargetEntity->GetRadius() + m_ShotParameters.m_Range;
    if (!(offset.LengthSq() < reach * reach))
        return false;
    if (!offered)
        return LockInRange(muzzle, target, offset, false, false);
    // A refused target leaves the weapon as any refused target does, but for the wait before a lost target turns back,
    // which angles that fit start, whatever the line of fire says. Where that wait stands at its start already, the
    // fits change nothing, and a ship that shows the line blocked refuses the target by itself.
    const bool waitStarted = m_DelayForLostTarget == GetWeaponDescription()->m_DelayForLostTarget;
    const bool shownBlocked = waitStarted && IsLineOfFireShownBlocked(muzzle, offset);
#ifndef NDEBUG
    // The checked build fits the angles and looks along the whole line as well, and stops unless that refuses the
    // target and leaves the wait where it stood.
    if (shownBlocked && (LockInRange(muzzle, target, offset, true, false) ||
                         m_DelayForLostTarget != GetWeaponDescription()->m_DelayForLostTarget))
    {
        std::fprintf(stderr, "Weapon: an offered target that a ship showed blocked was not refused as the lock does\n");
        std::abort();
    }
#endif
    if (shownBlocked)
        return false;
    // Where the wait stood elsewhere, the ships of the list are asked once the angles are found to fit.
    return LockInRange(muzzle, target, offset, true, !waitStarted);
}

bool cWeaponPod::LockInRange(const tVec3<float>& muzzle, const tVec3<float>& target, const tVec3<float>& offset,
                             bool offered, bool askBlockers)
{
    const tVec3<float> aimPoint = LeadAimPoint(target);
    // The line of fire refuses nearly every target that a weapon is offered. Where the barrel surely fits, the line is
    // looked along first, and the frames of a turret that turns all round, which fits any aim point, and of the barrel,
    // which turns with the turret, are worked out only for a target that the line does not refuse. The weapon is left
    // as the lock in its own order leaves it.
    cTurretAim aim;
    float barellAngle = 0;
    if (!offered)
    {
        if (!FitAngles(aimPoint, aim, barellAngle) || !IsLineOfFireClear(muzzle, offset, false))
            return false;
        SetWantedAngles(aim.m_Angle, barellAngle);
        return true;
    }
    const bool allRound = TurnsAllRound();
    if (!allRound && !FitTurretAngle(aimPoint, aim))
        return false;
    const eSureFit sure = SureBarellFit(aimPoint, allRound ? nullptr : &aim);
    const bool turretFitted = !allRound || (sure == eSureFit::UNKNOWN && FitTurretAngle(aimPoint, aim));
#ifndef NDEBUG
    // The checked build fits turret and barrel as well, and stops where the quick answer differs.
    if (sure != eSureFit::UNKNOWN)
    {
        cTurretAim fitted;
        if (!FitTurretAngle(aimPoint, fitted) ||
            FitBarellAngle(aimPoint, fitted, barellAngle) != (sure == eSureFit::FITS))
        {
            std::fprintf(stderr, "Weapon: the barrel's quick fit differs from the fit of its frame\n");
            std::abort();
        }
    }
#endif
    if (sure == eSureFit::FAILS ||
        (sure == eSureFit::UNKNOWN && !(turretFitted && FitBarellAngle(aimPoint, aim, barellAngle))))
        return false;
    if (!IsLineOfFireClear(muzzle, offset, askBlockers))
        return false;
    if (sure == eSureFit::FITS)
    {
        if (allRound)
            FitTurretAngle(aimPoint, aim);
        FitBarellAngle(aimPoint, aim, barellAngle);
    }
    SetWantedAngles(aim.m_Angle, barellAngle);
    return true;
}

bool cWeaponPod::IsLineOfFireClear(const tVec3<float>& muzzle, const tVec3<float>& offset, bool askBlockers)
{
    // Angles that fit see the target, and start the wait before a lost target turns back, whatever the line says.
    m_VisibleTarget = true;
    m_DelayForLostTarget = GetWeaponDescription()->m_DelayForLostTarget;
    if (!IsLineOfFireBlocked(muzzle, offset, askBlockers))
        return true;
    m_VisibleTarget = false;
    return false;
}

void cWeaponPod::SetWantedAngles(float turretAngle, float barellAngle)
{
    m_TargetTurretAngle = turretAngle + m_TurretAccuracy;
    m_TargetBarellAngle = barellAngle + m_BarellAccuracy;
}
