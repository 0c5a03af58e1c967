#include "COMMON/Scene/Passes/OcclusionMarkerQueue.h"

#include "COMMON/Graphics/Api/BackBuffer.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Scene/Cameras/Screen.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr argb MARKER_COLOR{0x00F8F8F8};
}

cOcclusionMarkerQueue::~cOcclusionMarkerQueue()
{
    for (cOcclusionMarker* marker : m_UnderTest)
        Deliver(marker, false);
    for (cOcclusionMarker* marker : m_Queued)
        Deliver(marker, false);
}

bool cOcclusionMarkerQueue::Add(const tVec4& projected, const cScreen& screen, cOcclusionMarker& marker)
{
    const tVec2<float> pixel(std::trunc(projected.x), std::trunc(projected.y));
    if (!(projected.w > 0 && screen.ContainsPixel(pixel)))
        return false;

    if (marker.m_Queue != this)
        marker.SetVisible(marker.IsVisible());
    m_Points.push_back({pixel.x, pixel.y, projected.z, projected.w, MARKER_COLOR});
    m_Queued.push_back(&marker);
    marker.m_Queue = this;
    ++marker.m_Entries;
    return true;
}

void cOcclusionMarkerQueue::Draw() const
{
    if (m_Points.empty())
        return;
    cGfxApi::ApplyPass(cGfxApi::VertexColorPass);
    cGfxApi::DrawVertices(ePrimitive::PointList, static_cast<uint32_t>(m_Points.size()), m_Points.data());
}

void cOcclusionMarkerQueue::Test()
{
    CollectResults();
    if (m_Points.empty())
        return;
    cGfxApi::StartMarkerQuery(m_Query, m_Points);
    m_Points.clear();
    m_UnderTest.assign(m_Queued.begin(), m_Queued.end());
    m_Queued.clear();
}

void cOcclusionMarkerQueue::Discard()
{
    CollectResults();
    for (cOcclusionMarker* marker : m_Queued)
        Deliver(marker, false);
    m_Points.clear();
    m_Queued.clear();
}

void cOcclusionMarkerQueue::CollectResults()
{
    if (m_UnderTest.empty())
        return;
    const std::span<const uint8_t> found = cGfxApi::FinishMarkerQuery(m_Query);
    for (size_t i = 0; i < m_UnderTest.size(); ++i)
        Deliver(m_UnderTest[i], i < found.size() && found[i]);
    m_UnderTest.clear();
}

void cOcclusionMarkerQueue::Withdraw(const cOcclusionMarker& marker)
{
    std::ranges::replace(m_Queued, &marker, nullptr);
    std::ranges::replace(m_UnderTest, &marker, nullptr);
}

void cOcclusionMarkerQueue::Deliver(cOcclusionMarker* marker, bool visible)
{
    if (!marker)
        return;
    marker->m_Visible = visible;
    if (--marker->m_Entries == 0)
        marker->m_Queue = nullptr;
}
