#include "COMMON/Velloc/Controls/VellocKeyFramer.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Math/Curves/Hermite.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/Shared/ArrowBar.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

namespace
{
constexpr int SCROLL_BAR_STEPS = 5000;
constexpr float NO_CURSOR = -1;
} // namespace

float cVellocKeyFramer::cRange::Clamp(float value) const
{
    return value > m_Min ? std::min(value, m_Max) : m_Min;
}

float cVellocKeyFramer::cRange::ToFraction(float value) const
{
    return SegmentParameter(value, m_Min, m_Max);
}

float cVellocKeyFramer::cRange::FromFraction(float fraction) const
{
    return Lerp(m_Min, m_Max, fraction);
}

cVellocKeyFramer::cVellocKeyFramer(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocControl(block, screen, index),
      m_ScrollBarName(block.GetString("ScrollBar")),
      m_FieldNames{block.GetString("TimeEditField"), block.GetString("ValueEditField"),
                   block.GetString("MinValueEditField"), block.GetString("MaxValueEditField")}
{
    cVellocKeyFramer::Reset();
}

void cVellocKeyFramer::Reset()
{
    m_NotifyWhileDragging = true;
    m_AutoFitView = false;
    m_EditAllChannels = false;
    m_DrawMode = DRAW_SPLINE;
    Setup(-1, 1, -1, 1, 1, {});
}

void cVellocKeyFramer::Setup(float minTime, float maxTime, float minValue, float maxValue, float minViewSpan,
                             std::vector<cChannel> channels)
{
    m_Times = {std::min(minTime, maxTime), std::max(minTime, maxTime)};
    m_Values = m_View = {std::min(minValue, maxValue), std::max(minValue, maxValue)};
    m_MinViewSpan = std::min(minViewSpan, m_Values.GetSpan());

    m_Channels = std::move(channels);
    if (m_Channels.empty())
        m_Channels.emplace_back();
    for (cChannel& channel : m_Channels)
        channel.m_Value = m_Values.Clamp(channel.m_Value);

    m_Keys.clear();
    m_TimeCursor = NO_CURSOR;
    m_Channel = 0;
    m_SelectedKey = m_HoverKey = NO_KEY;
    m_Dragging = false;
    UpdateFields();
}

int cVellocKeyFramer::InsertKey(float time)
{
    cKey key{m_Times.Clamp(time)};
    for (const cChannel& channel : m_Channels)
        key.m_Values.push_back(channel.m_Value);

    const auto later = std::ranges::upper_bound(m_Keys, key.m_Time, {}, &cKey::m_Time);
    const int index = static_cast<int>(later - m_Keys.begin());
    m_Keys.insert(later, std::move(key));
    UpdateFields();
    return index;
}

void cVellocKeyFramer::SetKeyValue(int key, int channel, float value)
{
    if (key < 0 || key >= GetKeyCount() || channel < 0 || channel >= GetChannelCount())
        return;

    m_Keys[key].m_Values[channel] = m_Values.Clamp(value);
    UpdateFields();
}

void cVellocKeyFramer::SetCursorTime(float time)
{
    m_TimeCursor = m_Times.ToFraction(time);
    if (m_pScrollBar)
        m_pScrollBar->SetPosition(m_pScrollBar->m_Steps * m_TimeCursor);
}

void cVellocKeyFramer::Show()
{
    cVellocControl::Show();
    UpdateFields();
}

cVellocKeyFramer::cRange cVellocKeyFramer::GetTimeLimits(int key) const
{
    return {key > 0 ? m_Keys[key - 1].m_Time : m_Times.m_Min,
            key + 1 < GetKeyCount() ? m_Keys[key + 1].m_Time : m_Times.m_Max};
}

std::span<float> cVellocKeyFramer::GetEditedValues(cKey& key) const
{
    const std::span<float> values = key.m_Values;
    return m_EditAllChannels ? values : values.subspan(m_Channel, 1);
}

cVellocKeyFramer::cRange cVellocKeyFramer::GetEditedExtremes()
{
    cRange extremes{INFINITY, -INFINITY};
    for (cKey& key : m_Keys)
    {
        for (const float value : GetEditedValues(key))
            extremes = {std::min(extremes.m_Min, value), std::max(extremes.m_Max, value)};
    }
    return extremes;
}

float cVellocKeyFramer::TimeToX(float time) const
{
    const cVellocRect rect = m_pArea->GetRect();
    return rect.x + rect.width * m_Times.ToFraction(time);
}

float cVellocKeyFramer::ValueToY(float value) const
{
    const cVellocRect rect = m_pArea->GetRect();
    return rect.y + rect.height * (1 - m_View.ToFraction(value));
}

float cVellocKeyFramer::XToTime(float x) const
{
    const cVellocRect rect = m_pArea->GetRect();
    return m_Times.FromFraction(SegmentParameter(x, rect.x, rect.x + rect.width));
}

float cVellocKeyFramer::YToValue(float y) const
{
    const cVellocRect rect = m_pArea->GetRect();
    return m_View.FromFraction(SegmentParameter(y, rect.y + rect.height, rect.y));
}

tVec2<float> cVellocKeyFramer::GetMarkerPosition(int key) const
{
    return ToScreen(m_Keys[key].m_Time, m_Keys[key].m_Values[m_Channel]);
}

void cVellocKeyFramer::LoadImages()
{
    m_pScrollBar = m_pScreen->FindControl<cVellocArrowBar>(m_ScrollBarName);
    if (m_pScrollBar)
    {
        m_pScrollBar->SetSteps(SCROLL_BAR_STEPS);
        m_pScrollBar->SetPosition(0);
    }
    for (const eField field : {FIELD_TIME, FIELD_VALUE, FIELD_MIN_VALUE, FIELD_MAX_VALUE})
        BindField(field);
}

void cVellocKeyFramer::BindField(eField field)
{
    cVellocControl* control = m_pScreen->FindControl(m_FieldNames[field]);
    if (!control)
        return;

    m_Fields[field] = KindCast<cVellocEditField>(control);
    if (!m_Fields[field])
        LogAssertion("Bad EditField");
    else if (field == FIELD_TIME || field == FIELD_VALUE)
        control->SetEvent(cEvent::Make<&cVellocKeyFramer::OnKeyFieldChanged>(EventValueChanged, this));
    else
        control->SetEvent(cEvent::Make<&cVellocKeyFramer::OnRangeFieldChanged>(EventValueChanged, this));
}

void cVellocKeyFramer::UpdateFields()
{
    if (!m_bVisible)
        return;

    const cKey* key = m_SelectedKey == NO_KEY ? nullptr : &m_Keys[m_SelectedKey];
    WriteField(FIELD_TIME, key ? std::optional(key->m_Time) : std::nullopt);
    WriteField(FIELD_VALUE, key ? std::optional(key->m_Values[m_Channel]) : std::nullopt);

    const cRange extremes = GetEditedExtremes();
    WriteField(FIELD_MIN_VALUE, m_Keys.empty() ? std::nullopt : std::optional(extremes.m_Min));
    WriteField(FIELD_MAX_VALUE, m_Keys.empty() ? std::nullopt : std::optional(extremes.m_Max));
}

void cVellocKeyFramer::WriteField(eField field, std::optional<float> number)
{
    if (cVellocEditField* control = m_Fields[field])
    {
        control->SetText(number ? CStringFormat("%.4f", *number) : CString());
        control->MoveCaretToEnd();
    }
}

std::optional<float> cVellocKeyFramer::ReadField(eField field)
{
    if (!m_Fields[field])
        return std::nullopt;
    const CString& text = m_Fields[field]->GetText();
    const sFloatText read = ReadWholeFloat(text.View());
    if (read.m_Kind == eFloatText::Number)
        return read.m_Value;
    m_RefusedText = text;
    return std::nullopt;
}

void cVellocKeyFramer::OnKeyFieldChanged()
{
    m_RefusedText.reset();
    if (m_SelectedKey != NO_KEY)
    {
        cKey& key = m_Keys[m_SelectedKey];
        const std::optional<float> time = ReadField(FIELD_TIME);
        const std::optional<float> value = ReadField(FIELD_VALUE);
        // A field that holds no number leaves the key as it was, the other field too.
        if (time && !m_RefusedText)
            key.m_Time = GetTimeLimits(m_SelectedKey).Clamp(*time);
        if (value && !m_RefusedText)
            std::ranges::fill(GetEditedValues(key), m_Values.Clamp(*value));
        Fire(EventValueChanged);
    }
    UpdateFields();
}

void cVellocKeyFramer::OnRangeFieldChanged()
{
    m_RefusedText.reset();
    if (!m_Keys.empty())
    {
        const std::optional<float> low = ReadField(FIELD_MIN_VALUE);
        const std::optional<float> high = ReadField(FIELD_MAX_VALUE);
        if (!m_RefusedText)
        {
            const float first = m_Values.Clamp(low.value_or(m_View.m_Min));
            const float second = m_Values.Clamp(high.value_or(m_View.m_Max));
            const cRange target{std::min(first, second), std::max(first, second)};
            const cRange source = GetEditedExtremes();
            for (cKey& key : m_Keys)
            {
                for (float& value : GetEditedValues(key))
                    value = target.Clamp(target.FromFraction(source.ToFraction(value)));
            }
        }
        Fire(EventValueChanged);
    }
    UpdateFields();
}
