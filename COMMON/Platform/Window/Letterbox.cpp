#include "COMMON/Platform/Window/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace
{
/// The pixel of a row of `to` that lies under the centre of one in a row of `from`.
int Rescale(int64_t pixel, int64_t from, int64_t to)
{
    return static_cast<int>(std::clamp<int64_t>((2 * pixel + 1) * to / (2 * from), 0, to - 1));
}

/// The side that goes with `given` in the proportion `own` to `other`, but no longer than `room`.
int Fit(int64_t room, int64_t given, int64_t own, int64_t other)
{
    return static_cast<int>(std::max<int64_t>(std::min(room, (given * own + other / 2) / other), 1));
}
} // namespace

cLetterbox::cLetterbox(cPixelSize picture, cPixelSize window)
    : m_Picture{std::max(picture.m_Width, 1), std::max(picture.m_Height, 1)},
      m_Size{Fit(window.m_Width, window.m_Height, m_Picture.m_Width, m_Picture.m_Height),
             Fit(window.m_Height, window.m_Width, m_Picture.m_Height, m_Picture.m_Width)},
      m_Corner{(window.m_Width - m_Size.m_Width) / 2, (window.m_Height - m_Size.m_Height) / 2}
{
}

cPixelPoint cLetterbox::ToPicture(cPixelPoint inWindow) const
{
    return {Rescale(inWindow.m_X - m_Corner.m_X, m_Size.m_Width, m_Picture.m_Width),
            Rescale(inWindow.m_Y - m_Corner.m_Y, m_Size.m_Height, m_Picture.m_Height)};
}

cPixelPoint cLetterbox::ToWindow(cPixelPoint inPicture) const
{
    return {m_Corner.m_X + Rescale(inPicture.m_X, m_Picture.m_Width, m_Size.m_Width),
            m_Corner.m_Y + Rescale(inPicture.m_Y, m_Picture.m_Height, m_Size.m_Height)};
}
