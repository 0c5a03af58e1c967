#include "tools/Lathewise/Exporter/Writer/TrackChunks.h"

#include "tools/Lathewise/Exporter/AnimationPlan.h"
#include "tools/Lathewise/Exporter/Writer/ChunkWriter.h"

#include <algorithm>

namespace
{
constexpr std::array<std::string_view, ALL_CHANNELS.size()> TRACK_TAGS = {"TRPS", "TRRO", "TRSC", "TRVS", "TRCL"};

struct cTrackKey
{
    HostTime m_Time = 0;
    cTcbParameters m_Shape{};
};

float GetDuration(HostTime start, HostTime end)
{
    return static_cast<float>(int64_t{end} - start);
}

bool IsTcbController(const cHostController& controller)
{
    return std::ranges::find(TCB_CONTROLLER_CLASSES, controller.GetClassId()) != std::end(TCB_CONTROLLER_CLASSES);
}

/// The controller's keys in the segment, both ends included, after one added at the start where it has none.
std::vector<cTrackKey> CollectKeys(const cHostController& controller, const cAnimSegment& segment)
{
    std::vector<cTrackKey> keys;
    if (controller.GetKeyIndex(segment.m_Start) < 0)
        keys.push_back({segment.m_Start});

    const bool isTcb = IsTcbController(controller);
    for (int key = 0, count = controller.GetKeyCount(); key < count; ++key)
    {
        const HostTime time = controller.GetKeyTime(key);
        if (segment.m_Start <= time && time <= segment.m_End)
            keys.push_back({time, isTcb ? controller.GetTcbParameters(key) : cTcbParameters{}});
    }
    return keys;
}

void WriteKeyValue(cChunkWriter& out, const cNodeSampler& sampler, eChannel channel, HostTime time)
{
    switch (channel)
    {
    case eChannel::Position:
        return out.Write(sampler.GetPosition(time));
    case eChannel::Rotation:
        return out.Write(sampler.GetRotation(time));
    case eChannel::Scale:
        return out.Write(sampler.GetScale(time));
    case eChannel::Visibility:
        return out.WriteU32(sampler.IsVisible(time));
    case eChannel::Colour:
        return out.Write(sampler.GetController(channel)->Get<Point3>(time));
    }
}

void WriteTrack(cChunkWriter& out, const cNodeSampler& sampler, eChannel channel, const cAnimSegment& segment)
{
    const std::vector<cTrackKey> keys = CollectKeys(*sampler.GetController(channel), segment);
    out.WriteU32(keys.size());
    for (const auto& [time, shape] : keys)
    {
        out.Write(GetDuration(segment.m_Start, time));
        if (channel != eChannel::Visibility)
            out.Write(shape);
        WriteKeyValue(out, sampler, channel, time);
    }
}

void WriteTracks(cChunkWriter& out, const cAnimationPlan& plan, const cExportListItem& item,
                 const cAnimSegment& segment)
{
    const cNodeSampler sampler(*item.m_Entry.m_Node);
    const bool isKeyed = std::ranges::any_of(ALL_CHANNELS, [&](eChannel channel) {
        const cHostController* controller = sampler.GetController(channel);
        return controller && segment.HoldsKeyOf(*controller);
    });

    for (const eChannel channel : ALL_CHANNELS)
    {
        if (!sampler.GetController(channel) || !plan.IsAnimated(item, channel))
            continue;
        out.WriteChunk(TRACK_TAGS[static_cast<size_t>(channel)], [&] {
            if (isKeyed)
                WriteTrack(out, sampler, channel, segment);
            else
                out.WriteU32(0);
        });
    }
}

/// A note may run on over several lines; only the first names the segment.
std::string_view GetFirstLine(std::string_view text)
{
    const auto control = std::ranges::find_if(text, [](unsigned char letter) { return letter < ' '; });
    const std::string_view line(text.begin(), control);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}
} // namespace

void WriteSegmentChunks(cChunkWriter& out, const cAnimationPlan& plan, const cExportListItem& item)
{
    uint32_t index = 0;
    for (const cAnimSegment& segment : plan.GetSegments())
    {
        out.WriteChunk("ASEC", [&] {
            out.WriteU32(index++);
            WriteTracks(out, plan, item, segment);
        });
    }
}

void WriteSegmentListChunk(cChunkWriter& out, const cAnimationPlan& plan)
{
    out.WriteChunk("ASEL", [&] {
        out.WriteU32(plan.GetSegments().size());
        uint32_t index = 0;
        for (const cAnimSegment& segment : plan.GetSegments())
        {
            out.WriteU32(index++);
            out.Write(GetDuration(segment.m_Start, segment.m_End));
            out.WriteCStr(GetFirstLine(segment.m_Name));
        }
    });
}
