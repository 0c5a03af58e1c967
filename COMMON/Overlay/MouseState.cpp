#include "COMMON/Overlay/MouseState.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/Api/Device.h"

#include <utility>

namespace
{
constexpr int RESET_COORDINATE = 100;

double Convert(int coordinate, double fromSize, double toSize)
{
    return coordinate * toSize / fromSize;
}
} // namespace

void cMouseState::SetPixel(int x, int y)
{
    const tVec2<int> pixel(x, y);
    m_PixelChanged |= std::exchange(m_Pixel, pixel) != pixel;
}

void cMouseState::UpdatePosition()
{
    if (!std::exchange(m_PixelChanged, false))
        return;
    m_Position.x = static_cast<float>(Convert(m_Pixel.x, cGfxApi::ScreenWidth, cGfxApi::VirtualWidth));
    m_Position.y = static_cast<float>(Convert(m_Pixel.y, cGfxApi::ScreenHeight, cGfxApi::VirtualHeight));
}

void cMouseState::SetVirtualPosition(int x, int y)
{
    // Rounded up, the pixel lies inside the virtual unit.
    m_Pixel.x = FloatToInt(std::ceil(Convert(x, cGfxApi::VirtualWidth, cGfxApi::ScreenWidth)));
    m_Pixel.y = FloatToInt(std::ceil(Convert(y, cGfxApi::VirtualHeight, cGfxApi::ScreenHeight)));
    m_PixelChanged = false;
    m_Position = {static_cast<float>(x), static_cast<float>(y)};
}

void cMouseState::Reset()
{
    m_Held = {};
    m_Pending = {};
    SetVirtualPosition(RESET_COORDINATE, RESET_COORDINATE);
}

tVec2<int> cMouseState::GetWholePosition() const
{
    return {FloatToInt(m_Position.x), FloatToInt(m_Position.y)};
}
