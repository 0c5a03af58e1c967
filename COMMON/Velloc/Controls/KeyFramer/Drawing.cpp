#include "COMMON/Velloc/Controls/VellocKeyFramer.h"

#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/Controls/Shared/ArrowBar.h"
#include "COMMON/Velloc/Controls/Shared/ClipScope.h"
#include "COMMON/Velloc/ScreenDrawing.h"

#include <algorithm>

namespace
{
constexpr argb AXIS_COLOR(255, 64, 64, 64);
constexpr argb DRAG_LINE_COLOR(255, 128, 128, 128);
constexpr float ARROW_HEAD_WIDTH = 5;
constexpr float ARROW_HEAD_LENGTH = 7;
constexpr float ARROW_SHAFT_WIDTH = 1;

constexpr float FIT_MARGIN = 0.125f; ///< Of the spread of the values, on either side.
constexpr float SPLINE_SAMPLE_WIDTH = 16;
constexpr float MAX_SPLINE_SAMPLES = 1000; ///< Only a control far wider than the screen would take more.

constexpr std::string_view LABEL_FONT = "sima";
constexpr tVec2<float> NAME_OFFSET{5, 3};

void DrawAxis(tVec2<float> from, tVec2<float> to)
{
    DrawScreenArrow(ARROW_HEAD_WIDTH, ARROW_HEAD_LENGTH, ARROW_SHAFT_WIDTH, from.x, from.y, to.x, to.y, AXIS_COLOR);
}

void DrawOutline(tVec2<float> center, tVec2<float> halfSize, argb color)
{
    constexpr tVec2<float> Corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (size_t corner = 1; corner < std::size(Corners); ++corner)
        DrawScreenLine(center + halfSize * Corners[corner - 1], center + halfSize * Corners[corner], color);
}

/// The corners of the drawn curves: evenly spaced samples, and every key. The last sample lies beyond the end.
std::vector<cChannelKey> SampleSplines(std::span<const cChannelKey> keys, float start, float end, float step)
{
    const auto sample = [&](float time) { return cChannelKey{time, EvaluateChannelKeys(keys, time)}; };

    std::vector<cChannelKey> corners{sample(start)};
    auto key = keys.begin();
    for (float time = start; time < end;)
    {
        time += step;
        for (; key != keys.end() && key->m_Time <= time; ++key)
        {
            const bool jumps = key + 1 != keys.end() && key[1].m_Time == key->m_Time;
            corners.push_back(jumps ? *key : sample(key->m_Time));
        }
        corners.push_back(sample(time));
    }
    return corners;
}
} // namespace

void cVellocKeyFramer::Draw()
{
    cVellocControl::Draw();
    if (!m_bVisible)
        return;

    if (m_Dragging)
        FollowMouse();
    if (m_AutoFitView)
        FitView();

    DrawAxes();
    DrawTimeLines();
    {
        // The extra row keeps a curve along the bottom edge in sight.
        const cClipScope clip(m_pArea->GetRect(), 1);
        DrawCurves();
        DrawMarkers();
    }
    DrawLabels();
    Fire(EventPostDraw);
}

void cVellocKeyFramer::FitView()
{
    std::vector<float> values;
    for (const cKey& key : m_Keys)
        values.insert(values.end(), key.m_Values.begin(), key.m_Values.end());
    if (m_Keys.empty())
        std::ranges::transform(m_Channels, std::back_inserter(values), &cChannel::m_Value);

    const auto [low, high] = std::ranges::minmax(values);
    const float margin = std::max((high - low) * FIT_MARGIN, (m_MinViewSpan - (high - low)) / 2);
    const float shift = std::max(m_Values.m_Min - (low - margin), 0.0f);
    m_View = {std::max(low - margin, m_Values.m_Min), std::min(high + margin + shift, m_Values.m_Max)};
}

void cVellocKeyFramer::DrawAxes() const
{
    if (m_Times.m_Min < 0 && m_Times.m_Max > 0)
        DrawAxis(ToScreen(0, m_View.m_Min), ToScreen(0, m_View.m_Max));
    if (m_View.m_Min < 0 && m_View.m_Max > 0)
        DrawAxis(ToScreen(m_Times.m_Min, 0), ToScreen(m_Times.m_Max, 0));
}

void cVellocKeyFramer::DrawTimeLines()
{
    const cVellocRect rect = m_pArea->GetRect();
    const auto drawAt = [&](float x, argb color) { DrawScreenLine({x, rect.y}, {x, rect.y + rect.height}, color); };

    if (m_Dragging)
        drawAt(GetMarkerPosition(m_SelectedKey).x, DRAG_LINE_COLOR);

    if (m_pScrollBar)
        m_TimeCursor = static_cast<float>(m_pScrollBar->GetStep()) / m_pScrollBar->m_Steps;
    if (m_TimeCursor >= 0 && m_TimeCursor <= 1)
        drawAt(rect.x + rect.width * m_TimeCursor, ArgbWhite);
}

void cVellocKeyFramer::DrawCurves() const
{
    if (m_Keys.empty())
    {
        for (const auto& [name, color, value] : m_Channels)
            DrawScreenLine(ToScreen(m_Times.m_Min, value), ToScreen(m_Times.m_Max, value), color);
    }
    else if (m_DrawMode == DRAW_STEPS || m_DrawMode == DRAW_LINES)
    {
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            DrawStraightCurve(channel);
    }
    else if (m_DrawMode == DRAW_SPLINE)
        DrawSplines();
}

void cVellocKeyFramer::DrawStraightCurve(int channel) const
{
    tVec2<float> pen = ToScreen(m_Times.m_Min, m_Keys.front().m_Values[channel]);
    const auto lineTo = [&](tVec2<float> point) {
        if (point != pen)
            DrawScreenLine(std::exchange(pen, point), point, m_Channels[channel].m_Color);
    };

    for (const cKey& key : m_Keys)
    {
        const tVec2<float> point = ToScreen(key.m_Time, key.m_Values[channel]);
        if (m_DrawMode == DRAW_STEPS)
            lineTo({point.x, pen.y});
        lineTo(point);
    }
    lineTo({TimeToX(m_Times.m_Max), pen.y});
}

void cVellocKeyFramer::DrawSplines() const
{
    const float step = m_Times.GetSpan() / std::min(m_pArea->GetRect().width / SPLINE_SAMPLE_WIDTH, MAX_SPLINE_SAMPLES);

    // A step too small to be added to the largest time would never reach the end.
    const float largestTime = std::max(std::abs(m_Times.m_Min), std::abs(m_Times.m_Max));
    if (!std::isfinite(step) || largestTime + step / 2 <= largestTime)
        return;

    const std::vector<cKey> corners = SampleSplines(m_Keys, m_Times.m_Min, m_Times.m_Max, step);
    for (size_t corner = 1; corner < corners.size(); ++corner)
    {
        const cKey& from = corners[corner - 1];
        const cKey& to = corners[corner];
        for (int channel = 0; channel < GetChannelCount(); ++channel)
        {
            DrawScreenLine(ToScreen(from.m_Time, from.m_Values[channel]), ToScreen(to.m_Time, to.m_Values[channel]),
                           m_Channels[channel].m_Color);
        }
    }
}

void cVellocKeyFramer::DrawMarkers() const
{
    for (int key = 0; key < GetKeyCount(); ++key)
    {
        const argb color = key == m_SelectedKey ? ArgbWhite : m_Channels[m_Channel].m_Color;
        DrawOutline(GetMarkerPosition(key), GetHitTolerance() / 2, color);
    }
}

void cVellocKeyFramer::DrawLabels() const
{
    cText& printer = cText::Get();
    printer.SelectFont(LABEL_FONT);

    const tVec2<float> corner = m_pArea->GetRect().GetPosition() + NAME_OFFSET;
    printer.m_Color = m_Channels[m_Channel].m_Color;
    printer.PrintLine(m_Channels[m_Channel].m_Name, corner.x, corner.y);

    if (m_HoverKey != NO_KEY)
    {
        const tVec2<float> marker = GetMarkerPosition(m_HoverKey);
        printer.m_Color = ArgbWhite;
        printer.PrintLine(CStringFormat("%.1f", m_Keys[m_HoverKey].m_Values[m_Channel]), marker.x,
                          marker.y - printer.GetFontHeight(LABEL_FONT));
    }
}
