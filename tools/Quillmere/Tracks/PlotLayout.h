#pragma once

#include "COMMON/Nomfc/CString.h"

#include <optional>

/// In pixels or in the units of the data, as the operation says.
struct cPlotPoint
{
    double x = 0;
    double y = 0;
};

/// Where a plot lies in its window, and which data it shows. Rows grow downward and values upward.
class cPlotLayout
{
public:
    /// Places the plot in a window of that size.
    void SetLayout(int width, int height);

    /// Refuses, and keeps the former range, unless both maxima are above their minima.
    bool SetRange(double xMin, double yMin, double xMax, double yMax);

    cPlotPoint ToPixel(cPlotPoint data) const;
    cPlotPoint ToData(cPlotPoint pixel) const;

    /// The border counts as inside.
    bool Contains(cPlotPoint pixel) const;

    /// What lies inside of the line between two pixels, to a hundredth of its length.
    std::optional<std::pair<cPlotPoint, cPlotPoint>> Clip(cPlotPoint from, cPlotPoint to) const;

    int GetPlotWidth() const { return m_nPlotRight - m_nPlotLeft; }
    int GetPlotHeight() const { return m_nPlotBottom - m_nPlotTop; }

    /// Of the labels, in pixels.
    int GetFontHeight() const;

    int m_nPlotLeft = 0;
    int m_nPlotRight = 0;
    int m_nPlotTop = 0;
    int m_nPlotBottom = 0;
    int m_nLeftMargin = 0;
    int m_nBottomMargin = 0;
    double m_dXMin = 0;
    double m_dYMin = 0;
    double m_dXMax = 30;
    double m_dYMax = 30;

private:
    std::optional<cPlotPoint> StepInside(cPlotPoint from, cPlotPoint toward) const;
};

/// The label of a number: rounded to 0 to 4 decimals, or 5 for any other format, and without trailing zeros. A
/// label of one or more, except with no decimals, keeps at most 12 significant digits.
CString FormatNumber(int format, double value);
