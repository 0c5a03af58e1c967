#include "tools/Quillmere/Tracks/PlotLayout.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int CLIP_STEPS = 100;
constexpr int MIN_FONT_HEIGHT = 10;
constexpr int PLOT_SIZE_PER_FONT_HEIGHT = 25;
constexpr int MAX_DECIMALS = 5;

/// Labels from about one upwards are cut to this many significant digits after rounding.
constexpr double ALMOST_ONE = 0.99999;
constexpr int MAX_SIGNIFICANT_DIGITS = 12;
} // namespace

void cPlotLayout::SetLayout(int width, int height)
{
    m_nLeftMargin = width / 8;
    m_nBottomMargin = height / 6;
    m_nPlotLeft = m_nLeftMargin;
    m_nPlotRight = std::max(width - m_nLeftMargin, m_nPlotLeft + 1);
    m_nPlotTop = height / 10;
    m_nPlotBottom = std::max(height - m_nBottomMargin, m_nPlotTop + 1);
}

bool cPlotLayout::SetRange(double xMin, double yMin, double xMax, double yMax)
{
    if (xMax <= xMin || yMax <= yMin)
        return false;
    m_dXMin = xMin;
    m_dYMin = yMin;
    m_dXMax = xMax;
    m_dYMax = yMax;
    return true;
}

cPlotPoint cPlotLayout::ToPixel(cPlotPoint data) const
{
    return {m_nPlotLeft + (data.x - m_dXMin) * GetPlotWidth() / (m_dXMax - m_dXMin),
            m_nPlotBottom - (data.y - m_dYMin) * GetPlotHeight() / (m_dYMax - m_dYMin)};
}

cPlotPoint cPlotLayout::ToData(cPlotPoint pixel) const
{
    return {m_dXMin + (pixel.x - m_nPlotLeft) * (m_dXMax - m_dXMin) / GetPlotWidth(),
            m_dYMin + (m_nPlotBottom - pixel.y) * (m_dYMax - m_dYMin) / GetPlotHeight()};
}

bool cPlotLayout::Contains(cPlotPoint pixel) const
{
    return pixel.x >= m_nPlotLeft && pixel.x <= m_nPlotRight && pixel.y >= m_nPlotTop && pixel.y <= m_nPlotBottom;
}

std::optional<std::pair<cPlotPoint, cPlotPoint>> cPlotLayout::Clip(cPlotPoint from, cPlotPoint to) const
{
    const std::optional<cPlotPoint> start = StepInside(from, to);
    const std::optional<cPlotPoint> end = start ? StepInside(to, *start) : std::nullopt;
    return end ? std::optional(std::pair(*start, *end)) : std::nullopt;
}

std::optional<cPlotPoint> cPlotLayout::StepInside(cPlotPoint from, cPlotPoint toward) const
{
    for (int step = 0; step < CLIP_STEPS; ++step)
    {
        const double share = static_cast<double>(step) / CLIP_STEPS;
        const cPlotPoint candidate{std::lerp(from.x, toward.x, share), std::lerp(from.y, toward.y, share)};
        if (Contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

int cPlotLayout::GetFontHeight() const
{
    return std::max(std::min(GetPlotWidth(), GetPlotHeight()) / PLOT_SIZE_PER_FONT_HEIGHT, MIN_FONT_HEIGHT);
}

CString FormatNumber(int format, double value)
{
    const int decimals = format >= 0 && format < MAX_DECIMALS ? format : MAX_DECIMALS;
    const CString printed = CStringFormat(CStringFormat("%%.%if", decimals), value);
    if (decimals > 0 && std::abs(value) > ALMOST_ONE)
        return CStringFormat("%.*g", MAX_SIGNIFICANT_DIGITS, StringToDouble(printed));

    std::string_view text = printed;
    if (decimals > 0)
    {
        text = text.substr(0, text.find_last_not_of('0') + 1);
        text.remove_suffix(text.ends_with('.') ? 1 : 0);
    }
    return text == "-0" ? "0" : text;
}
