#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec3.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Space/Camera/BaseCameraEntity.h"

#include <memory>
#include <vector>

class cCamera;

/// A point of the star field as the device draws it from memory: position and colour, 16 bytes.
struct cStarVertex
{
    tVec3<float> m_Position{};
    argb m_Color{};
};

/// The game camera of one solar system: it owns that system's scene camera and moves it towards the targets that
/// the star map, the scripts and the screens set. It circles a point (CAMERA_TARGET) or stands at one
/// (CAMERA_FREE); Rotate is the heading in degrees from +x towards +y, Pitch the elevation above the x-y plane, both
/// of the direction from the point looked at to the eye. It moves on real time, so that it goes on while the game
/// stands still, and the machines of a network game leave it out of the state that they compare.
class cCameraEntity : public cEntity
{
    DECLARE_PRODUCT(cCameraEntity, cEntity, 10);
    using cDefinition = cBaseCameraEntity;

    enum eCameraMode : int
    {
        CAMERA_TARGET = 0, ///< Pos is the point looked at.
        CAMERA_FREE = 1    ///< Pos is the eye.
    };

    /// What SetPos and its kin use: the proportional approach lands in the first step.
    static constexpr float IMMEDIATE_SPEED = 1000;
    /// The nearest and the furthest that the game camera's view reaches.
    static constexpr float NEAR_PLANE = 5;
    static constexpr float FAR_PLANE = 300000;

    /// Registers the motion on the real-time server, 100 steps a second.
    cCameraEntity();
    ~cCameraEntity() override;

    /// Builds the star field of the type.
    void InitFromBase(const cBaseProduct& base) override;
    void StartScenario() override;

    /// Its solar system saves it inside its own record.
    bool IsSavedIndependently() const override { return false; }

    /// Hands the scene camera to the scene of the world's solar system of that index.
    void AttachToSolarSystem(int solarSystemID);

    // Targets, approached over the next steps. A distance outside the limits in force, or equal to the pending one,
    // is ignored; so is a position equal to the pending one in the linear mode.
    void SetPosTarget(const tVec3<float>& position, float speed);
    void SetDistanceTarget(float distance, float speed);
    void SetRotateTarget(float angle, float speed);
    void SetPitchTarget(float angle, float speed);
    void SetPos(const tVec3<float>& position) { SetPosTarget(position, IMMEDIATE_SPEED); }
    void SetDistance(float distance) { SetDistanceTarget(distance, IMMEDIATE_SPEED); }
    void SetRotate(float angle) { SetRotateTarget(angle, IMMEDIATE_SPEED); }
    void SetPitch(float angle) { SetPitchTarget(angle, IMMEDIATE_SPEED); }

    /// These add to the pending target, not to the present value, so that small steps add up.
    void MoveBy(const tVec3<float>& delta, float speed) { SetPosTarget(m_PosTarget + delta, speed); }
    void MoveDistanceBy(float delta, float speed) { SetDistanceTarget(m_DistanceTarget + delta, speed); }
    void RotateBy(float delta, float speed) { SetRotateTarget(m_RotateTarget + delta, speed); }
    void PitchBy(float delta, float speed) { SetPitchTarget(m_PitchTarget + delta, speed); }

    /// Brings the heading target within half a turn of the heading, so that the camera turns the short way.
    void NormalizeRotateTarget();

    /// Places the camera at once at the point, looking from the eye, and cancels every target. An eye on the point
    /// keeps the angles.
    void SetPointAndEye(const tVec3<float>& point, const tVec3<float>& eye);

    /// Switches between circling and standing without changing the view.
    void SetCameraMode(int mode);

    /// No target pending and no free speed left.
    bool IsStill() const;
    /// The same, leaving the position out.
    bool IsRotationStopped() const;

    /// The eye offset and look-at offset of the scene camera, which shakes set, back to nothing.
    void ResetViewOffsets();

    /// One step of the motion: distance, pitch, heading and position towards their targets, or their free speeds
    /// dying away, then SetPosition. Does nothing while RefreshEnabled is off.
    uint32_t Refresh();

    /// Places the camera now at Pos, kept out of obstacles, and the scene camera with it. A position further than a
    /// million units from the origin becomes the origin.
    void SetPosition(const tVec3<float>& position);
    void MovePosition(const tVec3<float>& delta) { SetPosition(m_Pos + delta); }

    /// Moves a point onto the surface of every sphere of the shown solar system's ships, wrecks, obstacles and
    /// planets that holds it, in that order. False, and the point unmoved, when nothing moved it or while the test
    /// is off (collision disabled, the star map's zoom or animation mode, a camera flight playing).
    bool PushOutOfObstacles(tVec3<float>& out, const tVec3<float>& point) const;

    // The star field of the type, which streaks past the camera as it moves. It lives in the view space of the
    // scene camera and is moved and drawn once a rendered frame; none of it is saved.
    void InitStars();
    void ResetStarTracking();
    /// Moves the stars against the camera's motion since the last call, and draws them as additive lines; nothing
    /// while the camera stands still or the star map is in its zoom mode.
    void DrawStars();
    void FreeStars();

    /// The point looked at and the eye, by the mode.
    tVec3<float> GetLookAt() const;
    tVec3<float> GetEye() const;

    cCamera& GetSceneCamera() const { return *m_SceneCamera; }

    const cBaseCameraEntity* GetBase() const { return static_cast<const cBaseCameraEntity*>(m_Base); }

    // The saved members; Pos, Distance, Rotate and Pitch place the camera, the rest drive its approach.
    tVec3<float> m_NormalisedVector{};
    bool m_LinearCameraSpeedMode = false;
    tVec3<float> m_OrigPosDiff{};
    tVec3<float> m_MaxPosSpeed{};
    tVec3<float> m_CurPosSpeed{};
    float m_OrigDistanceDiff = 0;
    float m_MaxDistanceSpeed = 0;
    float m_CurDistanceSpeed = 0;
    float m_OrigPitchDiff = 0;
    float m_MaxPitchSpeed = 0;
    float m_CurPitchSpeed = 0;
    float m_OrigRotateDiff = 0;
    float m_MaxRotateSpeed = 0;
    float m_CurRotateSpeed = 0;
    tVec3<float> m_PosSpeed{}; ///< Along the heading, across it and up; decays every step.
    float m_Distance = 2000;
    float m_Rotate = 0;        ///< Not wrapped.
    float m_Pitch = 20;        ///< Kept within -89 and 89 by the steps.
    float m_DistanceSpeed = 1; ///< A factor of the distance each step, decaying towards 1.
    float m_RotateSpeed = 0;
    float m_PitchSpeed = 0;
    float m_SpeedMultiplier = 1;
    bool m_ContinuedRotateMode = false;
    bool m_FollowModeRotationLock = false;
    float m_DistanceTarget = 2000;
    bool m_DistanceTargetFlag = false;
    float m_DistanceTargetSpeed = 0;
    float m_RotateTarget = 0;
    bool m_RotateTargetFlag = false;
    float m_RotateTargetSpeed = 0;
    float m_PitchTarget = 20;
    bool m_PitchTargetFlag = false;
    float m_PitchTargetSpeed = 0;
    tVec3<float> m_PosTarget{2000, 4300, 0};
    bool m_PosTargetFlag = false;
    float m_PosTargetSpeed = 0;
    tVec3<float> m_Pos{2000, 4300, 0};
    bool m_RefreshEnabled = true;
    float m_CameraMaxDistanceActual = 0;
    float m_CameraMinDistanceActual = 0;
    float m_CameraMaxDistance = 0;
    float m_CameraMinDistance = 0;
    float m_CameraMaxZoomDistance = 0;
    float m_CameraMinZoomDistance = 0;
    float m_ContRotSpeed = 0; ///< Thousandths of a degree a step.
    int m_CameraMode = CAMERA_TARGET;

    // Not saved.
    bool m_FollowMode = false;
    cEntity* m_FollowedEntity = nullptr; ///< Set with the follow mode; the camera does not read it.
    float m_Roll = 0;
    bool m_CollisionEnabled = true;
    std::vector<cStarVertex> m_StarVertices; ///< Head and tail of each star, in view space.
    std::vector<frgba> m_StarColors;
    tVec3<float> m_StarLastPos{};
    int m_StarLastTime = 0; ///< Of the real-time server, in milliseconds.

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    void UpdateDistance();
    void UpdatePitch();
    void UpdateRotate();
    void UpdatePosition();
    void UpdateTargetPosition(const tVec3<float>& toTarget);
    /// One step of the ramped approach of a quantity to its target; false once it has arrived.
    static bool RampTowards(float& value, float& speed, float difference, float originalDifference, float deceleration,
                            float cruiseSpeed, float tolerance);
    tVec3<float> TurnedByHeading(const tVec3<float>& v) const;
    void MoveStars(const tVec3<float>& push, float brightness);
    void RenderStars() const;
    void UpdateNormalisedVector();
    void PlaceSceneCamera();

    std::unique_ptr<cCamera> m_SceneCamera;
};
