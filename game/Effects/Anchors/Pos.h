#pragma once

#include "COMMON/Math/Vec3.h"

namespace Effect
{
/// An anchor: where a beam starts or ends, or a flash happens. One whose node or entity has gone stays where it was
/// last seen.
class cPos
{
public:
    cPos() = default;
    virtual ~cPos() = default;

    cPos(const cPos&) = delete;
    cPos& operator=(const cPos&) = delete;

    /// In the world, now.
    virtual tVec3<float> GetPosition() = 0;
};
} // namespace Effect
