#pragma once

#include "tools/Quillmere/Tracks/PlotLayout.h"

#include <wx/dc.h>

enum class eMarker
{
    Plus,
    Cross,
    Star,
    Circle,
    Triangle,
    Diamond,
    Square,
    FilledCircle,
    FilledTriangle,
    FilledDiamond,
    FilledSquare
};

/// Draws a plot for the length of one paint: grid, scales, and markers and lines at points of the data. It knows
/// nothing of keys. Colours are indices into a palette of 16.
class cCurveGraph
{
public:
    static constexpr int BLACK = 0;
    static constexpr int RED = 1;

    /// Clears the whole area.
    cCurveGraph(wxDC& dc, wxSize size, const cPlotLayout& layout);

    void DrawGrid();
    void DrawBorder(const wxColour& color, int width);

    /// The box, its ticks, and labels with that many decimals.
    void DrawAxes(int labelFormat);

    /// Nothing is drawn outside the plot.
    void DrawMarker(cPlotPoint point, int colorIndex, eMarker kind, int size);
    void DrawSegment(cPlotPoint from, cPlotPoint to, int colorIndex);

private:
    void DrawXScale(int labelFormat);
    void DrawYScale(int labelFormat);
    void DrawLabel(wxPoint anchor, int alignment, std::string_view text);
    void DrawShape(wxPoint center, eMarker kind, int size);

    wxDC& m_Dc;
    wxSize m_Size;
    const cPlotLayout& m_Layout;
};
