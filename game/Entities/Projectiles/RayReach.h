#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Vec3.h"
#include "game/Entities/Ships/SolarSystemGroups.h"

#include <cmath>
#include <cstdint>
#include <vector>

/// The ray as the search of the ray tests reads it: whether a ship within some reach of a centre can pass the sphere
/// test at all, and how near to the ray's origin its centre can lie. Answers are wrong only towards yes and nearer.
///
/// The ship's sphere test works in floats on squares, which loses about a thousandth of the distance, and takes the
/// direction to be of unit length: the exact look here works in doubles with a slack for each unit of distance, and
/// with a direction far from unit length it does not follow the ray at all. A quick look in floats turns away what
/// lies well across the ray or well behind its origin, with a margin that takes in the rounding of both looks, so that
/// it turns away nothing that the exact look would let through. The walk over the groups reads the quick look alone:
/// the exact one would turn away few more of the spheres that it lets through, and the test of the ships after it is
/// exact. The exact look stays as the measure of the quick one's margins.
class cRayReach
{
public:
    /// Eight floats, which one instruction works on together where the processor has the wide registers, and two
    /// instructions otherwise: as many as a block has slots and an entry ships.
    using tFloat8 = float __attribute__((vector_size(32)));
    /// Eight lanes of a comparison: all ones where it holds.
    using tInt8 = int32_t __attribute__((vector_size(32)));

    explicit cRayReach(const line3& ray);

    /// Whether a ship whose centre lies within `spread` of the centre, and whose radius is at most `reach - spread`,
    /// can pass the sphere test. Something not a number never says no.
    bool MayMeet(const tVec3<float>& centre, float reach) const
    {
        return !IsSurelyAcross(centre, reach) && MayMeetExactly(centre, reach);
    }

    /// The exact look alone, without the quick one before it.
    bool MayMeetExactly(const tVec3<float>& centre, float reach) const
    {
        if (!m_Followed)
            return true;
        // The slack grows with the distance from the origin, which is bounded here by its parts along and across the
        // ray, to spare a root.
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

    /// Whether the quick look alone turns the centre away: only where the exact look does too.
    bool IsSurelyAcross(const tVec3<float>& centre, float reach) const;

    /// Below the squared distance from the origin of any point within `spread` of the centre, by more than the
    /// rounding of a key.
    double LeastKey(const tVec3<float>& centre, float spread) const;

    /// A group's entry of which a ship may pass.
    struct cGroupLook
    {
        double m_LeastKey; ///< Below the key of each ship that the look lets through.
        uint32_t m_Slot;
        uint32_t m_MayMeet; ///< What MayMeetShips gives.
    };

    /// Appends a look for each group's entry of the list of which a ship may pass, block by block and in a block slot
    /// by slot. Blocks and entries are turned away by the quick look at their spheres alone: the exact look at a sphere
    /// around many ships would turn away hardly any more, and the look at the ships after it is exact.
    void LookAtGroups(const cSolarSystemGroups& groups, std::vector<cGroupLook>& looks) const
    {
        if (HasWideRegisters())
            LookAtGroupsWide(groups, looks);
        else
            LookAtGroupsNarrow(groups, looks);
    }

    /// Whether the processor works on eight floats in one instruction.
    static bool HasWideRegisters();

    /// LookAtGroups made for a processor with the wide registers, which only such a processor may run, and for any
    /// other. Both work out the same floats in the same order and give the same looks.
    void LookAtGroupsWide(const cSolarSystemGroups& groups, std::vector<cGroupLook>& looks) const;
    void LookAtGroupsNarrow(const cSolarSystemGroups& groups, std::vector<cGroupLook>& looks) const;

    /// The quick look at eight centres and reaches from columns: a bit for each that it turns away, the first's lowest.
    unsigned SurelyAcrossOfEight(const float* x, const float* y, const float* z, const float* reach) const;

    /// Every slot, for a group's entry that does not hold all of its ships.
    static constexpr unsigned ALL_SLOTS = ~0u;

    /// The slots of the entry's ships whose spheres may pass by the quick look, a bit for each, the first's lowest;
    /// ALL_SLOTS when the entry does not hold every ship of its group. The least key lies below the key of each ship
    /// that it lets through.
    unsigned MayMeetShips(const cSolarSystemGroups::cEntry& entry, double& leastKey) const;

private:
    void WalkGroups(const cSolarSystemGroups& groups, std::vector<cGroupLook>& looks) const;
    /// A bit for each of the eight slots or blocks of the columns from the first that the quick look turns away or
    /// that has no ships.
    template <class tColumns> unsigned PassedOver(const tColumns& columns, size_t first) const;
    unsigned LookAtShips(const cSolarSystemGroups::cEntry& entry, double& leastKey) const;

    /// The quick look at eight centres and reaches at once, which also gives the centres' squared distances from the
    /// origin, in floats as a key has them.
    unsigned SurelyAcross(const tFloat8& x, const tFloat8& y, const tFloat8& z, const tFloat8& reach,
                          tFloat8& distanceSq) const;
    /// The same as the lanes of the comparison.
    void SurelyAcrossLanes(const tFloat8& x, const tFloat8& y, const tFloat8& z, const tFloat8& reach,
                           tFloat8& distanceSq, tInt8& lanes) const;

    /// Many times the rounding of the quick look's squares, which is below 1e-6 of the squared distance.
    static constexpr float QUICK_MARGIN = 4e-6f;

    /// How many times its limit across the ray a centre must lie behind the origin for the quick look to turn it away.
    static constexpr float BEHIND_LIMITS = 4;

    double m_Origin[3];
    double m_Direction[3];
    bool m_Followed;
    double m_SlackPerDistance;

    /// The quick look's numbers, each rounded away from the side that would turn a centre away, and each eight times
    /// over, as the look at eight at once reads them.
    struct cQuick
    {
        tFloat8 m_OriginX;
        tFloat8 m_OriginY;
        tFloat8 m_OriginZ;
        tFloat8 m_DirectionX;
        tFloat8 m_DirectionY;
        tFloat8 m_DirectionZ;
        tFloat8 m_ReachScale;
        tFloat8 m_Fixed;
        tFloat8 m_Slack;
        tFloat8 m_SquareScale;
        tFloat8 m_Behind; ///< -BEHIND_LIMITS; for a ray that is not followed, as the square scale, infinite.
    };
    cQuick m_Quick;
};
