#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Sound/SoundEffect.h"

/// A sound at a place. Its volume falls off linearly between two distances from the listener, and its
/// pan follows the world's x axis. Changes reach the ear gradually, a step with each Update.
class cSoundEffect3D : public cSoundEffect
{
public:
    /// Out of earshot a looped sound waits, paused, and any other does not start.
    void Play() override;
    void SetVolume(int percent) override;

    /// Pauses a looped sound that has left earshot, and resumes one that is within it.
    void SetPosition(float x, float y, float z);
    void SetVelocity(float x, float y, float z) { m_Velocity = {x, y, z}; }
    void SetMinDistance(float distance) { SetDistances(distance, m_MaxDistance); }
    void SetMaxDistance(float distance) { SetDistances(m_MinDistance, distance); }
    void SetDistances(float minimum, float maximum);

    /// Moves the volume and the pan of a playing sound one step towards their targets.
    void Update();

    const tVec3<float>& GetPosition() const { return m_Position; }
    const tVec3<float>& GetVelocity() const { return m_Velocity; }

protected:
    cSoundEffect3D(const CString& fileName, int volume, int flags, const tVec3<float>& position,
                   const tVec3<float>& velocity, int startOffset, const CString& category);

private:
    template <class> friend class tSoundHandle;

    float GetDistancePercent(float distance) const;
    void ComputeLevels();
    void JumpToTargets();
    void ApplyLevels();

    tVec3<float> m_Position;
    tVec3<float> m_Velocity;
    float m_MinDistance = 0;
    float m_MaxDistance = 10;
    int m_TargetVolume = 0;
    int m_TargetPan = 0;
    float m_AppliedVolume = 0;
    float m_AppliedPan = 0;
};
