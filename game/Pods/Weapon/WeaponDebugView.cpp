#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Weapon/WeaponPod.h"

namespace
{
constexpr argb SELECTED_MUZZLE{255, 255, 255, 0};
constexpr argb OTHER_MUZZLE{255, 128, 128, 0};
constexpr argb TURRET_PLANE{255, 0, 64, 0};
constexpr argb BARREL_PLANE{255, 64, 0, 0};

/// A fan has a step of at most 10 degrees.
constexpr float LARGEST_STEP = Pi / 18;

constexpr tVec3<float> AXIS_X{1, 0, 0};
constexpr tVec3<float> AXIS_Y{0, 1, 0};
constexpr tVec3<float> AXIS_Z{0, 0, 1};

/// The matrix's axes made unit vectors: its rotation and translation without scale.
mat4x4 WithoutScale(mat4x4 matrix)
{
    for (int row = 0; row < 3; ++row)
        matrix.SetRow(row, matrix.Row(row).Normalized());
    return matrix;
}
} // namespace

std::vector<tVec3<float>> cWeaponPod::AngleSectorPoints(const c3dNode& node, const quat& rotation,
                                                        const tVec3<float>& sweepAxis,
                                                        const tVec3<float>& radiusDirection, float first, float last,
                                                        float radius)
{
    const int steps = FloatToInt((last - first) / LARGEST_STEP) + 1;
    const float step = (last - first) / static_cast<float>(steps);
    const mat4x4 base = node.GetParent() ? WithoutScale(node.GetParent()->GetWorldMatrix()) : IdentityMat4x4;
    std::vector<tVec3<float>> points{node.GetWorldPosition()};
    for (int i = 0; i <= steps; ++i)
    {
        const float angle = first + static_cast<float>(i) * step;
        mat4x4 local = Mat4x4FromQuat(QuatMultiply(QuatFromAxAng(sweepAxis, angle), rotation));
        local.SetTranslation(node.GetPosition());
        mat4x4 placed;
        placed.Mul_4x4(base, local);
        points.push_back(placed.TransformPoint(radiusDirection * radius));
    }
    return points;
}

void cWeaponPod::DrawAngleSector(const cCameraView& camera, const c3dNode* node, const quat& rotation,
                                 const tVec3<float>& sweepAxis, const tVec3<float>& radiusDirection,
                                 const tVec3<float>& /*unusedAxis*/, float first, float last, float radius,
                                 argb color) const
{
    if (!node)
        return;
    std::vector<cColorVertex> fan;
    for (const tVec3<float>& point :
         AngleSectorPoints(*node, rotation, sweepAxis, radiusDirection, first, last, radius))
        fan.push_back({point, color});
    cGfxApi::DrawAddedFan3d(camera, fan);
}

void cWeaponPod::GetDebugInfo() const
{
    const cShotParameters& shot = m_ShotParameters;
    cWorld* world = cWorld::GetIfExists();
    const cCamera* viewer = world ? world->ActiveCamera() : nullptr;
    if (shot.m_Unset || !viewer)
        return;
    const cCameraView camera = viewer->GetView();
    for (size_t i = 0; i < m_Muzzles.size(); ++i)
        if (const c3dNode* muzzle = m_Muzzles[i].Get())
        {
            const tVec3<float> from = muzzle->GetWorldPosition();
            const tVec3<float> along = muzzle->GetWorldMatrix().Row(0).Normalized() * shot.m_Range;
            const bool selected = static_cast<int>(i) == m_SelectMuzzle;
            cGfxApi::DrawLine3d(camera, from, from + along, selected ? SELECTED_MUZZLE : OTHER_MUZZLE);
        }
    if (m_SelectMuzzle >= 0 && static_cast<size_t>(m_SelectMuzzle) < m_Muzzles.size())
        if (const c3dNode* muzzle = m_Muzzles[static_cast<size_t>(m_SelectMuzzle)].Get())
        {
            const quat turned = muzzle->GetRotation();
            DrawAngleSector(camera, muzzle, turned, AXIS_Z, AXIS_X, AXIS_Y, -shot.m_ShootAngle, shot.m_ShootAngle,
                            shot.m_Range, TURRET_PLANE);
            DrawAngleSector(camera, muzzle, turned, AXIS_Y, AXIS_X, AXIS_Z, -shot.m_ShootAngle, shot.m_ShootAngle,
                            shot.m_Range, BARREL_PLANE);
        }
    const c3dNode* barrel = m_Barell.Get();
    if (!barrel)
        return;
    const c3dNode* turret = m_Turret.Get();
    const cBaseWeaponPod* type = GetWeaponDescription();
    if (!type)
        return;
    if (turret)
        DrawAngleSector(camera, turret, m_TurretRestRotation, AXIS_Z, AXIS_X, AXIS_Y, type->m_TurretMinAngle,
                        type->m_TurretMaxAngle, shot.m_Range, TURRET_PLANE);
    // One node that both turns and tilts carries the turret's angle on its rest rotation.
    const quat barrelRotation = turret == barrel
                                    ? QuatMultiply(QuatFromAxAng(AXIS_Z, m_TurretAngle), m_TurretRestRotation)
                                    : m_BarellRestRotation;
    DrawAngleSector(camera, barrel, barrelRotation, AXIS_Y, AXIS_X, AXIS_Z, type->m_BarellMinAngle,
                    type->m_BarellMaxAngle, shot.m_Range, BARREL_PLANE);
}
