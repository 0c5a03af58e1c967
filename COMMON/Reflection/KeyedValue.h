#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Math/Vec3.h"

#include <array>
#include <vector>

template <class T> struct tTimedValue
{
    float m_Time = 0;
    T m_Value = T();

    bool operator==(const tTimedValue&) const = default;
};

/// A value that changes over time: straight from key to key, level before the first and after the last, and with an
/// optional random offset.
template <class T> struct tKeyedValue
{
    using cKey = tTimedValue<T>;

    /// With random ranges, this draws from KEYED_VALUE_RANDOM_CHANNEL.
    T GetValue(float time) const;

    std::vector<cKey> m_Keys; ///< Whoever fills them keeps them in ascending time.
    T m_Default = T();        ///< The value while there are no keys. It is neither stored nor copied with a property.

    /// The largest offset near each key; the last serves all further keys. A keyed bool has no offset.
    std::vector<T> m_RandomRanges;
    bool m_IsSigned = false; ///< The offset may be negative too.

    /// For the owner's own use; copied with a property, but not stored.
    bool m_ExtraFlag = false;
    std::array<int32_t, 4> m_Parameters{};
};

constexpr int KEYED_VALUE_RANDOM_CHANNEL = 19;

using cKeyedArgb = tKeyedValue<argb>;
using cKeyedBool = tKeyedValue<bool>;
using cKeyedFloat = tKeyedValue<float>;
using cKeyedInt = tKeyedValue<int>;
using cKeyedVec2 = tKeyedValue<tVec2<float>>;
using cKeyedVec3 = tKeyedValue<tVec3<float>>;
