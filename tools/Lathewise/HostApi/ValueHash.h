#pragma once

#include "tools/Lathewise/HostApi/Affine.h"

#include <bit>
#include <cstddef>
#include <cstdint>

/// Hashes a row of numbers for the exporter's look-up tables. Zeros of either sign hash alike, since they compare
/// equal.
class cValueHash
{
public:
    cValueHash& Add(int64_t value)
    {
        m_Hash = (m_Hash + static_cast<size_t>(value)) * MULTIPLIER;
        return *this;
    }

    cValueHash& Add(float value) { return Add(int64_t{value == 0.0f ? 0 : std::bit_cast<uint32_t>(value)}); }
    cValueHash& Add(const Point3& point) { return Add(point.x).Add(point.y).Add(point.z); }

    size_t Get() const { return m_Hash; }

private:
    static constexpr size_t MULTIPLIER = 0x9E3779B97F4A7C15;

    size_t m_Hash = 0;
};
