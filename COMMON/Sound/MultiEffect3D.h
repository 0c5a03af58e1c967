#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Sound/MultiEffect.h"

/// A sound definition at a place. It is silent until its volume has been set.
class cMultiEffect3D final : public cMultiEffect
{
public:
    cMultiEffect3D() = default;
    cMultiEffect3D(const cIASection& section, const CString& key, const tVec3<float>& position,
                   const tVec3<float>& velocity);

    /// Unlike SetPosition, this hands the position on as it is.
    void Load(const cIASection& section, const CString& key, const tVec3<float>& position,
              const tVec3<float>& velocity);

    /// Where the listener is, seen from the sound: the effects are placed at (-x, -y, -z).
    void SetPosition(float x, float y, float z);
    void SetVelocity(float x, float y, float z);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);

    /// One step of the effects towards their volume and pan. To be called on each refresh.
    void Update();

    const tVec3<float>& GetPosition() const { return m_Position; }
    const tVec3<float>& GetVelocity() const { return m_Velocity; }

private:
    tSoundHandle<cSoundEffect> CreateEffect(const CString& fileName, int flags) const override;

    template <class Operation, class... Arguments> void ForAll(Operation operation, Arguments... arguments);

    tVec3<float> m_Position;
    tVec3<float> m_Velocity;
};
