#include "game/Entities/Projectiles/RayReach.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
using tFloat8 = cRayReach::tFloat8;
using tInt8 = cRayReach::tInt8;

// The helpers take and give eight lanes by reference and are laid out in place, so that each of the two makings of the
// walk over the groups works them out in its own registers.

/// A bit for each lane that is all ones, the first lane's lowest.
[[gnu::always_inline]] inline unsigned LaneBits(const tInt8& lanes)
{
#if defined(__SSE__)
    using tFloat4 = float __attribute__((vector_size(16)));
    using tInt4 = int32_t __attribute__((vector_size(16)));
    const tInt4 low = __builtin_shufflevector(lanes, lanes, 0, 1, 2, 3);
    const tInt4 high = __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7);
    return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<tFloat4>(low)) |
                                 __builtin_ia32_movmskps(reinterpret_cast<tFloat4>(high)) << 4);
#else
    unsigned bits = 0;
    for (int lane = 0; lane < 8; ++lane)
        bits |= (static_cast<unsigned>(lanes[lane]) & 1u) << lane;
    return bits;
#endif
}

[[gnu::always_inline]] inline void LoadEight(tFloat8& eight, const float* column)
{
    std::memcpy(&eight, column, sizeof eight);
}

[[gnu::always_inline]] inline void SetEightTimes(tFloat8& eight, float value)
{
    eight = tFloat8{value, value, value, value, value, value, value, value};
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
    cQuick& n = m_Quick;
    SetEightTimes(n.m_OriginX, ray.point.x);
    SetEightTimes(n.m_OriginY, ray.point.y);
    SetEightTimes(n.m_OriginZ, ray.point.z);
    SetEightTimes(n.m_DirectionX, ray.direction.x);
    SetEightTimes(n.m_DirectionY, ray.direction.y);
    SetEightTimes(n.m_DirectionZ, ray.direction.z);
    SetEightTimes(n.m_ReachScale, RoundedUp(1 + 1e-4 + k));
    SetEightTimes(n.m_Fixed, RoundedUp(1e-3));
    SetEightTimes(n.m_Slack, RoundedUp(k));
    // A hundred thousandth more takes in the rounding of the limit and of its square in floats.
    SetEightTimes(n.m_SquareScale, RoundedUp(1 / ((1 - k) * (1 - k)) * (1 + 1e-5)));
    SetEightTimes(n.m_Behind, -BEHIND_LIMITS);
    // A ray that is not followed puts every limit out of reach, so that the look needs no test of its own for it: a
    // square of the limit times infinity is infinite or not a number, and so is the limit behind.
    if (!m_Followed)
    {
        SetEightTimes(n.m_SquareScale, std::numeric_limits<float>::infinity());
        SetEightTimes(n.m_Behind, -std::numeric_limits<float>::infinity());
    }
}

[[gnu::always_inline]] inline unsigned cRayReach::SurelyAcross(const tFloat8& centreX, const tFloat8& centreY,
                                                               const tFloat8& centreZ, const tFloat8& reach,
                                                               tFloat8& distanceSq) const
{
    tInt8 lanes;
    SurelyAcrossLanes(centreX, centreY, centreZ, reach, distanceSq, lanes);
    return LaneBits(lanes);
}

[[gnu::always_inline]] inline void cRayReach::SurelyAcrossLanes(const tFloat8& centreX, const tFloat8& centreY,
                                                                const tFloat8& centreZ, const tFloat8& reach,
                                                                tFloat8& distanceSq, tInt8& lanes) const
{
    // Something not a number, a negative reach and a ray that is not followed are never turned away.
    const cQuick& n = m_Quick;
    const tFloat8 x = centreX - n.m_OriginX;
    const tFloat8 y = centreY - n.m_OriginY;
    const tFloat8 z = centreZ - n.m_OriginZ;
    distanceSq = x * x + y * y + z * z;
    const tFloat8 along = x * n.m_DirectionX + y * n.m_DirectionY + z * n.m_DirectionZ;
    const tFloat8 acrossSq = distanceSq - along * along;
    const tFloat8 alongSize = reinterpret_cast<tFloat8>(reinterpret_cast<tInt8>(along) & INT32_MAX);
    const tFloat8 limit = reach * n.m_ReachScale + n.m_Fixed + n.m_Slack * alongSize;
    // The margin in distanceSq takes in the cancellation of distanceSq - along * along in floats.
    const tInt8 across = acrossSq > limit * limit * n.m_SquareScale + QUICK_MARGIN * distanceSq;
    // Not across, a centre lies within a limit of the ray's line, and its distance is barely more than its part along
    // the ray. Four limits behind the origin, that part's square is over twice what the exact look asks: eight times
    // the fixed reach squared, at most half of it, and eight times the slack of the distance squared, well below a
    // hundredth of it.
    const tInt8 behind = along < limit * n.m_Behind;
    lanes = (reach >= 0) & (across | behind);
}

bool cRayReach::IsSurelyAcross(const tVec3<float>& centre, float reach) const
{
    tFloat8 x, y, z, reaches, distanceSq;
    SetEightTimes(x, centre.x);
    SetEightTimes(y, centre.y);
    SetEightTimes(z, centre.z);
    SetEightTimes(reaches, reach);
    return (SurelyAcross(x, y, z, reaches, distanceSq) & 1) != 0;
}

unsigned cRayReach::SurelyAcrossOfEight(const float* centreX, const float* centreY, const float* centreZ,
                                        const float* reaches) const
{
    tFloat8 x, y, z, reach, distanceSq;
    LoadEight(x, centreX);
    LoadEight(y, centreY);
    LoadEight(z, centreZ);
    LoadEight(reach, reaches);
    return SurelyAcross(x, y, z, reach, distanceSq);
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
    static_assert(cSolarSystemGroups::SHIPS_HELD == 8);
    tFloat8 x, y, z, radius, distanceSq;
    LoadEight(x, ships.m_X.data());
    LoadEight(y, ships.m_Y.data());
    LoadEight(z, ships.m_Z.data());
    LoadEight(radius, ships.m_Radius.data());
    const unsigned across = SurelyAcross(x, y, z, radius, distanceSq);
    // The slots from the ship count on hold no ship. The look at the ships after this one is exact, so that the exact
    // look here would turn away only a few more; the quick look's squared distance is that of a key, in the same floats
    // from the same numbers.
    const unsigned mayMeet = ~across & ((1u << entry.m_ShipCount) - 1);
    leastKey = std::numeric_limits<double>::infinity();
    for (unsigned left = mayMeet; left != 0; left &= left - 1)
    {
        const size_t i = static_cast<size_t>(std::countr_zero(left));
        leastKey = std::min(leastKey, LeastKeyAt(distanceSq[i]));
    }
    return mayMeet;
}

template <class tColumns>
[[gnu::always_inline]] inline unsigned cRayReach::PassedOver(const tColumns& columns, size_t first) const
{
    tFloat8 x, y, z, reach, distanceSq, noShips;
    LoadEight(x, &columns.m_X[first]);
    LoadEight(y, &columns.m_Y[first]);
    LoadEight(z, &columns.m_Z[first]);
    LoadEight(reach, &columns.m_Reach[first]);
    SetEightTimes(noShips, cSolarSystemGroups::cReaches::NO_SHIPS);
    // The lanes of both, so that one pass over them makes the bits.
    tInt8 across;
    SurelyAcrossLanes(x, y, z, reach, distanceSq, across);
    return LaneBits(across | (reach == noShips));
}

// Laid out in each of the two makings of the walk.
[[gnu::always_inline]] inline void cRayReach::WalkGroups(const cSolarSystemGroups& groups,
                                                         std::vector<cGroupLook>& looks) const
{
    constexpr size_t BLOCK = cSolarSystemGroups::BLOCK;
    static_assert(BLOCK == 8);
    const cSolarSystemGroups::cBlocks& blocks = groups.GetBlocks();
    const cSolarSystemGroups::cReaches& reaches = groups.GetReaches();
    // The columns of both run on to whole eights, the slots past the last entry and the blocks past the last block
    // without ships.
    for (size_t first = 0; first < blocks.size(); first += 8)
    {
        for (unsigned left = ~PassedOver(blocks, first) & 0xFF; left != 0; left &= left - 1)
        {
            const size_t block = first + static_cast<size_t>(std::countr_zero(left));
            const size_t firstSlot = block * BLOCK;
            for (unsigned slots = ~PassedOver(reaches, firstSlot) & 0xFF; slots != 0; slots &= slots - 1)
            {
                const size_t slot = firstSlot + static_cast<size_t>(std::countr_zero(slots));
                double leastKey = 0;
                if (const unsigned mayMeet = LookAtShips(groups.GetEntries()[slot], leastKey))
                    looks.push_back({leastKey, static_cast<uint32_t>(slot), mayMeet});
            }
        }
    }
}

bool cRayReach::HasWideRegisters()
{
    static const bool has = [] {
        // The answer is yes only where the system also keeps the wide registers when it switches threads.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

[[gnu::target("avx")]] void cRayReach::LookAtGroupsWide(const cSolarSystemGroups& groups,
                                                        std::vector<cGroupLook>& looks) const
{
    WalkGroups(groups, looks);
}

void cRayReach::LookAtGroupsNarrow(const cSolarSystemGroups& groups, std::vector<cGroupLook>& looks) const
{
    WalkGroups(groups, looks);
}

unsigned cRayReach::MayMeetShips(const cSolarSystemGroups::cEntry& entry, double& leastKey) const
{
    return LookAtShips(entry, leastKey);
}
