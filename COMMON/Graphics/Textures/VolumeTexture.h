#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Graphics/GfxApiBuffer.h"

/// A texture of several layers, kept as a kind of its own beside the flat and the cube textures. It has neither a
/// device texture nor a system copy: nothing makes, locks or fills one, so it never holds pixels.
class cVolumeTexture : public cGfxApiBuffer
{
public:
    static tRef<cVolumeTexture> New() { return tRef<cVolumeTexture>(new cVolumeTexture()); }

    /// It has no levels to lock.
    void SetLevelCount(uint32_t /*count*/) override {}
    void UnlockAll() override {}

private:
    cVolumeTexture() = default;
};
