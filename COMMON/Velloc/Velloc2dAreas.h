#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec2.h"

#include <vector>

class cIASection;
class cVellocSpanBuffer;

/// A rectangle of the virtual screen.
struct cVellocRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    tVec2<float> GetPosition() const { return {x, y}; }
    tVec2<float> GetSize() const { return {width, height}; }

    bool operator==(const cVellocRect&) const = default;
};

/// The rectangles of a control, from its "TwoDArea" items. It is drawn in the first and can be hit in all.
/// A change counts for hit tests only from the screen's next rebuild of its hit areas.
class cVelloc2dAreas
{
public:
    /// Rectangles that do not scale are fitted to the back buffer as it is now.
    explicit cVelloc2dAreas(const cIASection& block);

    /// A rectangle that does not exist is empty, and cannot be changed.
    cVellocRect GetRect(int index = 0) const { return HasRect(index) ? m_Areas[index] : cVellocRect(); }
    bool HasRect(int index = 0) const { return index >= 0 && index < static_cast<int>(m_Areas.size()); }
    void SetPosition(float x, float y, int index = 0);
    void SetSize(float width, float height, int index = 0);

    /// Where a position of the control's block lies on the virtual screen.
    tVec2<float> Place(tVec2<float> position) const;

    /// The virtual size of one pixel of the control's images and fonts.
    tVec2<float> GetPixelSize() const;

    void AddToSpanBuffer(cVellocSpanBuffer& buffer, int value) const;

    /// As wire frames.
    void DebugDraw(argb color) const;

    std::vector<cVellocRect> m_Areas;
    bool m_Scales; ///< Whether the control grows with the resolution, or keeps its size in pixels.

private:
    tVec2<float> m_RelativePos;
    tVec2<float> m_NonScalingCenter;
    tVec2<float> m_ScaledCenter; ///< That point, in pixels.
};
