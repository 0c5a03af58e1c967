#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Graphics/GfxApiResource.h"

#include <algorithm>

/// What vertex and index buffers share: a buffer on the device, a copy in system memory, either of which may be
/// missing, and the lock through which they are filled. It has one owner, and is not counted.
///
/// Where Fill leaves both stores alike, the device buffer lets its bytes go and takes them from the system copy when it
/// needs them, so that a mesh that is never drawn holds its bytes once; a drawn one hands them on to the device.
template <class Resource, class DeviceBuffer> class tGeometryBuffer : public Resource, private cGpuBuffer::cByteKeeper
{
public:
    ~tGeometryBuffer() override { Release(); }

    void AddRef() = delete;

    /// Gives up both stores. The object stays, and may be created again.
    void Release()
    {
        Unlock();
        Unlist();
        SetStorage(0);
    }

    /// Releases every buffer of this kind that has been created, for the device's shutdown.
    static void ReleaseAll()
    {
        while (m_First)
            m_First->Release();
    }

    /// The first `count` elements, to read and write until Unlock: those of the system copy with USAGE_STREAMED, else
    /// those of the device buffer. Throws cException if that store is missing or too short.
    std::span<std::byte> Lock(uint32_t count)
    {
        std::span<std::byte> store = m_SystemCopy;
        if (!LocksSystemCopy())
            store = m_DeviceBuffer ? m_DeviceBuffer->Lock() : std::span<std::byte>();

        const size_t size = size_t{count} * m_ElementSize;
        if (size > store.size())
            throw cException(m_LockError);
        m_IsLocked = true;
        return store.first(size);
    }

    /// The same, for a caller that knows the type of the elements.
    template <class T> std::span<T> LockAs(uint32_t count)
    {
        const std::span<std::byte> bytes = Lock(count);
        return {reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T)};
    }

    void Unlock()
    {
        if (!std::exchange(m_IsLocked, false) || !m_DeviceBuffer)
            return;
        if (LocksSystemCopy())
            std::ranges::copy(m_SystemCopy, m_DeviceBuffer->Lock().begin());
        m_DeviceBuffer->Unlock();
    }

    /// Copies the bytes to the start of each store that there is. Throws as Lock does if they are too many.
    void Fill(std::span<const std::byte> bytes)
    {
        if (bytes.size() > GetByteSize())
            throw cException(m_LockError);
        if (!m_SystemCopy.empty())
            std::ranges::copy(bytes, m_SystemCopy.begin());
        if (m_DeviceBuffer)
        {
            std::ranges::copy(bytes, m_DeviceBuffer->Lock().begin());
            m_DeviceBuffer->Unlock();
            if (!IsStreamed() && bytes.size() == m_SystemCopy.size() && bytes.size() == m_DeviceBuffer->Size())
                m_DeviceBuffer->LeaveBytesWith(*this);
        }
    }

    /// Drops each store whose STORAGE_ bit is clear. Nothing is created.
    void SetStorage(uint32_t storage)
    {
        if (m_DeviceBuffer && m_DeviceBuffer->AreBytesKeptBy(*this) &&
            (~storage & (STORAGE_SYSTEM | STORAGE_DEVICE)) != 0)
            m_DeviceBuffer->TakeBytesBack();
        if (!(storage & STORAGE_SYSTEM))
            m_SystemCopy = std::vector<std::byte>();
        if (!(storage & STORAGE_DEVICE))
            m_DeviceBuffer.Reset();
        m_Storage = storage;
    }

    /// Empty, or null, where there is none. It is written through Lock and Fill only.
    std::span<const std::byte> GetSystemCopy() const { return m_SystemCopy; }
    const tRef<DeviceBuffer>& GetDeviceBuffer() const override { return m_DeviceBuffer; }

    uint32_t GetStorage() const { return m_Storage; }
    uint32_t GetUsage() const override { return m_Usage; }
    ePool GetPool() const { return m_Pool; }
    bool IsStreamed() const { return m_Usage == USAGE_STREAMED; }
    bool IsLocked() const { return m_IsLocked; }

    /// Of vertices or indices.
    uint32_t GetCount() const { return m_Count; }
    size_t GetByteSize() const { return size_t{m_Count} * m_ElementSize; }

protected:
    explicit tGeometryBuffer(const char* lockError) : m_LockError(lockError) {}

    /// Starts afresh, with a system copy of zeros if `storage` asks for one. The subclass makes the device buffer.
    void Allocate(uint32_t storage, uint32_t usage, ePool pool, uint32_t elementSize, uint32_t count)
    {
        Release();
        List();
        m_Storage = storage;
        m_Usage = usage;
        m_Pool = pool;
        m_ElementSize = elementSize;
        m_Count = count;
        if (storage & STORAGE_SYSTEM)
            m_SystemCopy.resize(GetByteSize());
    }

    tRef<DeviceBuffer> m_DeviceBuffer;

private:
    bool LocksSystemCopy() const { return IsStreamed() && !m_SystemCopy.empty(); }

    void GiveBack(std::span<std::byte> bytes) override { std::ranges::copy(m_SystemCopy, bytes.begin()); }

    void List()
    {
        m_Next = std::exchange(m_First, this);
        m_Link = &m_First;
        if (m_Next)
            m_Next->m_Link = &m_Next;
    }

    void Unlist()
    {
        if (!m_Link)
            return;
        if (m_Next)
            m_Next->m_Link = m_Link;
        *std::exchange(m_Link, nullptr) = m_Next;
    }

    const char* m_LockError;
    std::vector<std::byte> m_SystemCopy;
    uint32_t m_Storage = 0;
    uint32_t m_Usage = USAGE_NOT_CHOSEN;
    ePool m_Pool = ePool::NotChosen;
    uint32_t m_ElementSize = 0;
    uint32_t m_Count = 0;
    bool m_IsLocked = false;

    // The created buffers are linked through themselves, so that one of thousands leaves the list at once.
    static inline tGeometryBuffer* m_First = nullptr;
    tGeometryBuffer* m_Next = nullptr;
    tGeometryBuffer** m_Link = nullptr; ///< The pointer that leads here; null while not listed.
};
