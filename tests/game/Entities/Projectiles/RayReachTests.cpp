#include "game/Entities/Projectiles/RayReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace
{
/// A centre `across` from the ray's line, `along` it, on a side given by the angle; built in doubles.
tVec3<float> CentreBeside(const line3& ray, double along, double across, double angle)
{
    const tVec3<double> direction(ray.direction);
    const tVec3<double> unit = direction * (1 / direction.Length());
    // Two directions square to the ray's and to each other.
    const tVec3<double> helper = std::abs(unit.z) < 0.9 ? tVec3<double>(0, 0, 1) : tVec3<double>(1, 0, 0);
    const tVec3<double> side = Cross(unit, helper).Normalized();
    const tVec3<double> up = Cross(unit, side);
    const tVec3<double> centre =
        tVec3<double>(ray.point) + unit * along + (side * std::cos(angle) + up * std::sin(angle)) * across;
    return tVec3<float>(centre);
}

/// Where the exact look starts to turn a centre away across the ray, for a ray of unit length.
double AcrossLimit(double along, float reach, double slack)
{
    return (reach * (1 + 1e-4 + slack) + 1e-3 + slack * std::abs(along)) / (1 - slack);
}

/// The exact look's reach about the origin, before the slack of the distance.
double FixedReach(float reach, double slack)
{
    return reach * (1 + 1e-4 + slack) + 1e-3;
}

/// A ray that starts far from the world's origin, along a direction up to the most that is still followed away from
/// unit length; every fourth of unit length.
template <class Uniform> line3 FarRay(Uniform& uniform, int i)
{
    const tVec3<double> unit = tVec3<double>(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).Normalized();
    const double stretch = i % 4 == 0 ? 0 : uniform(-1e-4, 1e-4);
    return line3(tVec3<float>(tVec3<double>(uniform(-20000, 20000), uniform(-20000, 20000), uniform(-2000, 2000))),
                 tVec3<float>(unit * std::sqrt(1 + stretch)));
}

double SlackOf(const line3& ray)
{
    const double lengthSq = Dot(tVec3<double>(ray.direction), tVec3<double>(ray.direction));
    return 2 * std::sqrt(1e-6 + 2 * std::abs(lengthSq - 1)) + 1e-4;
}
} // namespace

TEST(RayReach, TheQuickLookTurnsAwayOnlyWhatTheExactLookTurnsAway)
{
    // Centres close to where the exact look starts to turn them away across the ray, and centres behind the origin
    // out to where the quick look turns them away and beyond, as far beside the ray as the exact look lets through;
    // far out along rays that start far from the world's origin, whose directions are up to the most that is still
    // followed away from unit length: there the floats of the quick look lose the most.
    std::mt19937 random(20261230);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    cSolarSystemGroups::cReaches reaches;
    struct cCount
    {
        int m_Exactly = 0;
        int m_Quickly = 0;
    };
    cCount across;
    cCount behind;
    const auto look = [&](const line3& ray, const tVec3<float>& centre, float reach, size_t slot, cCount& count) {
        const cRayReach look(ray);
        const bool exactlyTurnedAway = !look.MayMeetExactly(centre, reach);
        const bool quicklyTurnedAway = look.IsSurelyAcross(centre, reach);
        // The look at eight slots at once sees the same in every slot; the others hold groups without ships.
        reaches.m_X.assign(8, centre.x);
        reaches.m_Y.assign(8, centre.y);
        reaches.m_Z.assign(8, centre.z);
        reaches.m_Reach.assign(8, cSolarSystemGroups::cReaches::NO_SHIPS);
        reaches.m_Reach[slot] = reach;
        ASSERT_EQ(look.SurelyAcrossOfEight(reaches.m_X.data(), reaches.m_Y.data(), reaches.m_Z.data(),
                                           reaches.m_Reach.data()),
                  quicklyTurnedAway ? 1u << slot : 0u);
        count.m_Exactly += exactlyTurnedAway;
        count.m_Quickly += quicklyTurnedAway;
        if (quicklyTurnedAway && !exactlyTurnedAway)
            ADD_FAILURE() << "the quick look turns away the centre (" << centre.x << ", " << centre.y << ", "
                          << centre.z << ") of reach " << reach << ", which the exact look lets through";
        ASSERT_EQ(look.MayMeet(centre, reach), !quicklyTurnedAway && !exactlyTurnedAway);
    };
    for (int i = 0; i < 200000; ++i)
    {
        const line3 ray = FarRay(uniform, i);
        const double along = (i % 3 == 0 ? -1 : 1) * std::pow(10.0, uniform(0, 5));
        // Up to the reach of a block of groups that spans much of a solar system.
        const float reach = i % 5 == 0 ? 0 : static_cast<float>(std::pow(10.0, uniform(-1, 4.7)));
        const double slack = SlackOf(ray);
        const double offset = AcrossLimit(along, reach, slack) * (1 + uniform(-1e-4, 1e-4));
        const size_t slot = static_cast<size_t>(i % 8);
        look(ray, CentreBeside(ray, along, offset, uniform(0, 6.3)), reach, slot, across);
        const double alongBehind = -uniform(1, 12) * FixedReach(reach, slack);
        const double offsetBehind = AcrossLimit(alongBehind, reach, slack) * uniform(0, 1 + 1e-4);
        look(ray, CentreBeside(ray, alongBehind, offsetBehind, uniform(0, 6.3)), reach, slot, behind);
    }
    // The cases lie on both sides of the exact look's edge, and the quick look turns some of them away.
    for (const cCount& count : {across, behind})
    {
        EXPECT_GT(count.m_Exactly, 20000);
        EXPECT_LT(count.m_Exactly, 180000);
        EXPECT_GT(count.m_Quickly, 1000);
    }
}

TEST(RayReach, TheQuickLookTurnsAwayWhatLiesWellAcrossOrBehindAndKeepsTheRest)
{
    const line3 ray({5000, -3000, 200}, {0.6f, 0.8f, 0});
    struct cCase
    {
        double m_Along;
        double m_Across;
        float m_Reach;
        bool m_SurelyAcross;
    };
    const cCase cases[] = {
        {10000, 5000, 300, true},  // well beside the ray
        {10000, 300, 300, false},  // at the ray's edge
        {10000, 0, 300, false},    // on the ray
        {-10000, 5000, 300, true}, // beside, behind the origin
        {-10000, 0, 300, true},    // well behind the origin
        {-800, 0, 300, false},     // behind, within a few reaches, for the exact look to decide
        {0, 50, 300, false},       // about the origin
        {90000, 150, 0, false},    // far along, within the slack of the distance
        {90000, 20000, 0, true},   // far along and far across
    };
    const cRayReach look(ray);
    for (const cCase& c : cases)
    {
        const tVec3<float> centre = CentreBeside(ray, c.m_Along, c.m_Across, 1);
        EXPECT_EQ(look.IsSurelyAcross(centre, c.m_Reach), c.m_SurelyAcross) << c.m_Along << ", " << c.m_Across;
    }
    // Not a number is never turned away; nor is anything when the direction is too far from unit length to follow.
    EXPECT_FALSE(look.IsSurelyAcross({NAN, 0, 0}, 300));
    EXPECT_FALSE(look.IsSurelyAcross(CentreBeside(ray, 10000, 5000, 1), NAN));
    EXPECT_TRUE(cRayReach(line3({0, 0, 0}, {2, 0, 0})).MayMeet({0, 50000, 0}, 1));
}

TEST(RayReach, TheLookAtAGroupsShipsLetsThroughEveryShipThatTheRayPassesWithAKeyBelowEach)
{
    // Groups of one to eight ships about points near rays that start far from the world's origin: every ship whose
    // sphere the ray passes, as the hit test works it out in floats, is let through, and the least key lies at or below
    // the key of each ship let through, yet close to the nearest one's.
    std::mt19937 random(20261231);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int met = 0;
    int passed = 0;
    int keptOut = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const line3 ray = FarRay(uniform, i);
        const double along = (i % 5 == 0 ? -1 : 1) * uniform(0, 6000);
        const tVec3<float> middle = CentreBeside(ray, along, uniform(0, 200), uniform(0, 6.3));
        cSolarSystemGroups::cEntry entry;
        entry.m_HasShips = true;
        entry.m_ShipCount = static_cast<uint8_t>(1 + i % cSolarSystemGroups::SHIPS_HELD);
        for (size_t ship = 0; ship < entry.m_ShipCount; ++ship)
        {
            const tVec3<float> offset(tVec3<double>(uniform(-150, 150), uniform(-150, 150), uniform(-40, 40)));
            entry.m_Ships.Set(ship, middle + offset, static_cast<float>(uniform(5, 60)));
        }
        const cRayReach look(ray);
        double leastKey = 0;
        const unsigned mayMeet = look.MayMeetShips(entry, leastKey);
        float nearestKey = std::numeric_limits<float>::infinity();
        for (size_t ship = 0; ship < entry.m_ShipCount; ++ship)
        {
            const tVec3<float> offset = entry.m_Ships.CentreAt(ship) - ray.point;
            const float radius = entry.m_Ships.m_Radius[ship];
            const float shipAlong = Dot(offset, ray.direction);
            const float key = offset.LengthSq();
            const bool letThrough = (mayMeet >> ship & 1) != 0;
            if (shipAlong + radius >= 0 && key - shipAlong * shipAlong < radius * radius)
            {
                EXPECT_TRUE(letThrough) << "ray " << i << ", ship " << ship;
                ++met;
            }
            if (letThrough)
            {
                EXPECT_LE(leastKey, key) << "ray " << i << ", ship " << ship;
                nearestKey = std::min(nearestKey, key);
            }
            passed += letThrough;
            keptOut += !letThrough;
        }
        if (mayMeet != 0)
        {
            EXPECT_GT(leastKey, nearestKey * 0.999) << "ray " << i;
        }
    }
    EXPECT_GT(met, 2000);
    EXPECT_GT(passed, met);
    EXPECT_GT(keptOut, 20000);
}
