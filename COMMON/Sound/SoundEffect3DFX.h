#pragma once

#include "COMMON/Sound/SoundEffect3D.h"
#include "COMMON/Sound/SoundFXSet.h"

/// A positioned sound that can be run through echo, reverb and the other inserts. It starts with none.
class cSoundEffect3DFX final : public cSoundEffect3D
{
public:
    /// Not to be used once the effect has been handed to the worker for release.
    cSoundFXSet& GetFXSet() { return m_FXSet; }

private:
    template <class> friend class tSoundHandle;

    cSoundEffect3DFX(const CString& fileName, int volume, int flags, const tVec3<float>& position,
                     const tVec3<float>& velocity, int startOffset, const CString& category);

    void ReleaseResources() override;

    cSoundFXSet m_FXSet;
};
