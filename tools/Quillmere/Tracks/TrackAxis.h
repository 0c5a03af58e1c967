#pragma once

/// The time or value axis of the key-frame editor, in whole units, and the part of it that is in view.
class cTrackAxis
{
public:
    /// Zoom step 0 shows all of the axis, and each further one a tenth less.
    static constexpr int ZOOM_STEPS = 10;

    /// All in view. A range is at least 1.
    explicit cTrackAxis(int lowest = 0, int range = 1);

    int GetLowest() const { return m_Lowest; }
    int GetRange() const { return m_Range; }
    int GetPage() const { return m_Page; }

    /// How far the view begins above the lowest value.
    int GetPosition() const { return m_Position; }
    int GetMaxPosition() const { return m_Range - m_Page; }
    void ScrollTo(int position);

    /// The page shrinks to fit, but does not grow.
    void SetRange(int range);

    void SetZoom(int step);
    int GetZoom() const;

    double GetViewStart() const { return static_cast<double>(m_Lowest) + m_Position; }
    double GetViewEnd() const { return GetViewStart() + m_Page; }

    double Clamp(double value) const;
    bool Contains(double value) const { return Clamp(value) == value; }

    /// Whether a click at one value is close enough to hit the other.
    bool IsNear(double left, double right) const;

private:
    int m_Lowest;
    int m_Range;
    int m_Page;
    int m_Position = 0;
};
