#pragma once

#include "COMMON/Math/Vec2.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <type_traits>

// What a value adds to the checksums that the machines of a network game compare, which a saved object XORs together.
// The same on every machine: floats by their bits, characters as signed bytes.

template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) && (sizeof(T) == sizeof(uint32_t))
constexpr uint32_t StateChecksum(T value)
{
    return static_cast<uint32_t>(value);
}

uint32_t StateChecksum(bool value);
uint32_t StateChecksum(float value);
uint32_t StateChecksum(const CString& value);
uint32_t StateChecksum(const tVec2<float>& value);
uint32_t StateChecksum(const tVec3<float>& value);
