#include "game/Entities/Projectiles/RayReach.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
using tFloat4 = float __attribute__((vector_size(16)));
using tInt4 = int32_t __attribute__((vector_size(16)));

tFloat4 LoadFour(const float* column)
{
    tFloat4 four;
    std::memcpy(&four, column, sizeof four);
    return four;
}

/// The float at or above the value.
float RoundedUp(double value)
{
    const float rounded = static_cast<float>(value);
    return rounded < value ? std::nextafter(rounded, std::numeric_limits<float>::infinity()) : rounded;
}
} // namespace

cRayReach::cRayReach(const line3& ray)
    : m_Origin{ray.point.x, ray.point.y, ray.point.z}, m_Direction{ray.direction.x, ray.direction.y, ray.direction.z}
{
    const double lengthSq =
        m_Direction[0] * m_Direction[0] + m_Direction[1] * m_Direction[1] + m_Direction[2] * m_Direction[2];
    const double stretch = std::abs(lengthSq - 1);
    m_Followed = stretch <= 1e-4;
    m_SlackPerDistance = 2 * std::sqrt(1e-6 + 2 * stretch) + 1e-4;

    const double k = m_SlackPerDistance;
    m_QuickOrigin = ray.point;
    m_QuickDirection = ray.direction;
    m_QuickReachScale = RoundedUp(1 + 1e-4 + k);
    m_QuickFixed = RoundedUp(1e-3);
    m_QuickSlack = RoundedUp(k);
    // A hundred thousandth more takes in the rounding of the limit and of its square in floats.
    m_QuickSquareScale = RoundedUp(1 / ((1 - k) * (1 - k)) * (1 + 1e-5));
}

bool cRayReach::MayMeetExactly(const tVec3<float>& centre, float reach) const
{
    if (!m_Followed)
        return true;
    // The slack grows with the distance from the origin, which is bounded here by its parts along and across the ray,
    // to spare a root.
    const double offset[3] = {centre.x - m_Origin[0], centre.y - m_Origin[1], centre.z - m_Origin[2]};
    const double distanceSq = offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2];
    const double along = offset[0] * m_Direction[0] + offset[1] * m_Direction[1] + offset[2] * m_Direction[2];
    // The test's reach is fixed + m_SlackPerDistance * distance.
    const double fixed = reach * (1 + 1e-4 + m_SlackPerDistance) + 1e-3;
    const double k = m_SlackPerDistance;
    // Across: beyond the reach even where the distance is the most that the two parts allow.
    const double acrossSq = distanceSq - along * along;
    const double limit = fixed + k * std::abs(along);
    if (acrossSq * (1 - k) * (1 - k) > limit * limit)
        return false;
    // Behind the origin by more than twice the reach, in squares.
    return !(along < 0 && along * along > 8 * (fixed * fixed + k * k * distanceSq));
}

unsigned cRayReach::SurelyAcrossOfFour(const float* centreX, const float* centreY, const float* centreZ,
                                       const float* reaches) const
{
    if (!m_Followed)
        return 0;
    // IsSurelyAcross for four at once, each the same operations in the same order.
    const tFloat4 x = LoadFour(centreX) - m_QuickOrigin.x;
    const tFloat4 y = LoadFour(centreY) - m_QuickOrigin.y;
    const tFloat4 z = LoadFour(centreZ) - m_QuickOrigin.z;
    const tFloat4 reach = LoadFour(reaches);
    const tFloat4 distanceSq = x * x + y * y + z * z;
    const tFloat4 along = x * m_QuickDirection.x + y * m_QuickDirection.y + z * m_QuickDirection.z;
    const tFloat4 acrossSq = distanceSq - along * along;
    const tFloat4 alongSize = reinterpret_cast<tFloat4>(reinterpret_cast<tInt4>(along) & INT32_MAX);
    const tFloat4 limit = reach * m_QuickReachScale + m_QuickFixed + m_QuickSlack * alongSize;
    const tInt4 across = (reach >= 0) & (acrossSq > limit * limit * m_QuickSquareScale + QUICK_MARGIN * distanceSq);
    return (across[0] & 1u) | (across[1] & 2u) | (across[2] & 4u) | (across[3] & 8u);
}

double cRayReach::LeastKey(const tVec3<float>& centre, float spread) const
{
    const double offset[3] = {centre.x - m_Origin[0], centre.y - m_Origin[1], centre.z - m_Origin[2]};
    const double nearest = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]) - spread;
    const double bound = nearest > 0 ? nearest * nearest * (1 - 1e-4) - 1e-30 : 0;
    return bound > 0 ? bound : 0;
}

bool cRayReach::MayMeetShips(const cSolarSystemGroups::cEntry& entry, double& leastKey) const
{
    if (!entry.m_AllShipsHeld)
    {
        leastKey = LeastKey(entry.m_Centre, entry.m_Spread);
        return true;
    }
    bool any = false;
    leastKey = std::numeric_limits<double>::infinity();
    const cSolarSystemGroups::cShipSpheres& ships = entry.m_Ships;
    for (size_t first = 0; first < entry.m_ShipCount; first += 4)
    {
        const unsigned across =
            SurelyAcrossOfFour(&ships.m_X[first], &ships.m_Y[first], &ships.m_Z[first], &ships.m_Radius[first]);
        // The slots from the ship count on hold no ship.
        const unsigned held = entry.m_ShipCount - first >= 4 ? 0xF : (1u << (entry.m_ShipCount - first)) - 1;
        for (unsigned left = ~across & held; left != 0; left &= left - 1)
            if (const size_t i = first + static_cast<size_t>(std::countr_zero(left));
                MayMeetExactly(ships.CentreAt(i), ships.m_Radius[i]))
            {
                any = true;
                leastKey = std::min(leastKey, LeastKey(ships.CentreAt(i), 0));
            }
    }
    return any;
}
