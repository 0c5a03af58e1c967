#pragma once

#include "COMMON/Math/Vec3.h"

#include <span>
#include <vector>

struct cJetTrailPoint
{
    float time = 0;
    tVec3<float> pos;
};

/// Where something has been of late: a bounded list of points, about one for each step of time in which it moved.
class cJetTrail
{
public:
    /// A change empties the trail.
    void SetCapacity(int capacity);
    int GetCapacity() const { return m_Capacity; }

    void Clear() { m_Points.clear(); }

    /// Drops the points that have lived for as many steps as the trail has places, and records the present one if it
    /// is due. Steps that were missed are filled in along a straight line. The step is above 0.
    void Follow(const cJetTrailPoint& now, float step);

    /// From the newest on.
    std::span<const cJetTrailPoint> GetPoints() const { return m_Points; }

private:
    void Expire(float time, float life);
    void Record(const cJetTrailPoint& now, int count);

    std::vector<cJetTrailPoint> m_Points;
    int m_Capacity = 0;
};
