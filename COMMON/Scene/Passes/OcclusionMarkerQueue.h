#pragma once

#include "COMMON/Math/Vec4.h"
#include "COMMON/Platform/Gpu/MarkerQuery.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Passes/OcclusionMarker.h"

#include <vector>

class cScreen;

/// The markers of a scene's frame: those of its flares, its models and its effects. Each is drawn as one depth-tested
/// pixel, and is visible if that pixel is still there after the sprite groups.
class cOcclusionMarkerQueue
{
public:
    cOcclusionMarkerQueue() = default;
    cOcclusionMarkerQueue(const cOcclusionMarkerQueue&) = delete;
    cOcclusionMarkerQueue& operator=(const cOcclusionMarkerQueue&) = delete;
    ~cOcclusionMarkerQueue();

    /// Takes a point as cCamera::Project gives it. False, with the marker left as it is, for one that lies behind the
    /// camera or outside the rectangle.
    bool Add(const tVec4& projected, const cScreen& screen, cOcclusionMarker& marker);
    int GetCount() const { return static_cast<int>(m_Queued.size()); }

    void Draw() const;

    /// Both empty the queue. Test also paints the pixels over; Discard counts every marker as hidden.
    void Test();
    void Discard();

private:
    friend class cOcclusionMarker;

    void CollectResults();
    void Withdraw(const cOcclusionMarker& marker);
    static void Deliver(cOcclusionMarker* marker, bool visible);

    std::vector<cScreenVertex> m_Points;
    std::vector<cOcclusionMarker*> m_Queued;    ///< One for each point; null once withdrawn.
    std::vector<cOcclusionMarker*> m_UnderTest; ///< Those that the device has yet to answer for.
    cMarkerQuery m_Query;
};
