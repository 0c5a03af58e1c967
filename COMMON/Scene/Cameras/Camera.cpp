#include "COMMON/Scene/Cameras/Camera.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/ViewMatrices.h"
#include "COMMON/Scene/Cameras/BaseCamera.h"
#include "COMMON/Scene/Scene.h"

cCamera::~cCamera()
{
    while (!m_Scenes.empty())
        m_Scenes.back()->SetCamera(nullptr);
    ReleaseParent();
}

void cCamera::ApplyBase(cBase3dRoot& base)
{
    c3dRoot::ApplyBase(base);
    TakeBaseMover(static_cast<cBaseCamera&>(base));
}

void cCamera::OnLocalChanged()
{
    c3dRoot::OnLocalChanged();
    InvalidateView();
}

void cCamera::SetLocalMatrix(const mat4x4& view)
{
    OverrideLocalMatrix(view);
    InvalidateView();
}

void cCamera::InvalidateView()
{
    m_EyePosition.reset();
    m_ViewProjection.reset();
    InvalidatePlanes();
}

void cCamera::Invalidate()
{
    m_Projection.reset();
    m_ViewProjection.reset();
    InvalidatePlanes();
}

void cCamera::SetAspectMode(eAspectMode mode)
{
    cScreen::SetAspectMode(mode);
    Invalidate();
}

mat4x4 cCamera::BuildLocalMatrix() const
{
    return Concatenate(Mat4x4LookAt(m_Eye + m_EyeOffset, m_Target + m_TargetOffset),
                       Mat4x4FromAngles({0, 0, m_Roll + m_RollOffset}));
}

const mat4x4& cCamera::GetProjection() const
{
    if (!m_Projection)
        m_Projection = Mat4x4Perspective(m_FieldOfView, GetAspect(), m_Near, m_Far);
    return *m_Projection;
}

const mat4x4& cCamera::GetViewProjection() const
{
    if (!m_ViewProjection)
        m_ViewProjection = Concatenate(GetWorldMatrix(), GetProjection());
    return *m_ViewProjection;
}

const tVec3<float>& cCamera::GetEyePosition() const
{
    if (!m_EyePosition)
    {
        const mat4x4& view = GetWorldMatrix();
        const tVec3<float> back = -view.Translation();
        m_EyePosition.emplace(Dot(back, view.Row(0)), Dot(back, view.Row(1)), Dot(back, view.Row(2)));
    }
    return *m_EyePosition;
}

cCameraView cCamera::GetView() const
{
    return {GetWorldMatrix(), GetProjection(), GetScreenCenter(), GetHalfSize()};
}

cFustrum::cPlanes cCamera::BuildPlanes() const
{
    const float vertical = m_FieldOfView / 2;
    const float horizontal = Atan(GetAspect() * Tan(vertical));
    const mat4x4 toWorld = mat4x4(GetWorldMatrix()).InvertOrthogonal();

    const auto plane = [&](const tVec3<float>& normal, float depth = 0) {
        const tVec3<float> worldNormal = toWorld.TransformDirection(normal);
        return cPlane{worldNormal, Dot(worldNormal, toWorld.TransformPoint({0, 0, depth}))};
    };
    return {plane({Cos(horizontal), 0, Sin(horizontal)}),
            plane({-Cos(horizontal), 0, Sin(horizontal)}),
            plane({0, -Cos(vertical), Sin(vertical)}),
            plane({0, Cos(vertical), Sin(vertical)}),
            plane(Vec3UnitZ, m_Near),
            plane(Vec3NegUnitZ, m_Far)};
}

tVec4 cCamera::Project(const tVec3<float>& point) const
{
    const tVec4 clip = GetViewProjection().Transform({point, 1});
    const float rhw = 1 / clip.w;
    const tVec2<float> pixel = ToPixel(clip.x * rhw, clip.y * rhw);
    return {pixel.x, pixel.y, clip.z * rhw, rhw};
}

line3 cCamera::GetPickRay(float x, float y) const
{
    const mat4x4& projection = GetProjection();
    const float right = 2 * x / cGfxApi::VirtualWidth - 1;
    const float up = 1 - 2 * y / cGfxApi::VirtualHeight;
    const tVec3<float> inView(right / projection.m[0][0], up / projection.m[1][1], 1);

    // Turned as a direction: a point one unit from an eye far from the origin would lose most of its digits.
    const mat4x4 toWorld = mat4x4(GetWorldMatrix()).Invert();
    const tVec3<float> origin = m_Eye + m_EyeOffset;
    return {origin, toWorld.TransformDirection(inView).Normalized()};
}

void cCamera::ApplyTransforms() const
{
    cGfxApi::SetTransform(eTransform::View, GetWorldMatrix());
    cGfxApi::SetTransform(eTransform::Projection, GetProjection());
}

void cCamera::Apply() const
{
    ApplyTransforms();
    cFog::Apply();
}
