#include "tools/Quillmere/Tracks/ParamTrackDlg.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Whether the game's floats can hold it. Differences of such numbers cannot overflow a double.
bool IsFinite(double number)
{
    return std::abs(number) <= std::numeric_limits<float>::max();
}

bool IsFinite(const cKeyRange& range)
{
    return IsFinite(range.m_Min) && IsFinite(range.m_Max);
}

bool CanEdit(std::span<const cXmlElement> items)
{
    if (items.empty())
        return false;
    const cTrackFormat format = cTrackFormat::Of(items.front());
    const auto fits = [&](cXmlElement item) {
        return cTrackFormat::Of(item) == format && IsFinite(ReadKeyTime(item)) &&
               std::ranges::all_of(ReadKeyComponents(item), [](double value) { return IsFinite(value); });
    };
    return format.m_nValueCount <= cKeyFrame::MAX_VALUES && std::ranges::all_of(items, fits);
}
} // namespace

bool CParamTrackDlg::LoadTrack(std::optional<cTrackBounds> fixedBounds)
{
    CloseTrack();
    const std::vector<cXmlElement> items = m_Owner.GetAnimItems(m_Parameter);
    if (!CanEdit(items))
        return false;
    m_Bounds = fixedBounds ? *fixedBounds : m_Owner.GetKeyBounds(m_Parameter);
    if (!IsFinite(m_Bounds.m_Time) || !IsFinite(m_Bounds.m_Value))
        return false;

    m_Format = cTrackFormat::Of(items.front());
    OpenTrack(DescribeTrack());

    // Backwards, as a key goes in front of others at its time, and two such keys make a step that must not turn over.
    std::for_each(items.rbegin(), items.rend(), [this](cXmlElement item) { LoadKey(item); });
    return true;
}

cTrackDesc CParamTrackDlg::DescribeTrack()
{
    return {.m_nTag = m_Format.m_nTag,
            .m_nValueCount = m_Format.m_nValueCount,
            .m_pfnTrack = [this](const cKeyFrameList& keys) { WriteTrack(keys); },
            .m_fValueMax = m_Format.HoldsBytes() ? UINT8_MAX : 1.0,
            .m_sTitle1 = StringToLower(m_Parameter),
            .m_sTitle2 = StringToLower(m_Format.m_TypeWord)};
}

void CParamTrackDlg::LoadKey(cXmlElement item)
{
    std::vector<double> values = ReadKeyComponents(item);
    const double last = values.back();
    values.resize(m_Format.m_nValueCount, last);
    for (double& value : values)
        value = m_Format.HoldsBytes() ? value : m_Bounds.m_Value.Normalize(value);
    AddKey(m_Bounds.m_Time.Normalize(ReadKeyTime(item)), values);
}

void CParamTrackDlg::WriteTrack(const cKeyFrameList& keys) const
{
    m_Owner.RemoveParamItems(m_Parameter);
    m_Owner.PruneTrackSections();
    if (keys.GetCount() == 0)
        return;

    cXmlElement animSection = m_Owner.FindSection("Anim");
    if (!animSection)
        animSection = m_Owner.GetElement().AppendChild("Section", "Anim");
    for (const cKeyFrame& key : keys)
        WriteKey(animSection, key);
}

void CParamTrackDlg::WriteKey(cXmlElement animSection, const cKeyFrame& key) const
{
    std::vector<double> values;
    for (const double value : key.GetValues())
        values.push_back(m_Format.HoldsBytes() ? value : m_Bounds.m_Value.ToStored(value));
    const CString components = m_Format.PrintComponents(values);
    const CString time = PrintKeyNumber(m_Bounds.m_Time.ToStored(key.m_fTime));

    const cXmlElement item = AppendItem(animSection, values.empty() ? time : time + ',' + components);
    if (m_Format.IsArray())
        return item.SetAttribute("ValueCount", CStringFormat("%5i", m_Format.m_nValueCount + 1));

    const cXmlElement keySection = m_Owner.GetElement().AppendChild("Section", "Key");
    AppendItem(keySection, components);
    keySection.AppendChild("Item", "Time").SetAttribute("Value", time);
}

cXmlElement CParamTrackDlg::AppendItem(cXmlElement section, const CString& value) const
{
    const cXmlElement item = section.AppendChild("Item", m_Parameter);
    item.SetAttribute("Value", value);
    item.SetAttribute("Type", m_Format.m_TypeWord);
    return item;
}
