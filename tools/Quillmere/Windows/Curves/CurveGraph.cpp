#include "tools/Quillmere/Windows/Curves/CurveGraph.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "tools/Common/WxStrings.h"

#include <array>
#include <cmath>
#include <numbers>
#include <wx/brush.h>
#include <wx/pen.h>

namespace
{
constexpr int GRID_DIVISIONS = 10;
constexpr int X_TICKS = 20;
constexpr int Y_TICKS = 50;
constexpr int LABELS_PER_AXIS = 10;
constexpr int BORDER_INSET = 5;

/// As a marker's colour, this index is black.
constexpr int PLAIN_MARKER = 11;

wxColour PaletteColor(int index)
{
    static constexpr std::array<uint32_t, 16> PALETTE = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
                                                         0x808080, 0x808000, 0x800080, 0x008080, 0xFFFF00, 0x800000,
                                                         0x008000, 0x000080, 0xC0C0C0, 0xA0A0A0};
    const uint32_t color = PALETTE[static_cast<size_t>(index) % PALETTE.size()];
    return wxColour(color >> 16, (color >> 8) & 0xFF, color & 0xFF);
}

wxColour GridColor()
{
    return wxColour(185, 185, 185);
}
} // namespace

cCurveGraph::cCurveGraph(wxDC& dc, wxSize size, const cPlotLayout& layout) : m_Dc(dc), m_Size(size), m_Layout(layout)
{
    m_Dc.SetPen(*wxBLACK_PEN);
    m_Dc.SetBrush(*wxWHITE_BRUSH);
    m_Dc.DrawRectangle(wxRect(size));
}

void cCurveGraph::DrawGrid()
{
    m_Dc.SetPen(wxPen(GridColor(), 1, wxPENSTYLE_DOT));
    for (int line = 1; line < GRID_DIVISIONS; ++line)
    {
        const int x = m_Layout.m_nPlotLeft + m_Layout.GetPlotWidth() * line / GRID_DIVISIONS;
        const int y = m_Layout.m_nPlotTop + m_Layout.GetPlotHeight() * line / GRID_DIVISIONS;
        m_Dc.DrawLine(x, m_Layout.m_nPlotTop + 1, x, m_Layout.m_nPlotBottom - 1);
        m_Dc.DrawLine(m_Layout.m_nPlotLeft + 1, y, m_Layout.m_nPlotRight - 1, y);
    }
}

void cCurveGraph::DrawBorder(const wxColour& color, int width)
{
    m_Dc.SetPen(wxPen(color, width));
    m_Dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_Dc.DrawRectangle(wxRect(m_Size).Deflate(BORDER_INSET));
}

void cCurveGraph::DrawAxes(int labelFormat)
{
    m_Dc.SetPen(wxPen(GridColor()));
    m_Dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_Dc.DrawRectangle(wxRect(wxPoint(m_Layout.m_nPlotLeft, m_Layout.m_nPlotTop),
                              wxPoint(m_Layout.m_nPlotRight, m_Layout.m_nPlotBottom)));

    const wxFontInfo style(wxSize(0, m_Layout.GetFontHeight()));
    const wxFont font(wxFontInfo(style).Family(wxFONTFAMILY_SWISS).Weight(wxFONTWEIGHT_MEDIUM));
    if (!font.IsOk())
        return;
    m_Dc.SetFont(font);
    m_Dc.SetTextForeground(*wxBLACK);
    DrawXScale(labelFormat);
    DrawYScale(labelFormat);
}

void cCurveGraph::DrawXScale(int labelFormat)
{
    const int bottom = m_Layout.m_nPlotBottom;
    const int margin = m_Layout.m_nBottomMargin;
    for (int tick = 0; tick <= X_TICKS; ++tick)
    {
        const int x = m_Layout.m_nPlotLeft + m_Layout.GetPlotWidth() * tick / X_TICKS;
        const bool isMajor = tick % (X_TICKS / LABELS_PER_AXIS) == 0;
        const double value = std::lerp(m_Layout.m_dXMin, m_Layout.m_dXMax, static_cast<double>(tick) / X_TICKS);
        if (isMajor)
            DrawLabel({x, bottom + margin / 5}, wxALIGN_CENTER_HORIZONTAL, FormatNumber(labelFormat, value));
        if (tick > 0 && tick < X_TICKS)
            m_Dc.DrawLine(x, bottom, x, bottom + margin / (isMajor ? 7 : 14));
    }
}

void cCurveGraph::DrawYScale(int labelFormat)
{
    const int left = m_Layout.m_nPlotLeft;
    const int margin = m_Layout.m_nLeftMargin;
    for (int tick = 0; tick <= Y_TICKS; ++tick)
    {
        const int y = m_Layout.m_nPlotTop + m_Layout.GetPlotHeight() * tick / Y_TICKS;
        const bool isMajor = tick % (Y_TICKS / LABELS_PER_AXIS) == 0;
        const double value = std::lerp(m_Layout.m_dYMax, m_Layout.m_dYMin, static_cast<double>(tick) / Y_TICKS);
        if (isMajor)
            DrawLabel({left - margin / 6, y}, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL,
                      FormatNumber(labelFormat, value));
        if (tick > 0 && tick < Y_TICKS)
            m_Dc.DrawLine(left - margin / (isMajor ? 10 : 20), y, left, y);
    }
}

void cCurveGraph::DrawLabel(wxPoint anchor, int alignment, std::string_view text)
{
    m_Dc.DrawLabel(ToWx(text), wxRect(anchor, wxSize(1, 1)), alignment);
}

void cCurveGraph::DrawMarker(cPlotPoint point, int colorIndex, eMarker kind, int size)
{
    // Whole pixels are counted from the plot's origin, which is at the bottom.
    const cPlotPoint exact = m_Layout.ToPixel(point);
    const cPlotPoint center{m_Layout.m_nPlotLeft + std::trunc(exact.x - m_Layout.m_nPlotLeft),
                            m_Layout.m_nPlotBottom - std::trunc(m_Layout.m_nPlotBottom - exact.y)};
    if (!m_Layout.Contains(center))
        return;

    const wxColour color = PaletteColor(colorIndex == PLAIN_MARKER ? BLACK : colorIndex);
    m_Dc.SetPen(wxPen(color));
    m_Dc.SetBrush(kind >= eMarker::FilledCircle ? wxBrush(color) : *wxTRANSPARENT_BRUSH);
    DrawShape({FloatToInt(center.x), FloatToInt(center.y)}, kind, size);
}

void cCurveGraph::DrawShape(wxPoint center, eMarker kind, int size)
{
    const auto drawRays = [&](std::initializer_list<wxPoint> arms) {
        for (const wxPoint arm : arms)
            m_Dc.DrawLine(center - arm, center + arm);
    };
    const auto drawPolygon = [&](std::initializer_list<wxPoint> corners) {
        m_Dc.DrawPolygon(static_cast<int>(corners.size()), corners.begin(), center.x, center.y);
    };
    const int diagonal = FloatToInt(size * std::numbers::sqrt2 / 2);
    const int starHeight = FloatToInt(size * std::numbers::sqrt3 / 2);
    const int triangleBase = FloatToInt(size * std::numbers::inv_sqrt3);
    const int triangleApex = FloatToInt(2 * size * std::numbers::inv_sqrt3);

    switch (kind)
    {
    case eMarker::Plus:
        return drawRays({{size, 0}, {0, size}});
    case eMarker::Cross:
        return drawRays({{diagonal, diagonal}, {diagonal, -diagonal}});
    case eMarker::Star:
        return drawRays({{size, 0}, {size / 2, starHeight}, {size / 2, -starHeight}});
    case eMarker::Circle:
    case eMarker::FilledCircle:
        return m_Dc.DrawCircle(center, size);
    case eMarker::Triangle:
    case eMarker::FilledTriangle:
        return drawPolygon({{-size, triangleBase}, {size, triangleBase}, {0, -triangleApex}});
    case eMarker::Diamond:
    case eMarker::FilledDiamond:
        return drawPolygon({{-size, 0}, {0, size}, {size, 0}, {0, -size}});
    case eMarker::Square:
    case eMarker::FilledSquare:
        return m_Dc.DrawRectangle(wxRect(center, center).Inflate(size));
    }
}

void cCurveGraph::DrawSegment(cPlotPoint from, cPlotPoint to, int colorIndex)
{
    const auto line = m_Layout.Clip(m_Layout.ToPixel(from), m_Layout.ToPixel(to));
    if (!line)
        return;
    const auto [start, end] = *line;
    m_Dc.SetPen(wxPen(PaletteColor(colorIndex)));
    m_Dc.DrawLine(FloatToInt(start.x - 1), FloatToInt(start.y), FloatToInt(end.x + 1), FloatToInt(end.y));
}
