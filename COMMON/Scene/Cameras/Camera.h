#pragma once

#include "COMMON/Graphics/CameraView.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Animation/Motivator.h"
#include "COMMON/Scene/Cameras/Fog.h"
#include "COMMON/Scene/Cameras/Fustrum.h"
#include "COMMON/Scene/Cameras/LODValue.h"
#include "COMMON/Scene/Cameras/Screen.h"
#include "COMMON/Scene/Nodes/3dRoot.h"

#include <optional>
#include <vector>

class cScene;

/// The eye through which a scene is seen. Its world matrix is the view matrix, from world to camera space, so where
/// it stands is told by GetEyePosition. It starts at the origin, looking along y with z up.
class cCamera final : public c3dRoot, public cMotivator, public cFustrum, public cFog, public cScreen, public cLODValue
{
    DECLARE_KIND(cCamera, c3dRoot);

    /// Scenes that use the camera are left without one.
    ~cCamera() override;

    void ApplyBase(cBase3dRoot& base) override;

    /// Call it after changing the eye, the target, the roll or one of their offsets.
    void OnLocalChanged() override;
    void OnTransformChanged() override { OnLocalChanged(); }

    /// Call it after changing the field of view, the near or far distance, or the rectangle.
    void Invalidate();

    void SetLocalMatrix(const mat4x4& view) override;
    void SetAspectMode(eAspectMode mode) override;

    /// It mirrors x.
    const mat4x4& GetProjection() const;
    const mat4x4& GetViewProjection() const;
    const tVec3<float>& GetEyePosition() const;

    /// For the drawing calls of cGfxApi.
    cCameraView GetView() const;

    /// Pixel x and y, depth, and 1 / w, which is positive for a point in front of the camera.
    tVec4 Project(const tVec3<float>& point) const;

    /// The ray, of unit length, through a point of the 800 x 600 virtual screen.
    line3 GetPickRay(float x, float y) const;

    /// Gives the device the view and the projection; Apply adds the fog.
    void ApplyTransforms() const;
    void Apply() const;

    tVec3<float> m_Eye;
    tVec3<float> m_Target = Vec3UnitY;
    float m_Roll = 0;

    /// Added to the three above, by effects that shake the camera. The target's does not start as zero.
    tVec3<float> m_EyeOffset;
    tVec3<float> m_TargetOffset = Vec3UnitY;
    float m_RollOffset = 0;

    float m_FieldOfView = DegToRad(60); ///< Vertical.
    float m_Near = 0.01f;
    float m_Far = 1000;

    tVec3<float> m_ViewDirection; ///< Effects keep it here; the camera neither sets nor reads it.

private:
    friend class cScene;

    mat4x4 BuildLocalMatrix() const override;
    cPlanes BuildPlanes() const override;
    void InvalidateView();

    mutable std::optional<mat4x4> m_Projection;
    mutable std::optional<mat4x4> m_ViewProjection;
    mutable std::optional<tVec3<float>> m_EyePosition;
    std::vector<cScene*> m_Scenes;
};
