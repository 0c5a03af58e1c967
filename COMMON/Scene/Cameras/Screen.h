#pragma once

#include "COMMON/Math/Vec2.h"

enum class eAspectMode
{
    Rectangle = 0,
    Display = 1
};

/// The rectangle of the back buffer that shows a camera's view, in pixels. It starts as the whole buffer.
class cScreen
{
public:
    cScreen();

    /// Also goes back to eAspectMode::Rectangle. The caller invalidates the camera.
    void SetRect(const tVec2<float>& topLeft, const tVec2<float>& bottomRight, const tVec2<float>& center);

    const tVec2<float>& GetTopLeft() const { return m_TopLeft; }
    const tVec2<float>& GetBottomRight() const { return m_BottomRight; }
    const tVec2<float>& GetScreenCenter() const { return m_Center; }
    const tVec2<float>& GetHalfSize() const { return m_HalfSize; }

    virtual void SetAspectMode(eAspectMode mode) { m_AspectMode = mode; }
    float GetAspect() const;

    /// For a projected point, whose x and y run from -1 to 1 with y up.
    tVec2<float> ToPixel(float x, float y) const
    {
        return {x * m_HalfSize.x + m_Center.x, -y * m_HalfSize.y + m_Center.y};
    }

    /// The right and bottom edges lie outside.
    bool ContainsPixel(const tVec2<float>& pixel) const;

protected:
    ~cScreen() = default;

private:
    tVec2<float> m_TopLeft;
    tVec2<float> m_BottomRight;
    tVec2<float> m_Center;
    tVec2<float> m_HalfSize;
    eAspectMode m_AspectMode = eAspectMode::Rectangle;
};
