#include "tools/Lathewise/Exporter/AnimationPlan.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double STILL_TOLERANCE = 1e-5;

std::span<const cHostNoteKey> GetNoteKeys(const cHostScene& scene)
{
    const auto global = std::ranges::find(scene.m_TrackNodes, CLASS_GLOBAL_TRACKS, &cHostTrackNode::m_ClassId);
    if (global == scene.m_TrackNodes.end() || global->m_NoteTracks.empty())
        return {};
    return global->m_NoteTracks.front();
}

std::vector<cAnimSegment> CutIntoSegments(const cHostScene& scene)
{
    std::vector<cAnimSegment> segments;
    const std::span<const cHostNoteKey> notes = GetNoteKeys(scene);
    for (size_t i = 0; i < notes.size(); ++i)
    {
        if (notes[i].m_Text != "*")
            segments.push_back(
                {notes[i].m_Time, i + 1 < notes.size() ? notes[i + 1].m_Time : scene.m_AnimationEnd, notes[i].m_Text});
    }
    if (segments.empty())
        segments.push_back({scene.m_AnimationStart, scene.m_AnimationEnd, "GLOBAL"});
    return segments;
}

bool CanBeAnimated(eEntryKind kind)
{
    return kind == eEntryKind::Bone || kind == eEntryKind::Dummy || kind == eEntryKind::Mesh ||
           kind == eEntryKind::OmniLight;
}

bool Differ(const Point3& a, const Point3& b)
{
    return Distance(a, b) > STILL_TOLERANCE;
}

bool Differ(const quat& a, const quat& b)
{
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z), std::abs(a.w - b.w)}) >
           STILL_TOLERANCE;
}

bool DiffersFromNow(const cNodeSampler& sampler, eChannel channel, HostTime time, HostTime now)
{
    switch (channel)
    {
    case eChannel::Position:
        return Differ(sampler.GetPosition(time), sampler.GetPosition(now));
    case eChannel::Rotation:
        return Differ(sampler.GetRotation(time), sampler.GetRotation(now));
    case eChannel::Scale:
        return Differ(sampler.GetScale(time).m_Factors, sampler.GetScale(now).m_Factors);
    case eChannel::Visibility:
        return sampler.IsVisible(time) != sampler.IsVisible(now);
    case eChannel::Colour:
        break;
    }
    return true; // Any colour key counts, whatever its value.
}

bool Moves(const cNodeSampler& sampler, eChannel channel, HostTime now)
{
    const cHostController* controller = sampler.GetController(channel);
    for (int key = 0; controller && key < controller->GetKeyCount(); ++key)
    {
        if (DiffersFromNow(sampler, channel, controller->GetKeyTime(key), now))
            return true;
    }
    return false;
}
} // namespace

bool cAnimSegment::HoldsKeyOf(const cHostController& controller) const
{
    for (int key = 0, count = controller.GetKeyCount(); key < count; ++key)
    {
        const HostTime time = controller.GetKeyTime(key);
        if (m_Start <= time && time < m_End)
            return true;
    }
    return false;
}

cAnimationPlan::cAnimationPlan(const cHostScene& scene, const cExportList& exportList)
    : m_Segments(CutIntoSegments(scene)), m_AnimatedChannels(exportList.GetItems().size())
{
    for (const cExportListItem& item : exportList.GetItems())
    {
        if (CanBeAnimated(item.m_Entry.m_Kind))
            Examine(item, scene.m_CurrentTime);
    }
    std::erase_if(m_Segments, [](const cAnimSegment& segment) { return !segment.m_Used; });
}

bool cAnimationPlan::IsAnimated(const cExportListItem& item, eChannel channel) const
{
    return channel == eChannel::Colour ? m_HasColourKeys
                                       : m_AnimatedChannels[item.m_Index][static_cast<size_t>(channel)];
}

void cAnimationPlan::Examine(const cExportListItem& item, HostTime now)
{
    const cNodeSampler sampler(*item.m_Entry.m_Node);
    for (const eChannel channel : ALL_CHANNELS)
    {
        if (!Moves(sampler, channel, now))
            continue;
        m_AnimatedChannels[item.m_Index].set(static_cast<size_t>(channel));
        m_HasColourKeys = m_HasColourKeys || channel == eChannel::Colour;
        for (cAnimSegment& segment : m_Segments)
            segment.m_Used = segment.m_Used || segment.HoldsKeyOf(*sampler.GetController(channel));
    }
}
