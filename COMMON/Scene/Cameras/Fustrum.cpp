#include "COMMON/Scene/Cameras/Fustrum.h"

#include <algorithm>
#include <span>

namespace
{
constexpr size_t SIDE_COUNT = 4;
}

const cFustrum::cPlanes& cFustrum::GetPlanes() const
{
    if (!m_PlanesValid)
    {
        m_Planes = BuildPlanes();
        m_PlanesValid = true;
    }
    return m_Planes;
}

bool cFustrum::IsSphereInside(const sphere3& sphere) const
{
    return std::ranges::none_of(GetPlanes(),
                                [&](const cPlane& plane) { return plane.DistanceTo(sphere.center) < -sphere.radius; });
}

eVisibility cFustrum::ClassifySphere(const sphere3& sphere) const
{
    eVisibility visibility = eVisibility::Inside;
    for (const cPlane& side : std::span(GetPlanes()).first<SIDE_COUNT>())
    {
        const float distance = side.DistanceTo(sphere.center);
        if (!(distance > -sphere.radius))
            return eVisibility::Outside;
        if (distance <= sphere.radius)
            visibility = eVisibility::Partly;
    }
    return visibility;
}
