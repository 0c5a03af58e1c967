#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

/// A float for each empire of the world, indexed by EmpireID, as a planet keeps its damage, loyalty and information
/// times. The values of a world of up to six empires lie inside the object that holds them, beside its other
/// numbers, so that a tick that walks many planets reads no block of the heap for each; a larger world's lie on the
/// heap. It takes 28 bytes, so that a planet's lists and the rest of what its slow tick reads share few cache lines.
/// It is saved as an array of floats.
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
    ~cEmpireValues() { delete[] Heap(); }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    float* data() { return OnHeap() ? Heap() : m_InPlace; }
    const float* data() const { return OnHeap() ? Heap() : m_InPlace; }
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
        if (count == m_Size)
            return;
        // The values move whenever the count crosses the room in place, and a heap block is always exactly full.
        if (count > IN_PLACE || OnHeap())
        {
            float* moved = count > IN_PLACE ? new float[count] : nullptr;
            float kept[IN_PLACE] = {};
            float* target = moved ? moved : kept;
            const size_t keep = std::min<size_t>(m_Size, count);
            std::copy(data(), data() + keep, target);
            std::fill(target + keep, target + count, value);
            delete[] Heap();
            m_Size = static_cast<uint32_t>(count);
            if (moved)
                std::memcpy(m_HeapAddress, &moved, sizeof(moved));
            else
                std::copy(kept, kept + count, m_InPlace);
            return;
        }
        std::fill(m_InPlace + std::min<size_t>(m_Size, count), m_InPlace + count, value);
        m_Size = static_cast<uint32_t>(count);
    }

    friend bool operator==(const cEmpireValues& values, const std::vector<float>& other)
    {
        return std::equal(values.begin(), values.end(), other.begin(), other.end());
    }

private:
    static constexpr size_t IN_PLACE = 6;

    bool OnHeap() const { return m_Size > IN_PLACE; }

    /// The heap block's address, kept in the bytes of the values in place so that the object needs no pointer's
    /// alignment; null while the values lie in place.
    float* Heap() const
    {
        float* block = nullptr;
        if (OnHeap())
            std::memcpy(&block, m_HeapAddress, sizeof(block));
        return block;
    }

    void Assign(const float* values, size_t count)
    {
        resize(0);
        resize(count);
        std::copy(values, values + count, data());
    }

    uint32_t m_Size = 0;
    union
    {
        float m_InPlace[IN_PLACE] = {};
        unsigned char m_HeapAddress[sizeof(float*)];
    };
};
