#pragma once

#include "COMMON/Math/Line3.h"

#include <optional>

class cEventHolder;
class cModel;

/// What an anchor needs of the entity that it follows.
class cEffectTarget
{
public:
    /// The target must fire this event before it goes.
    static constexpr int EVENT_DESTROYED = 0;

    /// May be null.
    virtual cModel* Model() const = 0;

    /// Where a ray in world space first meets the target.
    virtual std::optional<tVec3<float>> IntersectRay(const line3& ray) = 0;

    virtual cEventHolder& Events() = 0;

protected:
    ~cEffectTarget() = default;
};
