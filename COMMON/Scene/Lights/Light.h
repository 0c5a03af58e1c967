#pragma once

#include "COMMON/Scene/Lights/LightGroup.h"
#include "COMMON/Scene/Lights/LightMotivator.h"
#include "COMMON/Scene/Nodes/SceneDepender3dRoot.h"

/// A live light. It shines on the nodes that are in its scene and in one of its light groups, and starts in group 0.
/// Its position and direction are in the space of its parent.
class cLight : public cSceneDepender3dRoot, public cLightMotivator
{
    DECLARE_KIND(cLight, cSceneDepender3dRoot);

    ~cLight() override;

    void ApplyBase(cBase3dRoot& base) override;
    eLightKind GetKind() const { return m_Kind; }

    /// A light that joins a group twice is in it twice.
    void JoinGroup(uint32_t key);
    void LeaveGroup(uint32_t key);

    /// Sends the light to a slot of the device, for drawing that model.
    virtual void Apply(const c3dRoot* litModel, uint32_t index);
    virtual bool IsOff() const { return false; }

    /// In world space, with the intensity multiplied in.
    const cLightRecord& GetDeviceRecord();

    tVec3<float> GetWorldPosition() const override;
    tVec3<float> GetWorldDirection() const;
    virtual tVec3<float> GetLocalPosition() const { return Vec3Zero; }
    virtual tVec3<float> GetLocalDirection() const { return Vec3Zero; }

    /// Only point and spot lights have these two; the others ignore the setters and answer 0.
    void SetInnerRadius(float radius);
    void SetRange(float range);
    float GetInnerRadius() const { return m_InnerRadius; }
    float GetRange() const { return m_Record.Range; }

    /// The shape of a spot light: see cLightRecord.
    void SetFalloff(float falloff) { m_Record.Falloff = falloff; }
    void SetTheta(float theta) { m_Record.Theta = theta; }
    void SetPhi(float phi) { m_Record.Phi = phi; }
    float GetFalloff() const { return m_Record.Falloff; }
    float GetTheta() const { return m_Record.Theta; }
    float GetPhi() const { return m_Record.Phi; }

    void OnLocalChanged() override;
    void OnTransformChanged() override { OnLocalChanged(); }
    void SetLocalMatrix(const mat4x4& local) override { OverrideLocalMatrix(local); }

protected:
    /// The light gets a definition of its own, by that name.
    cLight(const CString& name, eLightKind kind);

    void CopyTo(cLight& other) const;

private:
    bool HasRange() const { return m_Kind == LIGHT_POINT || m_Kind == LIGHT_SPOT; }
    void Join(const tRef<cLightGroup>& group);
    void LeaveAllGroups();
    void UpdatePlacement() const;

    eLightKind m_Kind;
    float m_InnerRadius = 0;
    tArray<tRef<cLightGroup>> m_Groups;
    mutable bool m_PlacementValid = false; ///< Of the record's position and direction.
    mutable cLightRecord m_Record;
};
