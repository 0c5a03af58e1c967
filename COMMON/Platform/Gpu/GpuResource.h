#pragma once

#include "COMMON/Datatypes/RefCounted.h"

#include <cstdint>
#include <memory>
#include <utility>

/// Something that a device draws from. Its contents live here, the same on every device, and may
/// outlast the device; a device that needs a copy of its own hangs it on and keeps it up to date. Held by tRef.
class cGpuResource : public cRefCounted
{
public:
    struct cDeviceCopy
    {
        virtual ~cDeviceCopy() = default;

        uint32_t m_Revision = 0; ///< That of the contents which it has.
    };

    cGpuResource(const cGpuResource&) = delete;
    cGpuResource& operator=(const cGpuResource&) = delete;

    /// For devices.
    std::unique_ptr<cDeviceCopy>& DeviceCopy() { return m_DeviceCopy; }

    /// Another after every write; never 0 at first.
    uint32_t Revision() const { return m_Revision; }

protected:
    cGpuResource() = default;

    void MarkChanged() { ++m_Revision; }

private:
    std::unique_ptr<cDeviceCopy> m_DeviceCopy;
    uint32_t m_Revision = 1;
};
