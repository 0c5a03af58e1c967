#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

/// A float for each empire of the world, indexed by EmpireID, as a planet keeps its damage, loyalty and information
/// times. The values of a world of up to six empires lie inside the object that holds them, beside its other
/// numbers, so that a tick that walks many planets reads no block of the heap for each; a larger world's lie on the
/// heap. It is saved as an array of floats.
class cEmpireValues
{
public:
    using value_type = float;
    using iterator = float*;
    using const_iterator = const float*;

    cEmpireValues() = default;
    /// As a saved game hands the values in.
    cEmpireValues(const std::vector<float>& values) { Assign(values.data(), values.size()); }
    cEmpireValues(const cEmpireValues& other) { Assign(other.data(), other.size()); }
    cEmpireValues& operator=(const cEmpireValues& other)
    {
        if (this != &other)
            Assign(other.data(), other.size());
        return *this;
    }
    ~cEmpireValues() { FreeHeap(); }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    float* data() { return OnHeap() ? m_Heap : m_InPlace; }
    const float* data() const { return OnHeap() ? m_Heap : m_InPlace; }
    float* begin() { return data(); }
    float* end() { return data() + m_Size; }
    const float* begin() const { return data(); }
    const float* end() const { return data() + m_Size; }
    float& operator[](size_t index) { return data()[index]; }
    float operator[](size_t index) const { return data()[index]; }

    void assign(size_t count, float value)
    {
        resize(0);
        resize(count, value);
    }

    /// New entries take `value`; the others keep theirs.
    void resize(size_t count, float value = 0)
    {
        if (count > Capacity())
        {
            float* grown = new float[count];
            std::copy(begin(), end(), grown);
            FreeHeap();
            m_Heap = grown;
            m_HeapCapacity = static_cast<uint32_t>(count);
        }
        std::fill(data() + std::min<size_t>(m_Size, count), data() + count, value);
        m_Size = static_cast<uint32_t>(count);
    }

    friend bool operator==(const cEmpireValues& values, const std::vector<float>& other)
    {
        return std::equal(values.begin(), values.end(), other.begin(), other.end());
    }

private:
    static constexpr size_t IN_PLACE = 6;

    bool OnHeap() const { return m_HeapCapacity != 0; }
    size_t Capacity() const { return OnHeap() ? m_HeapCapacity : IN_PLACE; }

    void FreeHeap()
    {
        if (OnHeap())
            delete[] m_Heap;
        m_HeapCapacity = 0;
    }

    void Assign(const float* values, size_t count)
    {
        resize(0);
        resize(count);
        std::copy(values, values + count, data());
    }

    uint32_t m_Size = 0;
    uint32_t m_HeapCapacity = 0; ///< 0 while the values lie in place.
    union
    {
        float m_InPlace[IN_PLACE] = {};
        float* m_Heap; ///< Owned.
    };
};
