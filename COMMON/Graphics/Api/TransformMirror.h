#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"

/// The matrices last given to the device, at first identities, with inverses worked out on demand.
class cTransformMirror
{
public:
    const mat4x4& Get(eTransform transform) const { return m_Slots.at(static_cast<size_t>(transform)).m_Matrix; }
    const mat4x4& GetInverse(eTransform transform);

    /// These tell the device nothing: see cGfxApi::SetTransform.
    void Set(eTransform transform, const mat4x4& matrix);
    void SetTextureMatrix(uint32_t stage, const mat4x4& matrix) { Set(TextureTransform(stage), matrix); }

private:
    struct cSlot
    {
        mat4x4 m_Matrix = IdentityMat4x4;
        mat4x4 m_Inverse = IdentityMat4x4;
        bool m_InverseValid = true;
    };

    std::array<cSlot, TRANSFORM_COUNT> m_Slots{};
};

namespace cGfxApi
{
extern cTransformMirror TransformMirror;

/// Sets it on the device and in the mirror.
void SetTransform(eTransform transform, const mat4x4& matrix);

inline const mat4x4& GetTransform(eTransform transform)
{
    return TransformMirror.Get(transform);
}
} // namespace cGfxApi
