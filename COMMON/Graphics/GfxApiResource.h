#pragma once

#include "COMMON/Datatypes/RefCounted.h"
#include "COMMON/Platform/Gpu/GpuBuffer.h"

constexpr uint32_t USAGE_WRITEONLY = 0x008;
constexpr uint32_t USAGE_SOFTWAREPROCESSING = 0x010;
constexpr uint32_t USAGE_DYNAMIC = 0x200;
constexpr uint32_t USAGE_NOT_CHOSEN = 0xFFFFFFFF;

/// Exactly this usage marks a buffer that is filled anew for every draw.
constexpr uint32_t USAGE_STREAMED = USAGE_WRITEONLY | USAGE_DYNAMIC;

/// Where a resource is asked to live. The device treats them all alike.
enum class ePool : uint32_t
{
    Default = 0,
    Managed,
    SystemMemory,
    Scratch,
    NotChosen
};

/// Which forms of its contents a resource has.
constexpr uint32_t STORAGE_SYSTEM = 1;
constexpr uint32_t STORAGE_DEVICE = 2;

/// The counted base of textures and buffers. Buffers have one owner each and are never counted.
class cGfxApiResource : public cRefCounted
{
public:
    cGfxApiResource(const cGfxApiResource&) = delete;
    cGfxApiResource& operator=(const cGfxApiResource&) = delete;

protected:
    cGfxApiResource() = default;
};

/// What cGfxApi needs of a vertex or index buffer.
template <class DeviceBuffer> class tBufferResource : public cGfxApiResource
{
public:
    /// Null where there is none.
    virtual const tRef<DeviceBuffer>& GetDeviceBuffer() const = 0;
    virtual uint32_t GetUsage() const = 0;
};

class cIndexBufferResource : public tBufferResource<cGpuIndexBuffer>
{
};

class cVertexBufferResource : public tBufferResource<cGpuVertexBuffer>
{
public:
    virtual uint32_t GetStride() const = 0;

    /// The tokens that describe it as stream 0.
    virtual std::span<const uint32_t> GetDeclaration() const = 0;
};
