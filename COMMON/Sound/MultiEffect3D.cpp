#include "COMMON/Sound/MultiEffect3D.h"

#include "COMMON/Sound/SoundEffect3D.h"

cMultiEffect3D::cMultiEffect3D(const cIASection& section, const CString& key, const tVec3<float>& position,
                               const tVec3<float>& velocity)
{
    Load(section, key, position, velocity);
}

void cMultiEffect3D::Load(const cIASection& section, const CString& key, const tVec3<float>& position,
                          const tVec3<float>& velocity)
{
    m_Position = position;
    m_Velocity = velocity;
    cMultiEffect::Load(section, key);
}

template <class Operation, class... Arguments> void cMultiEffect3D::ForAll(Operation operation, Arguments... arguments)
{
    for (const auto& effect : m_Effects)
        (static_cast<cSoundEffect3D&>(*effect).*operation)(arguments...);
}

void cMultiEffect3D::SetPosition(float x, float y, float z)
{
    m_Position = {x, y, z};
    ForAll(&cSoundEffect3D::SetPosition, -x, -y, -z);
}

void cMultiEffect3D::SetVelocity(float x, float y, float z)
{
    m_Velocity = {x, y, z};
    ForAll(&cSoundEffect3D::SetVelocity, x, y, z);
}

void cMultiEffect3D::SetMinDistance(float distance)
{
    ForAll(&cSoundEffect3D::SetMinDistance, distance);
}

void cMultiEffect3D::SetMaxDistance(float distance)
{
    ForAll(&cSoundEffect3D::SetMaxDistance, distance);
}

void cMultiEffect3D::Update()
{
    ForAll(&cSoundEffect3D::Update);
}

tSoundHandle<cSoundEffect> cMultiEffect3D::CreateEffect(const CString& fileName, int flags) const
{
    return tSoundHandle<cSoundEffect3D>::Create(fileName, 0, flags, m_Position, m_Velocity, 0,
                                                SOUND_CATEGORY_EFFECT_3D);
}
