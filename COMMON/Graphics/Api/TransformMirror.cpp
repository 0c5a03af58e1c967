#include "COMMON/Graphics/Api/TransformMirror.h"

#include "COMMON/Graphics/Api/Device.h"

const mat4x4& cTransformMirror::GetInverse(eTransform transform)
{
    cSlot& slot = m_Slots.at(static_cast<size_t>(transform));
    if (!std::exchange(slot.m_InverseValid, true))
        (slot.m_Inverse = slot.m_Matrix).Invert();
    return slot.m_Inverse;
}

void cTransformMirror::Set(eTransform transform, const mat4x4& matrix)
{
    cSlot& slot = m_Slots.at(static_cast<size_t>(transform));
    slot.m_Matrix = matrix;
    slot.m_InverseValid = false;
}

constinit cTransformMirror cGfxApi::TransformMirror;

void cGfxApi::SetTransform(eTransform transform, const mat4x4& matrix)
{
    Device->SetTransform(transform, matrix);
    TransformMirror.Set(transform, matrix);
}
