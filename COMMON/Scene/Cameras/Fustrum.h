#pragma once

#include "COMMON/Math/Sphere3.h"
#include "COMMON/Scene/Cameras/Visibility.h"

#include <array>

/// The volume that a camera sees, as six planes in world space.
class cFustrum
{
public:
    struct cPlane
    {
        /// Positive on the inside.
        float DistanceTo(const tVec3<float>& point) const { return Dot(m_Normal, point) - m_Distance; }

        tVec3<float> m_Normal;
        float m_Distance = 0;
    };

    /// Left, right, top, bottom, near, far.
    using cPlanes = std::array<cPlane, 6>;

    const cPlanes& GetPlanes() const;

    /// False only if the sphere lies wholly outside one of the planes, without touching it.
    bool IsSphereInside(const sphere3& sphere) const;

    /// Against the four sides only. A sphere that just touches one from without is outside.
    eVisibility ClassifySphere(const sphere3& sphere) const;

protected:
    ~cFustrum() = default;

    void InvalidatePlanes() { m_PlanesValid = false; }
    virtual cPlanes BuildPlanes() const = 0;

private:
    mutable bool m_PlanesValid = false;
    mutable cPlanes m_Planes;
};
