#include "game/Entities/Projectiles/RayReach.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
using tFloat4 = cRayReach::tFloat4;
using tInt4 = int32_t __attribute__((vector_size(16)));

/// A bit for each lane that is all ones, the first lane's lowest.
unsigned LaneBits(tInt4 lanes)
{
#if defined(__SSE__)
    return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<tFloat4>(lanes)));
#else
    return (lanes[0] & 1u) | (lanes[1] & 2u) | (lanes[2] & 4u) | (lanes[3] & 8u);
#endif
}

tFloat4 LoadFour(const float* column)
{
    tFloat4 four;
    std::memcpy(&four, column, sizeof four);
    return four;
}

tFloat4 FourTimes(float value)
{
    return tFloat4{value, value, value, value};
}

/// Below the key of a centre at the squared distance from the origin, or farther, by more than its rounding: a key
/// rounds the offset and its sum of squares in floats, each by well under a millionth.
double LeastKeyAt(double distanceSq)
{
    const double bound = distanceSq * (1 - 1e-4) - 1e-30;
    return bound > 0 ? bound : 0;
}

/// The float at or above the value.
float RoundedUp(double value)
{
    const float rounded = static_cast<float>(value);
    if (!(rounded < value))
        return rounded;
    // The next float up from its bits, without a call for it: every ray asks this four times. A float below a number is
    // not a number itself, nor infinite upwards, and one step of its bits away from zero, or towards it below zero,
    // is the next one up.
    const uint32_t bits = std::bit_cast<uint32_t>(rounded);
    return std::bit_cast<float>(rounded >= 0 ? bits + 1 : bits - 1);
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
    m_Quick = {
        .m_OriginX = FourTimes(ray.point.x),
        .m_OriginY = FourTimes(ray.point.y),
        .m_OriginZ = FourTimes(ray.point.z),
        .m_DirectionX = FourTimes(ray.direction.x),
        .m_DirectionY = FourTimes(ray.direction.y),
        .m_DirectionZ = FourTimes(ray.direction.z),
        .m_ReachScale = FourTimes(RoundedUp(1 + 1e-4 + k)),
        .m_Fixed = FourTimes(RoundedUp(1e-3)),
        .m_Slack = FourTimes(RoundedUp(k)),
        // A hundred thousandth more takes in the rounding of the limit and of its square in floats.
        .m_SquareScale = FourTimes(RoundedUp(1 / ((1 - k) * (1 - k)) * (1 + 1e-5))),
        .m_Behind = FourTimes(-BEHIND_LIMITS),
    };
    // A ray that is not followed puts every limit out of reach, so that the look needs no test of its own for it: a
    // square of the limit times infinity is infinite or not a number, and so is the limit behind.
    if (!m_Followed)
    {
        m_Quick.m_SquareScale = FourTimes(std::numeric_limits<float>::infinity());
        m_Quick.m_Behind = FourTimes(-std::numeric_limits<float>::infinity());
    }
}

inline unsigned cRayReach::SurelyAcross(tFloat4 centreX, tFloat4 centreY, tFloat4 centreZ, tFloat4 reach) const
{
    tFloat4 distanceSq;
    return SurelyAcross(centreX, centreY, centreZ, reach, distanceSq);
}

inline unsigned cRayReach::SurelyAcross(tFloat4 centreX, tFloat4 centreY, tFloat4 centreZ, tFloat4 reach,
                                        tFloat4& distanceSq) const
{
    // Something not a number, a negative reach and a ray that is not followed are never turned away.
    const cQuick& n = m_Quick;
    const tFloat4 x = centreX - n.m_OriginX;
    const tFloat4 y = centreY - n.m_OriginY;
    const tFloat4 z = centreZ - n.m_OriginZ;
    distanceSq = x * x + y * y + z * z;
    const tFloat4 along = x * n.m_DirectionX + y * n.m_DirectionY + z * n.m_DirectionZ;
    const tFloat4 acrossSq = distanceSq - along * along;
    const tFloat4 alongSize = reinterpret_cast<tFloat4>(reinterpret_cast<tInt4>(along) & INT32_MAX);
    const tFloat4 limit = reach * n.m_ReachScale + n.m_Fixed + n.m_Slack * alongSize;
    // The margin in distanceSq takes in the cancellation of distanceSq - along * along in floats.
    const tInt4 across = acrossSq > limit * limit * n.m_SquareScale + QUICK_MARGIN * distanceSq;
    // Not across, a centre lies within a limit of the ray's line, and its distance is barely more than its part along
    // the ray. Four limits behind the origin, that part's square is over twice what the exact look asks: eight times
    // the fixed reach squared, at most half of it, and eight times the slack of the distance squared, well below a
    // hundredth of it.
    const tInt4 behind = along < limit * n.m_Behind;
    return LaneBits((reach >= 0) & (across | behind));
}

bool cRayReach::IsSurelyAcross(const tVec3<float>& centre, float reach) const
{
    return (SurelyAcross(FourTimes(centre.x), FourTimes(centre.y), FourTimes(centre.z), FourTimes(reach)) & 1) != 0;
}

unsigned cRayReach::SurelyAcrossOfFour(const float* centreX, const float* centreY, const float* centreZ,
                                       const float* reaches) const
{
    return SurelyAcross(LoadFour(centreX), LoadFour(centreY), LoadFour(centreZ), LoadFour(reaches));
}

double cRayReach::LeastKey(const tVec3<float>& centre, float spread) const
{
    const double offset[3] = {centre.x - m_Origin[0], centre.y - m_Origin[1], centre.z - m_Origin[2]};
    const double nearest = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]) - spread;
    return nearest > 0 ? LeastKeyAt(nearest * nearest) : 0;
}

// Laid out in the walk over the groups, which calls it for every entry that a ray passes.
[[gnu::always_inline]] inline unsigned cRayReach::LookAtShips(const cSolarSystemGroups::cEntry& entry,
                                                              double& leastKey) const
{
    if (!entry.m_AllShipsHeld)
    {
        leastKey = LeastKey(entry.m_Centre, entry.m_Spread);
        return ALL_SLOTS;
    }
    const cSolarSystemGroups::cShipSpheres& ships = entry.m_Ships;
    // Written out for the two fours of slots, which the compiler lays out straight.
    static_assert(cSolarSystemGroups::SHIPS_HELD == 8);
    std::array<tFloat4, 2> distanceSq{};
    unsigned across = SurelyAcross(LoadFour(&ships.m_X[0]), LoadFour(&ships.m_Y[0]), LoadFour(&ships.m_Z[0]),
                                   LoadFour(&ships.m_Radius[0]), distanceSq[0]);
    if (entry.m_ShipCount > 4)
        across |= SurelyAcross(LoadFour(&ships.m_X[4]), LoadFour(&ships.m_Y[4]), LoadFour(&ships.m_Z[4]),
                               LoadFour(&ships.m_Radius[4]), distanceSq[1])
                  << 4;
    // The slots from the ship count on hold no ship. The look at the ships after this one is exact, so that the exact
    // look here would turn away only a few more; the quick look's squared distance is that of a key, in the same floats
    // from the same numbers.
    const unsigned mayMeet = ~across & ((1u << entry.m_ShipCount) - 1);
    leastKey = std::numeric_limits<double>::infinity();
    for (unsigned left = mayMeet; left != 0; left &= left - 1)
    {
        const size_t i = static_cast<size_t>(std::countr_zero(left));
        leastKey = std::min(leastKey, LeastKeyAt(distanceSq[i / 4][i % 4]));
    }
    return mayMeet;
}

void cRayReach::LookAtGroups(const cSolarSystemGroups& groups, std::vector<cGroupLook>& looks) const
{
    constexpr float NO_SHIPS = cSolarSystemGroups::cReaches::NO_SHIPS;
    constexpr size_t BLOCK = cSolarSystemGroups::BLOCK;
    const cSolarSystemGroups::cBlocks& blocks = groups.GetBlocks();
    const cSolarSystemGroups::cReaches& reaches = groups.GetReaches();
    // The columns of both run on to whole fours, the slots past the last entry and the blocks past the last block
    // without ships.
    for (size_t first = 0; first < blocks.size(); first += 4)
    {
        const unsigned across = SurelyAcross(LoadFour(&blocks.m_X[first]), LoadFour(&blocks.m_Y[first]),
                                             LoadFour(&blocks.m_Z[first]), LoadFour(&blocks.m_Reach[first]));
        for (unsigned left = ~across & 0xF; left != 0; left &= left - 1)
        {
            const size_t block = first + static_cast<size_t>(std::countr_zero(left));
            if (blocks.m_Reach[block] == NO_SHIPS)
                continue;
            unsigned slotsAcross = 0;
            for (size_t quad = 0; quad < BLOCK; quad += 4)
            {
                const size_t slot = block * BLOCK + quad;
                slotsAcross |= SurelyAcross(LoadFour(&reaches.m_X[slot]), LoadFour(&reaches.m_Y[slot]),
                                            LoadFour(&reaches.m_Z[slot]), LoadFour(&reaches.m_Reach[slot]))
                               << quad;
            }
            for (unsigned slots = ~slotsAcross & ((1u << BLOCK) - 1); slots != 0; slots &= slots - 1)
            {
                const size_t slot = block * BLOCK + static_cast<size_t>(std::countr_zero(slots));
                if (reaches.m_Reach[slot] == NO_SHIPS)
                    continue;
                double leastKey = 0;
                if (const unsigned mayMeet = LookAtShips(groups.GetEntries()[slot], leastKey))
                    looks.push_back({leastKey, static_cast<uint32_t>(slot), mayMeet});
            }
        }
    }
}

unsigned cRayReach::MayMeetShips(const cSolarSystemGroups::cEntry& entry, double& leastKey) const
{
    return LookAtShips(entry, leastKey);
}
