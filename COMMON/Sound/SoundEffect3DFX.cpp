#include "COMMON/Sound/SoundEffect3DFX.h"

cSoundEffect3DFX::cSoundEffect3DFX(const CString& fileName, int volume, int flags, const tVec3<float>& position,
                                   const tVec3<float>& velocity, int startOffset, const CString& category)
    : cSoundEffect3D(fileName, volume, flags, position, velocity, startOffset, category)
{
    m_FXSet.Attach(m_Voice.get(), true);
}

void cSoundEffect3DFX::ReleaseResources()
{
    m_FXSet.Detach();
    cSoundEffect3D::ReleaseResources();
}
