#include "COMMON/Scene/Cameras/Screen.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Queries.h"

cScreen::cScreen()
{
    const int width = cGfxApi::PresentParams.BackBufferWidth;
    const int height = cGfxApi::PresentParams.BackBufferHeight;
    SetRect({}, {static_cast<float>(width), static_cast<float>(height)},
            {static_cast<float>(width / 2), static_cast<float>(height / 2)});
}

void cScreen::SetRect(const tVec2<float>& topLeft, const tVec2<float>& bottomRight, const tVec2<float>& center)
{
    m_TopLeft = topLeft;
    m_BottomRight = bottomRight;
    m_Center = center;
    m_HalfSize = (bottomRight - topLeft) * 0.5f;
    m_AspectMode = eAspectMode::Rectangle;
}

float cScreen::GetAspect() const
{
    if (m_HalfSize.x == 0 || m_HalfSize.y == 0)
        return cGfxApi::GetAspectCorrection();
    if (m_AspectMode == eAspectMode::Display)
        return cGfxApi::GetScreenAspect();
    return m_HalfSize.x / m_HalfSize.y * cGfxApi::GetAspectCorrection();
}

bool cScreen::ContainsPixel(const tVec2<float>& pixel) const
{
    return pixel.x >= m_TopLeft.x && pixel.x < m_BottomRight.x && pixel.y >= m_TopLeft.y && pixel.y < m_BottomRight.y;
}
