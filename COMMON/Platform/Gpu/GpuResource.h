#pragma once

#include <memory>
#include <utility>

/// Something that a device draws from. Its contents live here, the same on every device, and may
/// outlast the device; a device that needs a copy of its own hangs it on and keeps it up to date.
class cGpuResource
{
public:
    struct cDeviceCopy
    {
        virtual ~cDeviceCopy() = default;
    };

    cGpuResource(const cGpuResource&) = delete;
    cGpuResource& operator=(const cGpuResource&) = delete;

    /// For devices.
    std::unique_ptr<cDeviceCopy>& DeviceCopy() { return m_DeviceCopy; }

    /// For devices: whether the contents were written since the last time that this was asked.
    bool TakeChange() { return std::exchange(m_Changed, false); }

protected:
    cGpuResource() = default;
    ~cGpuResource() = default;

    void MarkChanged() { m_Changed = true; }

private:
    std::unique_ptr<cDeviceCopy> m_DeviceCopy;
    bool m_Changed = true;
};
