#include "COMMON/Graphics/Buffers/BaseIndexBuffer.h"

#include "COMMON/Graphics/Api/Device.h"

void cBaseIndexBuffer::Create(uint32_t storage, uint32_t usage, ePool pool, eIndexFormat format, uint32_t indexCount)
{
    Allocate(storage, usage, pool, GetIndexSize(format), indexCount);
    m_Format = format;
    if (storage & STORAGE_DEVICE && !IsStreamed() && cGfxApi::Device)
        m_DeviceBuffer = cGfxApi::Device->CreateIndexBuffer(GetByteSize(), format);
}
